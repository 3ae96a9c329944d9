velmar_test(editors_tests editors DEPS velmar_editors)
