# Pictures: every assets/pictures/<group>/DatenNNN.svg|png (and danger.svg|png) becomes
# ${ORVANE_GAME_DIR}/DATEN00/DatenNNN.kav: picc renders it and maps it to the master palette
# (an indexed PNG that stays in the build directory), kavenc encodes that PNG.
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

set(picture_pngs "")
set(picture_kavs "")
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

  set(png ${CMAKE_CURRENT_BINARY_DIR}/pictures/${group}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/pictures/${group}
    COMMAND $<TARGET_FILE:picc> --palette ${ORVANE_PALETTE} ${allow_args} ${src} ${png}
    DEPENDS picc ${ORVANE_PALETTE} ${src} ${neighbours}
    COMMENT "Rendering picture ${group}/${name}"
    VERBATIM)
  list(APPEND picture_pngs ${png})

  if(TARGET kavenc)
    set(kav ${ORVANE_GAME_DIR}/DATEN00/${name}.kav)
    add_custom_command(OUTPUT ${kav}
      COMMAND $<TARGET_FILE:kavenc> ${png} ${kav}
      DEPENDS kavenc ${png}
      COMMENT "Encoding ${name}.kav"
      VERBATIM)
    list(APPEND picture_kavs ${kav})
  endif()
endforeach()

add_custom_target(pictures ALL DEPENDS ${picture_pngs} ${picture_kavs})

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
