# The scenarios run the real FOLGA5 from the game directory; the pictures are decoded beside
# its shots.
set(deps part5 image_core image_png)
if(TARGET FOLGA5)
  add_dependencies(${name} FOLGA5)
endif()
