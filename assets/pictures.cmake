# Pictures: every assets/pictures/<group>/DatenNNN.svg|png (and danger.svg|png) becomes
# ${ORVANE_GAME_DIR}/DATEN00/DatenNNN.kav: picc renders it and maps it to the master palette
# (an indexed PNG that stays in the build directory), kavenc encodes that PNG.
#
# A picture with lettering carries every edition's words in one source: an SVG <switch>
# whose children name their language (systemLanguage="en"), the German one last and without.
# The renderer takes the language from LANGUAGE, so each rule sets it: the German pictures
# are rendered with LANGUAGE=de whatever the builder's locale, and every source that switches
# (or embeds one that does) is rendered once more with LANGUAGE=en into
# ${ORVANE_GAME_DIR}/lang/en/DATEN00/, the English edition's overlay, under the same name.
#
# A source may name reserved palette indices it paints exactly: "<!-- picc: allow 0,227 -->"
# inside an SVG, or a file DatenNNN.allow beside the source.
set(picture_root ${CMAKE_CURRENT_SOURCE_DIR}/pictures)
file(GLOB_RECURSE picture_sources CONFIGURE_DEPENDS
  ${picture_root}/Daten*.svg ${picture_root}/Daten*.png
  ${picture_root}/danger.svg ${picture_root}/danger.png)
list(SORT picture_sources)

if(NOT TARGET kavenc)
  message(STATUS "pictures: no kavenc target yet, building the indexed PNGs only")
endif()

# The editions besides German, and the sources that have words of their own for them.
set(picture_languages en)
set(picture_lettered "")
foreach(src ${picture_sources})
  if(src MATCHES "\\.svg$")
    file(STRINGS ${src} switching REGEX "systemLanguage=")
    if(switching)
      list(APPEND picture_lettered ${src})
    endif()
  endif()
endforeach()
# A picture that embeds a lettered neighbour (a pressed-button picture) is lettered too.
foreach(src ${picture_sources})
  if(src MATCHES "\\.svg$" AND NOT src IN_LIST picture_lettered)
    get_filename_component(dir ${src} DIRECTORY)
    file(STRINGS ${src} embeds REGEX "xlink:href=\"[^\"#]+\\.svg\"")
    foreach(line ${embeds})
      string(REGEX MATCH "xlink:href=\"([^\"#]+\\.svg)\"" ignored "${line}")
      if(${dir}/${CMAKE_MATCH_1} IN_LIST picture_lettered AND NOT src IN_LIST picture_lettered)
        list(APPEND picture_lettered ${src})
      endif()
    endforeach()
  endif()
endforeach()

# German: picture_pngs and picture_kavs (the contact sheet and the install read them); each
# further edition: picture_<lang>_pngs and picture_<lang>_kavs.
set(picture_pngs "")
set(picture_kavs "")
foreach(language ${picture_languages})
  set(picture_${language}_pngs "")
  set(picture_${language}_kavs "")
endforeach()
set(picture_names "")
foreach(src ${picture_sources})
  get_filename_component(name ${src} NAME_WE)
  get_filename_component(dir ${src} DIRECTORY)
  file(RELATIVE_PATH group ${picture_root} ${dir})
  if(name IN_LIST picture_names)
    message(FATAL_ERROR "pictures: ${name} has two sources (second one: ${src})")
  endif()
  list(APPEND picture_names ${name})

  # A picture may embed its neighbours (a pressed-button picture draws the normal one and
  # adds the buttons), so each depends on every source of its folder.
  file(GLOB neighbours CONFIGURE_DEPENDS ${dir}/*.svg ${dir}/*.png)
  set(allow_args "")
  if(EXISTS ${dir}/${name}.allow)
    file(READ ${dir}/${name}.allow allow_list)
    string(STRIP "${allow_list}" allow_list)
    set(allow_args --allow "${allow_list}")
    list(APPEND neighbours ${dir}/${name}.allow)
  endif()

  # German into build/assets/pictures/<group> and DATEN00; each further edition of a
  # lettered source into build/assets/pictures/<lang>/<group> and lang/<lang>/DATEN00.
  set(editions de)
  if(src IN_LIST picture_lettered)
    list(APPEND editions ${picture_languages})
  endif()
  foreach(language ${editions})
    if(language STREQUAL "de")
      set(png_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures/${group})
      set(kav_dir ${ORVANE_GAME_DIR}/DATEN00)
      set(edition "")
      set(pngs picture_pngs)
      set(kavs picture_kavs)
    else()
      set(png_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures/${language}/${group})
      set(kav_dir ${ORVANE_GAME_DIR}/lang/${language}/DATEN00)
      set(edition " (${language})")
      set(pngs picture_${language}_pngs)
      set(kavs picture_${language}_kavs)
    endif()
    set(png ${png_dir}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=${language}
              $<TARGET_FILE:picc> --palette ${ORVANE_PALETTE} ${allow_args} ${src} ${png}
      DEPENDS picc ${ORVANE_PALETTE} ${src} ${neighbours}
      COMMENT "Rendering picture ${group}/${name}${edition}"
      VERBATIM)
    list(APPEND ${pngs} ${png})

    if(TARGET kavenc)
      set(kav ${kav_dir}/${name}.kav)
      add_custom_command(OUTPUT ${kav}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${kav_dir}
        COMMAND $<TARGET_FILE:kavenc> ${png} ${kav}
        DEPENDS kavenc ${png}
        COMMENT "Encoding ${name}.kav${edition}"
        VERBATIM)
      list(APPEND ${kavs} ${kav})
    endif()
  endforeach()
endforeach()

set(picture_edition_files "")
foreach(language ${picture_languages})
  list(APPEND picture_edition_files ${picture_${language}_pngs} ${picture_${language}_kavs})
endforeach()
add_custom_target(pictures ALL DEPENDS ${picture_pngs} ${picture_kavs} ${picture_edition_files})

# For review: every picture at 1x with its number under it (not part of ALL).
# The sheet is drawn by a Python script with PIL; take the first python3 that has it.
set(contact_python "")
find_program(python_in_path python3)
foreach(candidate ${python_in_path} /usr/bin/python3)
  if(NOT contact_python AND EXISTS ${candidate})
    execute_process(COMMAND ${candidate} -c "import PIL" RESULT_VARIABLE no_pil
      OUTPUT_QUIET ERROR_QUIET)
    if(no_pil EQUAL 0)
      set(contact_python ${candidate})
    endif()
  endif()
endforeach()
set(contact_sheet ${CMAKE_CURRENT_BINARY_DIR}/contact-sheet.png)
if(contact_python)
  add_custom_command(OUTPUT ${contact_sheet}
    COMMAND ${contact_python} ${CMAKE_SOURCE_DIR}/tools/contact_sheet.py ${contact_sheet} ${picture_pngs}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/contact_sheet.py ${picture_pngs}
    COMMENT "Contact sheet of all pictures: ${contact_sheet}"
    VERBATIM)
  add_custom_target(contact-sheet DEPENDS ${contact_sheet})
else()
  add_custom_target(contact-sheet
    COMMAND ${CMAKE_COMMAND} -E echo "contact-sheet: needs python3 with PIL (python3-pil)"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
