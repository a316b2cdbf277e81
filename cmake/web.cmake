# The browser build: the machine, the host (without the window), the runtime, the engine and
# the four programs, linked into one module with the web host and our own page (web/). The
# game's data is built natively and packed (scripts/web.sh passes ORVANE_WEB_DATA).
#
# The FM chip's emulator comes from libadplug's own sources (ORVANE_ADPLUG_SOURCE, the src/
# folder of Debian's adplug source package): the chip cores that pc/ includes are compiled
# here, nothing else of the library.
set(ORVANE_ADPLUG_SOURCE "" CACHE PATH "adplug's src/ folder")
set(ORVANE_WEB_DATA "" CACHE PATH "the packed game data (orvane.data and its loader)")
if(NOT EXISTS "${ORVANE_ADPLUG_SOURCE}/adplug.h")
  message(FATAL_ERROR "ORVANE_ADPLUG_SOURCE must name adplug's src/ folder")
endif()

set(CMAKE_EXECUTABLE_SUFFIX ".js")
# Exceptions end programs (END, a power-off): emscripten's own catching, which works with
# ASYNCIFY.
add_compile_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
include_directories(${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/adplug_include)

# The chip cores pc/ uses, found from its includes of <adplug/NAME.h>.
file(GLOB pc_headers ${CMAKE_SOURCE_DIR}/pc/*.h ${CMAKE_SOURCE_DIR}/pc/*.cpp)
set(adplug_sources)
foreach(f ${pc_headers})
  file(STRINGS ${f} lines REGEX "#include <adplug/[a-z0-9_]+\\.h>")
  foreach(line ${lines})
    string(REGEX REPLACE ".*<adplug/([a-z0-9_]+)\\.h>.*" "\\1" core "${line}")
    file(COPY ${ORVANE_ADPLUG_SOURCE}/${core}.h DESTINATION ${CMAKE_BINARY_DIR}/adplug_include/adplug)
    foreach(ext c cpp)
      if(EXISTS ${ORVANE_ADPLUG_SOURCE}/${core}.${ext})
        list(APPEND adplug_sources ${ORVANE_ADPLUG_SOURCE}/${core}.${ext})
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES adplug_sources)
add_library(adplug_cores STATIC ${adplug_sources})
target_include_directories(adplug_cores PUBLIC ${CMAKE_BINARY_DIR}/adplug_include/adplug)
target_compile_options(adplug_cores PRIVATE -w)
# The names the folders link against natively: the chip cores, and nothing for libpng (the
# browser's screenshot is the canvas's own picture).
add_library(PkgConfig::ADPLUG ALIAS adplug_cores)
add_library(web_no_png INTERFACE)
add_library(PkgConfig::PNG ALIAS web_no_png)
add_library(Threads::Threads ALIAS web_no_png)

foreach(dir pc host rt image sound engine hub part3 part5 part7 web)
  add_subdirectory(${dir})
endforeach()
