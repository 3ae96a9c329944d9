// The historical check's commands into the hook table of the checks.
#pragma once

void FillHistoricalCheckHooks();
