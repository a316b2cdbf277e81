# The music tools: cmfc (text score to Creative Music File) and cmfdump (what a music file
# holds). Both read the format through the machine's own CMF code, compiled in directly so
# that the tools need nothing else of the machine.
add_executable(cmfc ${CMAKE_CURRENT_LIST_DIR}/cmfc.cpp ${CMAKE_SOURCE_DIR}/pc/cmf.cpp)
target_include_directories(cmfc PRIVATE ${CMAKE_SOURCE_DIR})

add_executable(cmfdump ${CMAKE_CURRENT_LIST_DIR}/cmfdump.cpp ${CMAKE_SOURCE_DIR}/pc/cmf.cpp)
target_include_directories(cmfdump PRIVATE ${CMAKE_SOURCE_DIR})
