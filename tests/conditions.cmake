velmar_test(conditions_tests conditions DEPS velmar_all)
