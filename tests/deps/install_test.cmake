# Installs the build with cmake --install and runs the installed launcher: needs everything
# that an install copies built first.
set(deps "")
foreach(target ORVANE FOLGA3 FOLGA5 FOLGA7 orvane-save pictures messages music)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
target_compile_definitions(${name} PRIVATE ORVANE_CMAKE_COMMAND="${CMAKE_COMMAND}"
  ORVANE_VERSION="${PROJECT_VERSION}")
