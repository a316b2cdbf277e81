# The browser build: the machine, the host (without the window), the runtime, the engine and
# the programs, linked into one module with the web host and our own page (web/). The
# game's data is built natively and packed (scripts/web.sh passes ORVANE_WEB_DATA).
#
# The FM chip's emulators are compiled from libadplug's own sources (cmake/adplug_cores.cmake).
set(ORVANE_WEB_DATA "" CACHE PATH "the packed game data (orvane.data and its loader)")

set(CMAKE_EXECUTABLE_SUFFIX ".js")
# Exceptions end programs (END, a power-off): emscripten's own catching, which works with
# ASYNCIFY.
add_compile_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
# Copies and fills of a length known only at run time (the picture's rows into video memory,
# the decoder's work area) as WebAssembly's own memory.copy and memory.fill instructions, not
# calls of the C library's byte loops; every current browser has them.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)
include_directories(${CMAKE_SOURCE_DIR})

include(${CMAKE_SOURCE_DIR}/cmake/adplug_cores.cmake)
# The names the folders link against natively: nothing for libpng (the browser's screenshot
# is the canvas's own picture).
add_library(web_no_png INTERFACE)
add_library(PkgConfig::PNG ALIAS web_no_png)
add_library(Threads::Threads ALIAS web_no_png)

foreach(dir pc host rt image sound engine hub part3 part5 part7 part2 part4 part6 part8 web)
  add_subdirectory(${dir})
endforeach()
