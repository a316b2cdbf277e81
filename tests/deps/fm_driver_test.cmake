# The driver tests compile a score with cmfc.
set(deps pc)
add_dependencies(${name} cmfc)
target_compile_definitions(${name} PRIVATE CMFC_PATH="$<TARGET_FILE:cmfc>")
