// The system summary viewer of the whole program on the memory driver: the summary file of each game's
// system, the viewer over the desktop while the option that keeps menus open is off and command 154
// disabled, the report it shows, and no window when the report could not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/system_summary.h"
#include "core/forecast_state.h"
#include "core/system_state.h"
#include "reports/report_commands.h"
#include "reports/report_hooks_filling.h"
#include "tests/app/program_fixture.h"
#include "tv/desktop.h"
#include "ui/game_directories.h"
#include "ui/program_commands.h"
#include "ui/text_view_window.h"

namespace {

TEST(SystemSummaryFileName, IsTheNameBeforeItsDotAndTheGamesDigit)
{
    const std::pair<const char*, TGame> cases[] = {
        {"SENZANOM.TTC", TGame::Totocalcio}, {"SENZANOM.LOT", TGame::Lotto}, {"ROMA.X.TTP", TGame::Totip},
        {"SENZADOT", TGame::Tris}};
    const char* expected[] = {"SENZANOM.VI1", "SENZANOM.VI6", "ROMA.VI2", ".VI5"};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(SystemSummaryFileName(cases[i].first, cases[i].second), expected[i]) << cases[i].first;
}

class SystemSummaryTest : public ShellProgramTest {
protected:
    static TTextViewWindow* Viewer()
    {
        for (TView* v : TProgram::Desktop->Subviews())
            if (auto* w = dynamic_cast<TTextViewWindow*>(v)) return w;
        return nullptr;
    }
};

TEST_F(SystemSummaryTest, TheViewerCoversTheDesktopWhileMenusStayClosedAndTheCommandIsOff)
{
    Start();
    Shell().MenuStaysOpen = true;
    bool report = false, covers = false, offWhileOpen = false, menusOff = false;
    bool closed = false, backOn = false, menusBack = false;
    Steps({
        Keys({kbEnter}),
        [this] {
            Send(SelectGameCommand(TGame::Totocalcio));
            return true;
        },
        [this] {
            // a system with its forecast: the summary is offered
            ForecastStates().ForecastState[size_t(TGame::Totocalcio)] = 1;
            Send(cmSystemSummary);
            return true;
        },
        [&] {
            TTextViewWindow* w = Viewer();
            if (!w) return false;
            report = Shows("SISTEMA Totocalcio \"SENZANOM\"") && Shows("PRONOSTICO") && !Shows("non è attiva");
            covers = w->GetBounds() == TProgram::Desktop->GetExtent() && w->HelpCtx == 2092;
            offWhileOpen = !TView::CommandEnabled(cmSystemSummary);
            menusOff = !Shell().MenuStaysOpen && Shell().SummaryViewerOpen;
            driver->PushKey(kbEsc);
            return true;
        },
        Idles(2),
        Then([&] {
            closed = Viewer() == nullptr && !Shell().SummaryViewerOpen;
            backOn = TView::CommandEnabled(cmSystemSummary);
            menusBack = Shell().MenuStaysOpen;
            Shell().MenuStaysOpen = false;
            ForecastStates().ForecastState[size_t(TGame::Totocalcio)] = 0;
        }, {kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(report);
    EXPECT_TRUE(covers);
    EXPECT_TRUE(offWhileOpen);
    EXPECT_TRUE(menusOff);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(backOn);
    EXPECT_TRUE(menusBack);
}

// The viewer shows the file the reports wrote, in the game's systems directory; when they could not
// write it (and said so) no window opens, not even on an older file.
TEST_F(SystemSummaryTest, TheFileTheReportsWriteIsShownAndOneNotWrittenIsNot)
{
    Start();
    bool writes = true;
    ReportCommands().WriteSystemReport = [&writes] {
        if (writes) std::ofstream(GameSystemsDir(TGame::Lotto) + "SENZANOM.VI6") << "PROSPETTO DEL LOTTO\r\n";
        return writes;
    };
    bool shown = false, noWindow = false;
    Steps({
        Keys({kbEnter}),
        [this] {
            Send(SelectGameCommand(TGame::Lotto));
            return true;
        },
        [this] {
            ForecastStates().ForecastState[size_t(TGame::Lotto)] = 1;
            Send(cmSystemSummary);
            return true;
        },
        [&] {
            if (!Viewer()) return false;
            shown = Shows("PROSPETTO DEL LOTTO") && !Shows("non è attiva");
            driver->PushKey(kbEsc);
            return true;
        },
        Idles(1),
        [&] {
            writes = false;
            Send(cmSystemSummary);
            return true;
        },
        Idles(2),
        Then([&] { noWindow = !Viewer() && !Shell().SummaryViewerOpen; }, {}),
        Keys({kbAltX}),
    });
    app->Run();
    FillReportHooks();
    ForecastStates().ForecastState[size_t(TGame::Lotto)] = 0;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(noWindow);
}

}  // namespace
