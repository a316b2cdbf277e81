# Writes the prologue's table (hub/prologue_text.h) from the prologue's sources: the German
# assets/prologue/prologue.txt and each edition's assets/prologue/LANGUAGE/prologue.txt.
#   cmake -DSOURCE_DIR=assets/prologue -DOUTPUT=prologue_text.cpp -P prologue_table.cmake
# An edition's page keeps the German page's lines: the same number, each in the same place
# and colour, no text longer than the German line. Anything else stops the build.

function(read_prologue path prefix)
  file(READ ${path} content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(places "")
  set(texts "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#" OR line MATCHES "^[ \t\r]*$")
      continue()
    endif()
    if(NOT line MATCHES "^([0-9]+) +([0-9]+) +([0-9]+) +([0-9]+) +\\|(.*)\\|\r?$")
      message(FATAL_ERROR "${path}:${number}: not 'page x y colour |text|'")
    endif()
    list(APPEND places "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${CMAKE_MATCH_4}")
    set(text "${CMAKE_MATCH_5}")
    if(NOT text MATCHES "^[ -~<>]*$")
      message(FATAL_ERROR "${path}:${number}: the font draws plain ASCII only")
    endif()
    list(APPEND texts "${text}")
  endforeach()
  set(${prefix}_places "${places}" PARENT_SCOPE)
  set(${prefix}_texts "${texts}" PARENT_SCOPE)
endfunction()

function(table_rows places texts out)
  set(rows "")
  set(index 0)
  foreach(place IN LISTS places)
    list(GET texts ${index} text)
    string(REPLACE "<semicolon>" ";" text "${text}")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "," ", " place "${place}")
    string(APPEND rows "    {${place}, \"${text}\"},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

read_prologue(${SOURCE_DIR}/prologue.txt de)
list(LENGTH de_places count)
table_rows("${de_places}" "${de_texts}" de_rows)

file(GLOB editions RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*/prologue.txt)
list(SORT editions)
set(edition_tables "")
set(edition_list "")
foreach(edition ${editions})
  get_filename_component(language ${edition} DIRECTORY)
  if(NOT language MATCHES "^[a-z]+$")
    message(FATAL_ERROR "${SOURCE_DIR}/${edition}: a language is named in small letters")
  endif()
  read_prologue(${SOURCE_DIR}/${edition} ed)
  list(LENGTH ed_places ed_count)
  if(NOT ed_count EQUAL count)
    message(FATAL_ERROR "${SOURCE_DIR}/${edition}: ${ed_count} lines, the German prologue has ${count}")
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET de_places ${i} want)
    list(GET ed_places ${i} have)
    list(GET de_texts ${i} german)
    list(GET ed_texts ${i} text)
    string(LENGTH "${german}" german_length)
    string(LENGTH "${text}" length)
    math(EXPR line "${i} + 1")
    if(NOT want STREQUAL have)
      message(FATAL_ERROR "${SOURCE_DIR}/${edition}: line ${line} at ${have}, the German one at ${want}")
    endif()
    if(length GREATER german_length)
      message(FATAL_ERROR "${SOURCE_DIR}/${edition}: line ${line} has ${length} characters, the German one ${german_length}")
    endif()
  endforeach()
  table_rows("${ed_places}" "${ed_texts}" ed_rows)
  string(APPEND edition_tables "const PrologueLine kPrologue_${language}[kPrologueLineCount] = {\n${ed_rows}};\n\n")
  string(APPEND edition_list "    {\"${language}\", &kPrologue_${language}},\n")
endforeach()

set(text "// Made by tools/prologue_table.cmake from assets/prologue: do not edit.
#include <cstring>

#include \"hub/prologue_text.h\"
#include \"rt/catalogue.h\"

namespace hub {

static_assert(kPrologueLineCount == ${count}, \"assets/prologue/prologue.txt has ${count} lines\");

const PrologueLine kPrologueLines[kPrologueLineCount] = {
${de_rows}};

namespace {

${edition_tables}struct Edition {
  const char* language;
  const PrologueLine (*lines)[kPrologueLineCount];
};
const Edition kEditions[] = {
${edition_list}    {nullptr, nullptr},
};

}  // namespace

const PrologueLine (&PrologueLines())[kPrologueLineCount] {
  for (const Edition* e = kEditions; e->language; ++e) {
    if (std::strcmp(e->language, rt::EditionLanguage()) == 0) {
      return *e->lines;
    }
  }
  return kPrologueLines;
}

}  // namespace hub
")
# Written only when it changed, so that the hub is not built again for nothing.
file(WRITE ${OUTPUT}.new "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
