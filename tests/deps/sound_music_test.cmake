# The last group plays the game's pieces from the built DATEN01.
set(deps sound pc)
if(TARGET music)
  add_dependencies(${name} music)
endif()
