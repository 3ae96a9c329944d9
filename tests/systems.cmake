velmar_test(systems_tests systems DEPS velmar_all)
if(TARGET systems_tests)
  # The tests of the column-file commands read the VELMAR.REZ that the build compiles.
  add_dependencies(systems_tests velmar_resources)
endif()
