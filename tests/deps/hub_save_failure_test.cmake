# Runs the real ORVANE headless.
set(deps)
if(TARGET ORVANE)
  add_dependencies(${name} ORVANE)
endif()
