set(deps image_core image_png)
# The pictures must be built before they are compared.
add_dependencies(${name} pictures)
