set(deps pc)
