// The column viewer: the page drawn as slip grids for Totocalcio, Totip and Totogol, and the viewer
// run on the memory driver with its buttons, its slip box and its refusals; the ticket list of Lotto.
#include <gtest/gtest.h>

#include <functional>

#include "core/number_sets.h"
#include "slips/column_view_window.h"
#include "systems/column_file_choice.h"
#include "systems/column_file_viewing.h"
#include "tests/support/column_files.h"
#include "tests/support/current_game.h"
#include "tests/systems/systems_test_support.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"

namespace {

const std::string kRuleChar = "\xC4";

// The file open in the viewer's pages, its first page read as the viewer does.
struct TShownPage {
    explicit TShownPage(const std::string& path) : reader(Shell().CurrentGame), pages(reader)
    {
        EXPECT_TRUE(reader.Open(path));
        EXPECT_FALSE(reader.CheckColumnFileTrailer());
        pages.ReadNextColumnPage();
    }
    TColumnFileReader reader;
    TColumnViewPages pages;
};

TEST(ColumnViewPage, TotocalcioSlipsWithTheirNumbersAndGroupLines)
{
    TScratchHome home;
    TCurrentGame game(TGame::Totocalcio);
    // column c: sign 1 everywhere but match 3, which holds 1X2 in column 1 and X elsewhere
    std::vector<std::vector<uint16_t>> columns;
    for (int c = 0; c < 20; ++c) columns.push_back({uint16_t(c == 0 ? 0x1FFF : 0x1FFB), 0x0004, uint16_t(c == 0 ? 4 : 0)});
    WriteBytes(home / "T.SCH", ColumnFileBytes(columns, 13 | 0x10));
    TShownPage shown(home / "T.SCH");
    const std::vector<std::string> lines = ColumnViewPageLines(shown.pages);
    ASSERT_EQ(lines.size(), 15u);
    std::string rule;
    for (int s = 0; s < 4; ++s) {
        if (s > 0) rule += "  ";
        for (int i = 0; i < 16; ++i) rule += kRuleChar;
    }
    std::string top = " " + rule + " ";
    for (int r = 0; r < 4; ++r) top.replace(size_t(56 - 18 * r - 1), 5, "0000" + std::to_string(4 - r));
    EXPECT_EQ(lines[0], top);
    EXPECT_EQ(lines[14], " " + rule + " ");
    // match 1: sixteen "1   " in four groups
    std::string one;
    for (int c = 1; c <= 16; ++c) one += std::string(c == 5 || c == 9 || c == 13 ? "  " : "") + "1   ";
    EXPECT_EQ(lines[1], " " + one);
    // match 3 is a group line: the underline first, then the cells with their underscores
    std::string third = "1X2_X___X___X___  X___X___X___X___  X___X___X___X___  X___X___X___X___";
    EXPECT_EQ(lines[3], " " + third);
    EXPECT_EQ(lines[4].substr(0, 5), " 1   ");

    // the short last page: only its columns, but four slip numbers ending at the count read
    shown.pages.ReadNextColumnPage();
    const std::vector<std::string> last = ColumnViewPageLines(shown.pages);
    EXPECT_EQ(last[0].substr(55, 5), "00008");
    EXPECT_EQ(last[0].substr(1, 5), "00005");
    EXPECT_EQ(last[0].substr(6, 1), kRuleChar);
    EXPECT_EQ(last[1], " 1   1   1   1   ");
    // every slip's underline as long as its cells, the gaps blank, as on a full page
    EXPECT_EQ(last[3], " X___X___X___X___  ________________  ________________  ________________");
}

TEST(ColumnViewPage, TotipAndTotogol)
{
    TScratchHome home;
    {
        TCurrentGame game(TGame::Totip);
        WriteBytes(home / "P.SCH", ColumnFileBytes(std::vector<std::vector<uint16_t>>(16, {0x0FFF, 0, 0}), 12));
        TShownPage shown(home / "P.SCH");
        const std::vector<std::string> lines = ColumnViewPageLines(shown.pages);
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[0].substr(35, 5), "00002");
        EXPECT_EQ(lines[0].substr(1, 5), "00001");
        std::string cells;
        for (int c = 1; c <= 16; ++c) cells += std::string(c == 9 ? "  " : "") + "1___";
        EXPECT_EQ(lines[2], " " + cells);   // row 2 is underlined
        EXPECT_EQ(lines[12].substr(0, 5), " 1   ");  // row 12 is not
    }
    {
        TCurrentGame game(TGame::Totogol);
        std::vector<std::vector<uint16_t>> columns(24, {0x4000, 0x4001, 0x0003});  // boxes 15, 16, 30, 31, 32
        WriteBytes(home / "G.SCH", ColumnFileBytes(columns, 15));
        TShownPage shown(home / "G.SCH");
        const std::vector<std::string> lines = ColumnViewPageLines(shown.pages);
        ASSERT_EQ(lines.size(), 15u);
        EXPECT_EQ(lines[0].substr(57, 5), "00004");
        std::string row1, row6;
        for (int c = 0; c < 24; ++c) {
            row1 += " 15";
            row6 += "   ";
        }
        EXPECT_EQ(lines[1], row1);
        EXPECT_EQ(lines[6], row6);
        EXPECT_EQ(lines[5].substr(0, 6), " 32 32");
    }
}

class ColumnViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedChooser = ColumnFileChooser();
        ColumnFileChooser() = [this](const TColumnFileRequest& request, std::string& fullName) {
            requests.push_back(request);
            if (choices.empty()) return false;
            fullName = choices.front();
            choices.erase(choices.begin());
            return true;
        };
    }
    void TearDown() override { ColumnFileChooser() = savedChooser; }
    // Each step runs when the program waits for input with nothing queued; Esc once they are done.
    void Script(std::vector<std::function<void()>> steps)
    {
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        t.driver.onIdle = [this, queue, next] {
            if (t.driver.Pending() > 0) return;
            if (*next < queue->size())
                (*queue)[(*next)++]();
            else
                t.driver.PushKey(kbEsc);
        };
    }
    bool Shows(std::string_view text) const { return t.driver.Contains(text); }

    TTestScreen t;
    TScratchHome home;
    TNotedDialogs dialogs;
    TColumnFileChooser savedChooser;
    std::vector<TColumnFileRequest> requests;
    std::vector<std::string> choices;
};

TEST_F(ColumnViewer, PagesWithItsButtonsAndGoesToASlip)
{
    TCurrentGame game(TGame::Totocalcio);
    WriteBytes(home / "SISTEMA.SCH", ColumnFileBytes(SignColumns(13, 40), 13, 9));
    std::vector<std::string> seen;
    Script({
        [&] {
            seen.push_back(Shows("Colonne : SISTEMA.SCH") && Shows("00004") ? "first" : t.driver.Text());
            t.driver.PushKey(kbGrayPlus);
        },
        [&] {
            seen.push_back(Shows("00008") ? "second" : t.driver.Text());
            t.driver.PushKey(0x0D2B);  // the "+" of the main keyboard
        },
        [&] {
            seen.push_back(Shows("00012") ? "third" : t.driver.Text());
            t.driver.PushKey(0x0C2D);  // its "-"
        },
        [&] {
            seen.push_back(Shows("00008") && !Shows("00012") ? "second again" : t.driver.Text());
            t.driver.PushKey(kbGrayMinus);
        },
        [&] {
            seen.push_back(Shows("00004") && !Shows("00008") ? "first" : t.driver.Text());
            t.driver.PushKey(kbGrayPlus);
            t.driver.PushKey(kbAltV);
        },
        [&] {
            seen.push_back(Shows("Alla Schedina N. ?") && Shows("Colonne su Video") ? "box" : t.driver.Text());
            t.driver.PushKey(uint16_t(0x0231));  // "1"
            t.driver.PushKey(kbEnter);
        },
        [&] {
            seen.push_back(Shows("00004") && !Shows("00008") ? "first again" : t.driver.Text());
            t.driver.PushKey(kbAltS);  // Stop
        },
    });
    ViewColumnFile(home.Path(), "SISTEMA.SCH", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third", "second again", "first", "box", "first again"}));
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(dialogs.errors.empty());
}

// Presses typed faster than the buttons show them all count: ten presses queued at once page ten
// times, whichever key presses the button.
TEST_F(ColumnViewer, QuickPressesAllPage)
{
    TCurrentGame game(TGame::Totocalcio);
    WriteBytes(home / "SISTEMA.SCH", ColumnFileBytes(SignColumns(13, 400), 13, 9));
    std::string seen;
    Script({
        [&] {
            for (int i = 0; i < 4; ++i) t.driver.PushKey(kbGrayPlus);
            for (int i = 0; i < 3; ++i) t.driver.PushKey(kbEnter);
            for (int i = 0; i < 3; ++i) t.driver.PushKey(0x0D2B);
        },
        [&] { seen = t.driver.Text(); },
    });
    ViewColumnFile(home.Path(), "SISTEMA.SCH", true);
    EXPECT_NE(seen.find("00044"), std::string::npos) << seen;
}

TEST_F(ColumnViewer, RefusedFilesAndTheChooserLoop)
{
    TCurrentGame game(TGame::Totogol);
    WriteBytes(home / "TREDICI.SCH", ColumnFileBytes({{0xFF, 0, 0}}, 13));
    choices = {home / "TREDICI.SCH", home / "MANCA.SCH"};
    ViewColumnFile(home.Path(), "*.SCH", false);
    EXPECT_EQ(dialogs.errors, (std::vector<std::string>{"Il file presenta un numero di risultati sbagliato !",
                                                         "Non posso caricare il file scelto."}));
    ASSERT_EQ(requests.size(), 3u);  // offered again after each refusal, until cancelled
    EXPECT_EQ(requests[0].Dir, home.Path());
    EXPECT_EQ(requests[0].Mask, "*.SCH");
    EXPECT_EQ(requests[0].Title, "Scegli un File Colonne");
}

TEST_F(ColumnViewer, LottoColumnsInTheListWindow)
{
    TCurrentGame game(TGame::Lotto);
    NumberSetWords w{};
    for (int n : {3, 15, 16, 90}) AddNumberToSet(w, n);
    WriteBytes(home / "L.SCH", ColumnFileBytes({{w.begin(), w.end()}, {1, 0, 0, 0, 0, 0}}, 0x0401));
    bool shown = false;
    Script({[&] {
        shown = Shows("Visualizza Lotto") && Shows("Sviluppo del sistema in schedine") &&
                Shows("Sch.    1 :  3/15/16/90/") && Shows("Sch.    2 :  1/");
        t.driver.PushKey(kbEnter);
    }});
    ViewColumnFile(home.Path(), "L.SCH", true);
    EXPECT_TRUE(shown) << t.driver.Text();
}

}  // namespace
