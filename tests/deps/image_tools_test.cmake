set(deps image_core image_png)
# The tools run as programs.
add_dependencies(${name} kavenc kav2png kavinfo)
