velmar_test(conditions_tests conditions DEPS velmar_conditions)
if(TARGET conditions_tests)
  # The dialog tests read the VELMAR.REZ that the build compiles.
  add_dependencies(conditions_tests velmar_resources)
endif()
