set(deps "")
