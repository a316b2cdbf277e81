# The FM chip's emulators, compiled here from libadplug's own sources (the src/ folder of
# Debian's adplug source package): only the cores that pc/ includes as <adplug/NAME.h>,
# nothing else of the library. Debian's shared libadplug is built -O2 for any processor and
# calls the emulator's per-sample steps through its symbol table; built here at -O3 with its
# calls bound inside it, those steps inline and the music costs less.
#
# Natively the cores are the game's own shared library, liborvane-fm.so in the game folder
# beside orvane-window.so: they are under the GNU LGPL 2.1 or later, and a player may put a
# library rebuilt from their source in its place (cmake/debian/copyright). The programs find
# it through their RUNPATH, relative to their own place ($ORIGIN: ORVANE beside it, the part
# programs one folder down, orvane_fm_runpath). In the browser everything is one module, and
# the cores are compiled into it.
#
# ORVANE_ADPLUG_SOURCE names the folder; left empty, the configure fetches the source package
# once for the source tree, into .cache/adplug of the checkout (scripts/adplug_source.sh), and
# every build folder compiles from there.
set(ORVANE_ADPLUG_SOURCE "" CACHE PATH "adplug's src/ folder (empty: fetched into .cache/adplug)")
if(NOT ORVANE_ADPLUG_SOURCE)
  set(adplug_fetched ${CMAKE_SOURCE_DIR}/.cache/adplug)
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

# The cores pc/ uses, found from its includes; their headers go where <adplug/NAME.h> finds them
# (the fast core's, which our change touches, below).
file(GLOB pc_files ${CMAKE_SOURCE_DIR}/pc/*.h ${CMAKE_SOURCE_DIR}/pc/*.cpp)
set(adplug_sources)
set(adplug_include ${CMAKE_BINARY_DIR}/adplug_include)
foreach(f ${pc_files})
  file(STRINGS ${f} lines REGEX "#include <adplug/[a-z0-9_]+\\.h>")
  foreach(line ${lines})
    string(REGEX REPLACE ".*<adplug/([a-z0-9_]+)\\.h>.*" "\\1" core "${line}")
    if(NOT core STREQUAL "woodyopl")
      file(COPY ${adplug_dir}/${core}.h DESTINATION ${adplug_include}/adplug)
    endif()
    foreach(ext c cpp)
      if(EXISTS ${adplug_dir}/${core}.${ext})
        list(APPEND adplug_sources ${adplug_dir}/${core}.${ext})
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES adplug_sources)

# Our one change to the emulators, cmake/woodyopl.patch (the fast core computes two channels
# side by side, draws its noise without the C library's lock and keeps each chip's state in
# that chip; every sample stays the same, fm_emulator_test): applied at each configure to
# copies of woodyopl.cpp and woodyopl.h in the build folder, as `patch -p1` in adplug's src/.
set(adplug_changed ${CMAKE_BINARY_DIR}/adplug_changed)
set(woodyopl_patch ${CMAKE_SOURCE_DIR}/cmake/woodyopl.patch)
list(FIND adplug_sources ${adplug_dir}/woodyopl.cpp woodyopl_at)
if(woodyopl_at GREATER -1)
  find_program(PATCH_PROGRAM patch REQUIRED)
  set(woodyopl_new ${adplug_changed}/new)
  file(REMOVE_RECURSE ${woodyopl_new})
  file(MAKE_DIRECTORY ${woodyopl_new})
  file(COPY_FILE ${adplug_dir}/woodyopl.cpp ${woodyopl_new}/woodyopl.cpp)
  file(COPY_FILE ${adplug_dir}/woodyopl.h ${woodyopl_new}/woodyopl.h)
  execute_process(COMMAND ${PATCH_PROGRAM} --quiet --no-backup-if-mismatch -r - -p1
                          -d ${woodyopl_new} -i ${woodyopl_patch}
                  RESULT_VARIABLE woodyopl_patched)
  if(NOT woodyopl_patched EQUAL 0)
    message(FATAL_ERROR "cmake/woodyopl.patch does not apply to woodyopl.cpp and woodyopl.h "
                        "of ${adplug_dir} (it is made for adplug 2.3.3)")
  endif()
  # Copied only when changed, so that a configure alone rebuilds nothing.
  file(COPY_FILE ${woodyopl_new}/woodyopl.cpp ${adplug_changed}/woodyopl.cpp ONLY_IF_DIFFERENT)
  file(MAKE_DIRECTORY ${adplug_include}/adplug)
  file(COPY_FILE ${woodyopl_new}/woodyopl.h ${adplug_include}/adplug/woodyopl.h ONLY_IF_DIFFERENT)
  file(REMOVE_RECURSE ${woodyopl_new})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${woodyopl_patch}
                                  ${adplug_dir}/woodyopl.cpp ${adplug_dir}/woodyopl.h)
  list(REMOVE_AT adplug_sources ${woodyopl_at})
  list(APPEND adplug_sources ${adplug_changed}/woodyopl.cpp)
  # The unchanged source, for the test that holds the change to it sample for sample (its
  # own unchanged header lies beside it).
  set(ORVANE_WOODYOPL_ORIGINAL ${adplug_dir}/woodyopl.cpp)
endif()

if(EMSCRIPTEN)
  add_library(adplug_cores STATIC ${adplug_sources})
else()
  add_library(adplug_cores SHARED ${adplug_sources})
  # liborvane-fm.so, its own SONAME, in the game folder. Its calls to its own functions are
  # bound inside it (no interposition: the compiler inlines them, the linker calls them
  # directly), and it shows the programs only the emulators' entry points (fm_exports.map).
  set(adplug_exports ${CMAKE_SOURCE_DIR}/cmake/fm_exports.map)
  set_target_properties(adplug_cores PROPERTIES OUTPUT_NAME orvane-fm
    LIBRARY_OUTPUT_DIRECTORY ${ORVANE_GAME_DIR} LINK_DEPENDS ${adplug_exports})
  target_compile_options(adplug_cores PRIVATE -fno-semantic-interposition)
  target_link_options(adplug_cores PRIVATE -Wl,-Bsymbolic -Wl,--version-script=${adplug_exports}
                      -Wl,--as-needed)
  # Every symbol it needs from a library it names (the sanitizers' runtime is the program's).
  if(NOT ORVANE_SANITIZE)
    target_link_options(adplug_cores PRIVATE -Wl,-z,defs)
  endif()
  # The C++ library only as the program has it: the emulators need none of its functions.
  set_target_properties(adplug_cores PROPERTIES LINKER_LANGUAGE C)
  target_link_libraries(adplug_cores PRIVATE m)
endif()
# <adplug/NAME.h> for pc/, and the cores' own includes of each other's headers.
target_include_directories(adplug_cores PUBLIC ${adplug_include} PRIVATE ${adplug_include}/adplug)
target_compile_options(adplug_cores PRIVATE -w $<$<NOT:$<CONFIG:Debug>>:-O3>)

# A program of the game folder that links liborvane-fm.so finds it from its own place, built
# and installed alike: FOLDER is where the program lies in the game folder ("." or DATEN00).
function(orvane_fm_runpath target folder)
  if(EMSCRIPTEN)
    return()
  endif()
  if(folder STREQUAL ".")
    set(runpath "$ORIGIN")
  else()
    set(runpath "$ORIGIN/..")
  endif()
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${runpath}")
endfunction()
