// A Totocalcio system with real conditions from their records to its column file: presences with
// derived formulas, CPD formulas, two Links and recovery levels prepared as a run prepares them,
// expanded on one thread and on several; the columns are checked against a filter written here
// from what the conditions say, without the compiled tables.
#include "tests/conditions/condition_fixture.h"
#include "tests/expand/kept_condition_hooks.h"

#include <bit>

#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "core/forecast_state.h"
#include "editors/cpd_formula_1x2_editor.h"
#include "editors/forecast_1x2_editor.h"
#include "editors/presences_1x2_editor.h"
#include "expand/sign_games_expansion.h"
#include "expand/sign_games_preparation.h"

namespace {

using K = TConditionKind;

// Matches 1..8 take every sign, 9..13 sign 1 or X: 6561 x 32 columns.
const std::array<const char*, 13> ForecastRows = {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2",
                                                  "1X2", "1X",  "1X",  "1X",  "1X",  "1X"};

// The system in words:
// - presences: 3..9 ones, 3 only with recovery A; 2..7 Xs; 1..5 twos, 5 only with recovery B; the
//   rows of 1 and X on Link 1, the row of 2 on Link 2; the derived formulas 9-3-1 (outright) and
//   10-2-1 (with recovery B);
// - CPD formulas: 2 < 1 < X, 2 < 1 = X, X < 1 < 2 (with recovery C), X < 2 < 1, X = 2 < 1, 2 < X < 1;
// - Link 1: one or two of its rows hold; Link 2: at most one holds and its point sum (the twos)
//   is 0..2;
// - recovery levels A, B and C at most one miss each, and at most one in all.
bool KeepsTheConditions(const SignMasks& m)
{
    const int c1 = std::popcount(unsigned(m[0])), cX = std::popcount(unsigned(m[1])), c2 = std::popcount(unsigned(m[2]));
    int missA = 0, missB = 0, missC = 0, held1 = 0, held2 = 0, points2 = 0;
    const bool formula931 = c1 == 9 && cX == 3 && c2 == 1;
    const bool formula1021 = c1 == 10 && cX == 2 && c2 == 1;
    if (formula1021)
        ++missB;
    if (!formula931 && !formula1021) {
        held2 += c2 >= 1 && c2 <= 5;
        missB += c2 == 5;
        points2 += c2;
        held1 += cX >= 2 && cX <= 7;
        held1 += c1 >= 3 && c1 <= 9;
        missA += c1 == 3;
    }
    const bool f8 = cX < c1 && c1 < c2;
    const bool cpd = (c2 < c1 && c1 < cX) || (c2 < c1 && c1 == cX) || f8 || (cX < c2 && c2 < c1) ||
                     (cX == c2 && c2 < c1) || (c2 < cX && cX < c1);
    if (!cpd)
        return false;
    missC += f8;
    // A formula that decides leaves Link 1 without any row held.
    if (held1 < 1 || held2 > 1 || points2 > 2)
        return false;
    return missA <= 1 && missB <= 1 && missC <= 1 && missA + missB + missC <= 1;
}

class ConditionsExpansion : public ConditionTest {
protected:
    KeptConditionHooks keptHooks;
    void SetUp() override
    {
        ConditionTest::SetUp();
        RegisterForecast1X2Editor();
        RegisterPresences1X2Editor();
        RegisterCPDFormula1X2Editor();
        savedTests = ConditionTestTable1X2();
        savedParts = PartTestTable1X2();
        RegisterPresenceTests1X2();
    }
    void TearDown() override
    {
        ConditionTestTable1X2() = savedTests;
        PartTestTable1X2() = savedParts;
        ConditionTest::TearDown();
    }
    static void Set(K kind, const std::function<void(std::span<uint8_t>)>& fill)
    {
        ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, kind));
        fill(KindData(TGame::Totocalcio, kind)->Record());
        KindSlot(TGame::Totocalcio, kind).State = ConditionActive;
    }
    void EnterSystem()
    {
        Set(K::Forecast1X2, [](std::span<uint8_t> r) {
            TForecast1X2Condition f;
            std::copy(ForecastRows.begin(), ForecastRows.end(), f.Rows.begin());
            ForecastToRecord(f, r);
        });
        ForecastStates().ForecastState[1] = 1;
        Set(K::Presences1X2, [](std::span<uint8_t> r) {
            TPresences1X2Condition c;
            c.Rows[0] = {"3456789", "A", "1"};
            c.Rows[1] = {"234567", "", "1"};
            c.Rows[2] = {"12345", "    B", "2"};
            c.Formulas[0] = {"931", ""};
            c.Formulas[1] = {"A21", "B"};
            PresencesToRecord(c, r);
        });
        Set(K::CPDFormula1X2, [](std::span<uint8_t> r) {
            TCPDFormula1X2Condition c;
            for (int formula : {5, 7, 8, 10, 11, 12})
                c.Chosen |= uint16_t(1u << (formula - 1));
            c.Levels[7].assign(1, 'C');
            CPDFormulaToRecord(c, r);
        });
        TGameConditions& g = GameConditions(TGame::Totocalcio);
        g.Links->Link(1).FiltersRange.Set("1..2");
        g.Links->Link(2).FiltersRange.Set("0..1");
        g.Links->Link(2).PointSumRange.Set("0..2");
        for (int level = 1; level <= 3; ++level)
            g.RecoveryLevels->Level(level).Range.Set("0..1");
        g.RecoveryLevels->Total().Range.Set("0..1");
        SystemState().ConditionsPreparedFlags[1] = false;
    }

    std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2> savedTests{};
    std::array<PartTestSlot1X2, PartTestSlotCount1X2> savedParts{};
};

std::vector<uint8_t> Expand(const SignConditionSetup& setup, int threads, ExpansionCounters& counters)
{
    SignGamesExpansionJob job = SignGamesJobFromForecast(SignForecastTables(), RunRecords().FirstPartColumns,
                                                         RunRecords().SecondPartColumns, setup, 250);
    job.Threads = threads;
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Totocalcio, OptionWriteColumnFile | OptionProgress, 0, false);
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), ColumnRecordSize1X2, StopRunOnWriteFailure(state));
    ExpandSignGames(job, state, SignGamesOutputs{&writer, nullptr, nullptr});
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
    counters = state.Counters;
    return bytes->Bytes();
}

TEST_F(ConditionsExpansion, ColumnFileAgainstTheConditionsInWords)
{
    EnterSystem();
    ASSERT_TRUE(PrepareExpansion1X2(TGame::Totocalcio));
    EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Presences1X2), ConditionActive);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::CPDFormula1X2), ConditionActive);
    const SignConditionSetup setup = WorkingSetup1X2(TGame::Totocalcio, OptionWriteColumnFile);
    EXPECT_EQ(setup.Links.LinkUpperBound, 3);
    EXPECT_EQ(setup.Links.HighestRecoveryLevel, 3);
    ASSERT_TRUE(setup.Links.Limits);
    EXPECT_EQ(setup.Links.Limits->LinkLimits[1].AllowedMisses, 1);
    EXPECT_EQ(setup.Links.Limits->LinkLimits[2].MaxPointSum, 2);

    std::vector<uint8_t> expected;
    uint32_t kept = 0;
    const ForecastTables1X2& t = SignForecastTables();
    ASSERT_EQ(t.ForecastColumnCount, 6561 * 32);
    for (size_t i = 0; i < t.FirstPartColumnCount; ++i)
        for (size_t j = 0; j < t.SecondPartColumnCount; ++j) {
            const SignMasks m = CombineParts(RunRecords().FirstPartColumns[i], RunRecords().SecondPartColumns[j]);
            if (!KeepsTheConditions(m))
                continue;
            uint8_t record[6];
            EncodeColumn1X2(m, record);
            expected.insert(expected.end(), record, record + 6);
            ++kept;
        }
    uint8_t trailer[6];
    EncodeTrailer({kept, 13}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    ASSERT_GT(kept, 1000u);
    ASSERT_LT(kept, 6561u * 32 / 2);

    for (int threads : {1, 3, 0}) {
        ExpansionCounters counters;
        const std::vector<uint8_t> bytes = Expand(setup, threads, counters);
        EXPECT_EQ(counters.AcceptedColumnCount, kept) << threads;
        EXPECT_EQ(counters.ColumnsTried, 6561u * 32) << threads;
        EXPECT_EQ(counters.AcceptedColumnsCost, kept * 250u);
        ASSERT_EQ(bytes.size(), expected.size()) << threads;
        EXPECT_TRUE(bytes == expected) << threads;
    }
}

TEST_F(ConditionsExpansion, SingleColumnTestRecordsTheLinkChecks)
{
    EnterSystem();
    ASSERT_TRUE(PrepareExpansion1X2(TGame::Totocalcio));
    const SignConditionSetup setup = WorkingSetup1X2(TGame::Totocalcio, 0);
    auto results = [&](std::string_view signs) {
        uint16_t m[3] = {0, 0, 0};
        for (size_t i = 0; i < signs.size(); ++i)
            m[signs[i] == '1' ? 0 : signs[i] == 'X' ? 1 : 2] |= uint16_t(1u << i);
        ConditionResults1X2 r;
        r.fill(2);
        TestColumn1X2(setup, PartColumnEntry{{uint8_t(m[0]), uint8_t(m[1]), uint8_t(m[2])}},
                      PartColumnEntry{{uint8_t(m[0] >> 8), uint8_t(m[1] >> 8), uint8_t(m[2] >> 8)}}, r);
        return std::array<int, 4>{r[2], r[3], r[32], r[34]};
    };
    // 6 ones, 5 Xs, 2 twos: every row holds, and 2 < X < 1 is a chosen ordering.
    EXPECT_EQ(results("111111XXXXX22"), (std::array<int, 4>{1, 1, 1, 1}));
    // 9-3-1 matches its formula: the presences pass, Link 1 has no row held.
    EXPECT_EQ(results("111111111XXX2"), (std::array<int, 4>{1, 1, 0, 1}));
    // 3 ones (recovery A), 2 Xs, 8 twos (missed on Link 2, whose point sum goes past 2) and
    // X < 1 < 2 (recovery C): two misses in all.
    EXPECT_EQ(results("111X22222222X"), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_FALSE(KeepsTheConditions({0x0007, 0x1008, 0x0FF0}));
}

}  // namespace
