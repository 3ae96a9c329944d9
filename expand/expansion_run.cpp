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
#include <span>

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
#include "ui/list_window.h"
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

bool fastExpansionRunning = false;

// One run of a game's expansion: what its steps share, and the steps. A run is a list of steps (one
// list for the full run, one for the fast run) that go in their order until one of them ends the run;
// each step asks the family's row what the game does at that point. The full run keeps the progress
// window, the column file, the passes after the loop and the final screen; the fast run counts the
// columns on the bottom line and keeps nothing but the line of the expansions done.
//
// Every accepted column goes to the run's collector, once a column: StartCollector starts it, the
// family's job has it in its outputs, the passes after the loop in theirs, FinishCollector ends it
// (and the run's end, however the run ends). What a completed run leaves besides its column file
// comes in WriteSummaries, the step after CompleteRun.
class ExpansionRun {
public:
    using Step = bool (ExpansionRun::*)();

    ExpansionRun(TGame game, TExpansionMode mode, const TExpansionFamily& family, uint16_t addedOptions)
        : game_(game),
          fast_(mode == TExpansionMode::Fast),
          family_(family),
          state_(ExpansionState()),
          results_(ExpansionResults()),
          stored_(ExpansionOptions(game)),
          // The fast run follows the reduction bit of the stored word alone and changes nothing in it.
          runOptions_(game, fast_ ? uint16_t(stored_ & OptionReduce) : uint16_t(stored_ | addedOptions), !fast_),
          buffers_(state_)
    {
        if (fast_)
            fastLine_.emplace();
    }
    ~ExpansionRun() { FinishCollector(); }
    ExpansionRun(const ExpansionRun&) = delete;
    ExpansionRun& operator=(const ExpansionRun&) = delete;

    void Go(std::span<const Step> steps)
    {
        for (Step step : steps)
            if (!(this->*step)())
                return;
    }

    // The steps of both runs.
    bool Prepare();
    bool ChooseOptions();
    bool StartCollector();
    bool OpenOutputs();
    bool StartLoops();
    bool AdjustCost();
    bool ReduceAfterLoop();
    bool EndIfStopped();
    bool CompleteRun();
    // The fast run's.
    bool CountOnTheBottomLine();
    bool ShowCountOnTheBottomLine();
    // The full run's.
    bool RunInTheWindow();
    bool EndIfNothingAccepted();
    bool KeepOneColumnWhole();
    bool CondenseAfterLoop();
    bool FinishCollector();
    bool ViewResult();
    bool CloseColumnFile();
    bool WriteSummaries();
    bool ShowFinalScreen();

private:
    // The work of the engine, on the bottom line of the fast run or beside the window.
    void RunEngine(const EngineWork& work, bool onThisThread)
    {
        if (fast_)
            RunOnTheBottomLine(work, state_);
        else
            RunWithWindow(work, state_, **window_, options_, onThisThread);
    }
    void ShowMessages()
    {
        // The bottom line of the fast run gives way to a message box.
        if (fast_ && state_.HasMessages())
            fastLine_->Restore();
        ShowEngineMessages(state_);
    }
    uint16_t FileFlags() const
    {
        return job_ ? job_->FileFlags(game_, options_, reductionMethod_)
                    : ColumnFileFlags(game_, options_, reductionMethod_);
    }
    uint32_t DoneCount() const
    {
        return reduced_ ? state_.Counters.ReducedColumnCount : state_.Counters.AcceptedColumnCount;
    }

    const TGame game_;
    const bool fast_;
    const TExpansionFamily& family_;
    ExpansionRunState& state_;
    TExpansionResults& results_;
    std::optional<FastRunLine> fastLine_;
    // The stored word as the run found it, and the run's own.
    const uint16_t stored_;
    TRunOptions runOptions_;
    // What the run follows once the reduction and the condensation are settled (EffectiveOptions).
    uint16_t options_ = 0;
    bool viewOn_ = false;
    uint16_t reductionMethod_ = 0;
    bool condensationPending_ = false;
    std::unique_ptr<TAcceptedColumnCollector> collector_;
    ColumnBuffers buffers_;
    TExpansionSettingsRecord settings_;
    std::unique_ptr<ColumnFileWriter> file_;
    TReductionRun pass_;
    std::unique_ptr<TExpansionJob> job_;
    TExpansionOutputs outputs_;
    std::optional<ProgressWindowOnDesktop> window_;
    bool resultWritten_ = false;
    bool reduced_ = false;
};

// The game's forecast and conditions are compiled (a refused forecast ends the run here, before any
// window), and the previous contest's result is read for the repetitions condition or the analysis.
bool ExpansionRun::Prepare()
{
    if (!family_.Prepare(game_))
        return false;
    if (family_.NeedsPreviousContest(game_, stored_))
        ExpansionHooks().LoadPreviousContestResult(game_);
    return true;
}

// The on-screen view switched on and emptied; a reduction asked for checked and its method chosen, a
// condensation asked for set up, refused with its message, or switched off for a family that never
// condenses; a refusal ends the run.
bool ExpansionRun::ChooseOptions()
{
    viewOn_ = runOptions_.Has(OptionView) && ExpansionHooks().InitExpansionView(game_, runOptions_.Word());
    if (family_.Reducible && runOptions_.Has(OptionReduce) &&
        !ExpansionHooks().ValidateReduction(game_, runOptions_, reductionMethod_))
        return false;
    if (runOptions_.Has(OptionCondense)) {
        if (family_.CondensationRefused && family_.CondensationRefused(game_))
            return false;
        if (family_.Condenses)
            condensationPending_ = ExpansionHooks().SetupCondensation(game_, runOptions_);
        else
            runOptions_.Drop(OptionCondense);
    }
    options_ = EffectiveOptions(runOptions_.Word(), reductionMethod_, condensationPending_);
    return true;
}

// An analysed run starts its collector, with the game's analysis counters cleared.
bool ExpansionRun::StartCollector()
{
    if (options_ & OptionAnalysis)
        collector_ = ExpansionHooks().StartAnalysis(game_);
    return true;
}

// The column buffers for a reduction or condensation, and the column file when the run writes one
// (created now; the user may refuse to replace an older one).
bool ExpansionRun::OpenOutputs()
{
    settings_ = ExpansionSettings(game_);
    ColumnBufferLimits limits;
    limits.ExpansionBlockLimit = BlockLimitOf(settings_);
    buffers_.SetLimits(limits);
    if (options_ & OptionWriteColumnFile) {
        file_ = OpenRunColumnFile(game_, state_);
        if (!file_)
            return false;
    }
    pass_ = TReductionRun{game_, options_, &state_, &buffers_, file_.get(), viewOn_, collector_.get()};
    results_.WritingColumnFile = file_ != nullptr;
    return true;
}

// The switches the loops read and the counters, zeroed; the buffers made ready, with the pass that
// empties them when they fill; the family's job for the option word, and where it puts what it
// accepts.
bool ExpansionRun::StartLoops()
{
    state_.ResetExpansionState();
    state_.Switches = RunSwitchesForOptions(game_, options_, reductionMethod_, condensationPending_);
    state_.Switches.ColumnViewOn = state_.Switches.ColumnViewOn && viewOn_;
    if (state_.Switches.ColumnBufferingOn) {
        buffers_.InitColumnBuffers(game_);
        buffers_.IntermediatePass = ExpansionHooks().IntermediatePassFor(pass_);
    }
    SetSaverAllowed(false);
    results_.AnalysisCollected = false;
    results_.GuaranteedWinsCollected = false;
    Shell().AnalysisAvailable = false;
    Shell().GuaranteedWinsAvailable = false;
    job_ = family_.MakeJob(game_, options_);
    // The loop hands every accepted column to the analysis, unless a reduction after it hands over
    // the columns of the reduced system instead.
    const bool loopCollects = !(options_ & OptionReduce) || ReductionInLoop(game_, reductionMethod_);
    outputs_ = TExpansionOutputs{state_.Switches.WriteEachAcceptedColumn ? file_.get() : nullptr,
                                 state_.Switches.ColumnBufferingOn ? &buffers_ : nullptr, !fast_,
                                 loopCollects ? collector_.get() : nullptr};
    return true;
}

// The loops of the fast run, counted without a window; one column is never reduced.
bool ExpansionRun::CountOnTheBottomLine()
{
    ExpansionCounters& counters = state_.Counters;
    counters.FullColumnCount = job_->FullColumnCount();
    RunEngine([this](ExpansionRunState& s) { job_->Run(s, outputs_); }, false);
    ShowMessages();
    if (reductionMethod_ != 0 && counters.AcceptedColumnCount == 1)
        state_.RequestStop(StopRun);
    return true;
}

// The full run's loops beside the window: an existing column file is filtered instead of the
// forecast expanded (a file refused or not chosen ends the run, and the file being written is thrown
// away, so an older one stays). The window opens on the full system's count (the filtered file's
// records) and the family's driver or the filter runs; the view shows its pages from this thread, also
// those of an intermediate pass.
bool ExpansionRun::RunInTheWindow()
{
    TProgressLayout layout;
    layout.Game = game_;
    layout.Options = options_;
    layout.ReductionMethod = reductionMethod_;
    layout.AllowedErrors = ReductionSettings(game_).AllowedErrors;
    layout.ShareCount = ShareCountOf(settings_);
    std::unique_ptr<TColumnFileReader> filterFile;
    if (options_ & OptionFilterFile) {
        filterFile = OpenFilterFile(game_, family_, results_);
        if (!filterFile) {
            if (file_)
                file_->Abandon();
            return false;
        }
    }
    window_.emplace(layout, state_);
    ExpansionCounters& counters = state_.Counters;
    counters.FullColumnCount = filterFile ? FilterColumnCount(*filterFile) : job_->FullColumnCount();
    state_.Publish();
    (*window_)->ShowRunning(state_.Snapshot());
    const EngineWork loops = [this](ExpansionRunState& s) { job_->Run(s, outputs_); };
    const EngineWork filter = [&](ExpansionRunState& s) { FilterColumnFile(*filterFile, *job_, s, outputs_); };
    RunEngine(filterFile ? filter : loops,
              state_.Switches.ColumnViewOn || (viewOn_ && state_.Switches.ColumnBufferingOn));
    ShowEngineMessages(state_);
    (*window_)->UpdateClock();
    return true;
}

// Nothing accepted: the tune, the bell and the message on the bottom line until a key, then the
// window waits for its button.
bool ExpansionRun::EndIfNothingAccepted()
{
    const ExpansionCounters& counters = state_.Counters;
    if (!state_.StopRequested() && counters.AcceptedColumnCount == 0) {
        state_.Publish();
        (*window_)->ShowFinal(counters);
        (*window_)->ShowProgressEnd();
        if (options_ & OptionSound)
            Tune();
        Beep();
        BottomLineUntilKey(EmptyResultMessage);
        (*window_)->ShowFinal(counters);
        WaitForButton(**window_, state_);
    }
    return true;
}

// One column is never reduced or condensed.
bool ExpansionRun::KeepOneColumnWhole()
{
    if ((options_ & (OptionCondense | OptionReduce)) && state_.Counters.AcceptedColumnCount == 1 &&
        !state_.StopRequested()) {
        AppMessageBox(Utf8ToCp437(SingleColumnMessage), mfError | mfOKButton);
        state_.RequestStop(StopRun);
    }
    return true;
}

// The cost as the game counts it.
bool ExpansionRun::AdjustCost()
{
    ExpansionCounters& counters = state_.Counters;
    if (family_.AdjustCost)
        counters.AcceptedColumnsCost = family_.AdjustCost(game_, counters.AcceptedColumnsCost);
    if (!fast_)
        state_.Publish();
    return true;
}

// The reduction of the buffered columns; the best try becomes the result.
bool ExpansionRun::ReduceAfterLoop()
{
    ExpansionCounters& counters = state_.Counters;
    resultWritten_ = state_.Switches.WriteEachAcceptedColumn;
    reduced_ = job_->ReducedInLoop() && !state_.StopRequested();
    if (!state_.StopRequested() && (reductionMethod_ & family_.ReductionMethods) != 0) {
        RunEngine([this](ExpansionRunState&) { resultWritten_ = ExpansionHooks().ReduceExpandedColumns(pass_); }, false);
        ShowMessages();
        if (!state_.StopRequested()) {
            reduced_ = true;
            counters.ReducedColumnCount = counters.BestReducedCount;
            counters.ReducedColumnsCost = counters.BestReducedCost;
            if (options_ & OptionAnalysis)
                results_.GuaranteedWinsCollected = true;
        }
    }
    if (fast_) {
        fastLine_->Restore();
        state_.Publish();
    }
    return true;
}

// A stop ends the run, the column file closed with what it holds.
bool ExpansionRun::EndIfStopped()
{
    if (!state_.StopRequested())
        return true;
    NoSound();
    if (file_)
        file_->CloseStoppedColumnFile(FileFlags());
    if (fast_)
        SetSaverAllowed(true);
    return false;
}

// The fast run's count on the bottom line, with thousands dots also in the expansions-done list.
bool ExpansionRun::ShowCountOnTheBottomLine()
{
    const ExpansionCounters& counters = state_.Counters;
    const std::string count = FormatThousands(DoneCount());
    const std::string cost = CostText(reduced_ ? counters.ReducedColumnsCost : counters.AcceptedColumnsCost);
    std::vector<std::string>& done = RunRecords().ExpansionsDoneLists[size_t(game_)];
    done.insert(done.begin(), ExpansionDoneLine(game_, count));
    SetSaverAllowed(true);
    BottomLineUntilKey(" Sviluppo completato : " + count + " colonne" +
                       (game_ == TGame::Lotto ? std::string(" ") : " ( " + cost + " Lire )"));
    if (TProgram::Desktop)
        TProgram::Desktop->HelpCtx = hcDesktop;
    return true;
}

// The condensation of the accepted columns, verified and written.
bool ExpansionRun::CondenseAfterLoop()
{
    if (condensationPending_ && !reduced_) {
        (*window_)->UpdateClock();
        RunEngine([this](ExpansionRunState&) { resultWritten_ = ExpansionHooks().CondenseExpandedColumns(pass_); },
                  false);
        ShowEngineMessages(state_);
    }
    return true;
}

// Every column handed to the collector is counted.
bool ExpansionRun::FinishCollector()
{
    if (collector_) {
        collector_->Finish();
        collector_.reset();
        pass_.Collector = nullptr;
        outputs_.Collector = nullptr;
    }
    return true;
}

// The reduced or condensed columns on the view; the last page of the view, or the list window of the
// families that show a list.
bool ExpansionRun::ViewResult()
{
    if (reduced_ || condensationPending_)
        ExpansionHooks().ViewResultColumns(pass_);
    if (state_.Switches.ColumnViewOn) {
        if (!family_.ViewAsPages)
            ExpansionHooks().ShowExpandedTicketsWindow(game_);
        else
            state_.ShowLastViewPage([this] { ExpansionHooks().ShowViewPage(game_, state_); });
    }
    return true;
}

// The trailer, which counts the columns written when no pass wrote its result, then the report files
// beside the column file.
bool ExpansionRun::CloseColumnFile()
{
    if (file_) {
        uint32_t count = DoneCount();
        if (!resultWritten_)
            count = file_->RecordsWritten();
        file_->WriteColumnFileTrailer(count, FileFlags());
        ShowEngineMessages(state_);
        if (!file_->Failed())
            ExpansionHooks().WriteSystemReport();
    }
    results_.WritingColumnFile = false;
    return !state_.StopRequested();
}

// The full run is complete: the analysis is there to be seen, and the line of the expansions done.
bool ExpansionRun::CompleteRun()
{
    if (options_ & OptionAnalysis) {
        results_.AnalysisCollected = true;
        Shell().AnalysisAvailable = true;
        Shell().GuaranteedWinsAvailable = results_.GuaranteedWinsCollected;
    }
    (*window_)->UpdateClock();
    results_.SystemExpanded = true;
    std::vector<std::string>& done = RunRecords().ExpansionsDoneLists[size_t(game_)];
    done.insert(done.begin(), ExpansionDoneLine(game_, std::to_string(DoneCount())));
    return true;
}

// The summary files of the system, and the printed report when asked (which writes the report files
// too).
bool ExpansionRun::WriteSummaries()
{
    ExpansionSummaryFile(game_);
    if (options_ & OptionReport)
        ExpansionHooks().PrintSystemReport();
    else if (file_ && !file_->Failed())
        // the report beside the column file again, now with this run's summary and guaranteed wins
        ExpansionHooks().WriteSystemReport();
    return true;
}

// The final screen, kept for command 204, and the tune; the window waits for its button; then what
// the analysis found lost, the guaranteed wins of a reduced set, and the receipt texts blanked for
// command 226.
bool ExpansionRun::ShowFinalScreen()
{
    state_.Publish();
    (*window_)->ShowFinal(state_.Counters);
    (*window_)->ShowProgressEnd();
    (*window_)->UpdateClock();
    if (TProgram::StatusLine)
        TProgram::StatusLine->DrawView();
    if (TProgram::Application)
        TProgram::Application->Flush();
    SaveExpansionScreen();
    Shell().ExpansionScreenSaved = true;
    if (options_ & OptionSound)
        Tune();
    WaitForButton(**window_, state_);
    if (options_ & OptionAnalysis)
        job_->ReportLostSigns();
    if (reduced_ && (options_ & OptionAnalysis) && family_.ShowsGuaranteedWins)
        ExpansionHooks().ShowGuaranteedWins();
    if (options_ & OptionBlankReceipts)
        ExpansionHooks().BlankReceiptTexts();
    return true;
}

constexpr ExpansionRun::Step FullRunSteps[] = {
    &ExpansionRun::Prepare,           &ExpansionRun::ChooseOptions,     &ExpansionRun::StartCollector,
    &ExpansionRun::OpenOutputs,       &ExpansionRun::StartLoops,        &ExpansionRun::RunInTheWindow,
    &ExpansionRun::EndIfNothingAccepted, &ExpansionRun::KeepOneColumnWhole, &ExpansionRun::AdjustCost,
    &ExpansionRun::ReduceAfterLoop,   &ExpansionRun::EndIfStopped,      &ExpansionRun::CondenseAfterLoop,
    &ExpansionRun::FinishCollector,   &ExpansionRun::ViewResult,        &ExpansionRun::CloseColumnFile,
    &ExpansionRun::CompleteRun,       &ExpansionRun::WriteSummaries,    &ExpansionRun::ShowFinalScreen,
};

constexpr ExpansionRun::Step FastRunSteps[] = {
    &ExpansionRun::Prepare,        &ExpansionRun::ChooseOptions,        &ExpansionRun::StartCollector,
    &ExpansionRun::OpenOutputs,    &ExpansionRun::StartLoops,           &ExpansionRun::CountOnTheBottomLine,
    &ExpansionRun::AdjustCost,     &ExpansionRun::ReduceAfterLoop,      &ExpansionRun::EndIfStopped,
    &ExpansionRun::ShowCountOnTheBottomLine,
};

// Commands 155, 156 and 226: the full run of the current game, with the option bits the command adds.
void ExpandSystemWith(uint16_t addedOptions)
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
    RunExpansion(game, TExpansionMode::Full, addedOptions);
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

void RunExpansion(TGame game, TExpansionMode mode, uint16_t addedOptions)
{
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (!family) {
        ShowFunctionNotActive();
        return;
    }
    ExpansionRun run(game, mode, *family, addedOptions);
    if (mode == TExpansionMode::Fast)
        run.Go(FastRunSteps);
    else
        run.Go(FullRunSteps);
}

void ExpandSystem()
{
    ExpandSystemWith(0);
}

void ExpandAndSaveColumns()
{
    ExpandSystemWith(OptionWriteColumnFile);
}

void ExpandAndSaveColumnsClearLabels()
{
    ExpandSystemWith(OptionWriteColumnFile | OptionBlankReceipts);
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
    TListWindowLayout at;
    at.Bounds = TRect(1, 2, 36, 22);
    at.Title = "Sviluppi Effettuati";
    at.Bar = TRect(31, 3, 32, 15);
    at.List = TRect(3, 3, 31, 15);
    at.ListHelpCtx = hcExpansionsDoneList;
    at.Rule = TRect(3, 16, 33, 17);
    at.RuleLength = 30;
    at.OkButton = TRect(3, 17, 17, 19);
    at.HelpButton = TRect(19, 17, 33, 19);
    at.HelpButtonHelpCtx = hcExpansionsDoneHelp;
    at.Limit = 10;
    at.Delta = 5;
    RunListWindow(at, RunRecords().ExpansionsDoneLists[size_t(game)]);
}
