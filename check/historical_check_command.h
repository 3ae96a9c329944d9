// The commands of the historical check: its range (153) and its run (152) with the report window.
#pragma once

#include <optional>

#include "check/historical_check.h"
#include "core/game.h"

// The stored range of the season games and of Tris, or the period of the draws, of the game
// (RunRecords().HistoricalCheckRange, HistoricalCheckPeriod); never set: the whole archive.
TSeasonRangeRecord HistoricalCheckRangeOf(TGame game);
TDrawPeriodRecord HistoricalCheckPeriodOf(TGame game);
// The working bounds of the game's stored range when it is valid; nothing otherwise, after telling
// the faults of a period (tell set).
std::optional<THistoricalCheckBounds> CheckHistoricalCheckRange(TGame game, bool tell);

// Command 153: edits the current game's range until it is valid or the user cancels.
void ExecHistoricalCheckDialog();
// Command 152: the check of the current system, its progress on the screen (Esc stops it), then its
// report.
void RunHistoricalCheck();
// The tester of the current game's system, compiled as for an expansion; null when the preparation
// refused it (and said why) or the system is too large for the check (said too).
std::unique_ptr<THistoricalTester> PrepareHistoricalTester(TGame game);

// The window of the report, run modally; title "Concorsi <game> dal <first> al <last>".
void ShowHistoricalCheckWindow(TGame game, const std::vector<std::string>& lines);

constexpr size_t HistoricalRangeRecordSize = 12;  // the dialogs of the seasons and of Tris
constexpr size_t HistoricalPeriodDialogSize = 32;  // the dialog of the draws
