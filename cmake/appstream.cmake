# The game for software centres: the AppStream metainfo (assets/desktop/orvane.metainfo.xml.in)
# made with this version, the release date of the changelog's newest entry and the address of
# the screenshots, installed to share/metainfo; and the step that plays the screenshots anew.
set(ORVANE_APPSTREAM_ID example.c_seed_c75762de.orvane)
# Where docs/screenshots/ of this version is published: a packager sets the project's own
# address (-DORVANE_SCREENSHOT_URL=https://HOST/PATH, no slash at its end).
set(ORVANE_SCREENSHOT_URL "https://c-seed-c75762de.example/orvane/docs/screenshots"
    CACHE STRING "The address the metainfo's screenshots are published under")
if(NOT ORVANE_SCREENSHOT_URL MATCHES "^https?://[^ ]+[^/ ]$")
  message(FATAL_ERROR "ORVANE_SCREENSHOT_URL must be an http(s) address without a slash at "
                      "its end, not '${ORVANE_SCREENSHOT_URL}'")
endif()

# The newest entry's trailer line: " -- NAME <MAIL>  Fri, 25 Dec 2026 23:45:00 +0000".
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "appstream: no date in debian/changelog's newest entry: '${trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
if(month LESS 10)
  string(PREPEND month 0)
endif()
if(day LESS 10)
  string(PREPEND day 0)
endif()
set(ORVANE_RELEASE_DATE ${year}-${month}-${day})

set(ORVANE_METAINFO ${CMAKE_BINARY_DIR}/package/${ORVANE_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/orvane.metainfo.xml.in ${ORVANE_METAINFO} @ONLY)
install(FILES ${ORVANE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# cmake --build build --target screenshots-update: docs/screenshots/*.png anew, played headless
# from the scripts beside them and shown as the window shows them at its default scale.
if(TARGET ORVANE)
  add_custom_target(screenshots-update
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:ORVANE> -DSHOTS=${CMAKE_SOURCE_DIR}/docs/screenshots
            -DWORK=${CMAKE_BINARY_DIR}/screenshots -P ${CMAKE_CURRENT_LIST_DIR}/screenshots.cmake
    DEPENDS ORVANE FOLGA3 pictures messages catalogues music
    COMMENT "docs/screenshots/*.png from docs/screenshots/shots*.txt"
    VERBATIM)
endif()
