set(deps rt)
