# Makes the catalogue template from the sources:
#   cmake -DXGETTEXT=xgettext -DSOURCE_DIR=. -DOUTPUT=po/orvane.pot -P po/pot.cmake
# The keywords are the ones of rt/catalogue.h. No dates and no line numbers, so that the
# template changes only when a text does.
set(keywords --keyword=Tr --keyword=N_ --keyword=Label:1 --keyword=DrawText:2
  --keyword=MessageLine:2)
set(sources "")
foreach(dir rt engine hub part3 part5 part7 part2 part4 part6 part8)
  file(GLOB found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 ${keywords} --add-comments=TRANSLATORS:
          --package-name=orvane --msgid-bugs-address=- --add-location=file --sort-by-file
          -o ${OUTPUT} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()
file(READ ${OUTPUT} pot)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" pot "${pot}")
string(REPLACE "charset=CHARSET" "charset=UTF-8" pot "${pot}")
file(WRITE ${OUTPUT} "${pot}")
