set(deps host)
add_dependencies(${name} pcdemo)
