// What the weekly-data dialog's buttons "~Q~uote" and "~L~indoret" open: the window of the expected
// payouts of the result typed so far, and the Lindoret estimate of the Totogol percentages.
#pragma once

class TDialog;

// The window "Quote Previste" on WinningSignTexts and the current sign game's percentages, run modally.
void ShowExpectedPayoutsDialog();
// The Lindoret values into LindoretData and the estimated percentages into the Totogol weekly-data
// dialog.
void EstimateLindoretPercentages(TDialog& weeklyDataDialog);
