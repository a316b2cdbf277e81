# The scenarios run the real programs from the game directory: ORVANE and FOLGA3.
set(deps engine)
if(TARGET FOLGA3 AND TARGET ORVANE)
  add_dependencies(${name} FOLGA3 ORVANE)
endif()
