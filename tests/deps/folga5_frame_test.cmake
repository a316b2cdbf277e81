# The scenarios run the real FOLGA5 (alone, and from the real ORVANE); one runs FOLGA5 in the
# test's own process to read the text screen it ends on.
set(deps part5 host image_core image_png)
if(TARGET FOLGA5 AND TARGET ORVANE)
  add_dependencies(${name} FOLGA5 ORVANE)
endif()
# And the game's data they play with.
foreach(data pictures messages)
  if(TARGET ${data})
    add_dependencies(${name} ${data})
  endif()
endforeach()
