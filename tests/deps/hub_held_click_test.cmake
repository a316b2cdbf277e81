# Runs the real ORVANE headless, which starts the real FOLGA3.
set(deps)
foreach(target ORVANE FOLGA3 pictures messages music)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
