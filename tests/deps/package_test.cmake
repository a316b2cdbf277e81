# Makes the Debian package with cpack from this build and plays it: needs everything that an
# install copies built first.
set(deps "")
foreach(target ORVANE FOLGA3 FOLGA5 FOLGA7 orvane-save pictures messages music package_docs)
  if(TARGET ${target})
    add_dependencies(${name} ${target})
  endif()
endforeach()
if(ORVANE_SANITIZE)
  set(sanitized 1)
else()
  set(sanitized 0)
endif()
target_compile_definitions(${name} PRIVATE ORVANE_CMAKE_COMMAND="${CMAKE_COMMAND}"
  ORVANE_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}" ORVANE_VERSION="${PROJECT_VERSION}"
  ORVANE_SANITIZED=${sanitized})
