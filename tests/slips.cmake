velmar_test(slips_tests slips DEPS velmar_all)
