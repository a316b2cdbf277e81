# The window under a display; pcdemo plays the beep whose loudness the volume sets.
set(deps host ${CMAKE_DL_LIBS})
add_dependencies(${name} pcdemo)
