# Runs the real FOLGA7 headless; decodes the game's pictures and reads the shots back.
set(deps image_core image_png)
if(TARGET FOLGA7)
  add_dependencies(${name} FOLGA7)
endif()
# The pictures and messages of the game directory it plays with.
foreach(data pictures messages)
  if(TARGET ${data})
    add_dependencies(${name} ${data})
  endif()
endforeach()
