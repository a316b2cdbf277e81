set(deps image_png)
add_dependencies(${name} pcdemo)
