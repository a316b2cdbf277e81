# Runs the real FOLGA7 headless; decodes the game's pictures and reads the shots back.
set(deps image_core image_png)
if(TARGET FOLGA7)
  add_dependencies(${name} FOLGA7)
endif()
