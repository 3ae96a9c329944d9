// The indicators of the forecast and system dialogs: their texts, the controls they find by geometry
// in a dialog, the redraw on the broadcast of a change, and the count of reduced systems on disk that
// is kept until the directory changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "core/game_settings.h"
#include "tests/ui/dialog_driver.h"
#include "tv/input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/dialog_indicators.h"
#include "ui/program_commands.h"
#include "ui/shell_state.h"

namespace {

TEST(DialogIndicatorTexts, CountTheColumnsOfWhatIsInPlay)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // Triples, doubles and single signs must add up to the fourth argument, the rows in play, or
    // the count is 0: 3 + 4 + 6 = 13 gives 27 x 16 = 432, while 2 + 2 + 8 = 12 gives 0. Matches
    // are taken eight at a time, so 10 of them give 45 columns and 7 give none.
    const std::vector<Case> cases = {
        {TripleDoubleText(3, 4, 6, 13), "3 TR. E 4 DOP. : 432 COL."},
        {TripleDoubleText(0, 0, 13, 13), "0 TR. E 0 DOP. : 1 COL."},
        // a row still empty: no column yet
        {TripleDoubleText(2, 2, 8, 13), "2 TR. E 2 DOP. : 0 COL."},
        {TripleDoubleText(0, 1, 11, 12), "0 TR. E 1 DOP. : 2 COL."},
        {MatchColumnText(7), "7 PARTITE : 0 COLONNE"},
        {MatchColumnText(8), "8 PARTITE : 1 COLONNE"},
        {MatchColumnText(10), "10 PARTITE : 45 COLONNE"},
        // the large counts with their thousands points
        {MatchColumnText(32), "32 PARTITE : 10.518.300 COLONNE"},
        {TripleDoubleText(13, 0, 0, 13), "13 TR. E 0 DOP. : 1.594.323 COL."},
        {FullCombinationText(90, 6), "90 NUMERI IN SESTINE : 622.614.630 COMBINAZIONI INTEGRALI"},
        {FullCombinationText(6, 2), "6 NUMERI IN COPPIE : 15 COMBINAZIONI INTEGRALI"},
        {FullCombinationText(5, 6), "5 NUMERI IN SESTINE : 0 COMBINAZIONI INTEGRALI"},
        {FullCombinationText(10, 10), "10 NUMERI IN DECINE : 1 COMBINAZIONI INTEGRALI"},
        {ReducedAvailableText(10, 2, 3), " > 10 NUMERI CON 2 FISSE :  3 RIDOTTI DISPONIBILI. <"},
        {ReducedAvailableText(9, 0, 12), " > 9 NUMERI CON 0 FISSE : 12 RIDOTTI DISPONIBILI. <"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(ReducedSystemKey(10, 2), "102");
    EXPECT_EQ(ReducedSystemKey(7, 1), "071");
}

class DialogIndicatorTest : public ::testing::Test {
protected:
    // The shell state is global, so it goes back to its defaults after each test.
    void TearDown() override { Shell() = TShellState{}; }
    TDialogDriver<TDialog> f{TRect(0, 0, 78, 22), "Prova"};
};

TEST_F(DialogIndicatorTest, TheTripleDoubleCountFollowsTheForecastColumnAndRedrawsOnABroadcast)
{
    Shell().PositionCount = 13;
    auto* rows = f.Add(new TGroup(TRect(29, 2, 33, 15)));
    std::vector<TInputLine*> lines;
    for (int i = 0; i < 13; ++i) {
        lines.push_back(new TInputLine(TRect(0, i, 4, i + 1), 3));
        rows->Insert(lines.back());
        lines.back()->Data = "1";
    }
    // a group elsewhere of the same height is not the forecast
    auto* other = f.Add(new TGroup(TRect(40, 2, 44, 15)));
    // Its fields stay empty, so counting them would give 0 columns in place of the 1 expected
    // below.
    for (int i = 0; i < 13; ++i) other->Insert(new TInputLine(TRect(0, i, 4, i + 1), 3));
    auto* indicator = f.Add(new TTripleDoubleIndicator(TRect(2, 18, 40, 19)));
    f.Show();
    EXPECT_EQ(f.Shown(indicator), "0 TR. E 0 DOP. : 1 COL.");

    // Written straight into the fields, which tells nobody: the screen keeps the old text until
    // the broadcast.
    lines[0]->Data = "1X2";
    lines[1]->Data = "1X";
    lines[2]->Data = "";
    f.t.app->Flush();
    EXPECT_EQ(f.Shown(indicator), "0 TR. E 0 DOP. : 1 COL.") << "drawn again only when told";
    Message(TProgram::Desktop, evBroadcast, cmRedrawIndicators, nullptr);
    f.t.app->Flush();
    // Row 2 is empty, so a triple and a double still give 0 columns. With "2" in it the count
    // becomes 3 x 2 = 6.
    EXPECT_EQ(f.Shown(indicator), "1 TR. E 1 DOP. : 0 COL.");
    lines[2]->Data = "2";
    indicator->DrawView();
    f.t.app->Flush();
    EXPECT_EQ(f.Shown(indicator), "1 TR. E 1 DOP. : 6 COL.");
    // the text and the blanks after it in the view's first colour
    EXPECT_EQ(f.AttrAt(indicator, {0, 0}), uint8_t(indicator->GetColor(1)));
    EXPECT_EQ(f.AttrAt(indicator, {37, 0}), uint8_t(indicator->GetColor(1)));
}

TEST_F(DialogIndicatorTest, TheMatchCountAddsTheTwoColumnsOfMatchBoxes)
{
    std::vector<std::string> blanks(16, " ");
    auto* low = f.Add(new TArrowCheckBoxes(TRect(2, 2, 6, 18), blanks));
    auto* high = f.Add(new TArrowCheckBoxes(TRect(10, 2, 14, 18), blanks));
    auto* indicator = f.Add(new TMatchColumnIndicator(TRect(20, 20, 60, 21)));
    // Set before Show, so the first drawing already counts them: eight bits and two bits make 10
    // matches, and eight out of 10 can be chosen in 45 ways.
    low->Value = 0x00FF;   // matches 1-8
    high->Value = 0x0003;  // matches 17-18
    f.Show();
    EXPECT_EQ(f.Shown(indicator), "10 PARTITE : 45 COLONNE");
}

TEST_F(DialogIndicatorTest, TheFullCombinationsCountTheFilledNumbersInTheColumnSizeOfTheGame)
{
    auto* grid = f.Add(new TGroup(TRect(2, 2, 32, 17)));
    std::vector<TInputLine*> numbers;
    for (int n = 0; n < 90; ++n) {
        int c = n / 15, r = n % 15;
        numbers.push_back(new TInputLine(TRect(5 * c, r, 5 * c + 4, r + 1), 2));
        grid->Insert(numbers.back());
    }
    // Fills fields 0, 7, 14 and so on up to 35, with gaps between them, so the count has to come
    // from the filled fields and not from a run at the start.
    for (int n = 0; n < 6; ++n) numbers[size_t(n * 7)]->Data = std::to_string(n + 1);
    // Lotto's column size: 9 items, 2..10
    auto* size = f.Add(new TArrowRadioButtons(TRect(40, 2, 53, 11), {"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    auto* indicator = f.Add(new TFullCombinationIndicator(TRect(2, 19, 70, 20)));
    f.Show();
    EXPECT_EQ(f.Shown(indicator), "6 NUMERI IN COPPIE : 15 COMBINAZIONI INTEGRALI");
    // The second item is 3, and 6 numbers in threes make 20. Nothing announces the change, so the
    // view is drawn by hand.
    size->Value = 1;
    indicator->DrawView();
    f.t.app->Flush();
    EXPECT_EQ(f.Shown(indicator), "6 NUMERI IN TERNE : 20 COMBINAZIONI INTEGRALI");
}

TEST_F(DialogIndicatorTest, TheEnalottoSizeComesFromTheShortCluster)
{
    f.Add(new TGroup(TRect(2, 2, 32, 17)));
    // Five items start at 6, so Value 2 means 8 (OTTINE). In the nine-item cluster of the test
    // above the same Value would mean 4.
    auto* size = f.Add(new TArrowRadioButtons(TRect(40, 2, 53, 7), {"6", "7", "8", "9", "10"}));
    size->Value = 2;
    auto* indicator = f.Add(new TFullCombinationIndicator(TRect(2, 19, 70, 20)));
    f.Show();
    EXPECT_EQ(f.Shown(indicator), "0 NUMERI IN OTTINE : 0 COMBINAZIONI INTEGRALI");
}

class ReducedAvailableTest : public DialogIndicatorTest {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart. The closing slash is needed because Touch
        // appends the file name directly.
        dir = testing::TempDir() + "velmar-reduced-" + std::to_string(getpid()) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Shell().CurrentGame = TGame::Enalotto;
        GameSettings(TGame::Enalotto).MatricesDir.Assign(dir);
    }
    void TearDown() override
    {
        ClearGameSettings();
        std::filesystem::remove_all(dir);
        // Called by hand, as this override replaces the base TearDown, which resets the shell.
        DialogIndicatorTest::TearDown();
    }
    void Touch(const std::string& name) { std::ofstream(dir + name) << "x"; }
    std::string dir;
};

TEST_F(ReducedAvailableTest, CountsTheMatrixFilesOfTheChosenNumbersAndKeepsTheCountUntilTheDirectoryChanges)
{
    // Two of the four match key 102: the case of the letters does not matter, while 103 is another
    // key and .SCH another kind of file.
    Touch("RE102A.MAT");
    Touch("re102b.mat");
    Touch("RE103A.MAT");
    Touch("RE102A.SCH");
    std::vector<std::string> items(15, "");
    // numbers 1-8 in the low word, 9-15 in the high word; state 2 a number, 1 a fixed number
    auto* first = f.Add(new TArrowMultiCheckBoxes(TRect(2, 2, 11, 17), items, 3, 0x0203, " +*"));
    auto* second = f.Add(new TArrowMultiCheckBoxes(TRect(12, 2, 21, 17), items, 3, 0x0203, " +*"));
    // Each number takes two bits, so bit 16 begins number 9. This set gives 1, 2, 9 and the fixed
    // 3; the second gives five and a fixed one. Together that is 10 numbers, 2 of them fixed.
    // State 3 counts as nothing.
    first->Value = 0x2 | 0x2 << 2 | 0x1 << 4 | 0x3 << 6 | 0x2 << 16;  // 1, 2, 3 fixed, (4 nothing), 9
    second->Value = 0x2 | 0x2 << 2 | 0x2 << 4 | 0x2 << 6 | 0x1 << 8 | 0x2 << 10;
    auto* indicator = f.Add(new TReducedAvailableIndicator(TRect(2, 19, 70, 20)));
    f.Show();
    EXPECT_EQ(f.Shown(indicator), " > 10 NUMERI CON 2 FISSE :  2 RIDOTTI DISPONIBILI. <");

    // The first drawing has already read the directory, so the later readings are counted from
    // here.
    int reads = ReducedSystemDirectoryReads();
    for (int i = 0; i < 5; ++i) Message(TProgram::Desktop, evBroadcast, cmRedrawIndicators, nullptr);
    EXPECT_EQ(ReducedSystemDirectoryReads(), reads) << "the directory is read again on every redraw";

    // Puts some time between the first count and the new file, so that a change told by a time
    // stamp is not lost in the same tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Touch("RE102C.MAT");
    indicator->DrawView();
    f.t.app->Flush();
    EXPECT_EQ(f.Shown(indicator), " > 10 NUMERI CON 2 FISSE :  3 RIDOTTI DISPONIBILI. <");
    EXPECT_EQ(ReducedSystemDirectoryReads(), reads + 1);
}

TEST_F(ReducedAvailableTest, AMissingDirectoryHasNoReducedSystems)
{
    // The key 060 stands for 6 numbers with none fixed. A directory that is not there gives 0 like
    // an empty one.
    EXPECT_EQ(CountReducedSystemFiles(dir + "MISSING/", "060"), 0);
    Touch("RE060A.MAT");
    EXPECT_EQ(CountReducedSystemFiles(dir, "060"), 1);
}

}  // namespace
