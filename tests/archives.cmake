velmar_test(archives_tests archives DEPS velmar_all)
if(TARGET archives_tests)
  # The tests of the archive commands run the dialogs of the VELMAR.REZ that the build compiles.
  add_dependencies(archives_tests velmar_resources)
  # The dream book's tests read the SMORFIA.DAT the build puts beside the program.
  add_dependencies(archives_tests velmar_dream_book)
endif()
