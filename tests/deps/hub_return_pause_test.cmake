set(deps hub)
