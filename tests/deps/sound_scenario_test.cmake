# Runs the real ORVANE (and FOLGA3) headless with a recording; the tones come from cmfc.
set(deps)
foreach(program ORVANE FOLGA3 cmfc)
  if(TARGET ${program})
    add_dependencies(${name} ${program})
  endif()
endforeach()
target_compile_definitions(${name} PRIVATE CMFC_PATH="$<TARGET_FILE:cmfc>")
