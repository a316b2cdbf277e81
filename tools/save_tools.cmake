# orvane-save: show and edit save games and hand-off files.
add_executable(orvane-save ${CMAKE_CURRENT_LIST_DIR}/orvane_save.cpp)
set_target_properties(orvane-save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS orvane-save RUNTIME DESTINATION bin)
