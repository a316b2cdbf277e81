# The child program of the DOS execution tests: it joins the machine of the program that
# started it and reports what it found in its exit code.
if(NOT TARGET dos_child)
  add_executable(dos_child ${CMAKE_CURRENT_LIST_DIR}/dos_child/dos_child_main.cpp)
  target_link_libraries(dos_child PRIVATE pc)
endif()
