# Runs the real ORVANE headless.
set(deps hub)
if(TARGET ORVANE)
  add_dependencies(${name} ORVANE)
endif()
