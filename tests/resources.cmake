velmar_test(resources_tests resources DEPS velmar_rezc_lib velmar_helpc_lib)
if(TARGET resources_tests)
  # Tests read the VELMAR.REZ and the VELMAR.HLP that the build compiles.
  add_dependencies(resources_tests velmar_resources velmar_help)
endif()
