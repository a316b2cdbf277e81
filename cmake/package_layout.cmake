# Run by cpack after it has installed the game into its staging folder and before it makes the
# package from it: puts the install into Debian's layout for a game, whatever prefix the build
# folder was configured for. The programs a player starts go to /usr/games, where Debian keeps
# the programs of games (and where every user's PATH finds them); the paths that the launcher
# and the manual page were configured with name the packaged game; the programs lose the
# compiler's notes that stripping keeps, and lintian gets the package's overrides.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(game ${usr}/${CPACK_ORVANE_GAME_DEST})
if(NOT EXISTS ${usr}/${CPACK_ORVANE_BINDIR}/orvane OR NOT EXISTS ${game}/ORVANE)
  message(FATAL_ERROR "package: no launcher in ${CPACK_ORVANE_BINDIR} or no game in ${game}")
endif()

if(NOT CPACK_ORVANE_BINDIR STREQUAL "games")
  file(MAKE_DIRECTORY ${usr}/games)
  file(GLOB programs RELATIVE ${usr}/${CPACK_ORVANE_BINDIR} ${usr}/${CPACK_ORVANE_BINDIR}/*)
  foreach(program ${programs})
    file(RENAME ${usr}/${CPACK_ORVANE_BINDIR}/${program} ${usr}/games/${program})
  endforeach()
  file(GLOB left ${usr}/${CPACK_ORVANE_BINDIR}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${usr}/${CPACK_ORVANE_BINDIR})
  endif()
endif()

# The launcher: the game relative to its own folder first, the packaged place as its fallback.
file(RELATIVE_PATH to_game ${usr}/games ${game})
set(game_installed ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ORVANE_GAME_DEST})
file(READ ${usr}/games/orvane launcher)
foreach(pair "/${CPACK_ORVANE_LAUNCHER_TO_GAME}\"|/${to_game}\""
             "\"${CPACK_ORVANE_INSTALL_GAME_DIR}\"|\"${game_installed}\"")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(FIND "${launcher}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "package: the launcher holds no ${from}")
  endif()
  string(REPLACE "${from}" "${to}" launcher "${launcher}")
endforeach()
file(WRITE ${usr}/games/orvane "${launcher}")
file(CHMOD ${usr}/games/orvane PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The manual page, made again from its source with the packaged game's place.
set(PROJECT_VERSION ${CPACK_PACKAGE_VERSION})
set(ORVANE_INSTALL_GAME_DIR ${game_installed})
file(GLOB_RECURSE pages ${usr}/share/man/orvane.6.gz)
foreach(page ${pages})
  string(REGEX REPLACE "[.]gz$" "" plain ${page})
  configure_file(${CPACK_ORVANE_MAN_SOURCE} ${plain} @ONLY)
  file(REMOVE ${page})
  execute_process(COMMAND gzip -9n ${plain} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# What Debian's own packaging removes after stripping: the compilers' version strings.
file(GLOB_RECURSE files ${usr}/*)
set(programs "")
foreach(file ${files})
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${CPACK_ORVANE_OBJCOPY} --remove-section=.comment
                            --remove-section=.note ${file} COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND programs ${file})
  endif()
endforeach()

# The dependencies: the packages of the libraries the programs link, as dpkg-shlibdeps reads
# them from the binaries. Read here, not in CPack's own step (CPACK_DEBIAN_PACKAGE_SHLIBDEPS),
# because that step also writes a postinst and a postrm that call ldconfig for any shared
# object under /usr/lib, the game's own ones in /usr/lib/orvane too: these are found through
# the programs' RUNPATH, never through the loader's cache, so ldconfig has nothing to do for
# them (lintian warns of the calls), and a postrm keeps a removed package in dpkg's
# "config-files" state until it is purged. The package has no maintainer scripts at all.
# dpkg-shlibdeps wants a source package's control file, and a DEBIAN folder to know the
# package's root by, where it finds the libraries that $ORIGIN names.
file(WRITE ${CPACK_TEMPORARY_DIRECTORY}/debian/control "")
file(MAKE_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}/DEBIAN)
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${programs}
                WORKING_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}
                OUTPUT_VARIABLE shlibdeps ERROR_VARIABLE shlibdeps_errors
                RESULT_VARIABLE shlibdeps_status OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE ${CPACK_TEMPORARY_DIRECTORY}/debian ${CPACK_TEMPORARY_DIRECTORY}/DEBIAN)
if(NOT shlibdeps_status EQUAL 0 OR NOT shlibdeps MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "package: dpkg-shlibdeps found no dependencies: ${shlibdeps}${shlibdeps_errors}")
endif()
# CPack reads the package's settings after this script, in the same scope.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")

# lintian's two notes that do not hold for this game, each with its reason.
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
configure_file(${CPACK_ORVANE_LINTIAN_OVERRIDES} ${usr}/share/lintian/overrides/orvane COPYONLY)
