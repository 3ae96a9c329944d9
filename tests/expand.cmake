velmar_test(expand_tests expand DEPS velmar_expand)
