velmar_test(core_tests core DEPS velmar_core)
