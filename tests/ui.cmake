velmar_test(ui_tests ui DEPS velmar_ui)
if(TARGET ui_tests)
  # The tests of the forecast's tools read the VELMAR.REZ that the build compiles.
  add_dependencies(ui_tests velmar_resources)
endif()
