set(deps image_core)
