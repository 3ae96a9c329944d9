// The analysis of a run: the reset from the weekly data, and the columns fed on several threads
// counted exactly as on one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "check/analysis_collectors.h"
#include "check/analysis_records.h"
#include "check/analysis_run.h"
#include "core/run_records.h"
#include "core/weekly_data_records.h"
#include "reduce/guaranteed_wins.h"
#include "tests/support/current_game.h"

namespace {

// The records, the weekly data and the selection words as a test found them, put back after it.
class AnalysisRunTest : public ::testing::Test {
protected:
    // Copies the weekly data and the selection words before the test body can change them.
    AnalysisRunTest() : game_(TGame::Totocalcio), week_(WeeklyData()), selection_(RunRecords().AnalysisSelection) {}
    ~AnalysisRunTest() override
    {
        // The records and the guaranteed wins are emptied, not put back, so a test leaves no
        // counts to the next. The weekly data and the selection words return to their saved
        // values.
        AnalysisRecords() = TAnalysisRecords{};
        GuaranteedWins().Clear();
        WeeklyData() = week_;
        RunRecords().AnalysisSelection = selection_;
    }

private:
    TCurrentGame game_;
    TWeeklyData week_;
    std::array<uint16_t, RunRecordSet::GameSlots> selection_;
};

// Plants a result for several games and some stale counts, then resets one game after another and
// checks what each reset read and what it left alone.
TEST_F(AnalysisRunTest, TheResetReadsTheWeeklyResultAndClearsTheGamesTables)
{
    TWeeklyData& week = WeeklyData();
    // Position 4 is empty and position 5 a small x. Neither shows in the masks expected below: X
    // holds only positions 2, 8 and 12, that is bits 1, 7 and 11.
    const char* result[13] = {"1", "X", "2", "", "x", "1", "1", "X", "2", "2", "1", "X", "1"};
    for (size_t i = 0; i < 13; ++i) week.Totocalcio.Result[i].Assign(result[i]);
    // A leading blank is accepted and read as 7, while 31 ends as 0 in the winning Tris.
    week.Tris.Result[0].Assign(" 7");
    week.Tris.Result[1].Assign("31");
    week.Tris.Result[2].Assign("12");
    week.Enalotto.Drawn[0].Assign("90");
    week.Enalotto.Drawn[1].Assign("0");
    week.Enalotto.Drawn[6].Assign("5");  // the jolly is no drawn number
    GuaranteedWins().Totocalcio[1][2] = 5;
    // Planted beside the Totocalcio value to show that the reset clears one game's tables only.
    GuaranteedWins().Totogol[1][2] = 5;
    AnalysisRecords().Analysis1X2.Counts.PointsCounts[3] = 9;

    ResetAnalysisCounters(TGame::Totocalcio);
    const TAnalysis1X2Record& r = AnalysisRecords().Analysis1X2;
    EXPECT_EQ(r.WinningColumn[SignOne], 0b1010001100001);
    EXPECT_EQ(r.WinningColumn[SignX], 0b0100010000010);
    EXPECT_EQ(r.WinningColumn[SignTwo], 0b0001100000100);
    // 13 positions split over three signs in 15 x 14 / 2 = 105 ways; the 12 of Totip give 14 x 13
    // / 2 = 91.
    EXPECT_EQ(r.FormulaCount, 105);
    EXPECT_EQ(r.Counts.PointsCounts[3], 0u);
    EXPECT_EQ(GuaranteedWins().Totocalcio[1][2], 0u);
    EXPECT_EQ(GuaranteedWins().Totogol[1][2], 5u) << "another game's tables stay";

    // Totip uses the same record as Totocalcio, so the winning column read before must be gone.
    ResetAnalysisCounters(TGame::Totip);
    EXPECT_EQ(AnalysisRecords().Analysis1X2.FormulaCount, 91);
    EXPECT_EQ(AnalysisRecords().Analysis1X2.WinningColumn, SignMasks{});

    ResetAnalysisCounters(TGame::Tris);
    EXPECT_EQ(AnalysisRecords().AnalysisTris.WinningTris, (std::array<uint8_t, 4>{0, 7, 0, 12}));

    ResetAnalysisCounters(TGame::Enalotto);
    // A reference into the record, so it also shows what the Lotto reset does to the same array.
    const auto& winning = AnalysisRecords().AnalysisLottoEnalotto.WinningNumbers;
    EXPECT_TRUE(winning[90]);
    // Only 90 counts: the text 0 names no number and the 5 stands in the jolly's place.
    EXPECT_EQ(std::count(winning.begin(), winning.end(), true), 1);
    ResetAnalysisCounters(TGame::Lotto);
    EXPECT_EQ(std::count(winning.begin(), winning.end(), true), 0);
}

// The counts of a run fed on `threads` threads.
template <class Feed>
TAnalysisRecords RunWith(TGame game, int threads, Feed feed)
{
    // Finish comes before the records are read. They are returned as a copy, so a later run cannot
    // alter counts already taken.
    std::unique_ptr<TAcceptedColumnCollector> collector = StartAnalysisRun(game, threads);
    feed(*collector);
    collector->Finish();
    return AnalysisRecords();
}

TEST_F(AnalysisRunTest, ColumnsFedOnSeveralThreadsAreCountedAsOnOne)
{
    // The words set 13, 8 and 10 bits, one for each measure the game can select, so the comparison
    // covers more than the unconditional counts.
    RunRecords().AnalysisSelection[size_t(TGame::Totocalcio)] = 0x1FFF;
    RunRecords().AnalysisSelection[size_t(TGame::Totogol)] = 0xFF;
    RunRecords().AnalysisSelection[size_t(TGame::Enalotto)] = 0x3FF;
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> sign(0, 2);
    // Enough columns for several batches and a part of one.
    std::vector<SignMasks> signs(30001);
    // Each position sets its bit in exactly one of the three masks, which makes a plain column.
    for (SignMasks& c : signs)
        for (int i = 0; i < 13; ++i) c[size_t(sign(rng))] |= uint16_t(1u << i);
    std::vector<std::array<uint8_t, 8>> boxes(20000);
    std::vector<NumberListBytes> numbers(20000);
    std::vector<uint8_t> all(90);
    for (int n = 0; n < 90; ++n) all[size_t(n)] = uint8_t(n + 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        std::shuffle(all.begin(), all.begin() + 32, rng);
        std::copy_n(all.begin(), 8, boxes[i].begin());
        std::sort(boxes[i].begin(), boxes[i].end());
        std::shuffle(all.begin(), all.end(), rng);
        std::copy_n(all.begin(), 6, numbers[i].begin());
        // Only the first six entries are filled and sorted; the feed below passes that length
        // along with the list.
        std::sort(numbers[i].begin(), numbers[i].begin() + 6);
    }

    // The feeds refer to the same stored columns, so the single-threaded and the threaded run
    // receive them in the same order.
    const auto feedSigns = [&](TAcceptedColumnCollector& c) { for (const SignMasks& s : signs) c.Collect1X2(s); };
    const auto feedBoxes = [&](TAcceptedColumnCollector& c) { for (const auto& b : boxes) c.CollectTotogol(b); };
    const auto feedNumbers = [&](TAcceptedColumnCollector& c) { for (const auto& n : numbers) c.CollectLottoEnalotto(n, 6); };
    const TAnalysisRecords one1X2 = RunWith(TGame::Totocalcio, 1, feedSigns);
    const TAnalysisRecords many1X2 = RunWith(TGame::Totocalcio, 4, feedSigns);
    // Checked on its own because two runs that lost the same columns would still compare equal.
    EXPECT_EQ(many1X2.Analysis1X2.Counts.ColumnCount, signs.size());
    // Comparing the whole structure byte by byte also covers any table added to it later.
    EXPECT_EQ(0, std::memcmp(&one1X2.Analysis1X2.Counts, &many1X2.Analysis1X2.Counts, sizeof(TAnalysis1X2Counts)));
    const TAnalysisRecords oneTotogol = RunWith(TGame::Totogol, 1, feedBoxes);
    const TAnalysisRecords manyTotogol = RunWith(TGame::Totogol, 3, feedBoxes);
    EXPECT_EQ(manyTotogol.AnalysisTotogol.Counts.ColumnCount, boxes.size());
    EXPECT_EQ(0, std::memcmp(&oneTotogol.AnalysisTotogol.Counts, &manyTotogol.AnalysisTotogol.Counts,
                             sizeof(TAnalysisTotogolCounts)));
    const TAnalysisRecords oneNumbers = RunWith(TGame::Enalotto, 1, feedNumbers);
    const TAnalysisRecords manyNumbers = RunWith(TGame::Enalotto, 5, feedNumbers);
    EXPECT_EQ(manyNumbers.AnalysisLottoEnalotto.Counts.ColumnCount, numbers.size());
    EXPECT_EQ(0, std::memcmp(&oneNumbers.AnalysisLottoEnalotto.Counts, &manyNumbers.AnalysisLottoEnalotto.Counts,
                             sizeof(TAnalysisLottoEnalottoCounts)));
    // A column of another family than the run's is not counted.
    {
        // Finish is not called here; the counts are read once the block has destroyed the
        // collector.
        std::unique_ptr<TAcceptedColumnCollector> tris = StartAnalysisRun(TGame::Tris, 1);
        tris->Collect1X2(signs[0]);
        tris->CollectTris(1, 2, 3);
    }
    EXPECT_EQ(AnalysisRecords().AnalysisTris.Counts.ColumnCount, 1u);
    // The Tris run neither cleared the sign-game record nor added the stray column to it.
    EXPECT_EQ(AnalysisRecords().Analysis1X2.Counts.ColumnCount, signs.size()) << "the last sign-game run stays";
}

}  // namespace
