set(deps picc_core)
