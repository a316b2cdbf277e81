# Lays out what the module's file system holds: the game directory under game/ (the natively
# built data and the editions' folders; each program file as a short note, since the
# programs themselves are linked into the module: EXEC still finds the file where the hub
# looks for it), and in the test build (SCRIPTS names their folder) the e2e scripts under
# scripts/.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/game)
file(GLOB dirs ${GAME}/DATEN0*)
foreach(dir ${dirs})
  get_filename_component(name ${dir} NAME)
  file(GLOB files ${dir}/*)
  file(MAKE_DIRECTORY ${STAGE}/game/${name})
  foreach(f ${files})
    get_filename_component(base ${f} NAME)
    if(base MATCHES "\\.exe$")
      string(REGEX REPLACE "\\.exe$" "" program ${base})
      file(WRITE ${STAGE}/game/${name}/${base} "${program}: linked into orvane.wasm\n")
    else()
      file(COPY ${f} DESTINATION ${STAGE}/game/${name})
    endif()
  endforeach()
endforeach()
file(WRITE ${STAGE}/game/ORVANE "ORVANE: linked into orvane.wasm\n")
# The editions in other languages (lang/LANGUAGE), read before the game's data.
if(EXISTS ${GAME}/lang)
  file(COPY ${GAME}/lang DESTINATION ${STAGE}/game)
endif()
if(SCRIPTS)
  file(MAKE_DIRECTORY ${STAGE}/scripts)
  file(GLOB scripts ${SCRIPTS}/*.txt)
  file(COPY ${scripts} DESTINATION ${STAGE}/scripts)
endif()
