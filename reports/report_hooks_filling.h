// The reports' routines into the hook table through which the command table and the expansion
// reach them.
#pragma once

void FillReportHooks();
