// The historical check's range dialog, its run with the progress and Esc, and its report window.
#include "check/historical_check_command.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <new>
#include <thread>

#include "archives/archive_messages.h"
#include "archives/archive_upkeep.h"
#include "archives/study_settings.h"
#include "check/historical_check_report.h"
#include "check/scrutiny_progress.h"
#include "core/forecast_1x2.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_totogol.h"
#include "core/run_records.h"
#include "expand/expansion_family.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_settings.h"
#include "expand/number_games_preparation.h"
#include "expand/sign_games_preparation.h"
#include "expand/totogol_preparation.h"
#include "expand/tris_family.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/list_window.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

namespace {

// Decides which of two layouts the stored bytes have: a period of dates for the draws, a season
// range for the others. Reading, encoding and checking must all branch on it alike, or one layout
// would be decoded as the other.
bool IsDrawGame(TGame game)
{
    return game == TGame::Lotto || game == TGame::Enalotto;
}

bool AllZero(std::span<const uint8_t> bytes)
{
    // An empty span also counts as all zero, so the callers rule out emptiness first.
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

std::span<uint8_t> StoredRange(TGame game)
{
    // An empty span means there is no range to read or write. Otherwise the result is a view into
    // the run records, not a copy: the dialog writes through it. The periods have their own order,
    // Enalotto at 0 and Lotto at 1, while the ranges are indexed by the game's value.
    if (!IsGame(game) || !RunRecordsBuilt()) return {};
    if (IsDrawGame(game)) return RunRecords().HistoricalCheckPeriod[game == TGame::Enalotto ? 0 : 1];
    return RunRecords().HistoricalCheckRange[size_t(game)];
}

const char* DialogKey(TGame game)
{
    if (IsDrawGame(game)) return "DgConfiguraContrStoricoEnaLotto";
    return game == TGame::Tris ? "DgConfiguraContrStoricoTris" : "DgConfiguraContrStorico";
}

void Tell(const std::string& message)
{
    ArchiveMessages().Error(message);
}

// The run of the walk on a thread of its own, while this thread keeps the progress window and Esc.
THistoricalWalk WalkWithProgress(const THistoricalTester& tester, const TArchive& archive,
                                 const THistoricalCheckBounds& bounds, bool& outOfMemory)
{
    // These locals are shared by reference with the worker, so the function must not return before
    // the join.
    std::atomic<bool> stop{false}, finished{false};
    std::atomic<size_t> done{0};
    THistoricalWalk walk;
    std::exception_ptr failure;
    const int threads = HistoricalCheckThreads(tester, archive.Count());
    auto run = [&] {
        try {
            walk = WalkHistoricalCheck(tester, archive, bounds, threads, stop, &done);
        } catch (...) {
            // An exception that left a thread's function would end the program. It is kept here
            // and raised again on the calling thread after the join.
            failure = std::current_exception();
        }
        // Set on both the normal and the failed path, after the walk or the failure has been
        // stored. The polling loop below ends on nothing else.
        finished = true;
    };
    std::thread worker;
    try {
        worker = std::thread(run);
    } catch (const std::system_error&) {
        run();  // no thread to be had: the walk runs here, without its progress
    }
    // False when the thread could not be started: the walk has then already run to its end above.
    if (worker.joinable()) {
        TScrutinyProgress progress("Controllo Storico", archive.Count());
        while (!finished.load()) {
            // Esc only asks for the stop. The loop goes on until the worker says it has finished,
            // because the worker is still writing the walk.
            if (!progress.Poll(done.load())) stop = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        worker.join();
    }
    // Only a shortage of memory becomes the flag; an exception of another type passes on to the
    // caller.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    return walk;
}

std::string RangeTitle(TGame game)
{
    // The dates are read again from the stored range, so a range that was never set shows the
    // limits of the whole archive rather than blanks.
    std::string first, last;
    if (IsDrawGame(game)) {
        const TDrawPeriodRecord p = HistoricalCheckPeriodOf(game);
        first = p.StartDate;
        last = p.EndDate;
    } else {
        const TSeasonRangeRecord r = HistoricalCheckRangeOf(game);
        first = r.Start;
        last = r.End;
    }
    return "Concorsi " + std::string(GameFacts(game).Name) + " dal " + first + " al " + last;
}

}  // namespace

TSeasonRangeRecord HistoricalCheckRangeOf(TGame game)
{
    const std::span<uint8_t> bytes = StoredRange(game);
    // A draw game asked for a season range gets an empty record, since its bytes have the other
    // layout. All zeros is the mark of a range never set, so it is not decoded.
    if (bytes.empty() || IsDrawGame(game)) return {};
    return AllZero(bytes) ? WholeArchiveRange(game) : DecodeSeasonRange(bytes);
}

TDrawPeriodRecord HistoricalCheckPeriodOf(TGame game)
{
    const std::span<uint8_t> bytes = StoredRange(game);
    if (bytes.empty() || !IsDrawGame(game)) return {};
    return AllZero(bytes) ? WholeArchivePeriod(game) : DecodeDrawPeriod(bytes);
}

std::optional<THistoricalCheckBounds> CheckHistoricalCheckRange(TGame game, bool tell)
{
    // Only the half that belongs to the game is filled; the other keeps its defaults.
    THistoricalCheckBounds bounds;
    if (IsDrawGame(game)) {
        const TDrawPeriodCheck check = CheckDrawPeriod(HistoricalCheckPeriodOf(game));
        if (tell)
            for (const std::string& fault : check.Faults) Tell(fault);
        if (!check.Valid()) return std::nullopt;
        bounds.Period = check.Bounds;
        return bounds;
    }
    // The season branch does not use tell: a refused range returns nothing without a word, and the
    // caller gives the message.
    const std::optional<TSeasonBounds> seasons = CheckSeasonRange(game, HistoricalCheckRangeOf(game));
    if (!seasons) return std::nullopt;
    bounds.Seasons = *seasons;
    return bounds;
}

void ExecHistoricalCheckDialog()
{
    const TGame game = Shell().CurrentGame;
    const std::span<uint8_t> stored = StoredRange(game);
    if (stored.empty()) return;
    // A working copy in the dialog's own layout. The stored bytes change only after the copy has
    // passed the check, so cancelling after a refused attempt loses nothing.
    std::vector<uint8_t> record(IsDrawGame(game) ? HistoricalPeriodDialogSize : HistoricalRangeRecordSize);
    if (IsDrawGame(game))
        EncodeDrawPeriod(HistoricalCheckPeriodOf(game), record);
    else
        EncodeSeasonRange(HistoricalCheckRangeOf(game), record);
    // The dialog is loaded anew on each pass while the record lives outside the loop, so a refused
    // entry is offered again for correction.
    for (;;) {
        std::unique_ptr<TDialog> dialog = LoadArchiveDialog(DialogKey(game));
        // Cancel closes the dialog and leaves the stored range as it was
        if (!dialog || !RunArchiveDialog(*dialog, record)) return;
        bool valid;
        if (IsDrawGame(game)) {
            const TDrawPeriodCheck check = CheckDrawPeriod(DecodeDrawPeriod(record));
            for (const std::string& fault : check.Faults) Tell(fault);
            valid = check.Valid();
        } else {
            valid = CheckSeasonRange(game, DecodeSeasonRange(record)).has_value();
        }
        if (valid) {
            // Copies the whole record, so the stored span must be at least as long as the dialog's
            // record for the game.
            std::copy(record.begin(), record.end(), stored.begin());
            return;
        }
        Tell(InvalidIntervalMessage());
    }
}

std::unique_ptr<THistoricalTester> PrepareHistoricalTester(TGame game)
{
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    // The preparation must succeed first: the cases below read the forecast tables and working
    // setups of the current system. The previous contest's result, where the options need it, is
    // also loaded before any setup is taken.
    if (!family || !family->Prepare || !family->Prepare(game)) return nullptr;
    const uint16_t options = ExpansionOptions(game);
    if (family->NeedsPreviousContest && family->NeedsPreviousContest(game, options))
        ExpansionHooks().LoadPreviousContestResult(game);
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: {
        std::array<uint8_t, 13> rows{};
        const auto& sets = SignForecastTables().ForecastRowSets;
        // Copies no more than the shorter of the two arrays holds; rows without a source stay 0.
        std::copy_n(sets.begin(), std::min(sets.size(), rows.size()), rows.begin());
        return MakeSignGamesTester(game, WorkingSetup1X2(game, options), rows);
    }
    case TGame::Totogol: {
        const ForecastTablesTotogol& f = TotogolForecastTables();
        std::vector<uint8_t> boxes(f.TotogolMatches.begin(),
                                   f.TotogolMatches.begin() + std::clamp(f.TotogolMatchCount, 0, 32));
        return MakeTotogolTester(WorkingSetupTotogol(game), boxes);
    }
    case TGame::Tris: return MakeTrisTester(TrisJobFromPrepared(game));
    case TGame::Lotto:
    case TGame::Enalotto: {
        const ForecastTablesLottoEnalotto& f = NumberForecastTables();
        NumberConditionSetup setup = WorkingSetupLottoEnalotto(game);
        // Columns of 5 numbers pass and 6 are refused. The report has names for Lotto combinations
        // of 2 to 5 numbers only.
        if (game == TGame::Lotto && setup.ColumnSize > 5) {
            Tell("Non puoi fare il Controllo Storico su sistemi sviluppati più che in cinquine"_cp);
            return nullptr;
        }
        if (game == TGame::Enalotto && setup.ColumnSize > 6) {
            Tell("Non puoi fare il Controllo Storico su sistemi sviluppati più che in sestine"_cp);
            return nullptr;
        }
        bool threes = false;
        // Asked after the size test, so a system already refused does not bring up the question.
        if (game == TGame::Enalotto)
            threes = ArchiveMessages().Ask("Vuoi l'analisi anche dei \"3\" (richiede tempi superiori) ?");
        return MakeNumberGamesTester(std::move(setup), f.ForecastNumbers, f.ForecastWheels, threes);
    }
    default: return nullptr;
    }
}

void RunHistoricalCheck()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game)) return;
    // The range is checked before the preparation and the archive load, so a bad one ends the run
    // before that work.
    const std::optional<THistoricalCheckBounds> bounds = CheckHistoricalCheckRange(game, true);
    if (!bounds) {
        Beep();
        // The faults of a period were told during the check; a season range has said nothing yet.
        if (!IsDrawGame(game)) Tell(InvalidIntervalMessage());
        return;
    }
    std::unique_ptr<THistoricalTester> tester = PrepareHistoricalTester(game);
    if (!tester) return;
    TArchive archive;
    if (LoadArchive(ArchivePath(game), game, archive) != TArchiveLoad::Loaded) {
        Tell(CannotLoadArchiveMessage);
        return;
    }
    bool outOfMemory = false;
    std::vector<std::string> lines;
    // The report is built inside the same guard because it makes several strings for each tested
    // record and can run out of memory too. Both routes end in the one flag and the one message.
    try {
        const THistoricalWalk walk = WalkWithProgress(*tester, archive, *bounds, outOfMemory);
        if (!outOfMemory) lines = HistoricalCheckReport(*tester, archive, walk);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // out of memory the check stops: a report of part of the archive would not say so
    if (outOfMemory) {
        Tell("Non c'è abbastanza memoria per completare l'operazione."_cp);
        return;
    }
    ShowHistoricalCheckWindow(game, lines);
}

void ShowHistoricalCheckWindow(TGame game, const std::vector<std::string>& lines)
{
    TListWindowLayout at;
    at.Bounds = TRect(1, 2, 76, 22);
    at.Title = RangeTitle(game);
    at.Bar = TRect(72, 3, 73, 15);
    at.List = TRect(2, 3, 72, 15);
    at.ListHelpCtx = 2089;
    at.Headings = {{TRect(2, 2, 72, 3), "  Controllo Storico del sistema (NON RIDOTTO)   "}};
    at.Rule = TRect(3, 16, 72, 17);
    at.RuleLength = 69;
    at.OkButton = TRect(20, 17, 34, 19);
    at.HelpButton = TRect(37, 17, 51, 19);
    at.HelpButtonHelpCtx = 2824;
    at.Limit = 200;
    at.Delta = 5;
    RunListWindow(at, lines);
}
