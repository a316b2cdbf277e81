set(deps pc host)
