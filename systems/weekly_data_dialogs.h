// The Totocalcio and Totogol weekly-data dialogs, built in code with a drop-down list of clubs beside
// every team field; the other games' dialogs come from the resource file.
#pragma once

#include <memory>

#include "systems/weekly_data_dialog.h"
#include "ui/combo_list.h"

// The dialog and the club list all its drop-down buttons share: the list outlives the dialog.
struct TBuiltWeeklyDataDialog {
    std::unique_ptr<TComboItems> ClubList;
    std::unique_ptr<TWeeklyDataDialog> Dialog;
};

TBuiltWeeklyDataDialog BuildWeeklyDataDialogTotocalcio();
TBuiltWeeklyDataDialog BuildWeeklyDataDialogTotogol();

// The help contexts of the dialogs' fields and buttons.
enum : uint16_t {
    hcTeamName = 1610,
    hcClubList = 1611,
    hcContestNumber = 1612,
    hcContestDate = 1613,
    hcSeason = 1614,
    hcPercentage = 1623,
    hcResultSign = 1624,
    hcWinningLow = 1625,
    hcWinningHigh = 1640,
    hcSaveWeeklyData = 1655,
    hcLoadContest = 1656,
    hcExpectedPayouts = 1657,
    hcScrutinizeResult = 1658,
    hcLindoret = 1659,
    hcWeeklyDataHelp = 1660,
    hcClearFields = 1006,
    hcCancelButton = 1002,
};
