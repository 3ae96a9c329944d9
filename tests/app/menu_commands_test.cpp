// Every item of every menu bar, in the main menu and in every game, reaches an operation of the
// program (a routine, a hook that says the function is not active yet, a condition command the game
// handles, a command of the framework): nothing in the menus silently does nothing.
#include <functional>
#include <sstream>

#include "app/command_rules.h"
#include "app/command_table.h"
#include "app/game_switch.h"
#include "core/run_records.h"
#include "tests/app/program_fixture.h"
#include "tv/menus.h"
#include "ui/pending_event_queue.h"

namespace {

class TMenuTestApp : public TBetSystemsApp {
public:
    // what commands posted (the About box after the return to the main menu, an editor queued after
    // a load) is not wanted here
    void DropPending()
    {
        Pending = TEvent();
        TEvent e;
        while (PendingEvents && PendingEvents->Dequeue(e)) {}
    }
};

void Walk(TMenuItem* items, const std::function<void(TMenuItem*)>& visit)
{
    for (TMenuItem* p = items; p; p = p->Next) {
        if (p->IsLine()) continue;
        if (p->SubMenu) Walk(p->SubMenu->Items, visit);
        else visit(p);
    }
}

class MenuCommandsTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        saved = ConditionDispatcher();
        ConditionDispatcher() = [this](TGame game, uint16_t command) {
            asked = true;
            answered = saved && saved(game, command);
            return answered;
        };
        Start<TMenuTestApp>();
        // whatever a command opens is closed with Esc
        driver->onIdle = [this] { driver->PushKey(kbEsc); };
    }
    void TearDown() override
    {
        ConditionDispatcher() = saved;
        ShellProgramTest::TearDown();
    }
    void Enter(TGame game)
    {
        if (Shell().CurrentGame == game) return;
        if (game == TGame::None) ReturnToMainMenu();
        else SelectGame(game);
        static_cast<TMenuTestApp*>(app.get())->DropPending();
    }
    // What the command reached, or why it reached nothing.
    std::string Reach(uint16_t command)
    {
        asked = answered = false;
        // the road of a chosen item: the event queue, the application's GetEvent, then HandleEvent
        static_cast<TMenuTestApp*>(app.get())->DropPending();
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        app->PutEvent(e);
        app->GetEvent(e);
        if (e.What == evNothing) return "";
        if (e.What != evCommand || e.Command != command) return "the event queue lost it";
        app->HandleEvent(e);
        static_cast<TMenuTestApp*>(app.get())->DropPending();
        const std::vector<uint16_t>& codes = CommandTableCodes();
        if (std::find(codes.begin(), codes.end(), command) != codes.end())
            return LastTableOperation().Routine ? "" : "its row has nothing for this game";
        if (asked && !answered) return "the game's conditions do not know it";
        return e.What == evNothing ? "" : "nobody took it";
    }

    TConditionDispatcher saved;
    bool asked = false, answered = false;
};

TCommandRuleInputs Everything(TGame game)
{
    TCommandRuleInputs in;
    in.Game = game;
    in.ForecastState = 1;
    in.TechnicalPercentages = in.PlayedPercentages = true;
    in.FuturoGroupsActive = in.SectionGroupsActive = true;
    in.HighestRecoveryLevel = 1;
    in.LinkUpperBound = 1;
    in.AnalysisAvailable = in.GuaranteedWinsAvailable = in.ExpansionScreenSaved = true;
    return in;
}

TEST_F(MenuCommandsTest, EveryItemOfEveryMenuBarReachesAnOperation)
{
    std::ostringstream nothing;
    int items = 0;
    for (int n = 0; n <= GameCount; ++n) {
        const TGame game = TGame(n);
        Enter(game);
        ASSERT_EQ(Shell().CurrentGame, game);
        std::vector<std::pair<std::string, uint16_t>> commands;
        Walk(TProgram::MenuBar->Menu->Items, [&](TMenuItem* p) { commands.emplace_back(p->Name, p->Command); });
        for (const auto& [name, command] : commands) {
            // the ones that leave the program or its screen for good
            if (command == cmQuit || command == cmDosShell) continue;
            Enter(game);
            // the items as a system with everything set offers them
            ApplyCommandRules(Everything(game));
            if (!TView::CommandEnabled(command)) continue;
            ++items;
            const std::string why = Reach(command);
            if (!why.empty())
                nothing << "game " << n << ", \"" << name << "\" (" << command << "): " << why << "\n";
        }
    }
    EXPECT_EQ(nothing.str(), "");
    EXPECT_GT(items, 1000);
}

TEST_F(MenuCommandsTest, TrisOffersNoReductionSettings)
{
    for (int n = 1; n <= GameCount; ++n) {
        const TGame game = TGame(n);
        Enter(game);
        bool offered = false;
        Walk(TProgram::MenuBar->Menu->Items, [&](TMenuItem* p) { offered = offered || p->Command == 158; });
        EXPECT_EQ(offered, game != TGame::Tris) << game;
    }
}

TEST_F(MenuCommandsTest, TheColumnFilesCanBeViewedInEveryGame)
{
    for (int n = 0; n <= GameCount; ++n) {
        Enter(TGame(n));
        app->Idle();
        EXPECT_EQ(TView::CommandEnabled(207), n != 0) << n;
    }
}

}  // namespace
