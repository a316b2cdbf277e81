# The Debian package: `cpack -G DEB` in a build folder (scripts/package.sh configures one for
# /usr and runs it) makes orvane_VERSION_ARCH.deb from the install rules of install.cmake,
# with the copyright file, the changelog and the manual pages that Debian asks of a package.
# These go into every install: they belong to the game wherever it is put.
set(orvane_package_dir ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/orvane.6 ${orvane_package_dir}/orvane.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/orvane-save.6 ${orvane_package_dir}/orvane-save.6
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${orvane_package_dir}/changelog COPYONLY)
# Our change to the FM emulators of liborvane-fm.so, against adplug's source (see copyright).
configure_file(${CMAKE_CURRENT_LIST_DIR}/woodyopl.patch ${orvane_package_dir}/liborvane-fm.patch
               COPYONLY)

# Compressed as Debian wants them: the strongest level, and no name or time in the header,
# so that the same sources give the same bytes.
set(orvane_package_docs "")
foreach(doc orvane.6 orvane-save.6 changelog liborvane-fm.patch)
  add_custom_command(OUTPUT ${orvane_package_dir}/${doc}.gz
    COMMAND gzip -9nkf ${orvane_package_dir}/${doc}
    DEPENDS ${orvane_package_dir}/${doc} VERBATIM)
  list(APPEND orvane_package_docs ${orvane_package_dir}/${doc}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${orvane_package_docs})

install(FILES ${orvane_package_dir}/orvane.6.gz ${orvane_package_dir}/orvane-save.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${orvane_package_dir}/changelog.gz
              ${orvane_package_dir}/liborvane-fm.patch.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "Orvane maintainers")
set(CPACK_PACKAGE_CONTACT "Orvane maintainers <maintainers@users.noreply.c-seed-c75762de.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German point-and-click adventure: a journey to Velmanien")
# The long description: lines under 80 characters, no double quotes (CPack does not escape
# them in the configuration it writes).
set(CPACK_PACKAGE_DESCRIPTION [=[
Orvane is a point-and-click adventure in German, with a complete English
edition (orvane --lang en), played with the mouse alone: choose a verb and
click on the picture. The player travels through the realm of Velmanien on a
world map to seven places, from Schloss Velmastein with its time machine to
the Kristallwald, collects objects and solves puzzles to bring an inventor
back from the trap of time he fell into.

The game's programs run on a small virtual PC of their own, shown in a
window with its FM music. The saved game is kept in ~/.local/share/orvane;
orvane-save shows and edits it.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link, as the Debian packages that hold them: dpkg-shlibdeps
# reads them from the binaries, so a program that links less also depends on less. It runs
# in package_layout.cmake, not as CPack's own step, which would add ldconfig calls in
# maintainer scripts for the game's private libraries (see there).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# Debian's layout for a game, made in the staging folder (package_layout.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_layout.cmake)
set(CPACK_ORVANE_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_ORVANE_GAME_DEST ${orvane_game_dest})
set(CPACK_ORVANE_LAUNCHER_TO_GAME ${ORVANE_LAUNCHER_TO_GAME})
set(CPACK_ORVANE_INSTALL_GAME_DIR ${ORVANE_INSTALL_GAME_DIR})
set(CPACK_ORVANE_MAN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/debian/orvane.6)
set(CPACK_ORVANE_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides)
set(CPACK_ORVANE_OBJCOPY ${CMAKE_OBJCOPY})
include(CPack)
