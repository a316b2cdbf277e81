# Runs the real ORVANE headless over a scratch copy of the game's data.
set(deps)
foreach(target ORVANE pictures messages music)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
