# The picture tools: kavenc (PNG to picture file), kav2png (picture file to PNG, through the
# game's decoder core) and kavinfo (what a picture file holds).
add_executable(kavenc ${CMAKE_CURRENT_LIST_DIR}/kavenc.cpp)
target_link_libraries(kavenc PRIVATE png_io image_core PkgConfig::GIF)

add_executable(kav2png ${CMAKE_CURRENT_LIST_DIR}/kav2png.cpp)
target_link_libraries(kav2png PRIVATE image_core png_io)

add_executable(kavinfo ${CMAKE_CURRENT_LIST_DIR}/kavinfo.cpp)
target_link_libraries(kavinfo PRIVATE image_core)
