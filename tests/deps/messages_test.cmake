# The message tests run the message compiler and read the built DATEN02 files and the
# prologue's text. The rules are guarded, so including them here is harmless once
# assets/CMakeLists.txt includes them too.
include(${CMAKE_SOURCE_DIR}/assets/messages.cmake)
set(deps "")
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/hub/prologue_text.cpp)
add_dependencies(${name} messages)
target_compile_definitions(${name} PRIVATE MSGC_PATH="$<TARGET_FILE:msgc>")
