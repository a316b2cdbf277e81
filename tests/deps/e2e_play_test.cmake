# Plays the real ORVANE headless, which starts the real FOLGA3, FOLGA5 and FOLGA7; makes its
# save games with orvane-save; decodes the game's pictures and reads the shots back.
set(deps image_core image_png)
foreach(target ORVANE FOLGA3 FOLGA5 FOLGA7 orvane-save pictures messages music)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
