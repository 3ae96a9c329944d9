velmar_test(helpers_tests app/helpers DEPS velmar_helpers)
