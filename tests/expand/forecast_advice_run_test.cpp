// The forecast advice through the whole program on the memory driver: F4 on an advice field asks for
// the coverage, plays the trials on the typed forecast and the week's percentages and fills the field;
// a coverage out of range rings the bell, leaves the field and is offered again the next time.
#include <gtest/gtest.h>

#include "core/forecast_state.h"
#include "core/run_records.h"
#include "core/weekly_data_records.h"
#include "systems/weekly_data_commands.h"
#include "tests/expand/program_run_fixture.h"
#include "tv/dialog.h"
#include "ui/special_input_lines.h"

namespace {

class ForecastAdviceRunTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        for (auto& row : WeeklyData().Totocalcio.TechnicalPercent) {
            row[0].Assign("50");
            row[1].Assign("30");
            row[2].Assign("20");
        }
        RunRecords().ForecastAdviceSetting = 90;
    }
    // A dialog on the desktop with one advice field of the count of 1s.
    void ShowAdviceField()
    {
        auto* d = new TDialog(TRect(0, 0, 40, 8), "Prova");
        line = new TAdviceInputLine(TRect(2, 2, 12, 3), 5, true);
        line->HelpCtx = 1801;
        d->Insert(line);
        TProgram::Desktop->Insert(d);
        dialog = d;
    }
    TAdviceInputLine* line = nullptr;
    TDialog* dialog = nullptr;
};

TEST_F(ForecastAdviceRunTest, FourOnAnAdviceFieldFillsItFromTheTrials)
{
    Run({
        // rows 1-6 "1", 7-12 "X", 13 "1X": six or seven 1s, about half each
        Then([this] {
            Command(3205);
            for (int r = 0; r < 13; ++r) {
                Text(r < 6 ? "1" : r < 12 ? "X" : "1X");
                Keys({kbDown});
            }
            Keys({kbEnter});
        }),
        When([] { return ForecastStates().ForecastState[1] == 1; },
             [this] {
                 ConvertWeeklyPercentages(TGame::Totocalcio);
                 ShowAdviceField();
             }),
        // the commands' rules of the next wait enable the advice
        Then([this] { Keys({kbF4}); }),
        When([this] { return Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_TRUE(Shows("Consiglio"));
                 // the coverage offered is the one kept; 40 % is passed by the more frequent value
                 Keys({kbEnd, kbBack, kbBack});
                 Text("40");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Probab. Coperta"); },
             [this] {
                 // 6 ones when row 13 draws X (30 of 80), 7 when it draws 1 (50 of 80)
                 EXPECT_EQ(line->Data, "7");
                 EXPECT_EQ(RunRecords().ForecastAdviceSetting, 40);
                 Keys({kbF4});
             }),
        When([this] { return Shows("Probab. Coperta"); },
             [this] {
                 Keys({kbEnd, kbBack, kbBack});
                 Text("101");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_EQ(line->Data, "7");
                 EXPECT_EQ(RunRecords().ForecastAdviceSetting, 101);
                 Keys({kbF4});
             }),
        When([this] { return Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_TRUE(Shows("101"));
                 Keys({kbEnd, kbBack, kbBack, kbBack});
                 Text("100");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_EQ(line->Data, "67");
                 TProgram::Desktop->Delete(dialog);
                 delete dialog;
             }),
    });
}

}  // namespace
