velmar_test(check_tests check DEPS velmar_all)
