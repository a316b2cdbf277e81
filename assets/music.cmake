# The game's music: each score assets/music/SoundNN.score becomes DATEN01\SoundNN.dat, a
# Creative Music File written by cmfc. Included from assets/CMakeLists.txt.
include_guard(GLOBAL)

set(orvane_music_dir ${CMAKE_SOURCE_DIR}/assets/music)
set(orvane_music_out ${ORVANE_GAME_DIR}/DATEN01)
file(GLOB orvane_scores CONFIGURE_DEPENDS ${orvane_music_dir}/Sound[0-9][0-9].score)

set(orvane_music_files "")
foreach(score ${orvane_scores})
  get_filename_component(name ${score} NAME_WE)
  set(stored ${orvane_music_out}/${name}.dat)
  add_custom_command(OUTPUT ${stored}
    COMMAND cmfc ${score} ${stored}
    DEPENDS cmfc ${score}
    COMMENT "Music ${name}"
    VERBATIM)
  list(APPEND orvane_music_files ${stored})
endforeach()

add_custom_target(music ALL DEPENDS ${orvane_music_files})
