// The archives' routines into the hook table of their commands, at start.
#pragma once

void FillArchiveHooks();
