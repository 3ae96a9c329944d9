velmar_test(reduce_tests reduce DEPS velmar_all)
if(TARGET reduce_tests)
  # The run's tests drive the whole program, which reads the VELMAR.REZ and VELMAR.HLP of the build.
  add_dependencies(reduce_tests velmar_resources velmar_help)
endif()
