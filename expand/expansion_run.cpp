// The expansion run of the current game, its fast variant, the final screen and the list of the
// expansions done. The loops run on a thread of their own while this thread keeps the progress
// window alive from snapshots; only this thread touches views and the screen.
#include "expand/expansion_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "conditions/condition_store.h"
#include "core/forecast_1x2.h"
#include "core/formatting.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/expansion_commands.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_progress_window.h"
#include "expand/expansion_runner.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_summary_files.h"
#include "expand/sign_games_expansion.h"
#include "expand/sign_games_preparation.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "tv/statusline.h"
#include "ui/click_button.h"
#include "ui/game_directories.h"
#include "ui/message_box.h"
#include "ui/message_line.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

namespace {

// How long this thread waits for the loops before it looks at the window again.
constexpr std::chrono::milliseconds PollInterval{40};
constexpr uint16_t hcLastExpansionScreen = 2334;
constexpr uint16_t hcExpansionsDoneList = 2335;
constexpr uint16_t hcExpansionsDoneHelp = 2336;
constexpr uint16_t hcOkButton = 1001;

const char* const EmptyResultMessage =
    "Il sistema non sviluppa neanche una colonna:controlla le condizioni inserite !";
const char* const SingleColumnMessage = "Un sistema di una sola colonna non è mai accorpabile o riducibile.";
const char* const FastRunningMessage = " Attendi, sviluppo veloce in corso...";

bool SignGame(int game)
{
    return game == 1 || game == 2;
}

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

// The cost of a Totip system counts every pair of the Corsa+ races played.
uint32_t CorsaPlusCost(uint32_t cost, uint16_t races)
{
    uint32_t factor = 1;
    if (races >= 3 && races <= 8)
        factor = uint32_t(races) * (races - 1) / 2;
    return cost >= CostOverflowMark ? CostOverflowMark : AddCost(0, uint64_t(cost) * factor);
}

void ShowEngineMessages(ExpansionRunState& state)
{
    for (const EngineMessage& m : state.TakeMessages())
        AppMessageBox(m.Text, m.Options);
}

// Waits for a key straight from the driver: the program's idle work would draw the status line over
// the message meanwhile. The key is taken.
void WaitForKey()
{
    TDriver* d = CurrentDriver();
    if (!d)
        return;
    TEvent e;
    while (!d->PollEvent(e, 55) || e.What != evKeyDown) {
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

// Hands an event of the application's to the window, if one comes within the wait for input.
void PumpWindowEvent(TExpansionProgressWindow& window)
{
    TEvent e;
    window.GetEvent(e);
    if (e.What != evNothing)
        window.HandleEvent(e);
}

// The window's loop until the button asks for the end.
void WaitForButton(TExpansionProgressWindow& window, ExpansionRunState& state)
{
    state.RequestStop(StopNone);
    if (TProgram::Desktop)
        TProgram::Desktop->ExecView(&window);
    state.RequestStop(StopRun);
}

// What the accept path hands on besides the file and the buffers, on the loops' own thread: the
// analysis, and the signs the accepted columns carry for the report of the lost signs.
class RunHooks1X2 : public AcceptedColumnHooks1X2 {
public:
    explicit RunHooks1X2(int game) : game_(game) {}
    void CollectAnalysis1X2(const SignMasks& column) override
    {
        ExpansionHooks().CollectAnalysis1X2(column);
        for (size_t s = 0; s < 3; ++s)
            carried_[s] |= column[s];
    }
    void AddColumnToView(const SignMasks& column) override { ExpansionHooks().AddColumnToView(game_, column); }
    void ShowViewPage(ExpansionRunState& state) override { ExpansionHooks().ShowViewPage(game_, state); }
    const SignMasks& Carried() const { return carried_; }

private:
    int game_;
    SignMasks carried_{};
};

// The column file of the run, created before its first column; null when the user would not
// replace an older file or it cannot be created (then said).
std::unique_ptr<ColumnFileWriter> OpenColumnFile(int game, ExpansionRunState& state)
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
bool OptionOn(int game, uint16_t bit)
{
    return (ExpansionOptions(game) & bit) != 0;
}

// The job of the game's compiled forecast and working conditions, at the game's price of a column,
// on the testing threads asked for.
SignGamesExpansionJob SignGamesJobOf(int game, uint16_t options)
{
    SignGamesExpansionJob job =
        SignGamesJobFromForecast(SignForecastTables(), RunRecords().FirstPartColumns, RunRecords().SecondPartColumns,
                                 WorkingSetup1X2(game, options),
                                 uint16_t(std::max<int16_t>(0, SystemState().CostPerColumn[size_t(game)])));
    job.Threads = ExpansionResults().Threads;
    return job;
}

// Runs the sign games' driver: on a thread of its own while this thread keeps the window alive, or,
// while the view shows pages, on this thread with the window polled at the loops' poll points.
void RunDriver(SignGamesExpansionJob& job, ExpansionRunState& state, const SignGamesOutputs& outputs,
               TExpansionProgressWindow& window)
{
    if (state.Switches.ColumnViewOn) {
        state.PollHook = [&window](ExpansionRunState& s) {
            window.ShowRunning(s.Snapshot());
            window.UpdateClock();
            while (window.EventAvail())
                PumpWindowEvent(window);
        };
        ExpandSignGames(job, state, outputs);
        state.PollHook = nullptr;
        return;
    }
    ExpansionRunner runner(state);
    if (!runner.Start([&job, &outputs](ExpansionRunState& s) { ExpandSignGames(job, s, outputs); })) {
        // No thread to be had: the loops run here.
        ExpandSignGames(job, state, outputs);
        return;
    }
    while (!runner.WaitFor(PollInterval)) {
        window.ShowRunning(state.Snapshot());
        window.UpdateClock();
        PumpWindowEvent(window);
    }
    runner.Wait();
}

void CloseStoppedExpansion(ColumnFileWriter* file, uint16_t flags)
{
    NoSound();
    if (file)
        file->CloseStoppedColumnFile(flags);
}

void RunExpansion1X2(int game)
{
    ExpansionRunState& state = ExpansionState();
    TExpansionResults& results = ExpansionResults();
    TShellState& shell = Shell();

    // 2. The preparation; a refused forecast ends the run here, without a window.
    if (!PrepareExpansion1X2(game))
        return;
    // 3. The previous result, for the repetitions or the analysis.
    if (KindState(game, TConditionKind::Repetitions1X2) == ConditionActive || OptionOn(game, OptionAnalysis))
        ExpansionHooks().LoadPreviousContestResult(game);
    // 5. The view.
    const bool viewOn = OptionOn(game, OptionView) && ExpansionHooks().InitExpansionView(game, ExpansionOptions(game));
    // 6. The reduction is checked.
    uint16_t reductionMethod = 0;
    if (OptionOn(game, OptionReduce) && !ExpansionHooks().ValidateReduction(game, reductionMethod))
        return;
    // 7. The condensation.
    const bool condensationPending = OptionOn(game, OptionCondense) && ExpansionHooks().SetupCondensation(game);
    const uint16_t options = EffectiveOptions(ExpansionOptions(game), reductionMethod, condensationPending);
    // 8. The analysis.
    if (options & OptionAnalysis)
        ExpansionHooks().ResetAnalysisCounters(game);

    // 9, 10. The buffers and the column file.
    ColumnBuffers buffers(state);
    const TExpansionSettingsRecord settings = ExpansionSettings(game);
    ColumnBufferLimits limits;
    limits.ExpansionBlockLimit = BlockLimitOf(settings);
    buffers.SetLimits(limits);
    std::unique_ptr<ColumnFileWriter> file;
    if (options & OptionWriteColumnFile) {
        file = OpenColumnFile(game, state);
        if (!file)
            return;
    }
    TReductionRun pass{game, options, &state, &buffers, file.get()};
    results.WritingColumnFile = file != nullptr;

    // 11. The switches and the reset of the counters.
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(game, options, reductionMethod, condensationPending);
    state.Switches.ColumnViewOn = state.Switches.ColumnViewOn && viewOn;
    state.Switches.AnalysisAllColumns = (options & OptionAnalysis) != 0;
    if (state.Switches.ColumnBufferingOn) {
        buffers.InitColumnBuffers(game);
        buffers.IntermediatePass = ExpansionHooks().IntermediatePassFor(pass);
    }
    SetSaverAllowed(false);
    results.AnalysisCollected = false;
    results.GuaranteedWinsCollected = false;
    shell.AnalysisAvailable = false;
    shell.GuaranteedWinsAvailable = false;
    const auto fileFlags = [&] { return ColumnFileFlags(game, options, reductionMethod); };

    TProgressLayout layout;
    layout.Game = game;
    layout.Options = options;
    layout.ReductionMethod = reductionMethod;
    layout.AllowedErrors = ReductionSettings(game).AllowedErrors;
    layout.ShareCount = ShareCountOf(settings);

    SignGamesExpansionJob job = SignGamesJobOf(game, options);
    RunHooks1X2 hooks(game);
    const SignGamesOutputs outputs{state.Switches.WriteEachAcceptedColumn ? file.get() : nullptr,
                                   state.Switches.ColumnBufferingOn ? &buffers : nullptr, &hooks};

    std::optional<ProgressWindowOnDesktop> window;
    // 12. A column file filtered instead of the forecast expanded; the filter counts its own columns
    // and the window follows it.
    if (options & OptionFilterFile) {
        const bool chosen = ExpansionHooks().FilterColumnFile(game, results.ColumnFileName, state, file.get());
        if (!chosen || state.StopRequested()) {
            ShowEngineMessages(state);
            CloseStoppedExpansion(file.get(), fileFlags());
            return;
        }
        window.emplace(layout, state);
    } else {
        // 13, 14. The window and the driver.
        window.emplace(layout, state);
        state.Counters.FullColumnCount = uint32_t(std::max<int32_t>(0, job.ForecastColumnCount));
        state.Publish();
        (*window)->ShowRunning(state.Snapshot());
        RunDriver(job, state, outputs, **window);
    }
    ShowEngineMessages(state);
    // 15.
    (*window)->UpdateClock();
    ExpansionCounters& counters = state.Counters;

    // 16. Nothing accepted.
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
    // 17. One column is never reduced or condensed.
    if ((options & (OptionCondense | OptionReduce)) && counters.AcceptedColumnCount == 1 && !state.StopRequested()) {
        AppMessageBox(Utf8ToCp437(SingleColumnMessage), mfError | mfOKButton);
        state.RequestStop(StopRun);
    }
    // 18. Totip plays every pair of its Corsa+ races.
    if (game == 2)
        counters.AcceptedColumnsCost = CorsaPlusCost(counters.AcceptedColumnsCost, SignForecastTables().PlusRaceCount);
    state.Publish();

    // 19. The reduction.
    bool resultWritten = state.Switches.WriteEachAcceptedColumn;
    bool reduced = false;
    if (!state.StopRequested() && reductionMethod != 0) {
        resultWritten = ExpansionHooks().ReduceExpandedColumns(pass);
        ShowEngineMessages(state);
        if (!state.StopRequested()) {
            reduced = true;
            counters.ReducedColumnCount = counters.BestReducedCount;
            counters.ReducedColumnsCost = counters.BestReducedCost;
            if (options & OptionAnalysis)
                results.GuaranteedWinsCollected = true;
        }
    }
    // 20. A stop ends the run.
    if (state.StopRequested()) {
        CloseStoppedExpansion(file.get(), fileFlags());
        return;
    }
    // 21. The condensation.
    if (condensationPending && !reduced) {
        (*window)->UpdateClock();
        resultWritten = ExpansionHooks().CondenseExpandedColumns(pass) || (reduced && resultWritten);
        ShowEngineMessages(state);
    }
    // 22. The last page of the view.
    if (state.Switches.ColumnViewOn && state.ViewPageColumnCount > 0)
        ExpansionHooks().ShowViewPage(game, state);
    // 23. The trailer; it counts the columns written when no pass wrote its result.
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
    // 24.
    if (state.StopRequested())
        return;
    // 25, 26. The run is complete.
    if (options & OptionAnalysis) {
        results.AnalysisCollected = true;
        shell.AnalysisAvailable = true;
        shell.GuaranteedWinsAvailable = results.GuaranteedWinsCollected;
    }
    (*window)->UpdateClock();
    results.SystemExpanded = true;
    const uint32_t doneCount = reduced ? counters.ReducedColumnCount : counters.AcceptedColumnCount;
    std::vector<std::string>& done = RunRecords().ExpansionsDoneLists[size_t(game)];
    done.insert(done.begin(), ExpansionDoneLine(game, std::to_string(doneCount)));
    // 27.
    ExpansionSummaryFile(game);
    if (options & OptionReport)
        ExpansionHooks().PrintSystemReport();
    // 28. The final screen, kept for command 204.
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
    // 29.
    WaitForButton(**window, state);
    if (options & OptionAnalysis)
        ReportLostSigns1X2(game, hooks.Carried());
    if (reduced && (options & OptionAnalysis))
        ExpansionHooks().ShowGuaranteedWins();
    if (OptionOn(game, OptionBlankReceipts))
        ExpansionHooks().BlankReceiptTexts();
}

// Sets bits of the stored option word for one run: each that was clear before is cleared again.
void ExpandWithOptionsSet(uint16_t bits)
{
    const int game = Shell().CurrentGame;
    if (game < 1 || game > 6)
        return;
    const uint16_t before = ExpansionOptions(game);
    SetExpansionOptions(game, uint16_t(before | bits));
    struct Restore {
        int game;
        uint16_t cleared;
        ~Restore() { SetExpansionOptions(game, uint16_t(ExpansionOptions(game) & ~cleared)); }
    } restore{game, uint16_t(bits & ~before)};
    ExpandSystem();
}

bool fastExpansionRunning = false;

}  // namespace

TExpansionResults& ExpansionResults()
{
    static TExpansionResults results;
    return results;
}

std::string ColumnFilePathOf(int game)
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

std::string ExpansionDoneLine(int game, const std::string& count)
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

void ReportLostSigns1X2(int game, const SignMasks& carried)
{
    const ForecastTables1X2& forecast = SignForecastTables();
    const int rows = game == 2 ? 12 : 13;
    static const char signs[3] = {'1', 'X', '2'};
    for (int r = 0; r < rows; ++r) {
        std::string lost;
        for (int s = 0; s < 3; ++s)
            if ((forecast.ForecastRowSets[size_t(r)] & (1u << s)) && !(carried[size_t(s)] & (1u << r)))
                lost += signs[s];
        if (!lost.empty())
            AppMessageBox("Analisi Casella N. " + std::to_string(r + 1) + ", segni persi nello sviluppo: " + lost + " !",
                          mfWarning | mfOKButton);
    }
}

void ExpandSystem()
{
    ExpansionRunState& state = ExpansionState();
    const int game = Shell().CurrentGame;
    if (state.ExpansionRunning || fastExpansionRunning || game < 1 || game > 6)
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
    // The other families' drivers come with their games.
    if (SignGame(game)) {
        Shell().FullExpansionRun = true;
        RunExpansion1X2(game);
    }
}

void ExpandAndSaveColumns()
{
    ExpandWithOptionsSet(OptionWriteColumnFile);
}

void ExpandAndSaveColumnsClearLabels()
{
    ExpandWithOptionsSet(OptionWriteColumnFile | OptionBlankReceipts);
}

bool AutoFastExpansionWanted(int game)
{
    return OptionOn(game, OptionAutoFast);
}

void ExpandSystemFast()
{
    ExpansionRunState& state = ExpansionState();
    const int game = Shell().CurrentGame;
    if (state.ExpansionRunning || fastExpansionRunning || !SignGame(game))
        return;
    fastExpansionRunning = true;
    struct AtTheEnd {
        ~AtTheEnd() { fastExpansionRunning = false; }
    } atTheEnd;

    // 1, 2.
    SetBottomMessage(PadRight(FastRunningMessage, 80));
    SwapBottomLine(MessageLineBuffer);
    bool lineSwapped = true;
    auto restoreLine = [&] {
        if (lineSwapped)
            SwapBottomLine(MessageLineBuffer);
        lineSwapped = false;
    };
    if (!PrepareExpansion1X2(game)) {
        restoreLine();
        return;
    }
    // 3.
    if (KindState(game, TConditionKind::Repetitions1X2) == ConditionActive || OptionOn(game, OptionAnalysis))
        ExpansionHooks().LoadPreviousContestResult(game);
    // 4, 16. Only the reduction bit counts while it runs; the stored word comes back however it ends.
    const uint16_t saved = ExpansionOptions(game);
    struct RestoreOptions {
        int game;
        uint16_t saved;
        ~RestoreOptions() { SetExpansionOptions(game, saved); }
    } restoreOptions{game, saved};
    SetExpansionOptions(game, uint16_t(saved & OptionReduce));
    // 6.
    uint16_t reductionMethod = 0;
    if ((saved & OptionReduce) && !ExpansionHooks().ValidateReduction(game, reductionMethod)) {
        restoreLine();
        return;
    }
    const uint16_t options = EffectiveOptions(uint16_t(saved & OptionReduce), reductionMethod, false);
    // 7.
    ColumnBuffers buffers(state);
    const TExpansionSettingsRecord settings = ExpansionSettings(game);
    ColumnBufferLimits limits;
    limits.ExpansionBlockLimit = BlockLimitOf(settings);
    buffers.SetLimits(limits);
    state.ResetExpansionState();
    state.Switches = ExpansionSwitches{};
    state.Switches.ReductionMethod = reductionMethod;
    TReductionRun pass{game, options, &state, &buffers, nullptr};
    if (reductionMethod != 0) {
        state.Switches.ColumnBufferingOn = true;
        buffers.InitColumnBuffers(game);
        buffers.IntermediatePass = ExpansionHooks().IntermediatePassFor(pass);
    }
    TExpansionResults& results = ExpansionResults();
    results.AnalysisCollected = false;
    results.GuaranteedWinsCollected = false;
    Shell().AnalysisAvailable = false;
    Shell().GuaranteedWinsAvailable = false;
    SetSaverAllowed(false);
    // 8. The loops on their own thread; Esc stops them even without a progress display.
    SignGamesExpansionJob job = SignGamesJobOf(game, options);
    state.Counters.FullColumnCount = uint32_t(std::max<int32_t>(0, job.ForecastColumnCount));
    const SignGamesOutputs outputs{nullptr, state.Switches.ColumnBufferingOn ? &buffers : nullptr, nullptr};
    {
        ExpansionRunner runner(state);
        if (runner.Start([&job, &outputs](ExpansionRunState& s) { ExpandSignGames(job, s, outputs); })) {
            // The keys are read from the driver, which leaves the bottom line as it is.
            TDriver* d = CurrentDriver();
            while (!runner.WaitFor(PollInterval)) {
                TEvent e;
                if (d && d->PollEvent(e, 0) && e.What == evKeyDown && e.KeyCode == kbEsc)
                    state.RequestStop(StopRun);
            }
            runner.Wait();
        } else {
            ExpandSignGames(job, state, outputs);
        }
    }
    restoreLine();
    ShowEngineMessages(state);
    ExpansionCounters& counters = state.Counters;
    // 9, 10.
    if (reductionMethod != 0 && counters.AcceptedColumnCount == 1)
        state.RequestStop(StopRun);
    if (game == 2)
        counters.AcceptedColumnsCost = CorsaPlusCost(counters.AcceptedColumnsCost, SignForecastTables().PlusRaceCount);
    bool reduced = false;
    if (!state.StopRequested() && reductionMethod != 0) {
        ExpansionHooks().ReduceExpandedColumns(pass);
        ShowEngineMessages(state);
        if (!state.StopRequested()) {
            reduced = true;
            counters.ReducedColumnCount = counters.BestReducedCount;
            counters.ReducedColumnsCost = counters.BestReducedCost;
        }
    }
    state.Publish();
    // 11.
    if (state.StopRequested()) {
        SetSaverAllowed(true);
        return;
    }
    // 12, 13, 14.
    const std::string count = FormatThousands(reduced ? counters.ReducedColumnCount : counters.AcceptedColumnCount);
    const std::string cost = CostText(reduced ? counters.ReducedColumnsCost : counters.AcceptedColumnsCost);
    std::vector<std::string>& done = RunRecords().ExpansionsDoneLists[size_t(game)];
    done.insert(done.begin(), ExpansionDoneLine(game, count));
    SetSaverAllowed(true);
    BottomLineUntilKey(" Sviluppo completato : " + count + " colonne ( " + cost + " Lire )");
    if (TProgram::Desktop)
        TProgram::Desktop->HelpCtx = hcDesktop;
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
    const int game = Shell().CurrentGame;
    if (game < 1 || game > 6 || !TProgram::Desktop || !RunRecordsBuilt())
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
