// What the weekly-data dialog's buttons "~Q~uote" and "~L~indoret" open: the window of the expected
// payouts of the result typed so far, and the Lindoret estimate of the Totogol percentages. A hook
// table, filled at start with the estimates as they are built.
#pragma once

#include "ui/hook.h"

class TDialog;

struct TContestEstimates {
    // The window "Quote Previste" on WinningSignTexts and the current sign game's percentages, run
    // modally.
    THook<void()> ShowExpectedPayoutsDialog{"ContestEstimates.ShowExpectedPayoutsDialog"};
    // The Lindoret values into LindoretData and the estimated percentages into the Totogol weekly-data
    // dialog.
    THook<void(TDialog& weeklyDataDialog)> EstimateLindoretPercentages{"ContestEstimates.EstimateLindoretPercentages"};
};

TContestEstimates& ContestEstimates();
