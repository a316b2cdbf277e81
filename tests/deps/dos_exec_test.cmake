set(deps pc)
include(${CMAKE_CURRENT_SOURCE_DIR}/support/dos_child.cmake)
add_dependencies(${name} dos_child)
target_compile_definitions(${name} PRIVATE DOS_CHILD_PATH="$<TARGET_FILE:dos_child>")
