// The immediate reduced systems in the whole program: the forecast typed, the matrix chosen and its
// system written and shown (Totocalcio), or the numbers picked and the system written for its slips
// (Lotto).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/weekly_data_records.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/support/column_files.h"
#include "ui/program_commands.h"

namespace {

class ImmediateProgramTest : public SignGameRunTest {
protected:
    std::string Dir(const char* game, const char* sub) const { return home + "/" + game + "/" + sub + "/"; }
};

TEST_F(ImmediateProgramTest, ATotocalcioForecastGetsTheChosenMatrixAppliedAndShown)
{
    std::filesystem::create_directories(Dir("TOTOCALC", "MATRICI"));
    // one double and one triple; two rows: "first sign" x "all three", "both" x "second"
    WriteBytes(Dir("TOTOCALC", "MATRICI") + "R11_ASS1.MAT", {1, 1, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 7, 3, 2});
    WeeklyData().Totocalcio.ContestNumber.Assign("07");
    WeeklyData().Totocalcio.ContestDate.Assign("14/02/1999");
    Run({
        Then([this] { Command(cmImmediateReduced); }),
        When([this] { return Shows("Ridotti Immediati Totocalcio"); },
             [this] {
                 // the contest's heading and the title of the signs apart
                 EXPECT_TRUE(Shows("14/02/1999 Segni Integr.")) << driver->Text();
                 // match 1 "X2", match 2 "21X", the others "1"
                 for (const char* signs : {"X2", "21X", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}) {
                     Text(signs);
                     Keys({kbDown});
                 }
                 Keys({kbAltK});
             }),
        When([this] { return Shows("Ridotti e Stampe Disponibili"); },
             [this] {
                 Keys({kbTab});
                 Text("4");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Colonne : RID001.SCH"); }, [this] { Keys({kbEsc}); }),
        When([this] { return Shows("Ridotti Immediati Totocalcio"); }, [this] { Keys({kbEsc}); }),
    });
    // row 1: X (first of "X2"), 2 1 X (all of "21X"); row 2: X 2, 1 (second of "21X")
    const uint16_t ones = 0x1FFC;
    std::vector<uint8_t> expected = ColumnFileBytes({{uint16_t(ones | 2), 3, 2}, {uint16_t(ones | 2), 1, 1}}, 13 | 0x30, 0, 5);
    EXPECT_EQ(ReadBytes(Dir("TOTOCALC", "RICEVIT") + "RID001.SCH"), expected);
    ClearWeeklyData();
}

TEST_F(ImmediateProgramTest, LottoNumbersPickedOnTheBoardGetTheirMatrixAndGoToTheSlips)
{
    Shell().CurrentGame = TGame::Lotto;
    std::filesystem::create_directories(Dir("LOTTO", "MATRICI"));
    // six numbers in pairs: (1 2) (3 4) (5 6)
    WriteBytes(Dir("LOTTO", "MATRICI") + "RL062122.MAT", {6, 2, 1, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6});
    Run({
        Then([this] { Command(cmImmediateReduced); }),
        When([this] { return Shows("S C E G L I  I  N U M E R I"); },
             [this] {
                 // numbers 2..7 in the first column (a blank marks and moves down), then the wheel of
                 // Bari after the other five columns
                 Keys({kbDown, kbSpace, kbSpace, kbSpace, kbSpace, kbSpace, kbSpace, kbTab, kbTab, kbTab, kbTab, kbTab,
                       kbTab, kbSpace, kbEnter});
             }),
        When([this] { return Shows("S C E G L I  I L  R I D O T T O"); }, [this] { Keys({kbEnter}); }),
        // the slips are printed: their print dialog comes up, and is cancelled
        When([this] { return Shows("Stampa Schedine"); }, [this] { Keys({kbEsc}); }),
    });
    std::vector<std::vector<uint16_t>> pairs;
    for (uint16_t pair : {uint16_t(0x0006), uint16_t(0x0018), uint16_t(0x0060)}) pairs.push_back({pair, 0, 0, 0, 0, 0});
    EXPECT_EQ(ReadBytes(Dir("LOTTO", "RICEVIT") + "RIDL001.SCH"), ColumnFileBytes(pairs, 0x0001));
}

}  // namespace
