velmar_test(systems_tests systems DEPS velmar_all)
