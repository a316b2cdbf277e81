# The chart of the realm (docs/realm-chart.txt): the library that reads, draws and plays it
# (for the tool and the tests), the tool realm-chart that writes it as a Graphviz graph, the
# picture of the committed graph in the build folder, and the step that writes the committed
# graph and picture anew after the chart changed.
add_library(realm_chart STATIC ${CMAKE_CURRENT_LIST_DIR}/realm_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/realm_chart_play.cpp)
add_executable(realm-chart ${CMAKE_CURRENT_LIST_DIR}/realm_chart_main.cpp)
target_link_libraries(realm-chart PRIVATE realm_chart)

set(realm_chart_text ${CMAKE_SOURCE_DIR}/docs/realm-chart.txt)
set(realm_chart_dot ${CMAKE_SOURCE_DIR}/docs/realm-chart.dot)
set(realm_chart_svg ${CMAKE_SOURCE_DIR}/docs/realm-chart.svg)
set(realm_chart_picture ${CMAKE_BINARY_DIR}/docs/realm-chart.svg)
find_program(ORVANE_DOT dot)
if(ORVANE_DOT)
  # cmake --build build --target realm-chart-picture: build/docs/realm-chart.svg.
  add_custom_command(OUTPUT ${realm_chart_picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/docs
    COMMAND ${ORVANE_DOT} -Tsvg ${realm_chart_dot} -o ${realm_chart_picture}
    DEPENDS ${realm_chart_dot}
    COMMENT "The realm's chart: ${realm_chart_picture}"
    VERBATIM)
  add_custom_target(realm-chart-picture DEPENDS ${realm_chart_picture})
  # cmake --build build --target realm-chart-update: docs/realm-chart.dot and .svg anew.
  add_custom_target(realm-chart-update
    COMMAND realm-chart ${realm_chart_text} -o ${realm_chart_dot}
    COMMAND ${ORVANE_DOT} -Tsvg ${realm_chart_dot} -o ${realm_chart_svg}
    DEPENDS realm-chart
    COMMENT "docs/realm-chart.dot and docs/realm-chart.svg from docs/realm-chart.txt"
    VERBATIM)
else()
  foreach(target realm-chart-picture realm-chart-update)
    add_custom_target(${target}
      COMMAND ${CMAKE_COMMAND} -E echo "${target}: needs Graphviz's dot (graphviz)"
      COMMAND ${CMAKE_COMMAND} -E false)
  endforeach()
endif()
