// Filling the hook tables of the slip printing with its routines: the print command, the printer
// configuration, the spooler's commands and its queue.
#pragma once

void FillSlipHooks();
