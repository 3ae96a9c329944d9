// The game switch and the menu defaults.
#include "app/game_switch.h"

#include <array>

#include "app/bet_systems_app.h"
#include "app/desktop_views.h"
#include "app/main_system_window.h"
#include "app/menu_marks.h"
#include "app/menu_paths.h"
#include "app/program_settings.h"
#include "archives/archive_commands.h"
#include "conditions/link_recount.h"
#include "core/game_tables.h"
#include "core/system_state.h"
#include "core/totogol_tables.h"
#include "gadgets/gadget_commands.h"
#include "systems/weekly_data_commands.h"
#include "tv/desktop.h"
#include "tv/menus.h"
#include "ui/file_name_indicator.h"
#include "ui/message_box.h"
#include "ui/program_commands.h"
#include "ui/resources.h"
#include "ui/shell_state.h"
#include "ui/tiled_background.h"
#include "ui/tool_bar.h"

namespace {

// Not owned here: whoever sets it keeps it alive for as long as SelectGame may build Totogol's
// tables.
TableMemory* switchMemory = nullptr;

constexpr uint16_t hcCalculator = 2299;

// The pointer comes by reference so that the caller's own variable ends up null: a second call
// then does nothing, and the Create functions can dispose of the old view without first asking
// whether there is one.
template <class T>
void DisposeView(T*& view)
{
    if (!view) return;
    // The owner lets go of the view first, or its list would keep a pointer to deleted memory.
    if (view->Owner) view->Owner->Delete(view);
    delete view;
    view = nullptr;
}

void SetMenuDefault(char hotKey, int place)
{
    TMenuView* bar = TProgram::MenuBar;
    if (!bar || !bar->Menu) return;
    TMenuItem* item = bar->FindItem(hotKey);
    if (!item) return;
    bar->Menu->Default = item;
    // A submenu with no item at that place keeps the default it had; the bar still opens on the
    // item.
    if (item->SubMenu)
        if (TMenuItem* def = NthMenuItem(item->SubMenu, place)) item->SubMenu->Default = def;
}

void CloseAgendaWindow()
{
    if (TView* agenda = GadgetCommands().FindAgendaWindow()) {
        // A window leaves by its own Close; a view of another class is taken out of its owner and
        // deleted here.
        if (auto* w = dynamic_cast<TWindow*>(agenda))
            w->Close();
        else
            DisposeView(agenda);
    }
}

void PostAbout()
{
    TEvent about;
    about.What = evCommand;
    about.Command = cmAbout;
    // Queued, not run: the About command is handled once the event loop comes round again, after
    // ReturnToMainMenu has finished building the face.
    if (TProgram::Application) TProgram::Application->PutEvent(about);
}

}  // namespace

void SetGameSwitchTableMemory(TableMemory* memory)
{
    switchMemory = memory;
}

std::string_view MenuBarKey(TGame game)
{
    static constexpr std::array<std::string_view, 7> keys = {"MenuBarPrinc", "MenuBarToto",    "MenuBarTotip", "MenuBarEnalo",
                                                             "MenuBarTotogol", "MenuBarTris", "MenuBarLotto"};
    // The game's number is the index, and a value that is no game takes entry 0, the main menu's
    // key.
    return keys[IsGame(game) ? size_t(game) : 0];
}

TMenuView* LoadMenuBar(TGame game, const TRect& appExtent)
{
    std::unique_ptr<TMenuBar> bar = LoadResource<TMenuBar>(MenuBarKey(game));
    if (!bar) return nullptr;
    // The bounds stored in the resource give way to the whole top line of the present screen, and
    // the grow mode keeps the bar as wide as the application.
    bar->SetBounds(TRect(appExtent.a.x, appExtent.a.y, appExtent.b.x, appExtent.a.y + 1));
    bar->GrowMode = gfGrowHiX;
    return bar.release();
}

TRect ClockViewBounds(const TRect& app)
{
    return TRect(app.b.x - 9, app.a.y, app.b.x, app.a.y + 1);
}

TRect HeapViewBounds(const TRect& app)
{
    // On 80 columns this is (50,0)-(70,1), which leaves column 70 empty before the clock at 71.
    return TRect(app.b.x - 30, app.a.y, app.b.x - 10, app.a.y + 1);
}

TRect FileNameIndicatorBounds(const TRect& app)
{
    return TRect(app.b.x - 11, app.a.y + 1, app.b.x, app.a.y + 2);
}

TRect SystemWindowBounds(TGame game)
{
    return TRect(0, 0, 80, game == TGame::Totocalcio || game == TGame::Totip ? 19 : 21);
}

// ---------------------------------------------------------------- the pieces

void CreateToolBar()
{
    TDeskTop* desk = TProgram::Desktop;
    if (!desk) return;
    RemoveToolBar();
    // its buttons (four lines) at the bottom of the desktop whatever its height, and kept there when
    // the terminal is resized: on 80 x 25 the rectangle (0,19)-(8,24). Where that would cover the
    // bottom of the game's system window (Enalotto, Totogol, Tris and Lotto on 80 x 25), the buttons
    // keep only their two caption lines, in the rows the window leaves free.
    const int freeRows = desk->Size.y - SystemWindowBounds(Shell().CurrentGame).b.y;
    // On a desktop of 23 rows a system window 19 high leaves 4 rows and the full bar fits; one 21
    // high leaves 2 and the bar is compact, at (0,21)-(8,23). With fewer than 2 rows left the full
    // bar is used all the same.
    const bool compact = freeRows < 4 && freeRows >= 2;
    auto* bar = compact ? new TToolBarDialog(TRect(0, desk->Size.y - 2, 8, desk->Size.y), false)
                        : new TToolBarDialog(TRect(0, desk->Size.y - 4, 8, desk->Size.y + 1), false);
    bar->Compact = compact;
    bar->GrowMode |= gfGrowLoY | gfGrowHiY;
    // Cleared before the insertion, so the bar enters the desktop without being shown.
    bar->State &= uint16_t(~sfVisible);
    desk->Insert(bar);
    // Each caption is two lines of exactly eight characters around the \r, the width of the bar; a
    // new one has to be padded in the same way.
    static constexpr std::array<std::pair<const char*, uint16_t>, 9> buttons = {{
        {"  Apri  \rSistema ", cmOpenSystem},
        {" Nuovo  \rSistema ", cmNewSystem},
        {" Salva  \rSistema ", cmSaveSystem},
        {"Riepilo.\rSistema ", cmConditionSummary},
        {"Sviluppa\rSistema ", cmExpand},
        {"Control.\rStorico ", cmHistoricalCheck},
        {"Spoglio \rVincite ", cmScrutinizeColumnFile},
        {" Stampa \rSchedine", cmPrintSlips},
        {"Ridotti \rImmedia.", cmImmediateReduced},
    }};
    for (const auto& [title, command] : buttons) AddToolBarButton(*bar, title, command);
    DesktopViews().ToolBar = bar;
}

void RemoveToolBar()
{
    DisposeView(DesktopViews().ToolBar);
}

void RebuildSystemWindow()
{
    TDeskTop* desk = TProgram::Desktop;
    if (!desk) return;
    TDesktopViews& views = DesktopViews();
    DisposeView(views.MainSystemWindow);
    // The new window's title and height depend on CurrentGame, so the caller has to set it before
    // this call.
    TGame game = Shell().CurrentGame;
    views.MainSystemWindow = new TMainSystemWindow(SystemWindowBounds(game), SystemWindowTitle(game));
    desk->Insert(views.MainSystemWindow);
}

void CreateDesktopIndicators()
{
    TBetSystemsApp* app = MainApp();
    if (!app) return;
    TRect extent = app->GetExtent();
    DisposeView(app->ClockView);
    DisposeView(app->HeapView);
    // The views are only made here: SelectGame and ReturnToMainMenu insert what their face shows.
    // The hook table may return null, hence the test in the loop.
    app->ClockView = GadgetCommands().NewClockView(ClockViewBounds(extent));
    app->HeapView = GadgetCommands().NewHeapView(HeapViewBounds(extent));
    for (TView* v : {app->ClockView, app->HeapView})
        if (v) v->GrowMode = gfGrowLoX | gfGrowHiX;
}

void CreateFileNameIndicator()
{
    TBetSystemsApp* app = MainApp();
    if (!app) return;
    DisposeView(app->FileNameIndicator);
    app->FileNameIndicator = new TFileNameIndicator(FileNameIndicatorBounds(app->GetExtent()));
    app->FileNameIndicator->GrowMode = gfGrowLoX | gfGrowHiX;
}

void MoveFileNameIndicator()
{
    TBetSystemsApp* app = MainApp();
    if (!app || !app->FileNameIndicator) return;
    TRect r = FileNameIndicatorBounds(app->GetExtent());
    app->FileNameIndicator->MoveTo(r.a.x, r.a.y);
}

void RemoveGameViews()
{
    TBetSystemsApp* app = MainApp();
    TMenuView* bar = TProgram::MenuBar;
    // Cleared before the bar is deleted, so that TProgram::MenuBar does not point at a dying view
    // in the meantime.
    TProgram::MenuBar = nullptr;
    DisposeView(bar);
    if (!app) return;
    DisposeView(app->ClockView);
    DisposeView(app->HeapView);
    DisposeView(app->FileNameIndicator);
}

void ReplaceBackground(TGame face)
{
    TDeskTop* desk = TProgram::Desktop;
    if (!desk) return;
    TBackground* old = desk->Background;
    desk->Background = nullptr;
    DisposeView(old);
    desk->Background = NewFaceBackground(desk->GetExtent(), face);
    // With no target the view goes to the end of the z-order, behind the windows of the desktop.
    desk->InsertBefore(desk->Background, nullptr);
}

void CreateCalculatorWindow(bool visible)
{
    TDeskTop* desk = TProgram::Desktop;
    if (!desk) return;
    TDesktopViews& views = DesktopViews();
    DisposeView(views.CalculatorWindow);
    TView* calc = GadgetCommands().NewCalculatorWindow();
    if (!calc) return;
    calc->HelpCtx = hcCalculator;
    if (auto* w = dynamic_cast<TWindow*>(calc)) w->Flags &= uint8_t(~wfClose);
    calc->MoveTo(55, 7);
    if (!visible) calc->State &= uint16_t(~sfVisible);
    desk->Insert(calc);
    views.CalculatorWindow = calc;
}

void ApplyDesktopOptions()
{
    TShellState& shell = Shell();
    uint16_t options = shell.DesktopOptions;
    bool inGame = shell.CurrentGame != TGame::None;
    // The agenda and the calculator are opened only in the main menu; in a game a set option
    // leaves them as they are, while a cleared one closes the agenda and hides the calculator in
    // either place.
    if (!(options & doAgenda)) {
        CloseAgendaWindow();
    } else if (!inGame) {
        CloseAgendaWindow();
        GadgetCommands().OpenAgenda();
    }
    if (!(options & doCalculator)) {
        if (TView* calc = DesktopViews().CalculatorWindow) calc->Hide();
    } else if (!inGame) {
        CreateCalculatorWindow(true);
    }
    if (!(options & doToolBar)) {
        if (TView* bar = ToolBar()) bar->Hide();
    } else if (inGame) {
        // Builds a new bar even when one exists, so its size suits the current game's window.
        CreateToolBar();
    }
}

// ---------------------------------------------------------------- the switch

void SelectGame(TGame game)
{
    TBetSystemsApp* app = MainApp();
    if (!app || !IsGame(game)) return;
    TShellState& shell = Shell();
    TGame previous = shell.CurrentGame;
    // Without its tables Totogol cannot be current: the face stays as it was.
    if (game == TGame::Totogol && !TotogolTablesPresent() &&
        !BuildTotogolTables(switchMemory ? *switchMemory : DefaultTableMemory())) {
        AppMessageBox(TotogolTablesMemoryMessage(), mfError | mfOKButton);
        return;
    }
    // Choosing Totogol again while it is current keeps the tables that have just been checked.
    if (previous == TGame::Totogol && game != TGame::Totogol) FreeTotogolTables();
    RemoveGameViews();

    // Set before the pieces are built, since CreateToolBar and RebuildSystemWindow take the game
    // from here.
    shell.CurrentGame = game;
    shell.PositionCount = GameFacts(game).Positions;
    TProgram::MenuBar = LoadMenuBar(game, app->GetExtent());
    CreateDesktopIndicators();
    CreateFileNameIndicator();
    if (TProgram::MenuBar) app->Insert(TProgram::MenuBar);
    if (app->HeapView) {
        app->Insert(app->HeapView);
        // Inserted but hidden; the PlaceHeapView hook shows it when a game is current.
        app->HeapView->Hide();
    }
    app->Insert(app->FileNameIndicator);
    SetFileMenuDefault();
    if (shell.MenuStaysOpen) ToggleMenuStaysOpen();
    if (TMenuView* bar = TProgram::MenuBar) {
        // The bar fresh from the resource does not know which commands are disabled now, so its
        // items are brought into line before it is drawn.
        SyncMenuItems(bar->Menu ? bar->Menu->Items : nullptr);
        bar->DrawView();
    }
    ReplaceBackground(game);
    if (shell.DesktopOptions & doToolBar) CreateToolBar();
    RebuildSystemWindow();

    ConvertGamePercentages(game);
    ArchiveCommands().LoadPreviousContestResult(game);
    UpdateConditionMarks();
    CountLinks();
    // Whatever was prepared or worked out before the switch no longer counts: the flags for the
    // game's conditions, the guaranteed wins, the analysis and the expansion all start again from
    // false.
    SystemState().ConditionsPreparedFlags[size_t(game)] = false;
    shell.GuaranteedWinsAvailable = false;
    shell.AnalysisAvailable = false;
    shell.ExpansionDone = false;
    // Only these two games set the command; the others leave it in the state they find.
    if (game == TGame::Lotto)
        TView::EnableCommand(cmStakeProgression);
    else if (game == TGame::Enalotto)
        TView::DisableCommand(cmStakeProgression);
}

void ReturnToMainMenu()
{
    TBetSystemsApp* app = MainApp();
    if (!app) return;
    TShellState& shell = Shell();
    TGame previous = shell.CurrentGame;
    RemoveGameViews();
    if (previous == TGame::Totogol) FreeTotogolTables();

    shell.CurrentGame = TGame::None;
    shell.PositionCount = 0;
    TProgram::MenuBar = app->InitMenuBar(app->GetExtent());
    CreateDesktopIndicators();
    if (TProgram::MenuBar) app->Insert(TProgram::MenuBar);
    if (app->HeapView) app->Insert(app->HeapView);
    if (app->ClockView) app->Insert(app->ClockView);
    SetGameMenuDefault();
    if (shell.MenuStaysOpen) ToggleMenuStaysOpen();
    Message(app, evBroadcast, cmCommandSetChanged, nullptr);
    ReplaceBackground(TGame::None);
    // Only hidden: the bar stays in the desktop until CreateToolBar or RemoveToolBar disposes of
    // it.
    if (TView* bar = ToolBar()) bar->Hide();
    if (shell.DesktopOptions & doAgenda) {
        CloseAgendaWindow();
        GadgetCommands().OpenAgenda();
    }
    if (shell.DesktopOptions & doCalculator) CreateCalculatorWindow(true);
    PostAbout();
}

// ---------------------------------------------------------------- menus

void SyncMenuItems(TMenuItem* items)
{
    for (TMenuItem* p = items; p; p = p->Next) {
        if (p->IsLine()) continue;
        if (p->Command != 0) {
            bool disabled = !TView::CommandEnabled(p->Command);
            if (p->Disabled != disabled) p->Disabled = disabled;
        } else if (p->SubMenu) {
            // Items with command 0 may carry a submenu; its items are walked by the same function,
            // to any depth.
            SyncMenuItems(p->SubMenu->Items);
        }
    }
}

void SetFileMenuDefault()
{
    SetMenuDefault('F', 1);
}

void SetGameMenuDefault()
{
    SetMenuDefault('G', 1);
}

void SetForecastMenuDefaultFirst()
{
    SetMenuDefault('P', 1);
}

void SetForecastMenuDefaultSecond()
{
    SetMenuDefault('P', 2);
}
