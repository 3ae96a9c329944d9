velmar_test(resources_tests resources DEPS velmar_rezc_lib)
if(TARGET resources_tests)
  # One test reads the VELMAR.REZ that the build compiles.
  add_dependencies(resources_tests velmar_resources)
endif()
