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

add_custom_target(messages ALL DEPENDS ${orvane_message_files} ${orvane_farewell})
