velmar_test(reports_tests reports DEPS velmar_reports)
