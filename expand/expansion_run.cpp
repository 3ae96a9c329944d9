// The one expansion run of every game: the full run with its progress window and final screen, and
// the fast run that only counts, each over the row of the game's family; the final screen and the
// list of the expansions done. The loops run on a thread of their own while this thread keeps the
// window (or the bottom line) alive from snapshots; only this thread touches views and the screen.
#include "expand/expansion_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/formatting.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/column_file_filter.h"
#include "expand/expansion_commands.h"
#include "expand/expansion_family.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_progress_window.h"
#include "expand/expansion_runner.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_summary_files.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/key_watch.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "tv/statusline.h"
#include "ui/click_button.h"
#include "ui/game_directories.h"
#include "ui/hook.h"
#include "ui/message_box.h"
#include "ui/message_line.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

namespace {

// How often this thread draws the window's figures while the work runs, and how often it reads
// what the user does meanwhile (a key's watcher hears of it then, and stops the work at once).
constexpr std::chrono::milliseconds PollInterval{40};
constexpr std::chrono::milliseconds KeyReadInterval{10};
constexpr uint16_t hcLastExpansionScreen = 2334;
constexpr uint16_t hcExpansionsDoneList = 2335;
constexpr uint16_t hcExpansionsDoneHelp = 2336;
constexpr uint16_t hcOkButton = 1001;

const char* const EmptyResultMessage =
    "Il sistema non sviluppa neanche una colonna:controlla le condizioni inserite !";
const char* const SingleColumnMessage = "Un sistema di una sola colonna non è mai accorpabile o riducibile.";
const char* const FastRunningMessage = " Attendi, sviluppo veloce in corso...";

void Tune()
{
    for (uint16_t hz : {500, 1500, 500}) {
        Sound(hz);
        Delay(200);
    }
    NoSound();
}

void SetSaverAllowed(bool allowed)
{
    ExpansionHooks().SetSaverAllowed(allowed);
}

void ShowEngineMessages(ExpansionRunState& state)
{
    for (const EngineMessage& m : state.TakeMessages())
        AppMessageBox(m.Text, m.Options);
}

// An event straight from the driver, told to the key watchers as the program's own reads tell them.
bool ReadDriverEvent(TDriver& driver, TEvent& event, int timeoutMs)
{
    if (!driver.PollEvent(event, timeoutMs))
        return false;
    NotifyKeyWatchers(event);
    return true;
}

// Waits for a key straight from the driver: the program's idle work would draw the status line over
// the message meanwhile. The key is taken.
void WaitForKey()
{
    TDriver* d = CurrentDriver();
    if (!d)
        return;
    TEvent e;
    while (!ReadDriverEvent(*d, e, 55) || e.What != evKeyDown) {
    }
}

void RedrawApplication()
{
    if (TDriver* d = CurrentDriver())
        d->Invalidate();
    if (TProgram::Application)
        TProgram::Application->Redraw();
}

// A text on the bottom line in place of the status line until a key is pressed.
void BottomLineUntilKey(const std::string& text)
{
    SetBottomMessage(PadRight(text, 80));
    SwapBottomLine(MessageLineBuffer);
    WaitForKey();
    RedrawApplication();
    SwapBottomLine(MessageLineBuffer);
}

// The bottom line of the fast run, in place of the status line for as long as it lasts.
class FastRunLine {
public:
    FastRunLine()
    {
        SetBottomMessage(PadRight(FastRunningMessage, 80));
        SwapBottomLine(MessageLineBuffer);
    }
    ~FastRunLine() { Restore(); }
    FastRunLine(const FastRunLine&) = delete;
    FastRunLine& operator=(const FastRunLine&) = delete;
    void Restore()
    {
        if (shown_)
            SwapBottomLine(MessageLineBuffer);
        shown_ = false;
    }

private:
    bool shown_ = true;
};

// The progress window on the desktop for the time of the run; it goes with its clock however the
// run ends.
class ProgressWindowOnDesktop {
public:
    ProgressWindowOnDesktop(const TProgressLayout& layout, ExpansionRunState& state)
        : window_(new TExpansionProgressWindow(layout, state))
    {
        if (TProgram::Desktop)
            TProgram::Desktop->Insert(window_);
    }
    ~ProgressWindowOnDesktop()
    {
        if (window_->Owner)
            window_->Owner->Delete(window_);
        delete window_;
    }
    ProgressWindowOnDesktop(const ProgressWindowOnDesktop&) = delete;
    ProgressWindowOnDesktop& operator=(const ProgressWindowOnDesktop&) = delete;
    TExpansionProgressWindow& operator*() const { return *window_; }
    TExpansionProgressWindow* operator->() const { return window_; }

private:
    TExpansionProgressWindow* window_;
};

// Hands an event of the application's to the window, if one comes within the wait for input; a key
// that the pass running now reads for itself stops it instead. A press of Stop (or Esc) that the key
// watcher has already turned into a stop only shows the button down: its feedback's pauses would
// hold the window up while the run ends.
void PumpWindowEvent(TExpansionProgressWindow& window, ExpansionRunState& state)
{
    TEvent e;
    window.GetEvent(e);
    if (e.What == evKeyDown) {
        if (const uint16_t stop = state.StopForPassKey(e.KeyCode); stop != StopNone) {
            state.RequestStop(stop);
            return;
        }
    }
    const bool stopKey = (e.What == evKeyDown && e.KeyCode == kbEsc) || (window.Button && window.Button->PressedBy(e));
    if (stopKey && state.StopRequested()) {
        window.Button->DrawState(true);
        if (TProgram::Application)
            TProgram::Application->Flush();
        return;
    }
    if (e.What != evNothing)
        window.HandleEvent(e);
}

// The running figures of a snapshot: the counters and the bar, and the reduction and condensation
// figures when the run has them.
void ShowRunningFigures(TExpansionProgressWindow& window, const ExpansionRunState& state, uint16_t options)
{
    const ExpansionCounters snapshot = state.Snapshot();
    window.ShowRunning(snapshot);
    if (options & OptionReduce)
        window.ShowRunningReduction(snapshot);
    if (options & OptionCondense)
        window.ShowRunningCondensation(snapshot);
    window.UpdateClock();
}

// The window's loop until the button asks for the end.
void WaitForButton(TExpansionProgressWindow& window, ExpansionRunState& state)
{
    state.RequestStop(StopNone);
    if (TProgram::Desktop)
        TProgram::Desktop->ExecView(&window);
    state.RequestStop(StopRun);
}

// The column file of the run, created before its first column; null when the user would not
// replace an older file or it cannot be created (then said).
std::unique_ptr<ColumnFileWriter> OpenRunColumnFile(TGame game, ExpansionRunState& state)
{
    const std::string path = ColumnFilePathOf(game);
    const std::string name = path.substr(path.rfind('/') + 1);
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::exists(path, ec)) {
        if (AppMessageBox("Il file colonne "_cp + name + " esiste già, lo vuoi sostituire ?"_cp,
                          mfWarning | mfYesButton | mfNoButton) != cmYes)
            return nullptr;
    }
    std::unique_ptr<TFileSink> sink = TFileSink::Create(path);
    if (!sink) {
        AppMessageBox(ColumnFileCreateErrorMessage(name), mfError | mfOKButton);
        return nullptr;
    }
    ExpansionResults().ColumnFileName = path;
    return std::make_unique<ColumnFileWriter>(std::move(sink), ColumnRecordSize(game), StopRunOnWriteFailure(state));
}

// The options the run really follows: the reduction and condensation bits stay only when a pass of
// theirs follows the loop.
uint16_t EffectiveOptions(uint16_t options, uint16_t reductionMethod, bool condensationPending)
{
    if (reductionMethod == 0)
        options &= uint16_t(~OptionReduce);
    if (!condensationPending)
        options &= uint16_t(~OptionCondense);
    return options;
}

// Whether the stored option word holds a bit, read afresh.
bool OptionOn(TGame game, uint16_t bit)
{
    return (ExpansionOptions(game) & bit) != 0;
}

using EngineWork = std::function<void(ExpansionRunState&)>;

// The column file the user chooses to filter, open and checked; null when the family cannot filter
// (said), or the choice was cancelled or refused.
std::unique_ptr<TColumnFileReader> OpenFilterFile(TGame game, const TExpansionFamily& family,
                                                  const TExpansionResults& results)
{
    if (!family.FiltersColumnFiles) {
        ShowFunctionNotActive();
        return nullptr;
    }
    return ExpansionHooks().OpenFilterColumnFile(game, results.WritingColumnFile ? results.ColumnFileName : "");
}

// Runs work of the engine (the family's driver, a pass after the loop) on a thread of its own while
// this thread keeps the window alive; or, while the view shows pages, on this thread with the window
// polled at the loops' poll points. Esc and the Stop button stop the work the moment the program
// reads them, before the button's press is shown, and also while it is shown.
void RunWithWindow(const EngineWork& work, ExpansionRunState& state, TExpansionProgressWindow& window,
                   uint16_t options, bool onThisThread)
{
    TStopKeys stopKeys([&state] { state.RequestStop(StopRun); }, {window.Button});
    if (onThisThread) {
        state.PollHook = [&window, options](ExpansionRunState& s) {
            ShowRunningFigures(window, s, options);
            while (window.EventAvail())
                PumpWindowEvent(window, s);
        };
        work(state);
        state.PollHook = nullptr;
        return;
    }
    ExpansionRunner runner(state);
    if (!runner.Start(work)) {
        // No thread to be had: the work runs here.
        work(state);
        return;
    }
    auto shown = std::chrono::steady_clock::now() - PollInterval;
    while (!runner.WaitFor(KeyReadInterval)) {
        if (const auto now = std::chrono::steady_clock::now(); now - shown >= PollInterval) {
            ShowRunningFigures(window, state, options);
            shown = now;
        }
        PumpWindowEvent(window, state);
    }
    runner.Wait();
}

// The same for the fast run, which has no window: Esc read from the terminal driver stops the work,
// told through the key watchers like every key read during a run.
// The driver is read directly because it leaves the bottom line as it is, and because the keys
// typed meanwhile are not kept for the menus after the run.
void RunOnTheBottomLine(const EngineWork& work, ExpansionRunState& state)
{
    ExpansionRunner runner(state);
    if (!runner.Start(work)) {
        work(state);
        return;
    }
    TStopKeys stopKeys([&state] { state.RequestStop(StopRun); });
    TDriver* d = CurrentDriver();
    while (!runner.WaitFor(KeyReadInterval)) {
        TEvent e;
        if (d && ReadDriverEvent(*d, e, 1))
            while (ReadDriverEvent(*d, e, 0)) {
            }
    }
    runner.Wait();
}

// Sets bits of the stored option word for one run: each that was clear before is cleared again.
void ExpandWithOptionsSet(uint16_t bits)
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game))
        return;
    const uint16_t before = ExpansionOptions(game);
    SetExpansionOptions(game, uint16_t(before | bits));
    struct Restore {
        TGame game;
        uint16_t cleared;
        ~Restore() { SetExpansionOptions(game, uint16_t(ExpansionOptions(game) & ~cleared)); }
    } restore{game, uint16_t(bits & ~before)};
    ExpandSystem();
}

bool fastExpansionRunning = false;

// The full run (the progress window, the column file, the passes after the loop and the final
// screen) and the fast run (the count and cost on the bottom line) share every step of the work; the
// fast run leaves out what shows or keeps the result.
void Run(TGame game, TExpansionMode mode, const TExpansionFamily& family)
{
    const bool fast = mode == TExpansionMode::Fast;
    ExpansionRunState& state = ExpansionState();
    TExpansionResults& results = ExpansionResults();
    TShellState& shell = Shell();
    std::optional<FastRunLine> fastLine;
    if (fast)
        fastLine.emplace();

    // The game's forecast and conditions are compiled; a refused forecast ends the run here, before
    // any window.
    if (!family.Prepare(game))
        return;
    // The previous contest's result, for the repetitions condition or the analysis.
    if (family.NeedsPreviousContest(game, ExpansionOptions(game)))
        ExpansionHooks().LoadPreviousContestResult(game);
    // The fast run follows the reduction bit of the stored option word alone; the word comes back
    // however the run ends.
    const uint16_t storedOptions = ExpansionOptions(game);
    struct RestoreOptions {
        TGame game;
        bool restore;
        uint16_t saved;
        ~RestoreOptions()
        {
            if (restore)
                SetExpansionOptions(game, saved);
        }
    } restoreOptions{game, fast, storedOptions};
    if (fast)
        SetExpansionOptions(game, uint16_t(storedOptions & OptionReduce));
    // The on-screen view is switched on and emptied.
    const bool viewOn = OptionOn(game, OptionView) && ExpansionHooks().InitExpansionView(game, ExpansionOptions(game));
    // A reduction asked for is checked and its method chosen; a refusal ends the run.
    uint16_t reductionMethod = 0;
    if (family.Reducible && OptionOn(game, OptionReduce) && !ExpansionHooks().ValidateReduction(game, reductionMethod))
        return;
    // A condensation asked for is set up, refused with its message, or switched off for a family
    // that never condenses.
    bool condensationPending = false;
    if (OptionOn(game, OptionCondense)) {
        if (family.CondensationRefused && family.CondensationRefused(game))
            return;
        if (family.Condenses)
            condensationPending = ExpansionHooks().SetupCondensation(game);
        else
            SetExpansionOptions(game, uint16_t(ExpansionOptions(game) & ~OptionCondense));
    }
    const uint16_t options = EffectiveOptions(ExpansionOptions(game), reductionMethod, condensationPending);
    // The analysis counters start again.
    if (options & OptionAnalysis)
        ExpansionHooks().ResetAnalysisCounters(game);

    // The column buffers for a reduction or condensation, and the column file when the run writes
    // one (created now; the user may refuse to replace an older one).
    ColumnBuffers buffers(state);
    const TExpansionSettingsRecord settings = ExpansionSettings(game);
    ColumnBufferLimits limits;
    limits.ExpansionBlockLimit = BlockLimitOf(settings);
    buffers.SetLimits(limits);
    std::unique_ptr<ColumnFileWriter> file;
    if (options & OptionWriteColumnFile) {
        file = OpenRunColumnFile(game, state);
        if (!file)
            return;
    }
    TReductionRun pass{game, options, &state, &buffers, file.get(), viewOn};
    results.WritingColumnFile = file != nullptr;

    // The switches the loops read and the counters, zeroed; the buffers made ready, with the pass
    // that empties them when they fill.
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(game, options, reductionMethod, condensationPending);
    state.Switches.ColumnViewOn = state.Switches.ColumnViewOn && viewOn;
    if (state.Switches.ColumnBufferingOn) {
        buffers.InitColumnBuffers(game);
        buffers.IntermediatePass = ExpansionHooks().IntermediatePassFor(pass);
    }
    SetSaverAllowed(false);
    results.AnalysisCollected = false;
    results.GuaranteedWinsCollected = false;
    shell.AnalysisAvailable = false;
    shell.GuaranteedWinsAvailable = false;
    std::unique_ptr<TExpansionJob> job;
    const auto fileFlags = [&] {
        return job ? job->FileFlags(game, options, reductionMethod) : ColumnFileFlags(game, options, reductionMethod);
    };
    auto closeStopped = [&] {
        NoSound();
        if (file)
            file->CloseStoppedColumnFile(fileFlags());
    };

    job = family.MakeJob(game, options);
    const TExpansionOutputs outputs{state.Switches.WriteEachAcceptedColumn ? file.get() : nullptr,
                                    state.Switches.ColumnBufferingOn ? &buffers : nullptr, !fast};
    ExpansionCounters& counters = state.Counters;

    std::optional<ProgressWindowOnDesktop> window;
    // The work of the engine, on the bottom line of the fast run or beside the window.
    const auto runEngine = [&](const EngineWork& work, bool onThisThread) {
        if (fast)
            RunOnTheBottomLine(work, state);
        else
            RunWithWindow(work, state, **window, options, onThisThread);
    };
    const auto showMessages = [&] {
        // The bottom line of the fast run gives way to a message box.
        if (fast && state.HasMessages())
            fastLine->Restore();
        ShowEngineMessages(state);
    };
    const EngineWork loops = [&job, &outputs](ExpansionRunState& s) { job->Run(s, outputs); };
    if (fast) {
        // The loops, counted without a window.
        counters.FullColumnCount = job->FullColumnCount();
        runEngine(loops, false);
        showMessages();
        // One column is never reduced.
        if (reductionMethod != 0 && counters.AcceptedColumnCount == 1)
            state.RequestStop(StopRun);
    } else {
        TProgressLayout layout;
        layout.Game = game;
        layout.Options = options;
        layout.ReductionMethod = reductionMethod;
        layout.AllowedErrors = ReductionSettings(game).AllowedErrors;
        layout.ShareCount = ShareCountOf(settings);
        // An existing column file is filtered instead of the forecast expanded: a file refused or
        // not chosen ends the run, and the file being written is thrown away, so an older one stays.
        std::unique_ptr<TColumnFileReader> filterFile;
        if (options & OptionFilterFile) {
            filterFile = OpenFilterFile(game, family, results);
            if (!filterFile) {
                if (file)
                    file->Abandon();
                return;
            }
        }
        // The window opens on the full system's count (the filtered file's records) and the
        // family's driver or the filter runs; the view shows its pages from this thread, also those
        // of an intermediate pass.
        window.emplace(layout, state);
        counters.FullColumnCount = filterFile ? FilterColumnCount(*filterFile) : job->FullColumnCount();
        state.Publish();
        (*window)->ShowRunning(state.Snapshot());
        const EngineWork filter = [&](ExpansionRunState& s) { FilterColumnFile(*filterFile, *job, s, outputs); };
        runEngine(filterFile ? filter : loops,
                  state.Switches.ColumnViewOn || (viewOn && state.Switches.ColumnBufferingOn));
        ShowEngineMessages(state);
        (*window)->UpdateClock();

        // Nothing accepted: the tune, the bell and the message on the bottom line until a key, then
        // the window waits for its button.
        if (!state.StopRequested() && counters.AcceptedColumnCount == 0) {
            state.Publish();
            (*window)->ShowFinal(counters);
            (*window)->ShowProgressEnd();
            if (options & OptionSound)
                Tune();
            Beep();
            BottomLineUntilKey(EmptyResultMessage);
            (*window)->ShowFinal(counters);
            WaitForButton(**window, state);
        }
        // One column is never reduced or condensed.
        if ((options & (OptionCondense | OptionReduce)) && counters.AcceptedColumnCount == 1 &&
            !state.StopRequested()) {
            AppMessageBox(Utf8ToCp437(SingleColumnMessage), mfError | mfOKButton);
            state.RequestStop(StopRun);
        }
    }
    // The cost as the game counts it.
    if (family.AdjustCost)
        counters.AcceptedColumnsCost = family.AdjustCost(game, counters.AcceptedColumnsCost);
    if (!fast)
        state.Publish();

    // The reduction of the buffered columns; the best try becomes the result.
    bool resultWritten = state.Switches.WriteEachAcceptedColumn;
    bool reduced = job->ReducedInLoop() && !state.StopRequested();
    if (!state.StopRequested() && (reductionMethod & family.ReductionMethods) != 0) {
        runEngine([&](ExpansionRunState&) { resultWritten = ExpansionHooks().ReduceExpandedColumns(pass); }, false);
        showMessages();
        if (!state.StopRequested()) {
            reduced = true;
            counters.ReducedColumnCount = counters.BestReducedCount;
            counters.ReducedColumnsCost = counters.BestReducedCost;
            if (options & OptionAnalysis)
                results.GuaranteedWinsCollected = true;
        }
    }
    if (fast) {
        fastLine->Restore();
        state.Publish();
    }
    // A stop ends the run, the column file closed with what it holds.
    if (state.StopRequested()) {
        closeStopped();
        if (fast)
            SetSaverAllowed(true);
        return;
    }
    const uint32_t doneCount = reduced ? counters.ReducedColumnCount : counters.AcceptedColumnCount;
    std::vector<std::string>& done = RunRecords().ExpansionsDoneLists[size_t(game)];
    if (fast) {
        // The count on the bottom line, with thousands dots also in the expansions-done list.
        const std::string count = FormatThousands(doneCount);
        const std::string cost = CostText(reduced ? counters.ReducedColumnsCost : counters.AcceptedColumnsCost);
        done.insert(done.begin(), ExpansionDoneLine(game, count));
        SetSaverAllowed(true);
        BottomLineUntilKey(" Sviluppo completato : " + count + " colonne" +
                           (game == TGame::Lotto ? std::string(" ") : " ( " + cost + " Lire )"));
        if (TProgram::Desktop)
            TProgram::Desktop->HelpCtx = hcDesktop;
        return;
    }

    // The condensation of the accepted columns, verified and written.
    if (condensationPending && !reduced) {
        (*window)->UpdateClock();
        runEngine([&](ExpansionRunState&) { resultWritten = ExpansionHooks().CondenseExpandedColumns(pass); }, false);
        ShowEngineMessages(state);
    }
    // The reduced or condensed columns on the view; the last page of the view, or the list window of
    // the families that show a list.
    if (reduced || condensationPending)
        ExpansionHooks().ViewResultColumns(pass);
    if (state.Switches.ColumnViewOn) {
        if (!family.ViewAsPages)
            ExpansionHooks().ShowExpandedTicketsWindow(game);
        else if (state.ViewPageColumnCount > 0)
            ExpansionHooks().ShowViewPage(game, state);
    }
    // The trailer, which counts the columns written when no pass wrote its result, then the report
    // files beside the column file.
    if (file) {
        uint32_t count = reduced ? counters.ReducedColumnCount : counters.AcceptedColumnCount;
        if (!resultWritten)
            count = file->RecordsWritten();
        file->WriteColumnFileTrailer(count, fileFlags());
        ShowEngineMessages(state);
        if (!file->Failed())
            ExpansionHooks().WriteSystemReport();
    }
    results.WritingColumnFile = false;
    if (state.StopRequested())
        return;
    // The run is complete: the analysis is there to be seen, and the line of the expansions done.
    if (options & OptionAnalysis) {
        results.AnalysisCollected = true;
        shell.AnalysisAvailable = true;
        shell.GuaranteedWinsAvailable = results.GuaranteedWinsCollected;
    }
    (*window)->UpdateClock();
    results.SystemExpanded = true;
    done.insert(done.begin(), ExpansionDoneLine(game, std::to_string(doneCount)));
    // The summary files, and the printed report when asked.
    ExpansionSummaryFile(game);
    if (options & OptionReport)
        ExpansionHooks().PrintSystemReport();
    // The final screen, kept for command 204, and the tune.
    state.Publish();
    (*window)->ShowFinal(counters);
    (*window)->ShowProgressEnd();
    (*window)->UpdateClock();
    if (TProgram::StatusLine)
        TProgram::StatusLine->DrawView();
    if (TProgram::Application)
        TProgram::Application->Flush();
    SaveExpansionScreen();
    shell.ExpansionScreenSaved = true;
    if (options & OptionSound)
        Tune();
    // The window waits for its button; then what the analysis found lost, the guaranteed wins of a
    // reduced set, and the receipt texts blanked for command 226.
    WaitForButton(**window, state);
    if (options & OptionAnalysis)
        job->ReportLostSigns();
    if (reduced && (options & OptionAnalysis) && family.ShowsGuaranteedWins)
        ExpansionHooks().ShowGuaranteedWins();
    if (OptionOn(game, OptionBlankReceipts))
        ExpansionHooks().BlankReceiptTexts();
}

}  // namespace

TExpansionResults& ExpansionResults()
{
    static TExpansionResults results;
    return results;
}

std::string ColumnFilePathOf(TGame game)
{
    std::string dir = GameColumnsDir(game);
    if (dir.empty())
        dir = Shell().ProgramDir;
    std::string name = SystemState().SystemFileNames[size_t(game)];
    name = name.substr(0, name.find('.'));
    if (name.empty())
        name = "SENZANOM";
    return dir + name + ".SCH";
}

std::string ExpansionDoneLine(TGame game, const std::string& count)
{
    std::string name = SystemState().SystemFileNames[size_t(game)];
    return name.substr(0, name.find('.')) + " : " + count + " colonne  ";
}

void SaveExpansionScreen()
{
    ScreenArea& area = RunRecords().ExpansionScreenArea;
    TScreen& screen = Screen();
    area.Width = screen.Width();
    area.Height = screen.Height();
    area.Cells = screen.Cells();
}

void RestoreExpansionScreen()
{
    const ScreenArea& area = RunRecords().ExpansionScreenArea;
    TScreen& screen = Screen();
    const int w = std::min(area.Width, screen.Width());
    const int h = std::min(area.Height, screen.Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            screen.At(x, y) = area.Cells[size_t(y) * size_t(area.Width) + size_t(x)];
}

void SoundBetterResult()
{
    for (uint16_t hz : {200, 1600, 200}) {
        Sound(hz);
        Delay(400);
    }
    NoSound();
}

void RunExpansion(TGame game, TExpansionMode mode)
{
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (!family) {
        ShowFunctionNotActive();
        return;
    }
    Run(game, mode, *family);
}

void ExpandSystem()
{
    ExpansionRunState& state = ExpansionState();
    const TGame game = Shell().CurrentGame;
    if (state.ExpansionRunning || fastExpansionRunning || !IsGame(game))
        return;
    // Every way out of the run clears ExpansionRunning, and allows the screen saver again.
    ExpansionRunningScope running(state);
    struct AtTheEnd {
        ~AtTheEnd()
        {
            SetSaverAllowed(true);
            ExpansionResults().WritingColumnFile = false;
        }
    } atTheEnd;
    if (ExpansionFamilyOf(game))
        Shell().FullExpansionRun = true;
    RunExpansion(game, TExpansionMode::Full);
}

void ExpandAndSaveColumns()
{
    ExpandWithOptionsSet(OptionWriteColumnFile);
}

void ExpandAndSaveColumnsClearLabels()
{
    ExpandWithOptionsSet(OptionWriteColumnFile | OptionBlankReceipts);
}

bool AutoFastExpansionWanted(TGame game)
{
    // never for a game that cannot be expanded yet: the automatic run would say so after every command
    return ExpansionFamilyOf(game) && OptionOn(game, OptionAutoFast);
}

void ExpandSystemFast()
{
    ExpansionRunState& state = ExpansionState();
    const TGame game = Shell().CurrentGame;
    if (state.ExpansionRunning || fastExpansionRunning || !IsGame(game))
        return;
    fastExpansionRunning = true;
    struct AtTheEnd {
        ~AtTheEnd() { fastExpansionRunning = false; }
    } atTheEnd;
    RunExpansion(game, TExpansionMode::Fast);
}

void ShowLastExpansionScreen()
{
    TProgram* app = TProgram::Application;
    if (!app || !RunRecordsBuilt())
        return;
    RestoreExpansionScreen();
    app->Flush();
    if (TProgram::Desktop)
        TProgram::Desktop->HelpCtx = hcLastExpansionScreen;
    // The next event of the user's (the heartbeat's broadcasts do not count).
    TEvent e;
    do {
        app->GetEvent(e);
    } while (!(e.What & (evKeyDown | evMouseDown | evCommand)));
    if (TProgram::Desktop)
        TProgram::Desktop->HelpCtx = hcDesktop;
    app->ClearEvent(e);
    RedrawApplication();
}

void ShowExpansionsDoneWindow()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game) || !TProgram::Desktop || !RunRecordsBuilt())
        return;
    const std::vector<std::string>& lines = RunRecords().ExpansionsDoneLists[size_t(game)];
    auto list = std::make_unique<TUnsortedStringCollection>(std::max<int>(10, int(lines.size())), 5);
    for (const std::string& line : lines)
        list->InsertStr(line);

    auto dialog = std::make_unique<TDialog>(TRect(1, 2, 36, 22), "Sviluppi Effettuati");
    dialog->Options |= ofCentered;
    dialog->Flags = wfMove | wfClose;
    dialog->Palette = wpGrayWindow;
    auto* bar = new TScrollBar(TRect(31, 3, 32, 15));
    dialog->Insert(bar);
    auto* box = new TListBox(TRect(3, 3, 31, 15), 1, bar);
    box->HelpCtx = hcExpansionsDoneList;
    box->NewList(list.get());
    dialog->Insert(box);
    dialog->Insert(new TStaticText(TRect(3, 16, 33, 17), std::string(30, '\xC4')));
    auto* ok = new TClickButton(TRect(3, 17, 17, 19), "O~K~", cmOK, bfDefault, kbAltK);
    ok->HelpCtx = hcOkButton;
    dialog->Insert(ok);
    auto* help = new TClickButton(TRect(19, 17, 33, 19), "Aiuto", cmHelp, bfNormal, kbF1);
    help->HelpCtx = hcExpansionsDoneHelp;
    dialog->Insert(help);
    box->Select();
    // The list box never owns the list it shows: the list goes after the dialog.
    TProgram::Desktop->ExecView(dialog.get());
}
