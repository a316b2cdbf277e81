set(deps host)
