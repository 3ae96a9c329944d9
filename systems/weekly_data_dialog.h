// The weekly-data dialog of every game: its data record is the game's weekly-data record, and besides
// clearing its fields it loads a saved contest, shows the expected payouts, scrutinizes the saved
// systems against the result typed so far and, for Totogol, estimates the percentages.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/weekly_data_records.h"
#include "ui/base_dialogs.h"

// The commands of the dialog's buttons "Ap~r~i", "~Q~uote", "SpogCo~n~c" and "~L~indoret".
enum : uint16_t {
    cmLoadContest = 101,
    cmExpectedPayouts = 7004,
    cmScrutinizeResult = 221,
    cmEstimateLindoret = 10100,
};

// Stream form: the dialog's.
class TWeeklyDataDialog : public TClearableDialog {
public:
    using TClearableDialog::TClearableDialog;
    TWeeklyDataDialog(StreamableInit, TStream& s) : TClearableDialog(streamableInit, s) {}

    // Tab and Shift-Tab go from field to field of the contest heading (the panel of the contest's
    // number) and leave it past its ends; a field that filled up has already handed on to the next,
    // so the Tab typed right after it is not taken as a second move (and after the last field, which
    // hands back to the first, it leaves the heading as a Tab there does).
    void HandleEvent(TEvent& event) override;

    // A contest file of the directory CONCORSI, chosen in the file dialog, into the dialog; the weekly
    // data change only when the dialog is then saved (Totogol's Lindoret values at once).
    void LoadContest(std::string_view mask);
    // Totocalcio and Totip: the result and the percentages typed so far into the weekly data, then the
    // payouts they promise.
    void ShowExpectedPayouts();
    // The result typed so far into the weekly data, then the scrutiny of the saved systems.
    void ScrutinizeResult();
    // Totogol: the technical percentages and the ranks from the Lindoret values.
    void EstimateLindoret();

private:
    // The heading's panel; null when the dialog has none.
    TGroup* Heading() const;
    bool MovedInHeading(TEvent& event);
    // The field that a filled field handed on to, and whether that was from the last one.
    TView* handedTo_ = nullptr;
    bool handedFromLast_ = false;
};

// "*.STC", "*.STP", "*.SEN", "*.STG", "*.STR", "*.SLO" for games 1..6.
std::string ContestFileMask(TGame game);

// The result signs that the payout estimate and the scrutiny work on (the Totocalcio record's layout).
std::array<TText1, 13>& WinningSignTexts();

// 1120 TWeeklyDataDialog; once however often it is asked.
void RegisterWeeklyDataDialogTypes();
