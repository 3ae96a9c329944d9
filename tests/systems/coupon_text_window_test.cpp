// The coupon text window on the memory driver: a Lotto column file exported, edited and rebuilt on
// closing; No leaves the column file alone, Cancel keeps the window, and quitting asks as well.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/game_settings.h"
#include "systems/column_file_choice.h"
#include "systems/coupon_text_window.h"
#include "systems/number_column_export.h"
#include "tests/support/column_files.h"
#include "tests/support/current_game.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/file_editor.h"

namespace {

class CouponWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testing::TempDir() + "coupon-window-" + std::to_string(getpid()) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "LOTTO");
        savedProgramDir = Shell().ProgramDir;
        Shell().ProgramDir = dir;
        GameSettings(TGame::Lotto).ColumnsDir.Assign("LOTTO");
        savedChooser = ColumnFileChooser();
        ColumnFileChooser() = [this](const TColumnFileRequest& request, std::string& fullName) {
            asked = request;
            fullName = request.Dir + "GIOCATA.SCH";
            return true;
        };
        columnFile = dir + "LOTTO/GIOCATA.SCH";
        original = ColumnFileBytes({{0x4004, 0x0001, 0, 0, 0, 0x4000}, {0x00C0, 0, 0, 0, 0, 0}}, 0x0401);
        WriteBytes(columnFile, original);
    }
    void TearDown() override
    {
        ColumnFileChooser() = savedChooser;
        GameSettings(TGame::Lotto).ColumnsDir.Assign("");
        Shell().ProgramDir = savedProgramDir;
        std::filesystem::remove_all(dir);
    }
    // The command, then the window it opened on the desktop.
    TCouponTextWindow* Open()
    {
        EditColumnFileAsText();
        return dynamic_cast<TCouponTextWindow*>(TProgram::Desktop->Current);
    }
    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys) t.driver.PushKey(k);
        while (t.driver.Pending() > 0) {
            TEvent e;
            t.app->GetEvent(e);
            t.app->HandleEvent(e);
        }
    }
    void Type(std::string_view text)
    {
        for (char c : text) Keys({uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c))});
    }
    // Closes the window as its close icon would, answering the question with the key.
    void CloseAnswering(TCouponTextWindow* w, uint16_t answer)
    {
        t.driver.PushKey(answer);
        TEvent e;
        e.What = evCommand;
        e.Command = cmClose;
        e.InfoPtr = nullptr;
        w->HandleEvent(e);
        t.app->Flush();
    }
    bool OnDesktop(const TView* w) const { return TProgram::Desktop->IndexOf(w) >= 0; }

    TTestScreen t;
    TCurrentGame game{TGame::Lotto};
    std::string dir, savedProgramDir, columnFile;
    std::vector<uint8_t> original;
    TColumnFileChooser savedChooser;
    TColumnFileRequest asked;
};

TEST_F(CouponWindowTest, ExportEditAndRebuildOnYes)
{
    TCouponTextWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(asked.Dir, dir + "LOTTO/");
    EXPECT_EQ(asked.Mask, "*.SCH");
    EXPECT_EQ(w->FileName, dir + "LOTTO/GIOCATA.TXT");
    EXPECT_EQ(w->HelpCtx, 815);
    EXPECT_EQ(w->Number, 0);
    const TRect desk = TProgram::Desktop->GetExtent();
    EXPECT_EQ(w->Origin.x, desk.b.x - 70);
    EXPECT_EQ(w->Size.x, 60);
    ASSERT_EQ(w->Editor->Line(0), "3 15 16 90 ");
    ASSERT_EQ(w->Editor->Line(1), "7 8 ");

    // a third column at the end, the first one changed
    Keys({kbCtrlEnd});
    Type("1 2 3");
    Keys({kbCtrlHome, kbEnd, kbBack, kbBack, kbBack});
    Type("89");
    ASSERT_EQ(w->Editor->Line(0), "3 15 16 89");
    CloseAnswering(w, 0x1F73);  // "s" answers Sì
    EXPECT_FALSE(OnDesktop(w));
    NumberSetWords first{}, third{};
    for (int n : {3, 15, 16, 89}) AddNumberToSet(first, n);
    for (int n : {1, 2, 3}) AddNumberToSet(third, n);
    EXPECT_EQ(ReadBytes(columnFile),
              ColumnFileBytes({{first.begin(), first.end()}, {0x00C0, 0, 0, 0, 0, 0}, {third.begin(), third.end()}}, 1));
    EXPECT_EQ(ReadText(dir + "LOTTO/GIOCATA.TXT"), "3 15 16 89\r\n7 8 \r\n1 2 3");
}

TEST_F(CouponWindowTest, NoLeavesTheColumnFileAndCancelKeepsTheWindow)
{
    TCouponTextWindow* w = Open();
    ASSERT_NE(w, nullptr);
    Keys({kbCtrlEnd});
    Type("44 45");
    CloseAnswering(w, kbEsc);  // Annulla
    ASSERT_TRUE(OnDesktop(w));
    EXPECT_EQ(w->Editor->Line(2), "44 45");
    CloseAnswering(w, 0x316E);  // "n" answers No
    EXPECT_FALSE(OnDesktop(w));
    EXPECT_EQ(ReadBytes(columnFile), original);

    // unchanged text: Esc closes the window, and nothing is asked
    w = Open();
    ASSERT_NE(w, nullptr);
    Keys({kbEsc});
    EXPECT_FALSE(OnDesktop(w));
    EXPECT_EQ(t.driver.Pending(), 0u);

    // a changed text: Esc asks, Annulla keeps the window, No closes it
    w = Open();
    ASSERT_NE(w, nullptr);
    Type("7");
    Keys({kbEsc, kbEsc});  // the Esc that closes, then the question's Annulla
    EXPECT_TRUE(OnDesktop(w));
    Keys({kbEsc, 0x316E});  // "n" answers No
    EXPECT_FALSE(OnDesktop(w));
    EXPECT_EQ(ReadBytes(columnFile), original);
}

TEST_F(CouponWindowTest, AFaultyLineKeepsTheWindowAndTheOldFile)
{
    TCouponTextWindow* w = Open();
    ASSERT_NE(w, nullptr);
    Keys({kbCtrlEnd});
    Type("1 2 3 4 5 6 7 8 9 10 11");
    // the error box, answered with its O~K~ once it is shown
    bool shown = false;
    t.driver.onIdle = [&] {
        if (t.driver.Pending() > 0) return;
        shown = shown || (t.driver.Contains("Riga 3:") && t.driver.Contains("numeri."));
        t.driver.PushKey(kbEnter);
    };
    CloseAnswering(w, 0x1F73);
    t.driver.onIdle = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(OnDesktop(w));
    EXPECT_EQ(ReadBytes(columnFile), original);
    // the text itself was saved
    EXPECT_EQ(ReadText(dir + "LOTTO/GIOCATA.TXT"), "3 15 16 90 \r\n7 8 \r\n1 2 3 4 5 6 7 8 9 10 11");
}

TEST_F(CouponWindowTest, QuittingAsksToo)
{
    TCouponTextWindow* w = Open();
    ASSERT_NE(w, nullptr);
    Keys({kbCtrlEnd});
    Type("60");
    t.driver.PushKey(kbEsc);
    EXPECT_FALSE(TProgram::Desktop->Valid(cmQuit));
    t.driver.PushKey(0x1F73);
    EXPECT_TRUE(TProgram::Desktop->Valid(cmQuit));
    NumberSetWords sixty{};
    AddNumberToSet(sixty, 60);
    EXPECT_EQ(RecordsOf(ReadBytes(columnFile), 12).back(), std::vector<uint16_t>(sixty.begin(), sixty.end()));
}

}  // namespace
