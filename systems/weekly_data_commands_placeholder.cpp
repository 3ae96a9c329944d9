// Placeholder until the weekly-data dialogs are built: nothing is shown or converted yet.
#include "systems/weekly_data_commands.h"

void EditWeeklyDataTotocalcio() {}
void EditWeeklyDataTotip() {}
void EditWeeklyDataEnalotto() {}
void EditWeeklyDataTotogol() {}
void EditWeeklyDataTris() {}
void EditWeeklyDataLotto() {}
void ConvertWeeklyPercentages() {}
