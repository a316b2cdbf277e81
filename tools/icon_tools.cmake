# window_icon: the game's icon rendered to the small RGBA picture the window shows
# (host/CMakeLists.txt runs it for the window module).
add_executable(window_icon ${CMAKE_CURRENT_LIST_DIR}/window_icon.cpp)
target_link_libraries(window_icon PRIVATE PkgConfig::RSVG)
set_target_properties(window_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
