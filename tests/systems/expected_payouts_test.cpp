// The window "Quote Previste" on a worked week: the payouts of two results against the products and
// sums worked out in the test, the lines as the window writes them, the amounts' formats at their
// edges, the week without one kind of percentages; and the window opened from the weekly-data
// dialog of the whole program with the week typed in.
#include <gtest/gtest.h>

#include "core/system_state.h"
#include "core/weekly_data_state.h"
#include "systems/expected_payouts_dialog.h"
#include "systems/weekly_data_dialog.h"
#include "tests/app/program_fixture.h"
#include "tests/support/percentage_week.h"
#include "tv/codepage.h"
#include "ui/program_commands.h"

namespace {

// A column price of 640: its scaled price 32000, at the top of what the setting holds.
constexpr int ScaledPrice = 32000;

// Puts one sign on each row by position; blanks, and rows past the end of the text, stay empty.
// "1X2 1" fills rows 0, 1, 2 and 4. At most 13 signs may be passed, as the index is not checked.
std::array<TText1, 13> Result(std::string_view signs)
{
    std::array<TText1, 13> result{};
    for (size_t r = 0; r < signs.size(); ++r)
        if (signs[r] != ' ')
            result[r].Assign(std::string(1, signs[r]));
    return result;
}

// The percentages and the week live in state shared by the whole program, so TearDown puts it back
// to empty and no later test computes with this week.
class ExpectedPayoutsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
        PercentageTable1X2() = TPercentageTable1X2{};
        Shell().CurrentGame = TGame::None;
    }
    // Reads the percentage table at the moment of the call, so SetWeek must have run before. The
    // two flags tell which kinds of percentages count as present.
    static ExpectedPayouts Compute(std::string_view signs, bool technical = true, bool played = true)
    {
        return ComputeExpectedPayouts(Result(signs), 13, PercentageTable1X2(), technical, played, ScaledPrice);
    }
    // Turns the lines from code page 437 into UTF-8, so that "più" compares with the literals
    // here. On the way it checks that the rows strictly rise from 2 on, so no line is drawn over
    // another.
    static std::vector<std::string> Texts(const ExpectedPayouts& e)
    {
        std::vector<std::string> texts;
        int row = 1;
        for (const ExpectedPayoutLine& line : ExpectedPayoutLines(e)) {
            EXPECT_GT(line.Row, row);
            row = line.Row;
            texts.push_back(Cp437ToUtf8(line.Text));
        }
        return texts;
    }
};

TEST_F(ExpectedPayoutsTest, TheWorkedWeekGivesThePayoutsOfItsProductsAndSums)
{
    SetWeek(TGame::Totocalcio);
    struct Case {
        const char* result;  // a blank: no result on the row
        std::vector<std::string> lines;
    } cases[] = {
        // Every outsider but one: the technical 31605 millions, the played 87791.
        {"2222222222222",
         {"Quota Tecnica 1a cat.: 31.6 Miliardi.", "Quota Tecnica 2a cat. : 750 Milioni.",
          "Quota Giocata 1a cat. : più di 40 Miliardi.", "Quota Giocata 2a cat. :  1.8 Miliardi.",
          "Convenienza 1a cat. :  2.8 volte.", "Convenienza 2a cat. :  2.4 volte."}},
        // Rows 4, 8 and 12 without a result take no part.
        {"1X2 1X2 1X2 1",
         {"Quota Tecnica 1a cat.: 36 Milioni.", "Quota Tecnica 2a cat. : 2 Milioni.",
          "Quota Giocata 1a cat. : 105 Milioni.", "Quota Giocata 2a cat. : 4 Milioni.",
          "Convenienza 1a cat. :  2.9 volte.", "Convenienza 2a cat. :  2.5 volte."}},
    };
    for (const Case& c : cases) {
        // Products start at 1 and sums at 0, so a row that is skipped changes neither.
        double pt = 1, pp = 1, st = 0, sp = 0;
        for (size_t r = 0; r < 13; ++r) {
            if (c.result[r] == ' ')
                continue;
            const double t = TechnicalWeek[r][size_t(SignIndex(c.result[r]))];
            const double p = PlayedWeek[r][size_t(SignIndex(c.result[r]))];
            pt *= t / 100;
            pp *= p / 100;
            // The second category is one wrong row. Swapping a right row for a wrong one
            // multiplies the chance by (100 - t) / t, so the sum over the rows times the product
            // is the chance of exactly one miss. With t = 20 the row gives 0.2 to the product and
            // 80 / 20 = 4 to the sum.
            st += (100 - t) / t;
            sp += (100 - p) / p;
        }
        // The payouts are in millions: 32000 / 1e8 is 0.00032 millions, or 320, half the column
        // price of 640.
        const double f = ScaledPrice / 1e8;
        const ExpectedPayouts e = Compute(c.result);
        // The figures are optionals; this stops the test before an empty one is dereferenced.
        ASSERT_TRUE(e.TechnicalFirst && e.PlayedFirst && e.ConvenienceFirst) << c.result;
        // The tolerance is relative, because the first payouts run from about 36 to 87791
        // millions.
        EXPECT_NEAR(*e.TechnicalFirst, f / pt, 1e-9 * f / pt) << c.result;
        EXPECT_NEAR(*e.TechnicalSecond, f / pt / st, 1e-9 * f / pt / st) << c.result;
        EXPECT_NEAR(*e.PlayedFirst, f / pp, 1e-9 * f / pp) << c.result;
        EXPECT_NEAR(*e.PlayedSecond, f / pp / sp, 1e-9 * f / pp / sp) << c.result;
        // The convenience: how many times the played payout is the technical one.
        EXPECT_NEAR(*e.ConvenienceFirst, *e.PlayedFirst / *e.TechnicalFirst, 1e-9) << c.result;
        EXPECT_NEAR(*e.ConvenienceSecond, *e.PlayedSecond / *e.TechnicalSecond, 1e-9) << c.result;
        // The texts are rounded from the same figures: 87791 / 31605 is 2.78, written as 2.8.
        EXPECT_EQ(Texts(e), c.lines) << c.result;
    }
}

TEST_F(ExpectedPayoutsTest, TheAmountsChangeTheirUnitAndFormAtTheirEdges)
{
    // One amount goes through both formats. The first category shows whole millions and stops at
    // "più di 40 Miliardi"; the second keeps a decimal on small amounts and has no such ceiling. A
    // half rounds up, 12.5 to 13, and 1000.4 still counts as millions while 1000.6 does not.
    struct Case {
        double millions;
        const char* first;
        const char* second;
    } cases[] = {
        {0.3, "0 Milioni.", "0.3 Milioni."},
        {0.96, "1 Milioni.", "1.0 Milioni."},
        {12.5, "13 Milioni.", "13 Milioni."},
        {1000.4, "1000 Milioni.", "1000 Milioni."},
        {1000.6, " 1.0 Miliardi.", " 1.0 Miliardi."},
        {40000, "40.0 Miliardi.", "40.0 Miliardi."},
        {40001, "più di 40 Miliardi.", "40.0 Miliardi."},
        {123456, "più di 40 Miliardi.", "123.5 Miliardi."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp437ToUtf8(FirstCategoryAmountText(c.millions)), c.first) << c.millions;
        EXPECT_EQ(Cp437ToUtf8(SecondCategoryAmountText(c.millions)), c.second) << c.millions;
    }
}

TEST_F(ExpectedPayoutsTest, AMissingKindIsToldInTheWindowAndLeavesNoConvenience)
{
    SetWeek(TGame::Totocalcio, true, false);
    // One notice replaces the two payout lines of the missing kind, and both convenience lines go,
    // since a ratio needs both payouts: six lines become three.
    EXPECT_EQ(Texts(Compute("2222222222222", true, false)),
              (std::vector<std::string>{"Quota Tecnica 1a cat.: 31.6 Miliardi.", "Quota Tecnica 2a cat. : 750 Milioni.",
                                        "Percentuali Giocate non disponibili."}));
    // The table is the same as in the call before, so it is the flag that takes the technical
    // lines away.
    EXPECT_EQ(Texts(Compute("2222222222222", false, false)),
              (std::vector<std::string>{"Percentuali Tecniche non disponibili.", "Percentuali Giocate non disponibili."}));
}

TEST_F(ExpectedPayoutsTest, WithoutAResultOrWithEqualPercentagesTheFiguresAreTheTrivialOnes)
{
    SetWeek(TGame::Totocalcio, true, true, TechnicalWeek, TechnicalWeek);
    const ExpectedPayouts same = Compute("1X21X21X21X21");
    EXPECT_DOUBLE_EQ(*same.ConvenienceFirst, 1);
    EXPECT_DOUBLE_EQ(*same.ConvenienceSecond, 1);
    // With no sign on any row the product stays 1 and the payout is the bare 0.00032. The sum is
    // 0, so the second payout cannot be divided by it and must equal the first.
    const ExpectedPayouts none = Compute("");
    EXPECT_DOUBLE_EQ(*none.TechnicalFirst, ScaledPrice / 1e8);
    EXPECT_DOUBLE_EQ(*none.TechnicalSecond, *none.TechnicalFirst);
}

// The week typed into the weekly-data dialog of Totocalcio, the result of outsiders, then "Quote".
class ExpectedPayoutsWindowTest : public ShellProgramTest {
protected:
    void TearDown() override
    {
        ShellProgramTest::TearDown();
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
    }
};

TEST_F(ExpectedPayoutsWindowTest, OpenedFromTheWeeklyDataItShowsTheWeeksFigures)
{
    Start();
    // The window takes its price from the system state, so the price of the worked week is set
    // here for the expected lines to hold.
    SystemState().ScaledColumnPrice[1] = ScaledPrice;
    // Builds a step that types one panel. The week is held by reference and read only while the
    // program runs, so it must outlive app->Run().
    auto typeRows = [this](uint16_t panelKey, const TWeekRows& week) {
        return [this, panelKey, &week] {
            driver->PushKey(panelKey);
            for (const auto& row : week)
                driver->PushText(std::to_string(row[0]) + std::to_string(row[1]));
            return true;
        };
    };
    const std::vector<std::string> lines = {
        "Quota Tecnica 1a cat.: 31.6 Miliardi.", "Quota Tecnica 2a cat. : 750 Milioni.",
        "Quota Giocata 1a cat. : più di 40 Miliardi.", "Quota Giocata 2a cat. :  1.8 Miliardi.",
        "Convenienza 1a cat. :  2.8 volte.", "Convenienza 2a cat. :  2.4 volte."};
    // The steps are only queued here and run inside app->Run(). A step that returns what Shows()
    // finds holds back the keys after it until the window has appeared or gone.
    Steps({Keys({kbEnter}),
           [this] {
               // The game is chosen first, because the weekly data open for the current game.
               Post(cmSelectTotocalcio);
               return true;
           },
           [this] {
               Post(cmWeeklyData);
               return true;
           },
           [this] { return Shows("Dati Settimanali Totocalcio"); },
           [this] {
               driver->PushKey(kbAltV);
               driver->PushText("2222222222222");
               return true;
           },
           typeRows(kbAltT, TechnicalWeek), typeRows(kbAltG, PlayedWeek), Keys({kbAltQ}),
           [this] { return Shows("Quote Previste"); },
           Then(
               [this, &lines] {
                   // Every line whole inside the window's frame.
                   for (const std::string& line : lines)
                       EXPECT_TRUE(Shows(("║ " + line).c_str())) << line << "\n" << driver->Text();
               },
               {kbEnter}),
           [this] { return !Shows("Quote Previste"); }, Keys({kbEsc}),
           [this] { return !Shows("Dati Settimanali Totocalcio"); }, Keys({kbAltX})});
    app->Run();
    // The thirteenth sign is still stored after the dialog was closed with Esc, so the typed
    // result reached the shared week.
    EXPECT_EQ(WinningSignTexts()[12].Text(), "2");
}

}  // namespace
