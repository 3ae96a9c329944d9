velmar_test(editors_tests editors DEPS velmar_editors)
if(TARGET editors_tests)
  # The dialog tests read the VELMAR.REZ that the build compiles.
  add_dependencies(editors_tests velmar_resources)
endif()
