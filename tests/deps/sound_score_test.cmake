# The score tests run cmfc and read the built DATEN01.
set(deps pc)
add_dependencies(${name} cmfc)
if(TARGET music)
  add_dependencies(${name} music)
endif()
target_compile_definitions(${name} PRIVATE CMFC_PATH="$<TARGET_FILE:cmfc>")
