# Runs the real FOLGA3 (and ORVANE) headless; decodes the game's pictures and reads the shots.
set(deps image_core image_png)
foreach(target FOLGA3 ORVANE pictures messages)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
