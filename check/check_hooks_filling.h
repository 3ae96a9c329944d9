// The checks' routines into the hook table of the checks' commands.
#pragma once

void FillCheckHooks();
