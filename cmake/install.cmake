# Installing the game: the programs and their data under lib/orvane, as the build made them
# and nothing else (no test's leftovers, no file the game writes while it runs); the launcher
# bin/orvane, which keeps what the game writes in the player's data directory; the save-game
# tool (tools/save_tools.cmake), a desktop entry, an icon and the metainfo (appstream.cmake).
include(GNUInstallDirs)
set(orvane_game_dest ${CMAKE_INSTALL_LIBDIR}/orvane)

# The hub beside DATEN00..DATEN02; the part programs in DATEN00, where the hub starts them and
# where they find the game directory as the one above their own.
if(TARGET ORVANE)
  install(TARGETS ORVANE RUNTIME DESTINATION ${orvane_game_dest})
  # The window, which the programs load beside ORVANE when they open one.
  install(TARGETS orvane-window LIBRARY DESTINATION ${orvane_game_dest})
  # The FM chip's emulators, which every program links from beside ORVANE (its RUNPATH).
  install(TARGETS adplug_cores LIBRARY DESTINATION ${orvane_game_dest})
endif()
foreach(part FOLGA3 FOLGA5 FOLGA7 FOLGA2 FOLGA4 FOLGA6 FOLGA8)
  if(TARGET ${part})
    install(TARGETS ${part} RUNTIME DESTINATION ${orvane_game_dest}/DATEN00)
  endif()
endforeach()

# The data: exactly the files assets/ builds into the game directory, folder by folder.
foreach(group "DATEN00;picture_kavs" "DATEN01;orvane_music_files"
              "DATEN02;orvane_message_files;orvane_farewell")
  list(POP_FRONT group folder)
  set(files "")
  foreach(variable ${group})
    get_directory_property(built DIRECTORY ${CMAKE_SOURCE_DIR}/assets DEFINITION ${variable})
    list(APPEND files ${built})
  endforeach()
  if(NOT files)
    message(FATAL_ERROR "install: assets/ names no files for ${folder} (${group})")
  endif()
  install(FILES ${files} DESTINATION ${orvane_game_dest}/${folder})
endforeach()

# The editions in other languages: everything the build lays into lang/ (the catalogue, the
# messages, the farewell, the lettered pictures), as it is.
install(DIRECTORY ${ORVANE_GAME_DIR}/lang DESTINATION ${orvane_game_dest} OPTIONAL)

# The launcher finds the game from its own place, so that an install into any prefix runs
# (cmake --install --prefix, a staged package); the configured place is its fallback.
set(ORVANE_INSTALL_GAME_DIR ${CMAKE_INSTALL_FULL_LIBDIR}/orvane)
file(RELATIVE_PATH ORVANE_LAUNCHER_TO_GAME ${CMAKE_INSTALL_FULL_BINDIR} ${ORVANE_INSTALL_GAME_DIR})
configure_file(${CMAKE_SOURCE_DIR}/tools/orvane.in ${CMAKE_BINARY_DIR}/orvane @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/orvane DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/orvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/orvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

include(${CMAKE_CURRENT_LIST_DIR}/appstream.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
