velmar_test(expand_tests expand DEPS velmar_all)
if(TARGET expand_tests)
  # The run's tests drive the whole program, which reads the VELMAR.REZ and VELMAR.HLP of the build.
  add_dependencies(expand_tests velmar_resources velmar_help)
endif()
