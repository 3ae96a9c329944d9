// What the expansion run calls outside its own floor: the reduction with a guarantee and the
// condensation, the analysis of the accepted columns, the reports, the receipts, the screen saver,
// the filter of an existing column file and the on-screen view of the expanded columns. A hook table
// that the application fills at start. While a hook is not filled the run goes on as a plain
// expansion: a choice the user made (a reduction, a condensation, the view, the filter, the printed
// report) says "Funzione non attiva in questa versione" once, a feed (the analysis of each column, the
// report files) says nothing.
//
// Only the Quiet hooks may be called from the engine's thread (the passes after the loop; AddColumnToView and ShowViewPage only of a run whose window polls on the engine thread,
// in column order).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/number_sets.h"
#include "core/tris_tickets.h"
#include "core/game.h"
#include "core/sign_columns.h"
#include "expand/accepted_column_collector.h"
#include "expand/column_buffers.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_state.h"
#include "ui/hook.h"

// What a reduction or condensation pass works on: the game, the option word of the run, its state and
// counters, the buffered columns, the column file when the run writes one, whether the on-screen
// view shows the result, and the run's collector of the accepted columns (an analysed run's).
struct TReductionRun {
    TGame Game = TGame::None;
    uint16_t Options = 0;
    ExpansionRunState* State = nullptr;
    ColumnBuffers* Buffers = nullptr;
    ColumnFileWriter* File = nullptr;
    bool ViewOn = false;
    TAcceptedColumnCollector* Collector = nullptr;
};

struct TExpansionHooks {
    // The reduction and the condensation (reduce/reduction_services.h). ValidateReduction checks the
    // game's reduction settings under the run's option word and chooses the method (1 coverage passes
    // with tries, 2 one first-fit pass, 0 none); false refuses the run after saying why. Unfilled: no
    // method, the run goes on. Both may take bits out of the run's word or put them in.
    THook<bool(TGame game, TRunOptions& options, uint16_t& reductionMethod)> ValidateReduction{
        "ExpansionHooks.ValidateReduction", THookUnfilled::SaysNotActive, [](TGame, TRunOptions&, uint16_t& method) {
            method = 0;
            return true;
        }};
    // True when the accepted columns are to be condensed after the loop.
    THook<bool(TGame game, TRunOptions& options)> SetupCondensation{"ExpansionHooks.SetupCondensation"};
    // The pass run when the expanded columns fill their blocks, on the engine's thread (empty: none,
    // and the full buffers stop the run).
    THook<std::function<void(ColumnBuffers&)>(const TReductionRun& run)> IntermediatePassFor{
        "ExpansionHooks.IntermediatePassFor"};
    // After the loop, on the engine's thread while the window or the bottom line stays alive: each
    // gives true when it wrote its result into the column file; the counters of the state then hold
    // the reduced or merged figures. A pass sets the state's key rule while it reads keys of its own.
    // They run only after ValidateReduction or SetupCondensation asked for them, so unfilled they
    // never come.
    THook<bool(const TReductionRun& run)> ReduceExpandedColumns{"ExpansionHooks.ReduceExpandedColumns",
                                                              THookUnfilled::Quiet};
    THook<bool(const TReductionRun& run)> CondenseExpandedColumns{"ExpansionHooks.CondenseExpandedColumns",
                                                                THookUnfilled::Quiet};
    // The reduced or condensed columns on the on-screen view, on the program's thread once the passes
    // are over, its last page shown too.
    THook<void(const TReductionRun& run)> ViewResultColumns{"ExpansionHooks.ViewResultColumns", THookUnfilled::Quiet};

    // The analysis: at the start of an analysed run of the game, its counters and guaranteed-win
    // tables cleared and the collector that every accepted column of the run (and of a reduced set) is
    // handed to, finished at the run's end (null: nothing collected); the guaranteed wins of a reduced
    // set shown at the end.
    THook<std::unique_ptr<TAcceptedColumnCollector>(TGame game)> StartAnalysis{"ExpansionHooks.StartAnalysis",
                                                                              THookUnfilled::Quiet};
    THook<void()> ShowGuaranteedWins{"ExpansionHooks.ShowGuaranteedWins"};

    // The reports: the report files written beside a finished column file, the printed report, and the
    // summary block of the system (forecast, conditions, counts and costs) added to a text of code page
    // 437 lines, with the printer's codes and extra codes when asked.
    THook<void()> WriteSystemReport{"ExpansionHooks.WriteSystemReport", THookUnfilled::Quiet};
    THook<void()> PrintSystemReport{"ExpansionHooks.PrintSystemReport"};
    THook<void(std::string& text, bool printerCodes, bool extraCodes)> WriteSystemSummary{
        "ExpansionHooks.WriteSystemSummary", THookUnfilled::Quiet};

    // The receipt label and its 15 lines become a single blank each (command 226).
    THook<void()> BlankReceiptTexts{"ExpansionHooks.BlankReceiptTexts"};
    // The result of the contest before the weekly data's into PreviousWinningColumn.
    THook<void(TGame game)> LoadPreviousContestResult{"ExpansionHooks.LoadPreviousContestResult", THookUnfilled::Quiet};
    // The screen saver may start, or not, while the run goes.
    THook<void(bool allowed)> SetSaverAllowed{"ExpansionHooks.SetSaverAllowed", THookUnfilled::Quiet};

    // The column file to filter through the game's conditions instead of expanding the forecast: the
    // user's choice in the game's columns directory (never the file being written, whose full name is
    // given when the run writes one), open and checked: a file that does not fit the game, is
    // condensed or does not hold whole records is refused with its message. Null when the user
    // cancelled or the file was refused (and while the choice is missing).
    THook<std::unique_ptr<TColumnFileReader>(TGame game, const std::string& fileBeingWritten)> OpenFilterColumnFile{
        "ExpansionHooks.OpenFilterColumnFile"};

    // The on-screen view of the expanded columns: switched on for a run of the game (off when a
    // reduction or condensation follows, except for the number games) and emptied, giving whether it
    // is on; an accepted sign column (or the three words of a Totogol column as its file holds them)
    // added to the page; the page shown and emptied (it may ask the run to stop); a Tris ticket or a
    // Lotto or Enalotto column added to the list (a full list asks the run to stop); the list window
    // of Tris, Lotto and Enalotto.
    THook<bool(TGame game, uint16_t options)> InitExpansionView{"ExpansionHooks.InitExpansionView"};
    THook<void(TGame game, const SignMasks& column)> AddColumnToView{"ExpansionHooks.AddColumnToView",
                                                                   THookUnfilled::Quiet};
    THook<void(TGame game, ExpansionRunState& state)> ShowViewPage{"ExpansionHooks.ShowViewPage", THookUnfilled::Quiet};
    THook<void(const TTrisTicketRecord& ticket, ExpansionRunState& state)> AddTicketToView{
        "ExpansionHooks.AddTicketToView", THookUnfilled::Quiet};
    THook<void(TGame game, const NumberSetWords& words, ExpansionRunState& state)> AddNumbersToView{
        "ExpansionHooks.AddNumbersToView", THookUnfilled::Quiet};
    THook<void(TGame game)> ShowExpandedTicketsWindow{"ExpansionHooks.ShowExpandedTicketsWindow", THookUnfilled::Quiet};
};

TExpansionHooks& ExpansionHooks();
