velmar_test(gadgets_tests gadgets DEPS velmar_gadgets)
