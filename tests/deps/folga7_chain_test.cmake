# Runs the real ORVANE headless, which starts the real FOLGA7; decodes the game's pictures
# and reads the shots back.
set(deps image_core image_png)
if(TARGET FOLGA7 AND TARGET ORVANE)
  add_dependencies(${name} FOLGA7 ORVANE)
endif()
# The pictures and messages of the game directory it plays with.
foreach(data pictures messages)
  if(TARGET ${data})
    add_dependencies(${name} ${data})
  endif()
endforeach()
