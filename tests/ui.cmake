velmar_test(ui_tests ui DEPS velmar_ui)
