// The application object: construction, the event fetch, the idle rules, the quit check, the end.
#include "app/bet_systems_app.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "app/command_rules.h"
#include "app/desktop_views.h"
#include "app/game_switch.h"
#include "app/help_commands.h"
#include "app/hook_filling.h"
#include "app/main_system_window.h"
#include "app/program_dir.h"
#include "app/program_settings.h"
#include "app/run_time_errors.h"
#include "app/screen_save.h"
#include "conditions/condition_store_services.h"
#include "conditions/band_dialogs.h"
#include "conditions/filter_columns_tris_dialog.h"
#include "conditions/link_commands.h"
#include "core/forecast_state.h"
#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/sign_tables.h"
#include "core/system_state.h"
#include "editors/condition_editors.h"
#include "expand/expansion_commands.h"
#include "gadgets/gadget_commands.h"
#include "gadgets/reminder.h"
#include "reduce/matrix_editor_dialog.h"
#include "slips/slip_commands.h"
#include "slips/print_spooler.h"
#include "slips/spool_files.h"
#include "slips/spooler.h"
#include "systems/settings_files.h"
#include "systems/system_commands.h"
#include "systems/weekly_data_dialog.h"
#include "systems/working_directories.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dos_path.h"
#include "tv/menus.h"
#include "tv/string_list.h"
#include "ui/combo_list.h"
#include "ui/game_directories.h"
#include "ui/hint_status_line.h"
#include "ui/hook.h"
#include "ui/message_box.h"
#include "ui/pending_event_queue.h"
#include "ui/program_commands.h"
#include "ui/resources.h"
#include "ui/shared_control_types.h"
#include "ui/shell_state.h"
#include "ui/tool_bar.h"

std::string TBetSystemsApp::ShippedDirOverride;

namespace {

TBetSystemsApp* mainApp = nullptr;

// The loop over the games sets the current game and gives it back afterwards.
template <class F>
void ForEveryGame(F f)
{
    TGame saved = Shell().CurrentGame;
    for (TGame g : AllGames) {
        Shell().CurrentGame = g;
        f(g);
    }
    Shell().CurrentGame = saved;
}

}  // namespace

TBetSystemsApp* MainApp()
{
    return mainApp;
}

std::string BannerLine()
{
    return StartupLine();
}

// ---------------------------------------------------------------- pending events

void EnqueuePendingEvent(const TEvent& event, TPendingEventQueue* queue)
{
    if (queue) queue->Enqueue(event);
}

void DequeuePendingEvent(TPendingEventQueue* queue, TEvent& event)
{
    if (queue) queue->Dequeue(event);
}

void QueueMenuReopen(TMenuView* menuBar, TPendingEventQueue* queue)
{
    if (!menuBar || !menuBar->Menu) return;
    int depth = 0;
    for (TMenu* menu = menuBar->Menu; menu->Default && menu->Default->Command == 0 && menu->Default->SubMenu;
         menu = menu->Default->SubMenu)
        ++depth;
    TEvent open;
    open.What = evCommand;
    open.Command = cmMenu;
    EnqueuePendingEvent(open, queue);
    for (int i = 0; i < depth; ++i) {
        TEvent enter;
        enter.What = evKeyDown;
        enter.KeyCode = kbEnter;
        EnqueuePendingEvent(enter, queue);
    }
}

// ---------------------------------------------------------------- construction

TBetSystemsApp::TBetSystemsApp()
{
    mainApp = this;
}

TBetSystemsApp::~TBetSystemsApp()
{
    Done();
    if (mainApp == this) {
        mainApp = nullptr;
        // the floors below reach nothing of an application that is gone
        ClearAllHooks();
    }
}

void TBetSystemsApp::Init()
{
    TDeskApplication::Init();
}

bool TBetSystemsApp::Start()
{
    TShellState& shell = Shell();
    std::string error;
    // the program's own stream types come before anything is read
    RegisterSharedControlTypes();
    RegisterReminderTypes();
    RegisterLinkDialogTypes();
    RegisterFilterColumnsTrisDialogType();
    RegisterBandDialogTypes();
    RegisterWeeklyDataDialogTypes();
    RegisterMatrixEditorTypes();
    RegisterShellTypes();
    RegisterConditionEditors();
    InstallMessageBoxHooks();
    FillHookTables();
    shell.ProgramDir = GetProgramDirectory(&error);
    if (shell.ProgramDir.empty()) {
        StartError = error;
        return false;
    }
    shell.ShippedDir = ShippedDirOverride.empty() ? GetShippedDirectory() : ShippedDirOverride;
    if (!OpenResourceFile(shell.ShippedDir + "VELMAR.REZ", error)) {
        StartError = error;
        return false;
    }
    RegisterHelpFileTypes();
    RegisterStringList();
    RegisterToolBarTypes();
    RegisterComboTypes();
    PendingEvents = new TPendingEventQueue(20);
    SlipCommands().InitSerialPortTable();
    shell.SerialPortInUse = {};

    Init();
    started_ = true;
    // the program's own background and top-line views in place of the layer's
    ReplaceBackground(TGame::None);
    CreateDesktopIndicators();
    for (TView* v : {ClockView, HeapView})
        if (v) Insert(v);
    FreeBytesView = GadgetCommands().NewFreeBytesView(HeapViewBounds(GetExtent()));
    if (FreeBytesView) {
        FreeBytesView->State &= uint16_t(~sfVisible);
        Insert(FreeBytesView);
    }
    if (Desktop) Desktop->HelpCtx = hcDesktop;
    if (shell.MenuStaysOpen) ToggleMenuStaysOpen();

    ForEveryGame([](TGame g) { ClearConditionStates(g); });
    ForEveryGame([](TGame g) { CreateConditionObjects(g); });
    if (!BuildGameTables()) {
        StartError = Cp437ToUtf8(GameTablesMemoryMessage());
        return false;
    }
    SetDefaultGameSettings();
    LoadConfigFile(true);
    CreateGameDirectories();
    LoadWeeklyDataFile();

    TSystemState& systems = SystemState();
    systems.SystemSavedFlags.fill(true);
    systems.ConditionsPreparedFlags.fill(true);
    shell.FullExpansionRun = false;
    shell.SummaryViewerOpen = false;
    shell.ExpansionScreenSaved = false;
    SignTables().PatternTablesMatchCount = 0;
    SaveScreenImage();
    for (TGame g : AllGames) systems.SystemFileNames[size_t(g)] = UntitledSystemName(g);
    DeriveGamePrices();
    SaverEnabled = true;
    for (uint16_t c : {207, 208, 209, 214}) DisableCommand(c);
    shell.CurrentGame = TGame::None;
    shell.PositionCount = 0;
    shell.ExpansionDone = false;
    if (shell.DesktopOptions & doAgenda) GadgetCommands().OpenAgenda();
    if (shell.DesktopOptions & doCalculator) CreateCalculatorWindow(true);
    // the game switch replaces it before it is ever shown
    if (Desktop) {
        DesktopViews().MainSystemWindow =
            new TMainSystemWindow(TRect(0, 1, 80, 19), SystemWindowTitle(TGame::Totocalcio));
        Desktop->Insert(DesktopViews().MainSystemWindow);
    }
    shell.SystemWindowIdleCount = 0;
    shell.RecoveryPointSet = false;

    // the About box is the first thing the user sees
    TEvent about;
    about.What = evCommand;
    about.Command = cmAbout;
    PutEvent(about);
    return true;
}

TMenuView* TBetSystemsApp::InitMenuBar(const TRect& r)
{
    std::unique_ptr<TMenuBar> bar = LoadResource<TMenuBar>("MenuBarPrinc");
    if (!bar) return nullptr;
    bar->SetBounds(TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1));
    return bar.release();
}

TStatusLine* TBetSystemsApp::InitStatusLine(const TRect& r)
{
    delete THintStatusLine::Hints;
    delete THintStatusLine::Hints2;
    THintStatusLine::Hints = LoadResource<TStringList>("Hints").release();
    THintStatusLine::Hints2 = LoadResource<TStringList>("Hints2").release();
    std::unique_ptr<THintStatusLine> line = LoadResource<THintStatusLine>("StatusLine");
    if (!line) return nullptr;
    line->SetBounds(TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y));
    return line.release();
}

TDeskTop* TBetSystemsApp::InitDesktop(const TRect& r)
{
    TDeskTop* desk = TDeskApplication::InitDesktop(r);
    // the tool bar and the calculator are built into the new desktop, hidden
    Desktop = desk;
    CreateToolBar();
    CreateCalculatorWindow(false);
    return desk;
}

// ---------------------------------------------------------------- the end

void TBetSystemsApp::Done()
{
    ClearRecoveryPoint();
    if (started_) {
        // the standard font back, as the program found the screen
        if (Shell().ScreenFontLoaded) LoadScreenFont("STANDARD.V16");
        started_ = false;
        ForEveryGame([](TGame g) { DisposeConditionObjects(g); });
        // the spooler goes with the application, with the spool files this run made and none of
        // anybody else's
        PrintSpooler().Clear();
        RemoveOwnSpoolFiles();
        FreeGameTables();
    }
    // a clock made in a game stands outside the application's group
    if (ClockView && !ClockView->Owner) {
        delete ClockView;
        ClockView = nullptr;
    }
    TDeskApplication::Done();
    // the desktop and the application's group disposed of these
    DesktopViews() = TDesktopViews();
    ClockView = HeapView = FreeBytesView = nullptr;
    FileNameIndicator = nullptr;
    delete PendingEvents;
    PendingEvents = nullptr;
    delete THintStatusLine::Hints;
    delete THintStatusLine::Hints2;
    THintStatusLine::Hints = THintStatusLine::Hints2 = nullptr;
    CloseResourceFile();
}

// ---------------------------------------------------------------- events

void TBetSystemsApp::TakeUntakenEvent(const TEvent& event)
{
    if (event.What != evKeyDown) return;
    switch (event.KeyCode) {
    case kbF9:
        SaveScreenImage();
        break;
    case kbShiftF9:
        ShowSavedScreen();
        break;
    case kbCtrlF4:
        // without a forecast the key says why, as the menu's greyed item does
        if (ForecastStates().ForecastState[size_t(Shell().CurrentGame)] == 1)
            ExpandSystemFast();
        else
            TellWhyCommandWaits(241);
        break;
    default:
        break;
    }
}

void TBetSystemsApp::GetEvent(TEvent& event)
{
    if (PendingEvents && PendingEvents->Dequeue(event)) PutEvent(event);
    // the event on entry: the one just queued, or the previous one that no view of a modal view's
    // loop took (the program's own loop gives those to TakeUntakenEvent as it drops them)
    TakeUntakenEvent(event);
    TDeskApplication::GetEvent(event);
    if (event.What == evCommand) {
        switch (event.Command) {
        case cmHelp:
            ShowHelp(GetHelpCtx());
            ClearEvent(event);
            break;
        case cmHelpGeneral:
            ShowHelpTopic(61166);
            ClearEvent(event);
            break;
        case cmHelpKeys:
            ShowHelpTopic(2801);
            ClearEvent(event);
            break;
        case cmHelpTopics:
            ShowHelpTopic(2803);
            ClearEvent(event);
            break;
        default:
            break;
        }
    }
    // right and double-button presses are ignored everywhere
    if (event.What == evMouseDown && event.Buttons != mbLeftButton) event.What = evNothing;
}

void TBetSystemsApp::Idle()
{
    TDeskApplication::Idle();
    TShellState& shell = Shell();
    TGame g = shell.CurrentGame;
    if (g != TGame::None && GetHelpCtx() == hcDesktop) {
        // 101 polls of the bare desktop, reckoned from the time since the last idle call
        uint64_t count = uint64_t(shell.SystemWindowIdleCount) + systemWindowPolls_.Polls(IdleGapMs());
        if (count <= 100) {
            shell.SystemWindowIdleCount = uint16_t(count);
        } else {
            if (MainSystemWindow() && ForecastStates().ForecastState[size_t(g)] == 1) MainSystemWindow()->Show();
            if (ToolBar() && (shell.DesktopOptions & doToolBar)) {
                ToolBar()->Show();
                ToolBar()->MakeFirst();
            }
            shell.SystemWindowIdleCount = 0;
        }
    } else {
        if (ToolBar()) ToolBar()->Hide();
        if (MainSystemWindow()) MainSystemWindow()->Hide();
        shell.SystemWindowIdleCount = 0;
        systemWindowPolls_.Restart();
    }
    ApplyCommandRules(CurrentCommandRuleInputs());
}

bool TBetSystemsApp::SystemWindowsToShow() const
{
    const TShellState& shell = Shell();
    TGame g = shell.CurrentGame;
    TView* window = MainSystemWindow();
    TView* bar = ToolBar();
    bool windowHidden = window && ForecastStates().ForecastState[size_t(g)] == 1 && !window->GetState(sfVisible);
    bool barBehind = bar && (shell.DesktopOptions & doToolBar) &&
                     (!bar->GetState(sfVisible) || (bar->Owner && bar->Owner->First() != bar));
    return windowHidden || barBehind;
}

int TBetSystemsApp::IdleWaitMs()
{
    int wait = TDeskApplication::IdleWaitMs();
    // a quiet desktop whose windows already show needs no wake for them
    if (Shell().CurrentGame == TGame::None || GetHelpCtx() != hcDesktop || !SystemWindowsToShow()) return wait;
    int64_t due = int64_t(systemWindowPolls_.MsUntil(Shell().SystemWindowIdleCount, 101)) - int64_t(MsSinceIdle());
    return int(std::clamp<int64_t>(due, 0, wait < 0 ? INT_MAX : wait));
}

void TBetSystemsApp::HandlePendingEvents()
{
    while (Pending.What != evNothing) {
        TEvent e = Pending;
        Pending = TEvent();
        HandleEvent(e);
    }
}

bool TBetSystemsApp::Valid(uint16_t)
{
    // nothing queued is lost
    HandlePendingEvents();
    if (Spooler().SpoolerJobCount() > 0 &&
        AppMessageBox("Lo Spooler contiene ancora delle stampe non completate, confermi l'uscita dal programma ? "_cp,
                      mfWarning | mfYesNoCancel) != cmYes)
        return false;
    TShellState& shell = Shell();
    TSystemState& systems = SystemState();
    TGame saved = shell.CurrentGame;
    bool result = true;
    for (TGame g : AllGames) {
        if (!result) break;
        if (systems.SystemSavedFlags[size_t(g)]) continue;
        shell.CurrentGame = g;
        uint16_t answer = AppMessageBox("Il sistema "_cp + systems.SystemFileNames[size_t(g)] +
                                            " probabilmente è cambiato e non è stato salvato, lo vuoi fare ora ? "_cp,
                                        mfWarning | mfYesNoCancel);
        // a save that did not succeed keeps the program running with the system in memory
        if (answer == cmYes)
            result = SaveBetSystem(g);
        else if (answer == cmCancel)
            result = false;
    }
    shell.CurrentGame = saved;
    // windows with work of their own (an edited text) are asked too
    if (result) result = TDeskApplication::Valid(cmQuit);
    // the ports close only once the program is really ending
    if (result)
        for (int port = 1; port <= 3; ++port)
            if (shell.SerialPortInUse[size_t(port)]) SlipCommands().DrainAndCloseSerialPort(port);
    return result;
}

void TBetSystemsApp::ShowScreenSaver()
{
    if (SaverKind == 2) {
        IdleCount = 0;
        SaverStamp = 0;
        SaverActive = false;
        // the display program as a saver runs only when it is there: a box would stop the saver
        if (GadgetCommands().RunCompanionProgram.Filled()) GadgetCommands().RunCompanionProgram(2, "1");
        // the display program's run was no quiet time of the program's
        RestartQuietTime();
        return;
    }
    DrawTextScreenSaver();
}
