# The cases are the game's built messages and the box picture.
set(deps engine)
foreach(target pictures messages)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
