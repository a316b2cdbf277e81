# The cases are the game's pictures, one per built DATEN00 file: they must exist before the
# test's cases are listed.
set(deps image)
if(TARGET pictures)
  add_dependencies(${name} pictures)
endif()
