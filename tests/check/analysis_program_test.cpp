// The analysis through the whole program, as a user reaches it: a Totocalcio forecast and a
// presences condition typed, the settings of the analysis chosen, an analysed expansion, the
// windows of the signs and of the points, and the condition analysis; every figure against the
// columns counted here one by one.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "check/analysis_records.h"
#include "check/condition_analysis.h"
#include "core/run_records.h"
#include "core/weekly_data_records.h"
#include "expand/expansion_settings.h"
#include "reduce/guaranteed_wins.h"
#include "tests/check/analysis_reference.h"
#include "tests/expand/program_run_fixture.h"

namespace {

class AnalysisProgramTest : public SignGameRunTest {
protected:
    void TearDown() override
    {
        AnalysisRecords() = TAnalysisRecords{};
        SignGameRunTest::TearDown();
    }

    // Matches 1..7 "1X2", 8..13 "1"; the 1s kept at 6..9.
    void TypeForecastAndPresences()
    {
        Command(3205);
        for (int r = 0; r < 13; ++r) {
            Text(r < 7 ? "1X2" : "1");
            Keys({kbDown});
        }
        Keys({kbEnter});
    }

    static std::vector<SignMasks> AcceptedColumns()
    {
        std::vector<SignMasks> columns;
        for (int n = 0; n < 2187; ++n) {
            SignMasks m{uint16_t(0x1F80), 0, 0};
            int v = n;
            for (int r = 6; r >= 0; --r, v /= 3)
                m[size_t(v % 3)] |= uint16_t(1u << r);
            const int ones = std::popcount(unsigned(m[0]));
            if (ones >= 6 && ones <= 9)
                columns.push_back(m);
        }
        return columns;
    }
};

TEST_F(AnalysisProgramTest, AnAnalysedExpansionFillsTheWindowsAndTheConditionAnalysisCountsItsColumns)
{
    Options(TGame::Totocalcio, OptionProgress | OptionAnalysis);
    RunRecords().AnalysisSelection[1] = 0;
    const char* result[13] = {"X", "2", "X", "2", "X", "2", "1", "1", "1", "1", "1", "1", "1"};
    for (size_t i = 0; i < 13; ++i)
        WeeklyData().Totocalcio.Result[i].Assign(result[i]);
    Run({
        Then([this] { TypeForecastAndPresences(); }),
        Then([this] { Command(105); }),
        When([this] { return Shows("Presenze Segni 1,X,2"); },
             [this] {
                 Text("6789");
                 Keys({kbEnter});
             }),
        // Every measure chosen in the settings of the analysis: Space on each box.
        Then([this] { Command(199); }),
        When([this] { return Shows("Impostazioni dell'analisi"); },
             [this] {
                 for (int i = 0; i < 13; ++i)
                     Keys({kbSpace, kbDown});
                 Keys({kbEnter});
             }),
        // A box changed and the dialog left with Esc changes nothing.
        Then([this] {
            EXPECT_EQ(RunRecords().AnalysisSelection[1], 0x1FFF);
            Command(199);
        }),
        When([this] { return Shows("Impostazioni dell'analisi"); }, [this] { Keys({kbSpace, kbEsc}); }),
        Then([this] {
            EXPECT_EQ(RunRecords().AnalysisSelection[1], 0x1FFF);
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [this] { Command(160); }),
        When([this] { return Shows("Distribuzione segni 13 caselle"); },
             [this] {
                 // Match 8 is always 1: every kept column, 100 %, and 1 alone in the forecast.
                 const std::string row8 = " 8 -" + std::string(21, ' ') + "1808   0      0       100 0   0   1";
                 EXPECT_TRUE(Shows(row8.c_str())) << driver->Text();
                 Keys({kbEsc});
             }),
        Then([this] { Command(202); }),
        When([this] { return Shows("Distribuzione Punti Colonna Vinc."); }, [this] { Keys({kbEsc}); }),
        Then([this] { Command(203); }),
        When([this] { return Shows("Analisi Condizioni"); },
             [this] {
                 EXPECT_TRUE(Shows(" COLONNE COMPLESSIVAMENTE SVILUPPATE :     2187")) << driver->Text();
                 EXPECT_TRUE(Shows(" COLONNE COMPLESSIVAMENTE ACCETTATE :      1808"));
                 EXPECT_TRUE(Shows(" COLONNE COMPLESSIVAMENTE SCARTATE :        379"));
                 EXPECT_TRUE(Shows("Presenze Segni 1,X,2                        379( 17%)     379( 17%)"));
                 Keys({kbEsc});
             }),
    });

    // The record against the kept columns counted one by one.
    const std::vector<SignMasks> accepted = AcceptedColumns();
    ASSERT_EQ(accepted.size(), 1808u);
    const TAnalysis1X2Record& record = AnalysisRecords().Analysis1X2;
    TAnalysis1X2Counts words;
    for (const SignMasks& c : accepted)
        reference::Count1X2(words, c, 13, record.WinningColumn, SignMasks{}, record.FormulaTable, 0x1FFF);
    EXPECT_EQ(0, std::memcmp(&record.Counts, &words, sizeof words));
    EXPECT_EQ(record.Counts.PointsCounts[13], 1u) << "the winning column is one of the kept columns";

    // The condition analysis gives the same counts on one thread as on several, and nothing once
    // stopped.
    std::atomic<bool> go{false}, stopped{true};
    TConditionAnalysisCounts one, many, none;
    EXPECT_TRUE(AnalyseConditions(TGame::Totocalcio, 1, go, one));
    EXPECT_TRUE(AnalyseConditions(TGame::Totocalcio, 4, go, many));
    EXPECT_EQ(one.Developed, 2187u);
    EXPECT_EQ(many.Developed, one.Developed);
    EXPECT_EQ(many.Accepted, one.Accepted);
    EXPECT_EQ(many.DiscardedWithOthers, one.DiscardedWithOthers);
    EXPECT_EQ(many.DiscardedAlone, one.DiscardedAlone);
    EXPECT_FALSE(AnalyseConditions(TGame::Totocalcio, 4, stopped, none));
}

// A reduced, analysed run: the reduced system is what is analysed, its guaranteed wins open by
// themselves, and a later check that clears the run's counters changes no percentage.
TEST_F(AnalysisProgramTest, AReducedRunAnalysesTheReducedSystemAndKeepsItsBase)
{
    Options(TGame::Totocalcio, OptionProgress | OptionAnalysis | OptionReduce);
    TReductionSettingsRecord reduction;
    reduction.AllowedErrors = 1;
    reduction.StartNeed.Set("1");
    reduction.Tries.Set("1");
    reduction.Coverage.Set("100");
    StoreReductionSettings(TGame::Totocalcio, reduction);
    RunRecords().AnalysisSelection[1] = 0x1FFF;
    uint32_t reduced = 0;
    Run({
        Then([this] {
            Command(3205);
            for (int r = 0; r < 13; ++r) {
                Text(r < 4 ? "1X2" : "1");
                Keys({kbDown});
            }
            Keys({kbEnter});
        }),
        Then([this] { Command(156); }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([this] { return Shows("Vincite Garantite Ridotto"); },
             [this, &reduced] {
                 reduced = ExpansionState().Counters.ReducedColumnCount;
                 EXPECT_TRUE(Shows("  13  12      N.      % ")) << driver->Text();
                 Keys({kbEnter});
             }),
        // A check that clears the run's counters meanwhile.
        When([] { return !ProgressWindow(); },
             [this] {
                 ExpansionState().ResetExpansionState();
                 Command(160);
             }),
        When([this] { return Shows("Distribuzione segni 13 caselle"); },
             [this, &reduced] {
                 const std::string row13 = "13 -" + std::string(21, ' ') + std::to_string(reduced);
                 EXPECT_TRUE(Shows(row13.c_str())) << driver->Text();
                 EXPECT_TRUE(Shows("100 0   0   1")) << "the base is the analysed run's";
                 Keys({kbEsc});
             }),
    });
    ASSERT_GT(reduced, 0u);
    ASSERT_LT(reduced, 81u);
    const TAnalysis1X2Counts& c = AnalysisRecords().Analysis1X2.Counts;
    EXPECT_EQ(c.ColumnCount, reduced) << "the reduced system, not every accepted column";
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(c.SignCounts[size_t(i)][0] + c.SignCounts[size_t(i)][1] + c.SignCounts[size_t(i)][3], reduced);
    uint64_t developed = 0;
    for (const auto& row : GuaranteedWins().Totocalcio)
        for (uint32_t cell : row) developed += cell;
    EXPECT_EQ(developed, 81u) << "every developed column in one cell";
}

TEST(ConditionAnalysis, OutcomesAndLines)
{
    TConditionAnalysisCounts c;
    std::array<uint8_t, 35> outcomes;
    outcomes.fill(2);
    outcomes[2] = 0;
    outcomes[5] = 0;
    CountConditionOutcome(c, outcomes.data(), 34);  // two conditions refuse it
    outcomes[5] = 1;
    CountConditionOutcome(c, outcomes.data(), 34);  // one alone
    outcomes[2] = 1;
    CountConditionOutcome(c, outcomes.data(), 34);  // accepted
    EXPECT_EQ(c.Developed, 3u);
    EXPECT_EQ(c.Accepted, 1u);
    EXPECT_EQ(c.DiscardedWithOthers[2], 2u);
    EXPECT_EQ(c.DiscardedWithOthers[5], 1u);
    EXPECT_EQ(c.DiscardedAlone[2], 1u);
    EXPECT_EQ(c.DiscardedAlone[5], 0u);
    EXPECT_TRUE(c.Tested[2] && c.Tested[5]);
    EXPECT_FALSE(c.Tested[3]);

    // The example of a run: 1000 developed, presences refusing 300, 120 of them alone, 550 kept.
    TConditionAnalysisCounts example;
    example.Developed = 1000;
    example.Accepted = 550;
    example.DiscardedWithOthers[2] = 300;
    example.DiscardedAlone[2] = 120;
    example.Tested[2] = true;
    std::vector<std::string> lines;
    AddConditionAnalysisTotals(lines, example);
    AddConditionAnalysisLines(lines, TGame::Totocalcio, example);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], " COLONNE COMPLESSIVAMENTE SVILUPPATE :     1000        ");
    EXPECT_EQ(lines[2], " COLONNE COMPLESSIVAMENTE SCARTATE :        450        ");
    EXPECT_EQ(lines[7], "Presenze Segni 1,X,2                        300( 30%)     120( 12%)     ");
    // Tris leaves out its multiple wins, Lotto counts up to Enalotto's last kinds.
    EXPECT_EQ(LastCountedKind(TGame::Tris), 18);
    EXPECT_EQ(LastCountedKind(TGame::Lotto), 22);
}

}  // namespace
