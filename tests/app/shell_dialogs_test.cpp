// The shell's dialog types in the whole program on the memory driver: a game's button of the About box
// shown at the start switches to the game, its quit button ends the program, and a list window prints
// its lines on LPT1, a file of the data directory as the printer ports are set by default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/system_state.h"
#include "reports/report_heading.h"
#include "tests/app/program_fixture.h"
#include "tv/collections.h"
#include "tv/desktop.h"
#include "tv/list_box.h"
#include "tv/menus.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"
#include "ui/print_list_dialog.h"
#include "ui/program_commands.h"

namespace {

constexpr uint16_t kbAltG = 0x2200;
constexpr uint16_t kbAltS = 0x1F00;

using ShellDialogsTest = ShellProgramTest;

TEST_F(ShellDialogsTest, AGameButtonOfTheAboutBoxSwitchesToTheGame)
{
    Start();
    bool aboutShown = false, inTotogol = false;
    Steps({
        Then([&] { aboutShown = Shows("Toto") && Shows("Assistenza") && Shows("Versione : 4.81"); }, {kbAltG}),
        Idles(1),
        Then([&] {
            inTotogol = Shell().CurrentGame == TGame::Totogol && !Shows("Versione : 4.81") &&
                        app->MenuBar && app->MenuBar->Menu && Shows("Pronostico");
        }),
        [this] {
            Post(cmAbout);
            return true;
        },
        Keys({kbAltS}),  // "E~s~ci": the program ends
    });
    app->Run();
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(inTotogol);
}

TEST_F(ShellDialogsTest, AListWindowPrintsItsLinesOnAFilePort)
{
    Start();
    std::unique_ptr<TStringCollection> lines = std::make_unique<TStringCollection>(10, 5);
    for (const char* n : {"01 RITARDO 12", "02 RITARDO 7", "03 RITARDO 30"}) lines->InsertStr(n);
    std::string heading;
    Steps({
        Keys({kbEnter}),
        [&] {
            auto* d = new TPrintListDialog(TRect(0, 0, 40, 12), "Situazione dei Numeri");
            auto* bar = new TScrollBar(TRect(38, 1, 39, 8));
            auto* list = new TListBox(TRect(1, 1, 38, 8), 1, bar);
            list->NewList(lines.get());
            d->Insert(list);
            d->Insert(bar);
            TProgram::Desktop->Insert(d);
            heading = ReportHeading(Shell().CurrentGame, true, false, {});
            TEvent print;
            print.What = evCommand;
            print.Command = cmPrintList;
            driver->PushEvent(print);
            driver->PushKey(kbEnter);  // from line 1
            driver->PushKey(kbEnter);  // to the last
            return true;
        },
        Then([] { static_cast<TWindow*>(TProgram::Desktop->Current)->Close(); }, {kbAltX}),
    });
    app->Run();
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(home))
        if (e.path().extension() == ".PRN") files.push_back(e.path().string());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    const std::string printed{std::istreambuf_iterator<char>(in), {}};
    const std::string rule(54, '-');
    EXPECT_EQ(printed, "\x1B@" + heading + rule + "\r\nSituazione dei Numeri\r\n" + rule +
                           "\r\n01 RITARDO 12\r\n02 RITARDO 7\r\n03 RITARDO 30\r\n\x0C");
    EXPECT_NE(heading.find("Velmar (r) v. 4.81.06"), std::string::npos);
}

}  // namespace
