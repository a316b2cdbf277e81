# Installing the game: the programs and their data under lib/orvane (read-only, as installed),
# the launcher bin/orvane, which keeps what the game writes in the player's data directory,
# the save-game tool, a desktop entry and an icon.
include(GNUInstallDirs)
set(ORVANE_INSTALL_GAME_DIR ${CMAKE_INSTALL_FULL_LIBDIR}/orvane)
install(DIRECTORY ${ORVANE_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_LIBDIR}/orvane
        USE_SOURCE_PERMISSIONS
        PATTERN "Score.dat" EXCLUDE PATTERN "Daten.tmp" EXCLUDE PATTERN "juhu.txt" EXCLUDE)
configure_file(${CMAKE_SOURCE_DIR}/tools/orvane.in ${CMAKE_BINARY_DIR}/orvane @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/orvane DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/orvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/orvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
