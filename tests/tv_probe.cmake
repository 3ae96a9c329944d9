# The terminal probe: a small program on the terminal driver that the tv tests drive inside tmux.
add_executable(tv_terminal_probe ${CMAKE_CURRENT_SOURCE_DIR}/tv_probe/terminal_probe.cpp)
target_link_libraries(tv_terminal_probe PRIVATE velmar_tv)
if(TARGET tv_tests)
  target_compile_definitions(tv_tests PRIVATE VELMAR_TERMINAL_PROBE="$<TARGET_FILE:tv_terminal_probe>")
  add_dependencies(tv_tests tv_terminal_probe)
endif()
