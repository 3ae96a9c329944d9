// The sign games' conditions on the week's percentages: the sums, the BVS conditions and the two
// payout categories compiled from one week and held against hand-worked columns whose sums, ranks,
// runs and payouts the tests work out from the percentages themselves; the checks' messages and
// the states they leave.
#include "tests/editors/percentage_week_fixture.h"

#include <cmath>
#include <memory>

#include "editors/bvs_conditions_1x2_editor.h"
#include "editors/payout_conditions_1x2_editor.h"
#include "editors/sum_conditions_1x2_editor.h"
#include "conditions/link_counts.h"
#include "tv/codepage.h"

namespace {

// Columns of Totocalcio worked by hand: the favourites, the outsiders, mixes and runs.
const char* const handColumns[] = {
    "1111111111111", "2222222222222", "XXXXXXXXXXXXX", "1X21X21X21X21", "11XX22X1X2X12",
    "1X1X1X1X1X1X1", "2211XX2211XX1", "X1XXX2X1X1X12", "1112X2111X11X",
};

// Turns three masks into one letter per match, bit 0 being the first. A match with none of the
// bits becomes a question mark, so a gap in the masks shows up as a difference. An overlap would
// not, because B is looked at first, and the tests that care check it separately.
std::string LettersOf(const BVSMasks& m, int n)
{
    std::string out;
    for (int r = 0; r < n; ++r)
        out += (m.B >> r) & 1 ? 'B' : (m.V >> r) & 1 ? 'V' : (m.S >> r) & 1 ? 'S' : '?';
    return out;
}

// Starts from limits that allow no miss on any recovery level, so a test has to raise a level
// before it can save a column. The tables come back writable and shared, which lets a test change
// a limit after handing them to a context.
std::shared_ptr<LinkLimitTables> Limits()
{
    auto limits = std::make_shared<LinkLimitTables>();
    for (auto& level : limits->RecoveryLevelLimits)
        level.Max = 0;
    return limits;
}

// ------------------------------------------------------------------ sums

class SumConditions1X2Test : public PercentageWeekTest {
protected:
    // Fills the intervals from the first on and leaves the others as constructed. Callers pass
    // pointers into temporary strings, which is sound because those strings live until the end of
    // the full expression that contains the call.
    static TSumCondition1X2 Intervals(std::initializer_list<std::array<const char*, 2>> intervals)
    {
        TSumCondition1X2 c;
        size_t i = 0;
        for (const auto& in : intervals) {
            c.Intervals[i].Range = in[0];
            c.Intervals[i].Level = in[1];
            ++i;
        }
        return c;
    }
    // Reads the percentages and the presence flag from the global week, so SetWeek has to run
    // before it. The number of positions comes from the game, which is how Totip gets a shorter
    // table than Totocalcio.
    static SumPrepareResult Compile(TSumKind1X2 kind, const TSumCondition1X2& c, TGame game = TGame::Totocalcio)
    {
        return CompileSumCondition1X2(kind, c, GameFacts(game).Positions, PercentageTable1X2(),
                                      WeeklyDataState().TechnicalPercentagesPresent[size_t(game)]);
    }
};

TEST_F(SumConditions1X2Test, TheLookupsAddUpThePercentagesAndLogarithmsOfThePlayedSigns)
{
    SetWeek(TGame::Totocalcio);
    // Builds an interval from the smallest to the largest reachable sum. Such limits are accepted
    // by the check, and the test needs an accepted compile because it wants the lookup table and
    // not a filter.
    auto whole = [](TSumKind1X2 kind) {
        return std::to_string(SmallestSum1X2(kind, PercentageTable1X2())) + ".." +
               std::to_string(LargestSum1X2(kind, PercentageTable1X2()));
    };
    const SumPrepareResult percentages =
        Compile(TSumKind1X2::Percentages, Intervals({{whole(TSumKind1X2::Percentages).c_str(), ""}}));
    const SumPrepareResult logs =
        Compile(TSumKind1X2::Logarithms, Intervals({{whole(TSumKind1X2::Logarithms).c_str(), ""}}));
    ASSERT_TRUE(percentages.Accepted);
    ASSERT_TRUE(logs.Accepted);
    for (const char* column : handColumns) {
        int sum = 0, logSum = 0;
        for (size_t r = 0; r < 13; ++r) {
            const int p = TechnicalWeek[r][size_t(SignIndex(column[r]))];
            sum += p;
            // Each logarithm is rounded to thousandths before it is added, as the lookup holds
            // whole numbers per sign. For 45 percent the term is 1653 and for 50 percent 1699.
            // Rounding once after the addition could give a sum a few units away.
            logSum += int(std::lround(1000.0 * std::log10(double(p))));
        }
        EXPECT_EQ(percentages.Compiled.Table.SumOf(Column(column)), sum) << column;
        EXPECT_EQ(logs.Compiled.Table.SumOf(Column(column)), logSum) << column;
    }
    // Worked on paper: the favourites 45+50+60+35+45+40+20+55+30+65+30+50+35.
    EXPECT_EQ(percentages.Compiled.Table.SumOf(Column("1111111111111")), 560);
    // The reachable sums: every match's lowest and highest percentage.
    int lowest = 0, highest = 0;
    // One sign is chosen freely in every match, so the extreme sums are reached by adding up the
    // row minima and the row maxima. No column can fall outside them.
    for (const auto& row : TechnicalWeek) {
        lowest += *std::min_element(row.begin(), row.end());
        highest += *std::max_element(row.begin(), row.end());
    }
    EXPECT_EQ(SmallestSum1X2(TSumKind1X2::Percentages, PercentageTable1X2()), lowest);
    EXPECT_EQ(LargestSum1X2(TSumKind1X2::Percentages, PercentageTable1X2()), highest);
}

TEST_F(SumConditions1X2Test, TotipLeavesTheThirteenthBitOutOfTheSums)
{
    SetWeek(TGame::Totip);
    const std::string whole = std::to_string(SmallestSum1X2(TSumKind1X2::Percentages, PercentageTable1X2())) +
                              ".." + std::to_string(LargestSum1X2(TSumKind1X2::Percentages, PercentageTable1X2()));
    const SumPrepareResult r = Compile(TSumKind1X2::Percentages, Intervals({{whole.c_str(), ""}}), TGame::Totip);
    ASSERT_TRUE(r.Accepted);
    int sum = 0;
    // Twelve rows are added, without the thirteenth. From the favourites' 560 in Totocalcio that
    // leaves 560 - 35 = 525, and a column with a thirteenth sign must give the same sum as one
    // without it.
    for (size_t row = 0; row < 12; ++row)
        sum += TechnicalWeek[row][0];
    EXPECT_EQ(r.Compiled.Table.SumOf(Column("111111111111")), sum);
    EXPECT_EQ(r.Compiled.Table.SumOf(Column("1111111111111")), sum);
}

TEST_F(SumConditions1X2Test, TheFirstIntervalHoldingTheSumDecidesWithItsLevel)
{
    SetWeek(TGame::Totocalcio);
    // The favourites sum 560: the first interval holds it with level A, the second is not looked at.
    // The week's sums run from 305 to 605.
    const SumPrepareResult r = Compile(TSumKind1X2::Percentages, Intervals({{"500..600", "A"}, {"550..605", ""}}));
    ASSERT_TRUE(r.Accepted);
    EXPECT_EQ(r.Compiled.IntervalCount, 2);
    auto limits = Limits();
    // Level A is number 1. Raising its limit from 0 to 1 allows a single miss, which is what
    // separates the first call below from the second.
    limits->RecoveryLevelLimits[1].Max = 1;
    ColumnTestContext ctx;
    ctx.Links.Copies.HighestRecoveryLevel = 1;
    ctx.Links.Copies.Limits = limits;
    ctx.TestColumn = Column("1111111111111");
    // The sum 560 lies in 500..600, which has a level, so the column passes but pays one miss on
    // A. Had the second interval been considered, it would have held the sum free of charge and
    // the counter would stay 0.
    EXPECT_TRUE(TestSum1X2(r.Compiled, ctx));
    EXPECT_EQ(ctx.Links.Counters.LevelMisses[1], 1);
    // The counters are not reset between the two calls, so the same column brings the misses to 2
    // against a limit of 1.
    EXPECT_FALSE(TestSum1X2(r.Compiled, ctx)) << "a second miss of level A is one too many";
    // The outsiders sum below 500: no interval holds them, the level does not save them.
    ctx.Links.ResetRecoveryLevelCounters();
    ctx.TestColumn = Column("2X2X2XX2X2X2X");
    EXPECT_EQ(r.Compiled.Table.SumOf(ctx.TestColumn), 385);
    EXPECT_FALSE(TestSum1X2(r.Compiled, ctx));
    EXPECT_EQ(ctx.Links.Counters.LevelMisses[1], 0);
}

TEST_F(SumConditions1X2Test, TheChecksRefuseBadLimitsAndLeaveTheConditionSuspended)
{
    SetWeek(TGame::Totocalcio);
    const int lowest = SmallestSum1X2(TSumKind1X2::Percentages, PercentageTable1X2());
    const int highest = LargestSum1X2(TSumKind1X2::Percentages, PercentageTable1X2());
    const std::string minText = " : Limite Minimo non valido o minore di quello possibile (" + std::to_string(lowest) + ") !";
    const std::string maxText =
        " : Limite Massimo non valido o maggiore di quello possibile (" + std::to_string(highest) + ") !";
    // Lies well inside the reachable range, 405 with a lowest sum of 305, so the cases built on it
    // fail or pass by the order of their limits and not by the week's bounds.
    const std::string sum = std::to_string(lowest + 100);
    struct Case {
        TSumCondition1X2 condition;
        std::vector<std::string> messages;
    } cases[] = {
        {Intervals({{(sum + ".." + sum).c_str(), ""}}), {}},
        {Intervals({{(sum + ".." + std::to_string(lowest + 99)).c_str(), ""}}), {"Intervallo 1" + maxText}},
        {Intervals({{"", ""}, {"600", ""}}), {"Intervallo 2" + minText, "Intervallo 2" + maxText}},
        {Intervals({{(std::to_string(lowest - 1) + ".." + std::to_string(highest + 1)).c_str(), ""}, {"", ""},
                    {"x..600", ""}}),
         {"Intervallo 1" + minText, "Intervallo 1" + maxText, "Intervallo 3" + minText}},
    };
    // With the week's sums from 305 to 605, equal limits 405..405 pass and 405..404 is blamed on
    // the maximum alone. A single 600 without dots gives neither limit, hence two messages, and
    // 304..606 crosses both bounds by one. An empty interval between two filled ones is silent but
    // keeps its number.
    for (const Case& c : cases) {
        const SumPrepareResult r = Compile(TSumKind1X2::Percentages, c.condition);
        std::vector<std::string> texts;
        for (const EngineMessage& m : r.Messages)
            texts.push_back(m.Text);
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(r.Accepted, c.messages.empty());
        // Limits once refused are not kept active: the condition waits, suspended.
        EXPECT_EQ(r.State, c.messages.empty() ? 1 : 2);
    }
    // No interval at all is not a mistake: it is accepted with state 0, apart from the 1 of an
    // active condition and the 2 of a suspended one.
    const SumPrepareResult empty = Compile(TSumKind1X2::Logarithms, Intervals({}));
    EXPECT_TRUE(empty.Accepted);
    EXPECT_EQ(empty.State, 0);
}

TEST_F(SumConditions1X2Test, WithoutTheTechnicalPercentagesTheCheckSuspendsTheCondition)
{
    SetWeek(TGame::Totocalcio, false, true);
    // The condition's object has to exist before its data is dereferenced on the next line, hence
    // an assertion that stops the test and not an expectation that lets it go on.
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, TConditionKind::PercentageSum1X2));
    TConditionData& data = *KindData(TGame::Totocalcio, TConditionKind::PercentageSum1X2);
    SumConditionToRecord(TSumKind1X2::Percentages, Intervals({{"500..600", ""}}), data.Record());
    // Starts from the active state so that the 2 found afterwards must have been written by the
    // call. The interval itself is within the week's sums and gives no reason for a refusal.
    uint16_t state = 1;
    EXPECT_FALSE(PrepareSum1X2(TGame::Totocalcio, TConditionKind::PercentageSum1X2, data, state));
    EXPECT_EQ(state, 2);
    // This path goes through the record and reports through the collected messages, while the
    // compile used by the other tests returns its messages in the result.
    ASSERT_EQ(CollectedMessages().size(), 1u);
    EXPECT_EQ(CollectedMessages()[0].Text, "Le Percentuali Tecniche non sono disponibili !");
}

// ------------------------------------------------------------------ BVS

class BVSConditions1X2Test : public PercentageWeekTest {
protected:
    // Row is shared by the presences, the runs and the interruptions, which take their rows in the
    // same form: allowed values, letters beside them and a Link.
    static TPresences1X2Condition::Row Row(const char* allowed, const char* levels = "", const char* link = "")
    {
        return {allowed, levels, link};
    }
};

TEST_F(BVSConditions1X2Test, TheMasksReadEveryMatchAtTheRankOfItsSignWithTiesAsTheRuleSays)
{
    SetWeek(TGame::Totocalcio);
    for (const char* column : handColumns) {
        const BVSMasks m = BVSMasksOf(BVSRankRows(), Column(column));
        EXPECT_EQ(LettersOf(m, 13), OwnBVS(column)) << column;
        // The letters alone cannot show a match marked twice, since the first rank found hides the
        // others. These two checks make sure the three masks do not overlap.
        EXPECT_EQ(m.B & m.V, 0);
        EXPECT_EQ((m.B | m.V) & m.S, 0);
    }
    // Worked by hand on the tied rows 4 (35 35 30), 9 (30 40 30) and 13 (35 35 30).
    EXPECT_EQ(LettersOf(BVSMasksOf(BVSRankRows(), Column("111X111211112")), 13), "BBBVBBSSVBVBS");
    // In the ninth match 1 and 2 tie at 30 below the 40 of X. The tie goes to the sign that comes
    // first, so 1 is V and 2 is left as S. By the same order the X of the fourth match, tied with
    // 1 at 35, gets V and not B.
    EXPECT_EQ(LettersOf(BVSMasksOf(BVSRankRows(), Column("1111111111111")), 13)[8], 'V');
}

TEST_F(BVSConditions1X2Test, TheRowsCountTheRanksTheirRunsAndTheirInterruptions)
{
    SetWeek(TGame::Totocalcio);
    for (const char* column : handColumns) {
        const std::string letters = OwnBVS(column);
        const BVSMasks m = BVSMasksOf(BVSRankRows(), Column(column));
        // The run is found on the bits of a mask and compared with one counted on the letters, so
        // the two sides share the column but not the method.
        EXPECT_EQ(LongestRun1X2(m.B), LongestRunOf(letters, 'B')) << column;
        EXPECT_EQ(LongestRun1X2(m.V), LongestRunOf(letters, 'V')) << column;
        EXPECT_EQ(LongestRun1X2(m.S), LongestRunOf(letters, 'S')) << column;
        const OwnInterruptions own = InterruptionsOf(letters);
        // The number of matches is passed along with the masks because the zero bits above the
        // last match cannot be told from matches without that rank.
        const BVSInterruptionValues v = BVSInterruptionsOf(m, 13);
        EXPECT_EQ(v.B, own.Ends[0]) << column;
        EXPECT_EQ(v.V, own.Ends[1]) << column;
        EXPECT_EQ(v.S, own.Ends[2]) << column;
        EXPECT_EQ(v.General, own.General) << column;
        EXPECT_EQ(v.Consecutive, own.LongestChanges) << column;
    }
    // The value 0x1FFF has its thirteen low bits set, one B for each match. A column of a single
    // rank has no change in it, so the interruptions are 0 and the run is the full 13.
    const BVSInterruptionValues favourites = BVSInterruptionsOf({0x1FFF, 0, 0}, 13);
    EXPECT_EQ(favourites.General, 0);
    EXPECT_EQ(LongestRun1X2(0x1FFF), 13);
}

TEST_F(BVSConditions1X2Test, TheFourTestsJudgeColumnsByTheirRanks)
{
    SetWeek(TGame::Totocalcio);
    const TBVSRankRows& ranks = BVSRankRows();
    // The rows ask for 6 to 9 B and 2 to 4 V and leave S free. The formula is an alternative to
    // them: a column of 5 B, 3 V and 5 S fails the first row and still passes.
    TPresences1X2Condition presences;
    presences.Rows = {Row("6789"), Row("234"), Row("")};
    presences.Formulas[0] = {"535", ""};  // 5 B, 3 V, 5 S also passes
    const auto p = CompileBVSPresences1X2(presences, 13, ranks, true);
    TBVSCPDFormula1X2Condition order;
    order.Chosen = 1u << 9 | 1u << 10 | 1u << 11;  // B the most: V < S < B, V = S < B, S < V < B
    const auto o = CompileBVSCPDFormula1X2(order, 13, ranks, true);
    // The first three rows limit the longest runs of B, V and S, and the fourth limits their sum.
    // Runs of 2, 1 and 1 satisfy each of the first three rows and also the fourth, with a sum of
    // exactly 4.
    TBVSConsecutiveness1X2Condition runs;
    runs.Rows = {Row("123456"), Row("012"), Row("012"), Row("456789")};
    const auto c = CompileBVSConsecutiveness1X2(runs, 13, ranks, true);
    // The first row holds the general count, the second the longest series of changes and the
    // fifth the count for S. The two empty rows in between set no limit, which is why the
    // expectation below does not mention them.
    TBVSInterruptions1X2Condition breaks;
    breaks.Rows = {Row("3456"), Row("0123"), Row(""), Row(""), Row("012")};
    const auto i = CompileBVSInterruptions1X2(breaks, 13, ranks, true);
    for (const auto* r : {&p.Messages, &o.Messages, &c.Messages, &i.Messages})
        EXPECT_TRUE(r->empty());
    // The tests called in the loop take nothing but the context and read the compiled conditions
    // from these global places, so the results have to be stored before the first call.
    CompiledBVSPresences1X2() = p.Compiled;
    CompiledBVSCPDFormula1X2() = o.Compiled;
    CompiledBVSConsecutiveness1X2() = c.Compiled;
    CompiledBVSInterruptions1X2() = i.Compiled;

    // Every column of the first nine matches with the last four fixed, judged by the words above.
    const char signs[] = "1X2";
    int kept[4] = {0, 0, 0, 0};
    // The number 19683 is 3 to the 9th power. Going through all thirteen matches would take
    // 1594323 columns, 81 times as many. The lowest base 3 digit is the first match: code 5 is 2 +
    // 1 * 3 and starts the column with 2 and X.
    for (int code = 0; code < 19683; ++code) {
        std::string column(13, '1');
        for (int r = 0, x = code; r < 9; ++r, x /= 3)
            column[size_t(r)] = signs[x % 3];
        column.replace(9, 4, "1X12");
        const std::string l = OwnBVS(column);
        const int nB = int(std::count(l.begin(), l.end(), 'B')), nV = int(std::count(l.begin(), l.end(), 'V'));
        const int nS = 13 - nB - nV;
        const OwnInterruptions breaks = InterruptionsOf(l);
        const int runB = LongestRunOf(l, 'B'), runV = LongestRunOf(l, 'V'), runS = LongestRunOf(l, 'S');
        // The expectation is written from the counted letters with no use of the compiled tables.
        // Any slip in the rows above or in their compilation shows as a difference for some
        // column.
        const bool expected[4] = {
            (nB == 5 && nV == 3 && nS == 5) || (nB >= 6 && nB <= 9 && nV >= 2 && nV <= 4),
            nB > nV && nB > nS,
            runB >= 1 && runB <= 6 && runV <= 2 && runS <= 2 && runB + runV + runS >= 4 && runB + runV + runS <= 9,
            breaks.General >= 3 && breaks.General <= 6 && breaks.LongestChanges <= 3 && breaks.Ends[2] <= 2,
        };
        // A new context for each column keeps the counters of one from weighing on the next, so
        // each verdict stands alone.
        ColumnTestContext ctx;
        ctx.Links.Copies.Limits = Limits();
        ctx.TestColumn = Column(column);
        const bool got[4] = {TestBVSPresences1X2(ctx), TestBVSCPDFormula1X2(ctx), TestBVSConsecutiveness1X2(ctx),
                             TestBVSInterruptions1X2(ctx)};
        for (int t = 0; t < 4; ++t) {
            // An assertion and not an expectation, so the test stops at the first column that
            // differs instead of printing thousands of them.
            ASSERT_EQ(got[t], expected[t]) << "test " << t << " on " << column << " (" << l << ")";
            kept[t] += got[t];
        }
    }
    // Agreement alone could come from conditions that let everything or nothing through. Both
    // bounds together prove that each of the four tests accepts some columns and refuses others.
    for (int t = 0; t < 4; ++t) {
        EXPECT_GT(kept[t], 0) << t;
        EXPECT_LT(kept[t], 19683) << t;
    }
}

TEST_F(BVSConditions1X2Test, TheChecksCompileRowsFormulasAndLinksAndRefuseWhatIsWrong)
{
    SetWeek(TGame::Totocalcio);
    TPresences1X2Condition c;
    c.Rows = {Row("0123"), Row("9"), Row("", "", "7")};
    auto r = CompileBVSPresences1X2(c, 13, BVSRankRows(), true);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.State, 1);
    // The minimums let a column be given up before it is complete. For the nine V of the second
    // row, 4 and 1 fit thirteen matches split into eight and five: the last five can hold no more
    // than five, so 9 - 5 = 4 must come earlier, and 9 - 8 = 1 must come later. A row that allows
    // 0 asks for nothing in either part.
    EXPECT_EQ(r.Compiled.Rows.Highest[0], 3);
    EXPECT_EQ(r.Compiled.Rows.FirstPartMinimum[0], 0);
    EXPECT_EQ(r.Compiled.Rows.SecondPartMinimum[0], 0);
    EXPECT_EQ(r.Compiled.Rows.FirstPartMinimum[1], 4);
    EXPECT_EQ(r.Compiled.Rows.SecondPartMinimum[1], 1);
    // A Link on a row without allowed values makes every value a miss on the Link, and the row is
    // tested in both games (its fourteen entries of 128 are not added up in a byte, where Totocalcio's
    // would come to 0 and drop the row while Totip's thirteen would not).
    EXPECT_EQ(r.Compiled.Rows.Allowed[2][5], 128);
    // Fourteen entries of 128 make 1792, which is seven times 256 and leaves 0 in a byte. Thirteen
    // make 1664 and leave 128. The flag therefore has to come from the entries one by one or from
    // a wider sum.
    EXPECT_EQ(r.Compiled.Rows.InUse[2], 1);
    EXPECT_EQ(r.Compiled.Rows.Link[2], 7);
    EXPECT_EQ(CompileBVSPresences1X2(c, 12, BVSRankRows(), true).Compiled.Rows.InUse[2], 1);

    TPresences1X2Condition formulas;
    // The digits 5, 5 and 3 add up to 13, so the formula fits a game of thirteen matches.
    formulas.Formulas[0] = {"553", ""};
    EXPECT_TRUE(CompileBVSPresences1X2(formulas, 13, BVSRankRows(), true).Accepted);
    formulas.Formulas[1] = {"55", ""};
    // The same formula is impossible with twelve matches, as its digits still add up to 13. The
    // second has two digits where three are needed. Both messages are expected, in formula order,
    // so the check does not stop at the first one.
    r = CompileBVSPresences1X2(formulas, 12, BVSRankRows(), true);
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.State, 2);
    const std::vector<EngineMessage> expected = {
        {MessageErrorOk, Utf8ToCp437("La Formula Derivata \"553\" è impossibile !")},
        {MessageErrorOk, Utf8ToCp437("La Formula Derivata \"55\" non è completa !")},
    };
    EXPECT_EQ(r.Messages, expected);

    TBVSConsecutiveness1X2Condition badLink;
    // The value 5 is a good one for the row, which leaves the Link that is no number as the one
    // reason for the refusal.
    badLink.Rows[3] = Row("5", "", "x");
    const auto b = CompileBVSConsecutiveness1X2(badLink, 13, BVSRankRows(), true);
    EXPECT_FALSE(b.Accepted);
    EXPECT_EQ(b.State, 2);
    EXPECT_EQ(CompileBVSCPDFormula1X2({}, 13, BVSRankRows(), true).State, 0);
    EXPECT_EQ(CompileBVSInterruptions1X2({}, 13, BVSRankRows(), true).State, 0);
}

TEST_F(BVSConditions1X2Test, WithoutTheTechnicalPercentagesEveryKindIsRefused)
{
    SetWeek(TGame::Totocalcio, false, true);
    // Each condition has something chosen, because an empty one passes even without percentages,
    // as the last check of this test shows.
    TPresences1X2Condition p;
    p.Rows[0] = Row("0123");
    TBVSCPDFormula1X2Condition o;
    o.Chosen = 1;
    TBVSConsecutiveness1X2Condition c;
    c.Rows[0] = Row("12");
    TBVSInterruptions1X2Condition i;
    i.Rows[0] = Row("12");
    // A single message is expected from each kind: the missing percentages end the check before
    // the rows add anything of their own.
    const std::vector<EngineMessage> missing = {{MessageErrorOk, "Le Percentuali Tecniche non sono disponibili !"}};
    const auto rp = CompileBVSPresences1X2(p, 13, BVSRankRows(), false);
    const auto ro = CompileBVSCPDFormula1X2(o, 13, BVSRankRows(), false);
    const auto rc = CompileBVSConsecutiveness1X2(c, 13, BVSRankRows(), false);
    const auto ri = CompileBVSInterruptions1X2(i, 13, BVSRankRows(), false);
    EXPECT_EQ(rp.Messages, missing);
    EXPECT_EQ(ro.Messages, missing);
    EXPECT_EQ(rc.Messages, missing);
    EXPECT_EQ(ri.Messages, missing);
    for (bool accepted : {rp.Accepted, ro.Accepted, rc.Accepted, ri.Accepted})
        EXPECT_FALSE(accepted);
    for (uint16_t state : {rp.State, ro.State, rc.State, ri.State})
        EXPECT_EQ(state, 2);
    // A condition with nothing to test needs no percentages.
    EXPECT_TRUE(CompileBVSInterruptions1X2({}, 13, BVSRankRows(), false).Accepted);
}

// ------------------------------------------------------------------ payouts

constexpr double PriceFactor = 400;  // lire: the payout of a column sure to win

OwnPayouts PayoutsOf(std::string_view column)
{
    // The leading colons are needed: this function hides the outer one of the same name, and an
    // unqualified call with two arguments would not compile. It fixes the price factor so that the
    // expected payouts and the compiled ones start from the same amount.
    return ::PayoutsOf(column, PriceFactor);
}

class PayoutConditions1X2Test : public PercentageWeekTest {
protected:
    // The two flags are set by the caller apart from the table, which still points at the week's
    // percentages. A test can thus claim that one kind is missing without loading another week.
    static PayoutInputs Inputs(bool played = true, bool technical = true)
    {
        PayoutInputs in;
        in.Positions = 13;
        in.PriceFactor = PriceFactor;
        in.PlayedPresent = played;
        in.TechnicalPresent = technical;
        in.Table = &PercentageTable1X2();
        return in;
    }
    // Bands of a section as "min..max" pairs.
    static void Bands(TPayoutCondition1X2& c, int section, std::initializer_list<std::array<const char*, 2>> bands,
                      const char* link = "0")
    {
        // Bands are written from A on and replace what stood there. Later bands of the section
        // keep their content, so a second call with fewer bands does not empty the section first.
        size_t b = 0;
        for (const auto& band : bands)
            c.Sections[size_t(section)].Bands[b++] = {band[0], band[1]};
        c.Sections[size_t(section)].Link = link;
    }
};

// Both limits belong to the band, and the first band that holds the value ends the search. With no
// bands the answer is false.
bool InBands(double v, std::initializer_list<std::pair<double, double>> bands)
{
    for (const auto& [lo, hi] : bands)
        if (lo <= v && v <= hi)
            return true;
    return false;
}

TEST_F(PayoutConditions1X2Test, BothCategoriesHoldTheColumnsWhosePayoutsLieInTheirBands)
{
    SetWeek(TGame::Totocalcio);
    // The bands mix the three forms a limit can take: two numbers, an empty maximum for no upper
    // limit and an empty minimum for no lower one. The expectations below write these as 1e300 and
    // 0.
    TPayoutCondition1X2 c;
    Bands(c, PayoutPlayed, {{"2", "40"}, {"500", ""}});
    Bands(c, PayoutTechnical, {{"", "8.5"}, {"100", "1500"}});
    Bands(c, PayoutConvenience, {{"0.5", "0.9"}, {"1.2", ""}});
    const auto first = CompileFirstCategoryPayouts1X2(c, Inputs());
    TPayoutCondition1X2 c2;
    Bands(c2, PayoutPlayed, {{"0.2", "3"}});
    Bands(c2, PayoutTechnical, {{"", "0.5"}, {"10", "100"}});
    Bands(c2, PayoutConvenience, {{"1.1", ""}});
    const auto second = CompileSecondCategoryPayouts1X2(c2, Inputs());
    ASSERT_TRUE(first.Accepted);
    ASSERT_TRUE(second.Accepted);
    EXPECT_EQ(first.Compiled.BandCounts, (std::array<uint16_t, 3>{2, 2, 2}));
    EXPECT_EQ(first.Compiled.SectionsInUse, (std::array<uint8_t, 3>{1, 1, 1}));

    // Every column of the first nine matches with the last four fixed, against the payouts in doubles;
    // a column whose payout falls within a millionth of a limit may go either way by the rounding.
    const char signs[] = "1X2";
    int held[6] = {}, nearLimit = 0;
    // The margin is relative, a millionth of the limit itself: 0.0005 around 500 but 0.0000005
    // around 0.5. An absolute margin would be too wide for the small limits or too narrow for the
    // large ones.
    auto near = [](double v, std::initializer_list<double> limits) {
        for (double l : limits)
            if (std::abs(v - l) <= 1e-6 * l)
                return true;
        return false;
    };
    for (int code = 0; code < 19683; ++code) {
        std::string column(13, '1');
        for (int r = 0, x = code; r < 9; ++r, x /= 3)
            column[size_t(r)] = signs[x % 3];
        column.replace(9, 4, "2X1X");
        const OwnPayouts o = PayoutsOf(column);
        // The convenience of a category is its played payout divided by its technical one, so a
        // value above 1 means the column pays more than its technical chances justify.
        const double convenience1 = o.Played1 / o.Technical1, convenience2 = o.Played2 / o.Technical2;
        const bool expected[6] = {
            InBands(o.Played1, {{2, 40}, {500, 1e300}}),
            InBands(o.Technical1, {{0, 8.5}, {100, 1500}}),
            InBands(convenience1, {{0.5, 0.9}, {1.2, 1e300}}),
            InBands(o.Played2, {{0.2, 3}}),
            InBands(o.Technical2, {{0, 0.5}, {10, 100}}),
            InBands(convenience2, {{1.1, 1e300}}),
        };
        // These limits have to repeat the ones typed into the bands above. A limit changed there
        // and not here would turn a harmless rounding case into a failure. The open ends 0 and
        // 1e300 need no entry.
        const bool close[6] = {
            near(o.Played1, {2, 40, 500}),      near(o.Technical1, {8.5, 100, 1500}),
            near(convenience1, {0.5, 0.9, 1.2}), near(o.Played2, {0.2, 3}),
            near(o.Technical2, {0.5, 10, 100}), near(convenience2, {1.1}),
        };
        const std::array<bool, 3> a = FirstCategorySectionsHeld(first.Compiled, Column(column));
        const std::array<bool, 3> b = SecondCategorySectionsHeld(second.Compiled, Column(column));
        const bool got[6] = {a[0], a[1], a[2], b[0], b[1], b[2]};
        for (int s = 0; s < 6; ++s) {
            // A decision this close to a limit is counted and passed over, not judged, because the
            // whole-number logarithms and the doubles may place it on different sides.
            if (close[s]) {
                ++nearLimit;
                continue;
            }
            ASSERT_EQ(got[s], expected[s]) << "section " << s << " of " << column;
            held[s] += got[s];
        }
    }
    // Six sections over 19683 columns make 118098 decisions. Keeping the skipped ones under 100
    // stops the margin from quietly hiding a real difference.
    EXPECT_LT(nearLimit, 100) << "of 118098 decisions";
    // As with the ranks, each section must hold some columns and refuse others, or the agreement
    // would prove little.
    for (int s = 0; s < 6; ++s) {
        EXPECT_GT(held[s], 0) << s;
        EXPECT_LT(held[s], 19683) << s;
    }
}

TEST_F(PayoutConditions1X2Test, AConvenienceRightOnItsLimitIsDecidedByTheScaledLogarithms)
{
    SetWeek(TGame::Totocalcio);
    TPayoutCondition1X2 c;
    Bands(c, PayoutConvenience, {{"0.8", ""}});
    const auto r = CompileFirstCategoryPayouts1X2(c, Inputs());
    ASSERT_TRUE(r.Accepted);
    // The limit is scaled and rounded like the sums it is compared with. The natural logarithm of
    // 0.8 is about -0.22314355, which gives -2231436, so the comparison below runs between
    // negative whole numbers.
    const int64_t limit = std::llround(1e7 * std::log(0.8));
    // Columns whose played payout is exactly 0.8 of the technical one.
    int held = 0;
    for (const char* column : {"X1XXX1X12X1X2", "X21XXX1XX11X2", "221X1112X11X2"}) {
        const OwnPayouts o = PayoutsOf(column);
        ASSERT_NEAR(o.Played1 / o.Technical1, 0.8, 1e-12) << column;
        // A payout falls as the product of the percentages grows, so the played payout over the
        // technical one is the technical product over the played one. In logarithms this is the
        // technical sum less the played sum, compared with the limit by a plain subtraction.
        int64_t technical = 0, played = 0;
        for (size_t row = 0; row < 13; ++row) {
            const size_t s = size_t(SignIndex(column[row]));
            // Every term is rounded before it is added. Thirteen terms on each side, each off by
            // up to half a unit, can push an exact tie to either side of the limit, so the
            // expectation repeats the same rounding instead of assuming the tie is held.
            technical += std::llround(1e7 * std::log(double(TechnicalWeek[row][s])));
            played += std::llround(1e7 * std::log(double(PlayedWeek[row][s])));
        }
        const bool expected = technical - played >= limit;
        EXPECT_EQ(FirstCategorySectionsHeld(r.Compiled, Column(column))[PayoutConvenience], expected) << column;
        held += expected;
    }
    // Without this the three columns could all land under the limit and the test would never see a
    // tie that is held.
    EXPECT_GT(held, 0) << "a tie held by the rounding";
}

TEST_F(PayoutConditions1X2Test, TheSecondCategoryConvenienceOfEqualPercentagesIsOne)
{
    // The same percentages serve as technical and as played ones, so the two payouts of any column
    // are equal and their ratio is 1.
    SetWeek(TGame::Totocalcio, true, true, TechnicalWeek, TechnicalWeek);
    TPayoutCondition1X2 c;
    // A band from 1 to 1 has no width, so it holds a column only if both sides of the ratio are
    // worked out and rounded in the same way.
    Bands(c, PayoutConvenience, {{"1", "1"}});
    const auto r = CompileSecondCategoryPayouts1X2(c, Inputs());
    ASSERT_TRUE(r.Accepted);
    for (const char* column : handColumns)
        EXPECT_TRUE(SecondCategorySectionsHeld(r.Compiled, Column(column))[PayoutConvenience]) << column;
}

TEST_F(PayoutConditions1X2Test, EverySectionCountsOnItsLinkAndTheLinksLimitsDecide)
{
    SetWeek(TGame::Totocalcio);
    TPayoutCondition1X2 c;
    // The favourites pay little: the played band of 1000 and more misses them, the technical band
    // of up to 100 holds them.
    ASSERT_LT(PayoutsOf("1111111111111").Played1, 1000);
    ASSERT_LT(PayoutsOf("1111111111111").Technical1, 100);
    Bands(c, PayoutPlayed, {{"1000", ""}}, "5");
    Bands(c, PayoutTechnical, {{"", "100"}}, "5");
    auto r = CompileFirstCategoryPayouts1X2(c, Inputs());
    ASSERT_TRUE(r.Accepted);
    CompiledFirstCategoryPayouts1X2() = r.Compiled;
    auto limits = Limits();
    // Both sections share Link 5, so it gathers two members. These limits let one of them miss,
    // and it is the Link and not the single section that decides.
    limits->LinkLimits[5] = {1, 2, 1, 0, 0};
    ColumnTestContext ctx;
    // The bound is one past the highest Link in use, 5 here, so that the Link is among those
    // looked at.
    ctx.Links.Copies.LinkUpperBound = 6;
    ctx.Links.Copies.Limits = limits;
    ctx.TestColumn = Column("1111111111111");
    // The played section misses and the technical one holds, and neither ends the test on its own.
    // The counters below show one of each on Link 5.
    EXPECT_TRUE(TestFirstCategoryPayouts1X2(ctx)) << "one miss of two on a Link that allows one";
    EXPECT_EQ(ctx.Links.Counters.HeldCount[5], 1);
    EXPECT_EQ(ctx.Links.Counters.MissedCount[5], 1);
    EXPECT_EQ(ctx.Links.Counters.PointSum[5], 0);
    // Both sections missed: the second miss is one too many.
    Bands(c, PayoutTechnical, {{"1000", ""}}, "5");
    // The new result has to be put back in the global place, since changing the typed condition
    // does not touch what was compiled before.
    CompiledFirstCategoryPayouts1X2() = CompileFirstCategoryPayouts1X2(c, Inputs()).Compiled;
    // The context is used again, so its counters must be cleared. Otherwise the miss of the first
    // call would be added to the two of this one.
    ctx.Links.ResetLinkCounters();
    EXPECT_FALSE(TestFirstCategoryPayouts1X2(ctx));
    // Without a Link the section is on Link 0, whose limits let none of its members miss.
    TPayoutCondition1X2 alone;
    Bands(alone, PayoutPlayed, {{"1000", ""}});
    CompiledFirstCategoryPayouts1X2() = CompileFirstCategoryPayouts1X2(alone, Inputs()).Compiled;
    // The context holds the same shared tables, so the change reaches it without assigning them
    // again.
    limits->LinkLimits[0] = {1, 1, 0, 0, 0};
    ctx.Links.ResetLinkCounters();
    EXPECT_FALSE(TestFirstCategoryPayouts1X2(ctx));
    ctx.Links.ResetLinkCounters();
    // The outsiders pay more than the favourites, enough to reach the band of 1000 and more. The
    // same single section now holds, which shows that the refusal before came from its miss.
    ctx.TestColumn = Column("2X2X2XX2X2X2X");
    EXPECT_TRUE(TestFirstCategoryPayouts1X2(ctx));
}

TEST_F(PayoutConditions1X2Test, TheChecksCompileTheBandsTheyHoldAndRefuseTheWrongOnes)
{
    SetWeek(TGame::Totocalcio);
    TPayoutCondition1X2 c;
    // Band A empty, band B compiled as the first; a typed 99999 is an empty maximum; the whole
    // range does not put the technical section in use.
    c.Sections[PayoutPlayed].Bands[1] = {"50", "99999"};
    c.Sections[PayoutTechnical].Bands[0] = {"0", ""};
    auto r = CompileFirstCategoryPayouts1X2(c, Inputs());
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.State, 1);
    // A band is counted as soon as it is filled, even when it excludes nothing: the technical
    // section has one band and still is not in use. The two arrays can therefore disagree and have
    // to be read separately.
    EXPECT_EQ(r.Compiled.BandCounts, (std::array<uint16_t, 3>{1, 1, 0}));
    EXPECT_EQ(r.Compiled.SectionsInUse, (std::array<uint8_t, 3>{1, 0, 0}));
    EXPECT_EQ(r.Compiled.Table.PlayedMin[0], 50);
    // Logarithms run against payouts, so the two limits change places. The open maximum payout
    // becomes a lower threshold of 0, and the minimum of 50 becomes the upper threshold for the
    // log sum.
    EXPECT_EQ(r.Compiled.Table.PlayedLowerThreshold[0], 0u);
    // The typed 50 enters the formula below as 50e6, so it is counted in millions of lire. The
    // product of the percentages that earns it is 100^13 * 400 / 50e6, whose logarithm is about
    // 48.131, or some 481.3 million once scaled by 1e7.
    EXPECT_EQ(r.Compiled.Table.PlayedUpperThreshold[0], FirstCategoryLogThreshold(13, PriceFactor, 50));
    // The threshold of a payout is the log sum of the columns that earn it.
    EXPECT_NEAR(double(FirstCategoryLogThreshold(13, PriceFactor, 50)),
                1e7 * std::log(std::pow(100.0, 13) * PriceFactor / 50e6), 1);

    // The first three cases break the band and the next two the Link, each with one message. The
    // last has blanks inside its texts: "1 2" is read as 1 and "7 8" as 7, so it is accepted and
    // not refused as badly typed.
    struct Case {
        const char* min;
        const char* max;
        const char* link;
        std::vector<std::string> messages;
    } cases[] = {
        {"5", "3", "0", {"Fascia A, Quote Giocate di 1a Categoria sbagliate !"}},
        {"-1", "", "", {"Fascia A, Quote Giocate di 1a Categoria sbagliate !"}},
        {"x", "3", "0", {"Fascia A, Quote Giocate di 1a Categoria sbagliate !"}},
        {"1", "3", "100", {"Link 100 delle Quote Giocate di 1a Categoria non valido !"}},
        {"1", "3", "x", {"Link x delle Quote Giocate di 1a Categoria non valido !"}},
        {"1 2", "3", "7 8", {}},
    };
    for (const Case& k : cases) {
        TPayoutCondition1X2 bad;
        bad.Sections[PayoutPlayed].Bands[0] = {k.min, k.max};
        bad.Sections[PayoutPlayed].Link = k.link;
        bad.Sections[PayoutTechnical].Link = "zz";  // not read: the section holds no band
        // The result is assigned to the variable declared before the loop, so after it r still
        // holds the last case, which the checks on the cut texts rely on. A new case added at the
        // end would change what they see.
        r = CompileFirstCategoryPayouts1X2(bad, Inputs());
        std::vector<std::string> texts;
        for (const EngineMessage& m : r.Messages)
            texts.push_back(m.Text);
        EXPECT_EQ(texts, k.messages) << k.min << ".." << k.max << " " << k.link;
        // A refused band keeps the condition suspended even when no section is in use.
        EXPECT_EQ(r.State, k.messages.empty() ? 1 : 2) << k.min;
        EXPECT_EQ(r.Accepted, k.messages.empty());
    }
    // The limits and Links are cut at their first blank, as the record then keeps them.
    EXPECT_EQ(r.Condition.Sections[PayoutPlayed].Bands[0].Min, "1");
    EXPECT_EQ(r.Condition.Sections[PayoutPlayed].Link, "7");
    // The typed "7 8" arrives as 7 both in the condition handed back and in the compiled Link, so
    // the text kept and the number tested agree.
    EXPECT_EQ(r.Compiled.Links[PayoutPlayed], 7);

    // The second category words its faults its own way.
    TPayoutCondition1X2 bad2;
    // The third band is filled with A and B left empty. The message has to name the typed place,
    // Fascia C, although the band would be the first one compiled.
    bad2.Sections[PayoutConvenience].Bands[2] = {"2", "1"};
    const auto r2 = CompileSecondCategoryPayouts1X2(bad2, Inputs());
    ASSERT_EQ(r2.Messages.size(), 1u);
    EXPECT_EQ(r2.Messages[0].Text, "Fascia C, Convenienza di 2a Categoria sbagliata !");
    EXPECT_EQ(r2.State, 2);

    // A typed convenience minimum of 0 puts the second category's section in use, an empty one does not.
    TPayoutCondition1X2 zero;
    // An empty maximum leaves this band without an upper limit, so it holds every payout ratio and
    // still puts the section in use. In the technical section of the first category the same texts
    // did not.
    zero.Sections[PayoutConvenience].Bands[0] = {"0", ""};
    EXPECT_EQ(CompileSecondCategoryPayouts1X2(zero, Inputs()).Compiled.SectionsInUse[PayoutConvenience], 1);
    zero.Sections[PayoutConvenience].Bands[0] = {"", ""};
    const auto off = CompileSecondCategoryPayouts1X2(zero, Inputs());
    // With nothing typed in any section the result is unset and accepted, not suspended.
    EXPECT_EQ(off.State, 0);
    EXPECT_TRUE(off.Accepted);
}

TEST_F(PayoutConditions1X2Test, AMissingKindOfPercentagesRefusesTheSectionsThatNeedIt)
{
    SetWeek(TGame::Totocalcio);
    // The two flags describe what the inputs claim to have, while the week loaded above has both
    // kinds. The refusal must come from the flags.
    struct Case {
        int section;
        bool played, technical;
        const char* message;
    } cases[] = {
        {PayoutPlayed, false, true, "Le Percentuali Giocate non sono disponibili !"},
        {PayoutTechnical, true, false, "Le Percentuali Tecniche non sono disponibili !"},
        {PayoutConvenience, true, false,
         "Non sono disponibili contemporaneamente le Percentuali Giocate e quelle Tecniche !"},
    };
    for (const Case& k : cases) {
        TPayoutCondition1X2 c;
        c.Sections[size_t(k.section)].Bands[0] = {"1", "2"};
        c.Sections[size_t(k.section)].Bands[1] = {"5", "4"};  // not reached: the refusal comes first
        const auto r = CompileFirstCategoryPayouts1X2(c, Inputs(k.played, k.technical));
        // The second band, 5 down to 4, would add a message of its own if it were reached. A size
        // of exactly 1 proves that the section is left at the missing percentages.
        ASSERT_EQ(r.Messages.size(), 1u) << k.message;
        EXPECT_EQ(r.Messages[0].Text, k.message);
        EXPECT_EQ(r.State, 2);
        EXPECT_FALSE(r.Accepted);
    }
    // The played section needs the played percentages alone, so the missing technical ones do not
    // stand in its way.
    TPayoutCondition1X2 played;
    played.Sections[PayoutPlayed].Bands[0] = {"1", "2"};
    EXPECT_TRUE(CompileSecondCategoryPayouts1X2(played, Inputs(true, false)).Accepted);
}

// ------------------------------------------------------------------ Links and levels

class PercentageConditionLinks1X2Test : public PercentageWeekTest {
protected:
    void SetUp() override
    {
        // The base part comes first, then the three groups of editors whose condition kinds the
        // recount has to read from their records.
        PercentageWeekTest::SetUp();
        RegisterSumConditions1X2Editors();
        RegisterBVSConditions1X2Editors();
        RegisterPayoutConditions1X2Editors();
    }
    // Creates the condition, marks it active and hands back its record to be filled. The span
    // points into the condition's own data and is good only as long as that object lives. An
    // active state matters because the recount passes over suspended conditions.
    static std::span<uint8_t> Activate(TConditionKind kind)
    {
        EXPECT_TRUE(CreateKindObject(TGame::Totocalcio, kind));
        KindSlot(TGame::Totocalcio, kind).State = ConditionActive;
        return KindData(TGame::Totocalcio, kind)->Record();
    }
};

TEST_F(PercentageConditionLinks1X2Test, TheRecountFindsTheLevelsAndLinksOfEveryKind)
{
    SetWeek(TGame::Totocalcio);
    // Two intervals share level A, but a sum is decided by one interval alone, so a column can
    // miss A once at most. The recount has to give 1 for A and 1 for B here and not the number of
    // intervals.
    TSumCondition1X2 sum;
    sum.Intervals[0] = {"400..450", "A"};
    sum.Intervals[1] = {"451..500", "A"};
    sum.Intervals[2] = {"350..399", "B"};
    SumConditionToRecord(TSumKind1X2::Percentages, sum, Activate(TConditionKind::PercentageSum1X2));
    // The letter stands second in " A" and so belongs to the value 2 of "123". Both rows are on
    // Link 6, which therefore has two members from one condition.
    TBVSConsecutiveness1X2Condition runs;
    runs.Rows[0] = {"123", " A", "6"};
    runs.Rows[1] = {"12", "", "6"};
    BVSConsecutivenessToRecord(runs, Activate(TConditionKind::BVSConsecutiveness1X2));
    // Two sections in use on Link 5, the convenience on Link 0; the technical whole range is not in use.
    TPayoutCondition1X2 payouts;
    payouts.Sections[PayoutPlayed].Bands[0] = {"1", ""};
    payouts.Sections[PayoutPlayed].Link = "5";
    payouts.Sections[PayoutConvenience].Bands[0] = {"0.5", ""};
    payouts.Sections[PayoutConvenience].Link = "0";
    PayoutConditionToRecord(payouts, Activate(TConditionKind::FirstCategoryPayouts1X2));
    TPayoutCondition1X2 second;
    second.Sections[PayoutTechnical].Bands[0] = {"", "3"};
    second.Sections[PayoutTechnical].Link = "5";
    // A minimum of 0 with no maximum is the whole range, so this section is not in use. Its Link 9
    // is there to show that such a section leaves no trace in the counts.
    second.Sections[PayoutPlayed].Bands[0] = {"0", ""};
    second.Sections[PayoutPlayed].Link = "9";
    PayoutConditionToRecord(second, Activate(TConditionKind::SecondCategoryPayouts1X2));

    CountLinks(TGame::Totocalcio);
    // A reference and not a copy, so the checks after the second recount read its new values
    // through the same name.
    const TLinkCounts& counts = LinkCounts();
    EXPECT_EQ(counts.RecoveryLevelUseCounts[1], 2);  // the sum once, the linked run once
    EXPECT_EQ(counts.RecoveryLevelUseCounts[2], 1);
    EXPECT_EQ(counts.LinkUseCounts[6], 2);
    // One member comes from the played section of the first category and one from the technical
    // section of the second, so a Link is added up across conditions.
    EXPECT_EQ(counts.LinkUseCounts[5], 2);
    EXPECT_EQ(counts.LinkUseCounts[0], 1);
    EXPECT_EQ(counts.LinkUseCounts[9], 0);
    // The bound is the highest Link in use plus one: 6 + 1 = 7. Had the unused section on Link 9
    // been counted, it would be 10.
    EXPECT_EQ(counts.LinkUpperBound[1], 7);
    // A suspended condition counts nothing.
    KindSlot(TGame::Totocalcio, TConditionKind::BVSConsecutiveness1X2).State = ConditionSuspended;
    KindSlot(TGame::Totocalcio, TConditionKind::FirstCategoryPayouts1X2).State = ConditionSuspended;
    CountLinks(TGame::Totocalcio);
    // A recount starts from zero. What is left is the technical section of the second category on
    // Link 5, which gives a count of 1 and a bound of 5 + 1 = 6, while level A keeps the single
    // use from the sums.
    EXPECT_EQ(counts.LinkUseCounts[5], 1);
    EXPECT_EQ(counts.LinkUpperBound[1], 6);
    EXPECT_EQ(counts.RecoveryLevelUseCounts[1], 1);
}

}  // namespace
