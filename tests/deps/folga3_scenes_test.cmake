set(deps part3)
