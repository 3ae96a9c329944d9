# The link check: each library of the house, every object of it, linked alone with the libraries it
# names, into a program the suite runs. A routine that reaches a floor above, or a subsystem the
# library does not name, leaves an undefined reference and fails the build; naming a higher floor in
# the library's list fails the configuration (the floor check of the top CMakeLists.txt).
get_property(velmar_libraries GLOBAL PROPERTY VELMAR_LIBRARIES)
foreach(lib IN LISTS velmar_libraries)
  get_target_property(kind ${lib} TYPE)
  if(NOT kind STREQUAL "STATIC_LIBRARY")
    continue()
  endif()
  add_executable(link_check_${lib} ${CMAKE_CURRENT_SOURCE_DIR}/link_check/link_alone.cpp)
  target_link_libraries(link_check_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  add_test(NAME LinkCheck.${lib} COMMAND link_check_${lib})
endforeach()
