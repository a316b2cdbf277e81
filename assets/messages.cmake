# The game's texts: the message compiler, the message files DATEN02\KavNNN.msg and the plain
# farewell text DATEN02\Abschied.txt, all built into the game directory.
# Included from assets/CMakeLists.txt (and, before that exists, from the message tests).
include_guard(GLOBAL)

add_executable(msgc ${CMAKE_SOURCE_DIR}/tools/msgc.cpp)
target_include_directories(msgc PRIVATE ${CMAKE_SOURCE_DIR})

set(orvane_messages_dir ${CMAKE_SOURCE_DIR}/assets/messages)
set(orvane_texts_out ${ORVANE_GAME_DIR}/DATEN02)
file(GLOB orvane_message_sources CONFIGURE_DEPENDS ${orvane_messages_dir}/[0-9][0-9][0-9].txt)

set(orvane_message_files "")
foreach(source ${orvane_message_sources})
  get_filename_component(number ${source} NAME_WE)
  set(stored ${orvane_texts_out}/Kav${number}.msg)
  add_custom_command(OUTPUT ${stored}
    COMMAND msgc ${source} ${stored}
    DEPENDS msgc ${source}
    COMMENT "Message ${number}"
    VERBATIM)
  list(APPEND orvane_message_files ${stored})
endforeach()

set(orvane_farewell ${orvane_texts_out}/Abschied.txt)
add_custom_command(OUTPUT ${orvane_farewell}
  COMMAND msgc --plain ${CMAKE_SOURCE_DIR}/assets/farewell/abschied.txt ${orvane_farewell}
  DEPENDS msgc ${CMAKE_SOURCE_DIR}/assets/farewell/abschied.txt
  COMMENT "Farewell text"
  VERBATIM)

# The editions: assets/messages/LANGUAGE/NNN.txt and assets/farewell/LANGUAGE/abschied.txt
# become the same files in the edition's folder lang/LANGUAGE/DATEN02, which DOS reads before
# the German ones. The same compiler, code and 13x30 check.
set(orvane_edition_files "")
file(GLOB orvane_edition_message_sources CONFIGURE_DEPENDS
  ${orvane_messages_dir}/*/[0-9][0-9][0-9].txt)
foreach(source ${orvane_edition_message_sources})
  get_filename_component(number ${source} NAME_WE)
  get_filename_component(language_dir ${source} DIRECTORY)
  get_filename_component(language ${language_dir} NAME)
  set(stored ${ORVANE_GAME_DIR}/lang/${language}/DATEN02/Kav${number}.msg)
  add_custom_command(OUTPUT ${stored}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_GAME_DIR}/lang/${language}/DATEN02
    COMMAND msgc ${source} ${stored}
    DEPENDS msgc ${source}
    COMMENT "Message ${number} (${language})"
    VERBATIM)
  list(APPEND orvane_edition_files ${stored})
endforeach()
file(GLOB orvane_edition_farewells CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/farewell/*/abschied.txt)
foreach(source ${orvane_edition_farewells})
  get_filename_component(language_dir ${source} DIRECTORY)
  get_filename_component(language ${language_dir} NAME)
  set(stored ${ORVANE_GAME_DIR}/lang/${language}/DATEN02/Abschied.txt)
  add_custom_command(OUTPUT ${stored}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_GAME_DIR}/lang/${language}/DATEN02
    COMMAND msgc --plain ${source} ${stored}
    DEPENDS msgc ${source}
    COMMENT "Farewell text (${language})"
    VERBATIM)
  list(APPEND orvane_edition_files ${stored})
endforeach()

add_custom_target(messages ALL DEPENDS ${orvane_message_files} ${orvane_farewell}
  ${orvane_edition_files})
