# Run by the target screenshots-update (cmake -P, with GAME, SHOTS and WORK): plays the
# scripts docs/screenshots/shots.txt (German) and shots-en.txt (the English edition) headless
# in the full realm and writes each shot as the window shows it at its default scale: every
# pixel three times as wide and high, then one smooth step to 4:3 (960x720).
find_program(convert convert REQUIRED)
file(REMOVE_RECURSE ${WORK})
foreach(run "shots.txt;de" "shots-en.txt;en")
  list(GET run 0 script)
  list(GET run 1 lang)
  file(MAKE_DIRECTORY ${WORK}/${lang} ${WORK}/${lang}-writes)
  execute_process(COMMAND ${GAME} --headless --realm full --lang ${lang} --date 1995-06-15
                          --write-dir ${WORK}/${lang}-writes --shot-dir ${WORK}/${lang}
                          --script ${SHOTS}/${script}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB shots ${WORK}/${lang}/*.png)
  if(NOT shots)
    message(FATAL_ERROR "screenshots: ${script} made no shot")
  endif()
  foreach(shot ${shots})
    get_filename_component(name ${shot} NAME)
    execute_process(COMMAND ${convert} ${shot} -sample 300% -filter Triangle -resize 960x720!
                            -strip png:${SHOTS}/${name}
                    COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "docs/screenshots/${name}")
  endforeach()
endforeach()
