// The application fills the hook tables of the floors below it at start: the menu marks, the
// file-name indicator, the desk's settings, the screen saver and the forecast's tools are the
// application's own; the expansion's calls into the reduction, the analysis, the reports, the receipts
// and the archives go to the subsystem that gives them. A routine of a subsystem not built yet stays
// unfilled. Every hook table is made here, so that the list of the hooks is whole.
#pragma once

void FillHookTables();
