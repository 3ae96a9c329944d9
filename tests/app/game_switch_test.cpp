// The game switch on the whole program: every game chosen by its keys and left again, each with its
// menu bar, background, file-name box, system window and commands; the tool bar shown by the idle
// rule, its buttons pressed with the mouse; the menus reopened where the user left them.
#include <array>

#include "app/command_table.h"
#include "app/desktop_views.h"
#include "app/game_switch.h"
#include "app/main_system_window.h"
#include "core/forecast_state.h"
#include "core/table_memory.h"
#include "core/totogol_tables.h"
#include "expand/expansion_commands.h"
#include "systems/system_menu_commands.h"
#include "tests/app/program_fixture.h"
#include "tv/menus.h"
#include "ui/program_commands.h"
#include "ui/tool_bar.h"

namespace {

struct TFace {
    TGame game;
    const char* letter;  // in the Giochi menu
    const char* tileRow;
    const char* title;
    uint16_t forecastCommand;
};

constexpr std::array<TFace, 6> faces = {{
    {TGame::Totocalcio, "t", "▒Totocalcio▒Totocalcio", "Sistema Totocalcio", 3205},
    {TGame::Totip, "i", "▒Totip+▒Totip+", "Sistema Totip+", 3205},
    {TGame::Enalotto, "e", "▒*Super*▒▒*Super*▒", "Sistema Enalotto", 3210},
    {TGame::Totogol, "g", "▒Totogol▒Totogol", "Sistema Totogol", 3208},
    {TGame::Tris, "r", "▒Tris▒Tris", "Sistema Tris", 3209},
    {TGame::Lotto, "l", "▒Lotto▒Lotto", "Sistema Lotto", 3210},
}};

TMenuItem* FindCommand(TMenuItem* items, uint16_t command)
{
    for (TMenuItem* p = items; p; p = p->Next) {
        if (p->Command == command) return p;
        if (p->SubMenu)
            if (TMenuItem* q = FindCommand(p->SubMenu->Items, command)) return q;
    }
    return nullptr;
}

class GameSwitchTest : public ShellProgramTest {
protected:
    void ExpectFace(const TFace& f)
    {
        SCOPED_TRACE(f.title);
        EXPECT_EQ(Shell().CurrentGame, f.game);
        TMenuView* bar = TProgram::MenuBar;
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(driver->Line(0).find("Pronostico"), std::string::npos) << driver->Line(0);
        TMenuItem* p = bar->FindItem('P');
        ASSERT_TRUE(p && p->SubMenu);
        EXPECT_EQ(p->SubMenu->Items->Next->Command, f.forecastCommand);
        EXPECT_NE(driver->Line(2).find(f.tileRow), std::string::npos) << driver->Line(2);
        // the system's name at the top right of the second line
        EXPECT_EQ(driver->Find("│ SENZANOM"), (TPoint{69, 1})) << driver->Line(1);
        TMainSystemWindow* w = DesktopViews().MainSystemWindow;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Title, f.title);
        EXPECT_FALSE(w->GetState(sfVisible));
        EXPECT_EQ(w->Size.y, f.game <= TGame::Totip ? 19 : 21);
        // without a forecast the expansion is off, and its item shows it
        EXPECT_FALSE(TView::CommandEnabled(cmExpand));
        TMenuItem* expand = FindCommand(bar->Menu->Items, cmExpand);
        ASSERT_NE(expand, nullptr);
        EXPECT_TRUE(expand->Disabled);
        if (f.game == TGame::Lotto) {
            EXPECT_TRUE(TView::CommandEnabled(cmStakeProgression));
        } else if (f.game == TGame::Enalotto) {
            EXPECT_FALSE(TView::CommandEnabled(cmStakeProgression));
        }
        EXPECT_EQ(TotogolTablesPresent(), f.game == TGame::Totogol);
        constexpr std::array<int, 7> positions = {0, 13, 12, 6, 32, 3, 10};
        EXPECT_EQ(Shell().PositionCount, positions[size_t(f.game)]);
    }
    void ExpectMainMenu()
    {
        EXPECT_EQ(Shell().CurrentGame, TGame::None);
        EXPECT_NE(driver->Line(0).find("Strumenti"), std::string::npos) << driver->Line(0);
        EXPECT_NE(driver->Line(2).find("▒Velmar4▒Velmar4"), std::string::npos) << driver->Line(2);
        EXPECT_FALSE(Shows("│ SENZANOM"));
        EXPECT_FALSE(TotogolTablesPresent());
        // each return opens the About box
        EXPECT_TRUE(Shows("Versione : 4.81"));
    }
};

TEST_F(GameSwitchTest, EveryGameByItsKeysAndBackToTheMainMenu)
{
    Start();
    std::vector<std::function<bool()>> steps = {Keys({kbEnter})};
    for (const TFace& f : faces) {
        steps.push_back([this, f] {
            driver->PushKey(kbAltG);
            driver->PushText(f.letter);
            return true;
        });
        // the idle call after the switch takes the game's commands, the next one shows them
        steps.push_back(Idles(2));
        steps.push_back(Then([this, f] { ExpectFace(f); }));
        if (f.game == TGame::Enalotto) {
            // a long stay in a game shows nothing while the tool bar is off and no forecast is entered
            steps.push_back(Idles(110));
            steps.push_back(Then([this] {
                EXPECT_FALSE(ToolBar()->GetState(sfVisible));
                EXPECT_FALSE(MainSystemWindow()->GetState(sfVisible));
            }));
        }
        steps.push_back([this] {
            driver->PushKey(kbAltG);
            driver->PushText("m");
            return true;
        });
        steps.push_back(Then([this] { ExpectMainMenu(); }, {kbEnter}));
    }
    // from one game straight to another, Totogol's tables coming and going with it
    steps.push_back([this] {
        for (const char* letter : {"g", "l"}) {
            driver->PushKey(kbAltG);
            driver->PushText(letter);
        }
        return true;
    });
    steps.push_back(Then([this] { ExpectFace(faces[5]); }, {kbAltG}));
    steps.push_back([this] {
        driver->PushText("g");
        return true;
    });
    steps.push_back(Then([this] { ExpectFace(faces[3]); }, {kbAltG}));
    steps.push_back([this] {
        driver->PushText("e");
        return true;
    });
    steps.push_back(Then([this] { ExpectFace(faces[2]); }, {kbAltX}));
    Steps(steps);
    app->Run();
}

TEST_F(GameSwitchTest, TheToolBarShowsAfterTheDesktopIdlesAndItsButtonsReachTheTable)
{
    Start();
    Shell().DesktopOptions = 0x0004;
    auto visible = [](TView* v) { return v && v->GetState(sfVisible); };
    Steps({
        Keys({kbEnter}),
        [this] {
            Post(cmSelectTotocalcio);
            return true;
        },
        [&] { return visible(ToolBar()); },
        Then([&] {
            // eight buttons fit on 80 columns; the ninth is left out
            EXPECT_TRUE(Shows("  Apri  ")) << driver->Text();
            EXPECT_TRUE(Shows("Schedine"));
            EXPECT_FALSE(Shows("Immedia."));
            EXPECT_FALSE(visible(MainSystemWindow()));
            driver->PushClick({15, 21});  // " Nuovo  " / "Sistema "
            driver->PushKey(kbEsc);       // its name box is cancelled
        }),
        Then([&] {
            EXPECT_EQ(LastTableOperation(), (TTableOperation{RoutineId<&NewBetSystem>(), ""}));
            // a greyed button sends nothing: without a forecast it says why, as the menu does
            driver->PushClick({45, 21});  // "Sviluppa"
        }),
        Then([&] {
            EXPECT_TRUE(Shows("senza aver inserito il pronostico !")) << driver->Text();
            EXPECT_EQ(LastTableOperation(), (TTableOperation{RoutineId<&NewBetSystem>(), ""}));
        }, {kbEsc}),
        Then([&] {
            EXPECT_FALSE(Shows("senza aver inserito il pronostico !"));
            ForecastStates().ForecastState[1] = 1;
        }),
        [&] { return visible(MainSystemWindow()) && TView::CommandEnabled(cmExpand); },
        Then([&] {
            EXPECT_TRUE(Shows("Sistema Totocalcio"));
            driver->PushClick({45, 21});
        }),
        // the expansion refuses a forecast that was never typed: its message box is closed
        Then([&] { EXPECT_EQ(LastTableOperation(), (TTableOperation{RoutineId<&ExpandSystem>(), ""})); }, {kbEsc}),
        Then([&] { Post(cmMainMenu); }),
        Then([&] {
            EXPECT_FALSE(visible(ToolBar()));
            EXPECT_FALSE(visible(MainSystemWindow()));
        }, {kbEnter}),
        Keys({kbAltX}),
    });
    app->Run();
    ForecastStates().ForecastState[1] = 0;
}

TEST_F(GameSwitchTest, AWideScreenHoldsTheWholeToolBar)
{
    Start(100, 30);
    Shell().DesktopOptions = 0x0004;
    Steps({
        Keys({kbEnter}),
        [this] {
            Post(cmSelectLotto);
            return true;
        },
        [] { return ToolBar()->GetState(sfVisible); },
        Then([&] {
            EXPECT_TRUE(Shows("Immedia."));
            EXPECT_EQ(DesktopViews().ToolBar->Size, (TPoint{90, 5}));
            EXPECT_EQ(driver->Find("│ SENZANOM"), (TPoint{89, 1}));
        }, {kbAltX}),
    });
    app->Run();
}

TEST_F(GameSwitchTest, WithMenusKeptOpenTheFileMenuOpensOnTheNewGame)
{
    Start();
    Shell().MenuStaysOpen = true;
    std::string stayOpen;
    Steps({
        Keys({kbEnter}),
        [this] {
            driver->PushKey(kbAltG);
            driver->PushText("g");
            return true;
        },
        Then([&] {
            EXPECT_EQ(Shell().CurrentGame, TGame::Totogol);
            // the bar came back open on the file menu, at its first item
            EXPECT_TRUE(Shows("Apri sistema...")) << driver->Text();
            TMenuItem* system = TProgram::MenuBar->FindItem(char(0xF0));
            TMenuItem* option = system->SubMenu->Items->SubMenu->Items;
            for (int i = 1; i < 9; ++i) option = option->Next;
            EXPECT_EQ(option->Command, cmToggleMenuStaysOpen);
            stayOpen = option->Param;
        }, {kbEsc, kbEsc}),
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_EQ(stayOpen, "Si");
}

}  // namespace

namespace {

class NoMemory : public TableMemory {
public:
    bool Grant(size_t) override { return false; }
};

TEST_F(GameSwitchTest, WithoutMemoryForItsTablesTotogolIsNotEntered)
{
    Start();
    NoMemory none;
    SetGameSwitchTableMemory(&none);
    std::string message;
    Steps({
        Keys({kbEnter}),
        [this] {
            Post(cmSelectTris);
            return true;
        },
        [this] {
            Post(cmSelectTotogol);
            return true;
        },
        Then([&] { message = driver->Text(); }, {kbEnter}),
        Then([&] {
            ExpectFace(faces[4]);
            SetGameSwitchTableMemory(nullptr);
            Post(cmSelectTotogol);
        }),
        Then([&] { ExpectFace(faces[3]); }, {kbAltX}),
    });
    app->Run();
    SetGameSwitchTableMemory(nullptr);
    EXPECT_NE(message.find("Memoria insufficiente per le"), std::string::npos) << message;
}

}  // namespace
