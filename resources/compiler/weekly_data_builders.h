// The builders of the weekly-data dialogs and of the dialogs' indicators (the fields of
// view_builders.h, and):
//
// TWeeklyDataDialog   as TDialog
// TTripleDoubleIndicator / TMatchColumnIndicator / TFullCombinationIndicator /
// TReducedAvailableIndicator   bounds only; they find the controls they count by their geometry
#pragma once

void RegisterWeeklyDataRezBuilders();
