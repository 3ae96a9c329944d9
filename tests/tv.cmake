velmar_test(tv_tests tv DEPS velmar_tv)
