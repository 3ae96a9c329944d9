// The weekly-data dialog of each game (command 3201) and the conversion of the sign games'
// percentages that the game switch runs.
#pragma once

void EditWeeklyDataTotocalcio();
void EditWeeklyDataTotip();
void EditWeeklyDataEnalotto();
void EditWeeklyDataTotogol();
void EditWeeklyDataTris();
void EditWeeklyDataLotto();
// For the current game (Totocalcio or Totip): sets its flags of percentages present.
void ConvertWeeklyPercentages();
