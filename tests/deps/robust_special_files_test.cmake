# Runs the real ORVANE and FOLGA3 headless from a scratch copy of the game directory.
set(deps)
foreach(target ORVANE FOLGA3 pictures messages music)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
