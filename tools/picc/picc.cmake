# The picture compiler: picc_core (palette, dithering, SVG/PNG in, indexed PNG out) and the
# picc program. Included once, from wherever the first user needs it.
include_guard(GLOBAL)

add_library(picc_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quantize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_io.cpp)
target_include_directories(picc_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(picc_core PUBLIC PkgConfig::RSVG png_io)

add_executable(picc ${CMAKE_CURRENT_LIST_DIR}/../picc.cpp)
target_link_libraries(picc PRIVATE picc_core)
set_target_properties(picc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
