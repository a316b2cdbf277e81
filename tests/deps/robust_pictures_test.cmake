set(deps image)
