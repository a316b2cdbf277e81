# The FM chip's emulators, compiled here from libadplug's own sources (the src/ folder of
# Debian's adplug source package): only the cores that pc/ includes as <adplug/NAME.h>,
# nothing else of the library. Natively this replaces Debian's shared libadplug, which is
# built -O2 for any processor and calls the emulator's per-sample steps through its symbol
# table; compiled into the programs at -O3 those steps inline and the music costs about half.
#
# ORVANE_ADPLUG_SOURCE names the folder; left empty, the configure fetches the source package
# into the build folder (scripts/adplug_source.sh) the first time.
set(ORVANE_ADPLUG_SOURCE "" CACHE PATH "adplug's src/ folder (empty: fetched into the build folder)")
if(NOT ORVANE_ADPLUG_SOURCE)
  set(adplug_fetched ${CMAKE_BINARY_DIR}/adplug)
  if(NOT EXISTS ${adplug_fetched}/src/src/woodyopl.cpp)
    message(STATUS "Fetching adplug's source package into ${adplug_fetched}")
    execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/adplug_source.sh ${adplug_fetched}
                    RESULT_VARIABLE adplug_fetch_result)
    if(NOT adplug_fetch_result EQUAL 0)
      message(FATAL_ERROR
        "Cannot fetch adplug's source package (the FM chip's emulators are compiled from it). "
        "scripts/adplug_source.sh needs apt and the archives of /etc/apt; or unpack the "
        "source yourself (apt-get source adplug) and pass -DORVANE_ADPLUG_SOURCE=THAT/src.")
    endif()
  endif()
  set(adplug_dir ${adplug_fetched}/src/src)
else()
  set(adplug_dir ${ORVANE_ADPLUG_SOURCE})
endif()
if(NOT EXISTS "${adplug_dir}/adplug.h")
  message(FATAL_ERROR "ORVANE_ADPLUG_SOURCE must name adplug's src/ folder (no adplug.h in ${adplug_dir})")
endif()

# The cores pc/ uses, found from its includes; their headers go where <adplug/NAME.h> finds them.
file(GLOB pc_files ${CMAKE_SOURCE_DIR}/pc/*.h ${CMAKE_SOURCE_DIR}/pc/*.cpp)
set(adplug_sources)
set(adplug_include ${CMAKE_BINARY_DIR}/adplug_include)
foreach(f ${pc_files})
  file(STRINGS ${f} lines REGEX "#include <adplug/[a-z0-9_]+\\.h>")
  foreach(line ${lines})
    string(REGEX REPLACE ".*<adplug/([a-z0-9_]+)\\.h>.*" "\\1" core "${line}")
    file(COPY ${adplug_dir}/${core}.h DESTINATION ${adplug_include}/adplug)
    foreach(ext c cpp)
      if(EXISTS ${adplug_dir}/${core}.${ext})
        list(APPEND adplug_sources ${adplug_dir}/${core}.${ext})
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES adplug_sources)
add_library(adplug_cores STATIC ${adplug_sources})
# <adplug/NAME.h> for pc/, and the cores' own includes of each other's headers.
target_include_directories(adplug_cores PUBLIC ${adplug_include} PRIVATE ${adplug_include}/adplug)
target_compile_options(adplug_cores PRIVATE -w $<$<NOT:$<CONFIG:Debug>>:-O3>)
