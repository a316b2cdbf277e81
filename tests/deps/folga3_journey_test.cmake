# FOLGA3's cabin played in the test's own machine, with the game directory's pictures and
# messages.
set(deps part3)
foreach(target pictures messages)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
