// The sign games' forecast: row texts, messages, the part lists and counts, and the feasible
// ranges of forecasts worked out by hand.
#include "core/forecast_1x2.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Compiles forecasts from row texts and checks what comes out: the acceptance and its message, the
// lists of part columns, the column counts and the ranges the statistics can take. The fixture
// owns the output buffers, sized for the largest case: 3^8 = 6561 columns for rows 1 to 8 and 3^5
// = 243 for rows 9 to 13. SetUp fills the sign tables before the first Prepare. Repeated calls of
// Prepare in one test write to the same tables, which the refusal test relies on, while GoogleTest
// makes a new fixture for each test.
struct ForecastFixture : ::testing::Test {
    std::unique_ptr<SignPatternTables> signTables = std::make_unique<SignPatternTables>();
    ForecastTables1X2 tables;
    std::vector<PartColumnEntry> first = std::vector<PartColumnEntry>(6561);
    std::vector<PartColumnEntry> second = std::vector<PartColumnEntry>(243);

    void SetUp() override { FillFixedSignTables(*signTables); }

    // Texts go into Rows from row 1 on, and rows not given keep the condition's default, so Totip
    // can pass 12. The returned result holds the verdict, while the compiled tables stay in the
    // fixture.
    ForecastPrepareResult Prepare(std::initializer_list<const char*> rows, TGame game = TGame::Totocalcio,
                                  TPlusRaceSelection plus = {}, SignMasks previous = {})
    {
        TForecast1X2Condition f;
        size_t i = 0;
        for (const char* r : rows)
            f.Rows[i++] = r;
        return PrepareForecast1X2(f, game, plus, previous, ForecastTargets1X2{tables, first, second, *signTables});
    }
};

TEST(ForecastRowTexts, ValidTextsAndTheirSets)
{
    // The set has bit 0 for 1, bit 1 for X and bit 2 for 2, so "X2" gives 2 + 4 = 6 in either
    // order. Zero marks a refused text: a repeat, a blank, a lower-case x or an unknown character
    // spoils the whole row.
    const std::pair<const char*, uint8_t> cases[] = {
        {"1", 1},   {"X", 2},   {"2", 4},   {"1X", 3},  {"X1", 3},  {"12", 5},  {"21", 5},  {"X2", 6},
        {"2X", 6},  {"1X2", 7}, {"12X", 7}, {"X12", 7}, {"X21", 7}, {"2X1", 7}, {"21X", 7},
        {"x", 0},   {"", 0},    {"1x", 0},  {"11", 0},  {"1X2X", 0}, {" 1", 0}, {"1 ", 0},  {"XX", 0}, {"0", 0},
    };
    for (const auto& [text, set] : cases)
        EXPECT_EQ(ForecastRowSignSet(text), set) << '"' << text << '"';
}

TEST_F(ForecastFixture, WrongRowsAreListedAndRefused)
{
    const auto r = Prepare({"1", "1", "x", "1", "1", "1", "", "1", "1", "1", "1", "1", "1"});
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.ForecastState, 0);
    ASSERT_TRUE(r.Message);
    EXPECT_EQ(*r.Message, (EngineMessage{0x0401, "Pronostico sbagliato, partita :3 7 "}));
    // Totip looks at rows 1..12 only: row 13 may hold anything.
    const auto t = Prepare({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "?"}, TGame::Totip, {0x3, "2"});
    EXPECT_TRUE(t.Accepted);
    EXPECT_EQ(t.ForecastState, 1);
    EXPECT_FALSE(t.Message);
}

TEST_F(ForecastFixture, TotipCorsaPlusChoice)
{
    struct Case {
        uint16_t mask;
        const char* count;
        bool accepted;
        uint16_t plusRaceCount;
    };
    // The typed count must equal the number of bits set in the mask: 0x8001 has two and matches
    // "2", 0x0007 has three and fits neither "1" nor "4". Equality is not enough, as an empty mask
    // with "0" is refused too. A count that is no number reads as 0.
    const Case cases[] = {
        {0x0003, "2", true, 2},  {0x00FF, "8", true, 8},  {0x8001, "2", true, 2}, {0x0001, "2", false, 2},
        {0x0007, "1", false, 1}, {0x0007, "4", false, 4}, {0x0007, "", false, 0}, {0x0007, "a", false, 0},
        {0x0000, "0", false, 0},
    };
    for (const Case& c : cases) {
        const auto r =
            Prepare({"1", "X", "2", "1X", "1", "1", "1", "1", "1", "1", "1", "1"}, TGame::Totip, {c.mask, c.count});
        EXPECT_EQ(r.Accepted, c.accepted) << c.mask << " " << c.count;
        // The count is stored even when the choice is refused.
        EXPECT_EQ(tables.PlusRaceCount, c.plusRaceCount);
        if (!c.accepted) {
            ASSERT_TRUE(r.Message);
            EXPECT_EQ(*r.Message, (EngineMessage{0x0401, "Pronostico Corsa+ non corretto o completo"}));
            EXPECT_EQ(r.ForecastState, 0);
        }
    }
    // Totocalcio has no Corsa+.
    EXPECT_TRUE(
        Prepare({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, TGame::Totocalcio, {0, ""}).Accepted);
}

TEST_F(ForecastFixture, ThirteenTriples)
{
    ASSERT_TRUE(Prepare({"1X2", "12X", "X12", "X21", "2X1", "21X", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2"}).Accepted);
    // 3^13 columns in total, split as 6561 x 243. An entry has three one-byte masks, so the lists
    // end at 6561 x 3 = 19683 and 243 x 3 = 729 bytes.
    EXPECT_EQ(tables.ForecastColumnCount, 1594323);
    EXPECT_EQ(tables.FirstPartColumnCount, 6561);
    EXPECT_EQ(tables.FirstPartColumnsEnd, 19683);
    EXPECT_EQ(tables.SecondPartColumnCount, 243);
    EXPECT_EQ(tables.SecondPartColumnsSize, 729);
    // Signs in the order 1, X, 2 whatever was typed; the last row of the part changes fastest.
    EXPECT_EQ(tables.ForecastRowSigns[4], (std::array<uint8_t, 3>{1, 2, 4}));
    // Entry 0 has sign 1 in rows 1 to 8; entry 1 moves row 8, which is bit 7, from the mask of 1
    // to the mask of X. The last entry has 2 in all eight rows.
    EXPECT_EQ(first[0].Masks[0], 0xFF);
    EXPECT_EQ(first[1].Masks[0], 0x7F);
    EXPECT_EQ(first[1].Masks[1], 0x80);
    EXPECT_EQ(first[6560].Masks[2], 0xFF);
    EXPECT_EQ(second[242].Masks[2], 0x1F);
}

TEST_F(ForecastFixture, PartListsInOrder)
{
    ASSERT_TRUE(Prepare({"X1", "2X", "1", "1", "1", "1", "1", "1", "12", "X", "X", "X", "X"}).Accepted);
    EXPECT_EQ(tables.ForecastColumnCount, 8);
    EXPECT_EQ(tables.ForecastRowSets[0], 3);
    EXPECT_EQ(tables.ForecastRowSignCounts[0], 2);
    EXPECT_EQ(tables.ForecastRowSigns[0][0], 1);
    EXPECT_EQ(tables.ForecastRowSigns[0][1], 2);
    ASSERT_EQ(tables.FirstPartColumnCount, 4);
    // Row 1 is bit 0. Entry 0 takes 1 in row 1 and X in row 2, so the mask of 1 is 0xFF without
    // bit 1, 0xFD, and the mask of X is 0x02. Entry 1 changes row 2 to a 2, and entry 2 moves row
    // 1 on to X.
    const uint8_t expectedFirst[4][3] = {{0xFD, 0x02, 0x00}, {0xFD, 0x00, 0x02}, {0xFC, 0x03, 0x00}, {0xFC, 0x01, 0x02}};
    for (int i = 0; i < 4; ++i)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(first[size_t(i)].Masks[s], expectedFirst[i][s]) << i << " " << s;
    ASSERT_EQ(tables.SecondPartColumnCount, 2);
    // Row 9 is bit 0 again, and the four fixed X of rows 10 to 13 make 0x1E.
    const uint8_t expectedSecond[2][3] = {{0x01, 0x1E, 0x00}, {0x00, 0x1E, 0x01}};
    for (int i = 0; i < 2; ++i)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(second[size_t(i)].Masks[s], expectedSecond[i][s]) << i << " " << s;
}

TEST_F(ForecastFixture, TotipPartListsStopAtRowTwelve)
{
    ASSERT_TRUE(Prepare({"1", "1", "1", "1", "1", "1", "1", "1", "1X2", "1X2", "1X2", "1X2"}, TGame::Totip, {0x3,
        "2"}).Accepted);
    EXPECT_EQ(tables.SecondPartColumnCount, 81);
    EXPECT_EQ(tables.ForecastColumnCount, 81);
    // The row that Totip lacks counts as one sign, which leaves the product 3^4 = 81 unchanged.
    EXPECT_EQ(tables.ForecastRowSignCounts[12], 1);
    EXPECT_EQ(second[80].Masks[2], 0x0F);
}

TEST_F(ForecastFixture, RefusalKeepsTheCompiledTables)
{
    ASSERT_TRUE(Prepare({"1X", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}).Accepted);
    EXPECT_FALSE(Prepare({"1X2", "1", "?", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}).Accepted);
    EXPECT_EQ(tables.ForecastColumnCount, 2);
    EXPECT_EQ(tables.FirstPartColumnCount, 2);
    // After a refusal ForecastRowSets describes the refused forecast while the counts still belong
    // to the accepted one, so the two must not be combined.
    EXPECT_EQ(tables.ForecastRowSets[0], 7);  // the valid rows were rewritten
    EXPECT_EQ(tables.ForecastRowSignCounts[0], 2);
}

// Rows 1..13: 1 1 X 1X 2 2 12 1X2 X X 1 2 1; previous winning column 1X21X21X21X21.
TEST_F(ForecastFixture, FeasibleRangesOfAMixedForecast)
{
    SignMasks previous{};
    const char* prev = "1X21X21X21X21";
    for (int r = 0; r < 13; ++r)
        previous[size_t(prev[r] == '1' ? 0 : prev[r] == 'X' ? 1 : 2)] |= uint16_t(1u << r);
    ASSERT_TRUE(Prepare({"1", "1", "X", "1X", "2", "2", "12", "1X2", "X", "X", "1", "2", "1"}, TGame::Totocalcio, {},
                        previous).Accepted);
    const FeasibleRanges1X2Record& f = tables.FeasibleRanges1X2;
    auto expect = [](const FeasibleRange& range, std::initializer_list<int> mins, std::initializer_list<int> maxs,
                     const char* family) {
        int row = 1;
        // row has already moved on when a failure message is built, hence row - 1.
        for (int v : mins)
            EXPECT_EQ(range.MinOf(row++), v) << family << " min row " << row - 1;
        row = 1;
        for (int v : maxs)
            EXPECT_EQ(range.MaxOf(row++), v) << family << " max row " << row - 1;
    };
    // Fixed rows give the minimum and possible rows the maximum: 1 is fixed in rows 1, 2, 11 and
    // 13 and possible in 4, 7 and 8, so 4 to 7.
    expect(f.Presences, {4, 3, 3}, {7, 5, 5}, "presences");
    expect(f.Consecutiveness, {2, 2, 2, 6}, {2, 3, 4, 9}, "consecutiveness");
    // Of the 12 neighbouring pairs five must differ and four more may, giving 5 to 9.
    expect(f.Interruptions, {5, 3, 2, 1, 1}, {9, 3, 5, 3, 4}, "interruptions");
    expect(f.Symmetries, {1, 1, 1, 0, 0}, {3, 1, 1, 1, 1}, "symmetries");
    expect(f.Parallels, {2, 1, 0, 1, 1}, {4, 3, 2, 1, 1}, "parallels");
    expect(f.SymmetriesPlusParallels, {3, 0}, {7, 1}, "symmetries plus parallels");
    expect(f.CircularConvergence, {2, 2, 1, 1}, {12, 12, 12, 12}, "circular convergence");
    // Rows 1, 6, 12 and 13 are certain to repeat the previous column and 4, 7 and 8 may, so 4 to
    // 7. The longest run of repeats is at least 12-13 and at most 6-8, so 2 to 3.
    expect(f.Repetitions, {4, 2}, {7, 3}, "repetitions");
    // These bounds come from the 13 rows and not from the forecast: X could form at most two
    // separate runs here, yet its limit is 7, the most that fit in 13 rows with gaps between.
    expect(f.MonoSequenceCount, {0, 0, 0, 0, 0}, {6, 13, 7, 7, 7}, "one-sign sequence count");
    // The limit for runs of length n is 13 / n, rounded down.
    expect(f.MonoSequenceLength, {0, 0, 0, 0, 0, 0, 0}, {13, 6, 4, 3, 2, 2, 1}, "one-sign sequence length");
    expect(f.PairSequences, {0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 6, 6}, "pairs");
    expect(f.TripleSequences, {0, 0, 0, 0, 0, 0, 0, 0}, {4, 4, 4, 4, 4, 4, 4, 4}, "triples");
    expect(f.QuadSequences, {0, 0, 0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3, 3, 3}, "quadruples");
}

TEST_F(ForecastFixture, OneColumnForecastCollapsesToItsOwnValues)
{
    ASSERT_TRUE(Prepare({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}).Accepted);
    EXPECT_EQ(tables.ForecastColumnCount, 1);
    EXPECT_EQ(tables.FirstPartColumnCount, 1);
    EXPECT_EQ(tables.SecondPartColumnCount, 1);
    const FeasibleRanges1X2Record& f = tables.FeasibleRanges1X2;
    auto same = [](const FeasibleRange& range, std::initializer_list<int> values, const char* family) {
        int row = 1;
        for (int v : values) {
            EXPECT_EQ(range.MinOf(row), v) << family << " row " << row;
            EXPECT_EQ(range.MaxOf(row), v) << family << " row " << row;
            ++row;
        }
    };
    same(f.CircularConvergence, {7, 7, 12, 12}, "convergence");
    same(f.MonoSequenceCount, {0, 1, 1, 0, 0}, "one-sign count");  // one run of 13: odd
    same(f.MonoSequenceLength, {0, 0, 0, 0, 0, 0, 0}, "one-sign length");
    same(f.PairSequences, {6, 6, 0, 0, 6, 6}, "pairs");
    same(f.TripleSequences, {4, 4, 0, 0, 0, 0, 4, 4}, "triples");
    same(f.QuadSequences, {3, 3, 0, 0, 0, 0, 3, 3}, "quadruples");
    same(f.Presences, {13, 0, 0}, "presences");
    same(f.Interruptions, {0, 0, 0, 0, 0}, "interruptions");

    // 1X21X21X21X21: every run has length 1.
    ASSERT_TRUE(Prepare({"1", "X", "2", "1", "X", "2", "1", "X", "2", "1", "X", "2", "1"}).Accepted);
    same(tables.FeasibleRanges1X2.CircularConvergence, {9, 5, 6, 6}, "convergence");
    same(tables.FeasibleRanges1X2.MonoSequenceCount, {0, 13, 5, 4, 4}, "one-sign count");
    same(tables.FeasibleRanges1X2.MonoSequenceLength, {13, 0, 0, 0, 0, 0, 0}, "one-sign length");
    same(tables.FeasibleRanges1X2.TripleSequences, {0, 0, 0, 0, 4, 4, 4, 4}, "triples");
}

// A Totip column has 11 neighbouring pairs and its walks end by box 11.
TEST_F(ForecastFixture, TotipRangesStopAtTwelveBoxes)
{
    ASSERT_TRUE(Prepare({"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2"},
                        TGame::Totip,
                        {0x3, "2"})
                    .Accepted);
    const FeasibleRanges1X2Record& f = tables.FeasibleRanges1X2;
    EXPECT_EQ(f.Interruptions.MaxOf(1), 11);
    EXPECT_EQ(f.Interruptions.MaxOf(2), 11);
    EXPECT_EQ(f.CircularConvergence.MaxOf(1), 11);
    EXPECT_EQ(f.CircularConvergence.MaxOf(2), 11);
    EXPECT_EQ(f.CircularConvergence.MaxOf(3), 11);
    EXPECT_EQ(f.Consecutiveness.MaxOf(4), 12);
    EXPECT_EQ(f.MonoSequenceCount.MaxOf(2), 12);
    EXPECT_EQ(f.MonoSequenceLength.MaxOf(1), 12);
}

TEST_F(ForecastFixture, NoFixedRowGivesZeroMinima)
{
    ASSERT_TRUE(Prepare({"1X", "1X", "1X", "1X", "1X", "1X", "1X", "1X", "1X", "1X", "1X", "1X", "1X"}).Accepted);
    const FeasibleRanges1X2Record& f = tables.FeasibleRanges1X2;
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(f.Consecutiveness.MinOf(s), 0);
    EXPECT_EQ(f.Symmetries.MinOf(2), 0);
    EXPECT_EQ(f.Parallels.MinOf(2), 0);
    EXPECT_EQ(f.Consecutiveness.MaxOf(1), 13);
    EXPECT_EQ(f.Consecutiveness.MaxOf(3), 0);
    EXPECT_EQ(f.Consecutiveness.MaxOf(4), 13);
    // Rows 1 to 6 mirror rows 13 to 8, and row 7 has no partner.
    EXPECT_EQ(f.Symmetries.MaxOf(2), 6);
}

}  // namespace
