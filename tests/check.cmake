velmar_test(check_tests check DEPS velmar_all)
if(TARGET check_tests)
  # The windows' tests run on the program's VELMAR.REZ and VELMAR.HLP of the build.
  add_dependencies(check_tests velmar_resources velmar_help)
endif()
