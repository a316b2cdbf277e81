# FOLGA7's rooms on a machine of the test's own, with the headless host and its scripts.
set(deps part7 host image_core image_png)
# The pictures and messages of the game directory it plays with.
foreach(data pictures messages)
  if(TARGET ${data})
    add_dependencies(${name} ${data})
  endif()
endforeach()
