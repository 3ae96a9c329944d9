// The number games' expansion: the column file against combinations enumerated and filtered here,
// the threaded and cut walk against the plain one, the Enalotto loop limits, the first fit, a stop
// and the single-combination test.
#include "expand/number_games_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "tests/expand/recording_analysis_parts.h"
#include "tests/support/number_combinations.h"

namespace {

using Numbers = TestNumbers;
using Keep = std::function<bool(const Numbers&)>;

// Widens the byte forecast to the int list the shared helper takes. Records come back in the order
// of the given forecast, so a test that expects a reordered walk has to pass the reordered
// numbers. The filters that take gaps between neighbours rely on keep receiving a combination in
// ascending order, even when the forecast is unsorted.
std::vector<uint8_t> Enumerate(const std::vector<uint8_t>& forecast, int k, const Keep& keep)
{
    return EnumerateCombinationRecords(std::vector<int>(forecast.begin(), forecast.end()), k, keep);
}

// What a run leaves once its state and writer are gone: the record bytes without the trailer, and
// a copy of the counters.
struct RunResult {
    std::vector<uint8_t> Records;
    ExpansionCounters Counters;
};

// Takes the job by value, so one job can be run again with other thread and chunk settings without
// the settings of one run reaching the next. The state is reset before the switches are set, since
// the order matters if the reset touches them.
RunResult Expand(NumberGamesExpansionJob job, int threads, uint32_t chunk, uint16_t reductionMethod = 0)
{
    job.Threads = threads;
    job.ChunkCombinations = chunk;
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.WriteEachAcceptedColumn = true;
    state.Switches.ProgressDisplayOn = true;
    state.Switches.ReductionMethod = reductionMethod;
    auto sink = std::make_unique<TMemorySink>();
    // The writer takes ownership of the sink on the next line, so the plain pointer has to be
    // fetched before the move. It is good for as long as the writer lives, which covers the copy
    // of the bytes below.
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), NumberSetRecordSize);
    ExpandLottoEnalotto(job, state, {&writer, nullptr, nullptr});
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 0);
    RunResult r;
    // The last 6 bytes are the trailer written just above. Without that call this would cut half
    // of the last 12-byte record, and for a run that accepts nothing it would step before the
    // start of the buffer.
    r.Records.assign(bytes->Bytes().begin(), bytes->Bytes().end() - 6);
    r.Counters = state.Counters;
    return r;
}

// Builds a job with no condition active; the tests switch on what they need afterwards. The cost
// of 1000 a column is what the cost checks multiply by, and the full column count stays 0 unless a
// test sets it.
NumberGamesExpansionJob Job(TGame game, std::vector<uint8_t> forecast, int k)
{
    NumberGamesExpansionJob job;
    job.Conditions.Game = game;
    job.Conditions.ColumnSize = k;
    // Set for sorted six-number Enalotto forecasts and for nothing else: a sorted Lotto forecast
    // or one for seven numbers gets false. It must be worked out before the next line moves the
    // forecast away.
    job.ForecastAscending = std::is_sorted(forecast.begin(), forecast.end()) && game == TGame::Enalotto && k == 6;
    job.ForecastNumbers = std::move(forecast);
    job.FullColumnCount = 0;
    job.CombinationCost = 1000;
    return job;
}

// Both ends are included and the sign of step gives the direction: Range(60, 35, -1) yields the 26
// numbers 60, 59, ... 35. The step must not be 0, or the loop would not advance.
std::vector<uint8_t> Range(int from, int to, int step = 1)
{
    std::vector<uint8_t> v;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        v.push_back(uint8_t(i));
    return v;
}

int Evens(const Numbers& x)
{
    return int(std::count_if(x.begin(), x.end(), [](int v) { return v % 2 == 0; }));
}

int Sum(const Numbers& x)
{
    return std::accumulate(x.begin(), x.end(), 0);
}

// The row is indexed by how many numbers of a kind a column holds, so {2, 3} allows two or three
// of them. Counts not listed keep the value they had, which in a fresh row is a refusal.
void Allow(AllowanceRow<11>& row, std::initializer_list<int> values)
{
    row.InUse = 1;
    for (int v : values)
        row.Allow[size_t(v)] = 1;
}

// Appends after the ranges already in the table, so two calls add up instead of the second
// replacing the first. Both bounds belong to the range, as the filters written beside the
// conditions show with >= and <=.
void Ranges(RangeTable& t, std::initializer_list<std::pair<int, int>> ranges)
{
    for (auto [lo, hi] : ranges) {
        t.Lo[t.Count] = uint16_t(lo);
        t.Hi[t.Count] = uint16_t(hi);
        ++t.Count;
    }
}

// One comparison: Conditions fills the program's tables, while Expected states the same rule in
// plain arithmetic. The two must be changed together, since the test's worth lies in their being
// written separately.
struct Case {
    const char* Name;
    TGame Game;
    std::vector<uint8_t> Forecast;
    int K;
    std::function<void(NumberConditionSetup&)> Conditions;
    Keep Expected;
};

std::vector<Case> Cases()
{
    return {
        {"enalotto ascending, even/odd and sums", TGame::Enalotto, Range(1, 30), 6,
         [](NumberConditionSetup& s) {
             s.WorkingStates[ConditionEvenOddLE] = 1;
             Allow(s.Tables.EvenOdd[0], {2, 3});
             s.WorkingStates[ConditionAllowedSumsLE] = 1;
             // Six numbers out of 1 to 30 add up to between 21 and 165, so the two ranges refuse
             // sums at the bottom, in the middle and at the top. A walk that cut at the first
             // range's upper end would lose the sums from 150 to 160.
             Ranges(s.Tables.AllowedSums, {{40, 70}, {150, 160}});
         },
         [](const Numbers& x) {
             const int e = Evens(x), s = Sum(x);
             return (e == 2 || e == 3) && ((s >= 40 && s <= 70) || (s >= 150 && s <= 160));
         }},
        {"enalotto descending, white/black and remainders", TGame::Enalotto, Range(60, 35, -1), 6,
         [](NumberConditionSetup& s) {
             s.WorkingStates[ConditionWhiteBlackLE] = 1;
             // Row 1 counts the black numbers, those above 45, while row 0 in the later cases
             // counts the white ones. The forecast offers 15 black numbers and 11 white.
             Allow(s.Tables.WhiteBlack[1], {4, 5});
             s.WorkingStates[ConditionRemaindersLE] = 1;
             // Indexed by the sum's remainder by 3, so the 0 in the middle refuses sums such as
             // 244 = 3 * 81 + 1. The tables for 4 and 10 are filled with 1 so that they refuse
             // nothing and the remainder by 3 decides alone.
             s.Tables.RemainderAllowance3 = {1, 0, 1};
             s.Tables.RemainderAllowance4.fill(1);
             s.Tables.RemainderAllowance10.fill(1);
         },
         [](const Numbers& x) {
             const int black = int(std::count_if(x.begin(), x.end(), [](int v) { return v > 45; }));
             return (black == 4 || black == 5) && Sum(x) % 3 != 1;
         }},
        {"lotto quaterne, interval and distances", TGame::Lotto, {5, 80, 12, 44, 45, 46, 90, 1, 33, 20, 21, 67}, 4,
         [](NumberConditionSetup& s) {
             s.WorkingStates[ConditionIntervalsLE] = 1;
             s.Tables.IntervalCount = 1;
             s.Tables.IntervalLo[0] = 1;
             s.Tables.IntervalHi[0] = 30;
             // Exactly two numbers must lie in 1 to 30. The forecast has five there (5, 12, 1, 20,
             // 21) and seven above, which leaves 10 * 21 = 210 combinations for the distance to
             // sift.
             s.Tables.IntervalPresenceAllowance[0][2] = 1;
             s.WorkingStates[ConditionMaxDistanceLE] = 1;
             // The measure is the largest gap between neighbours. 20, 21, 33, 44 has gaps 1, 12,
             // 11 and passes with 12; 5, 12, 80, 90 has gaps 7, 68, 10 and is refused for its 68.
             Ranges(s.Tables.MaxDistance, {{10, 60}});
         },
         [](const Numbers& x) {
             const int in = int(std::count_if(x.begin(), x.end(), [](int v) { return v <= 30; }));
             int gap = 0;
             for (size_t i = 0; i + 1 < x.size(); ++i)
                 gap = std::max(gap, x[i + 1] - x[i]);
             return in == 2 && gap >= 10 && gap <= 60;
         }},
        {"enalotto of seven numbers, excluded combination and symmetries", TGame::Enalotto, Range(40, 51), 7,
         [](NumberConditionSetup& s) {
             s.WorkingStates[ConditionExcludedCombinationsLE] = 1;
             s.Tables.ExcludedCombinationCount = 1;
             // The pair 44, 45 with the remaining place at 0: a column that holds both is refused,
             // one that holds a single one of them is not.
             s.Tables.ExcludedCombinations[0] = {44, 45, 0};
             s.WorkingStates[ConditionSymmetriesLE] = 1;
             // Numbers that add up to 91 are symmetric, and 40 to 51 form six such pairs, from 40
             // and 51 to 45 and 46. Seven numbers out of six pairs must complete at least one, so
             // allowing none or one leaves exactly one: 192 of the 792 combinations, and 128 once
             // the excluded pair is taken out.
             s.Tables.SymmetricPair.Allow = {1, 1, 0, 0, 0, 0};
             s.Tables.SymmetricRun.Allow.fill(1);
         },
         [](const Numbers& x) {
             auto has = [&](int v) { return std::find(x.begin(), x.end(), v) != x.end(); };
             int pairs = 0;
             // Looking from the white half alone counts a pair once; without v < 46 the pair 45
             // and 46 would count twice.
             for (int v : x)
                 pairs += v < 46 && has(91 - v);
             return !(has(44) && has(45)) && pairs <= 1;
         }},
        // Cuts alone decide here (ascending numbers, no Link or level); with a level on the distance
        // the tests run again on each combination the cuts leave.
        {"lotto cinquine ascending, white/black and smallest gap", TGame::Lotto, Range(20, 60, 2), 5,
         [](NumberConditionSetup& s) {
             s.WorkingStates[ConditionWhiteBlackLE] = 1;
             Allow(s.Tables.WhiteBlack[0], {2, 3});
             s.WorkingStates[ConditionMinDistanceLE] = 1;
             // 89 is the widest gap there can be, 90 less 1, so the range sets a lower limit
             // alone. The forecast holds even numbers, hence a gap of 2 is what gets refused.
             Ranges(s.Tables.MinDistance, {{4, 89}});
         },
         [](const Numbers& x) {
             const int white = int(std::count_if(x.begin(), x.end(), [](int v) { return v <= 45; }));
             int gap = 90;
             for (size_t i = 0; i + 1 < x.size(); ++i)
                 gap = std::min(gap, x[i + 1] - x[i]);
             return (white == 2 || white == 3) && gap >= 4;
         }},
        // 45 is the last white number; the global distance is the last number less the first
        {"enalotto around 45, white/black and the global distance", TGame::Enalotto, Range(38, 52), 6,
         [](NumberConditionSetup& s) {
             s.WorkingStates[ConditionWhiteBlackLE] = 1;
             Allow(s.Tables.WhiteBlack[0], {3});
             s.WorkingStates[ConditionGlobalDistanceLE] = 1;
             // The forecast has eight white numbers, 38 to 45, and seven black, so a column with
             // three of the former straddles 45. 43, 44, 45, 46, 47, 50 passes with a spread of 7;
             // ending it at 49 gives 6 and fails.
             Ranges(s.Tables.GlobalDistance, {{7, 9}});
         },
         [](const Numbers& x) {
             const int white = int(std::count_if(x.begin(), x.end(), [](int v) { return v <= 45; }));
             const int spread = x.back() - x.front();
             return white == 3 && spread >= 7 && spread <= 9;
         }},
        {"no condition accepts every combination", TGame::Lotto, Range(1, 9), 3, [](NumberConditionSetup&) {},
         [](const Numbers&) { return true; }},
        {"a refusing even row leaves nothing", TGame::Enalotto, Range(2, 40, 2), 6,
         [](NumberConditionSetup& s) {
             s.WorkingStates[ConditionEvenOddLE] = 1;
             // All twenty numbers are even, so a column holds six even numbers and no odd one;
             // neither count is the allowed 1. The expected record list is empty, which also tests
             // a file made of its trailer alone.
             Allow(s.Tables.EvenOdd[1], {1});
         },
         [](const Numbers&) { return false; }},
    };
}

// Runs each case three ways against one expected list: plain on one thread, in small chunks on
// four, and with pruning off on three. Records are compared byte for byte and in order, so a chunk
// written out of turn fails as surely as a wrong combination.
TEST(NumberGamesExpansion, ColumnFileEqualsCombinationsFilteredHere)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        NumberGamesExpansionJob job = Job(c.Game, c.Forecast, c.K);
        c.Conditions(job.Conditions);
        const std::vector<uint8_t> expected = Enumerate(c.Forecast, c.K, c.Expected);
        const RunResult single = Expand(job, 1, 0);
        EXPECT_EQ(single.Records, expected);
        EXPECT_EQ(single.Counters.AcceptedColumnCount, expected.size() / NumberSetRecordSize);
        EXPECT_EQ(single.Counters.AcceptedColumnsCost, 1000 * single.Counters.AcceptedColumnCount);
        // Small chunks on four threads cut across every level; the cuts change nothing.
        EXPECT_EQ(Expand(job, 4, 97).Records, expected);
        // With the cuts off the conditions have to refuse by themselves what the cuts skipped
        // before, so a cut that drops too much shows up as a difference between the runs.
        job.Pruning = false;
        EXPECT_EQ(Expand(job, 3, 1000).Records, expected);
    }
}

// Combinations skipped by a cut must still be added to the tried count. Of the C(20, 6) = 38,760
// combinations just 90 have a sum from 21 to 30, so a count of the ones reached singly would fall
// far short.
TEST(NumberGamesExpansion, EveryCombinationIsCountedTried)
{
    NumberGamesExpansionJob job = Job(TGame::Enalotto, Range(1, 20), 6);
    job.FullColumnCount = 38760;
    job.Conditions.WorkingStates[ConditionAllowedSumsLE] = 1;
    Ranges(job.Conditions.Tables.AllowedSums, {{21, 30}});
    const RunResult r = Expand(job, 2, 500);
    EXPECT_EQ(r.Counters.ColumnsTried, 38760u);
    EXPECT_GT(r.Counters.AcceptedColumnCount, 0u);
}

// The smallest possible walk: with three numbers for three places there is one choice at each
// level. The forecast is 9, 3, 7 and the expected one 3, 7, 9, which gives the same bytes because
// a record stores a set of numbers and not their order.
TEST(NumberGamesExpansion, GeneratorOfAsManyNumbersAsTheColumnGivesOne)
{
    const RunResult r = Expand(Job(TGame::Lotto, {9, 3, 7}, 3), 1, 0);
    EXPECT_EQ(r.Records, Enumerate({3, 7, 9}, 3, [](const Numbers&) { return true; }));
    EXPECT_EQ(r.Counters.AcceptedColumnCount, 1u);
}

TEST(NumberGamesExpansion, DescendingForecastGivesTheSameSetInItsOwnOrder)
{
    NumberGamesExpansionJob up = Job(TGame::Enalotto, Range(1, 14), 6);
    NumberGamesExpansionJob down = Job(TGame::Enalotto, Range(14, 1, -1), 6);
    // Goes through pointers so that the condition lands in the two jobs themselves and not in
    // copies.
    for (NumberGamesExpansionJob* j : {&up, &down}) {
        j->Conditions.WorkingStates[ConditionConsecutiveNumbersLE] = 1;
        j->Conditions.Tables.ConsecutiveRun.Allow = {0, 0, 1, 1};
    }
    // Cuts the bytes into 12-byte records and sorts them, which removes the order but keeps
    // repeats: a combination written twice still makes the comparison fail.
    auto sorted = [](std::vector<uint8_t> r) {
        std::vector<std::vector<uint8_t>> recs;
        for (size_t i = 0; i < r.size(); i += 12)
            recs.emplace_back(r.begin() + long(i), r.begin() + long(i) + 12);
        std::sort(recs.begin(), recs.end());
        return recs;
    };
    const RunResult a = Expand(up, 1, 0), b = Expand(down, 2, 300);
    // The raw files must differ, or the descending forecast would have been put in order somewhere
    // and the equality below would prove nothing.
    EXPECT_NE(a.Records, b.Records);
    EXPECT_EQ(sorted(a.Records), sorted(b.Records));
}

// The forecast is 1 to 90, so an index counted from 1 and the number at it are the same, and the
// limits can be read as either.
TEST(NumberGamesExpansion, EnalottoLimitsFromPositionsAndIntervals)
{
    NumberGamesExpansionJob job = Job(TGame::Enalotto, Range(1, 90), 6);
    auto& t = job.Conditions.Tables;
    job.Conditions.WorkingStates[ConditionPositionsLE] = 1;
    for (int p = 0; p < 6; ++p) {
        t.PositionLo[size_t(p)] = 1;
        t.PositionHi[size_t(p)] = 90;
    }
    t.PositionHi[0] = 10;
    job.Conditions.WorkingStates[ConditionIntervalsLE] = 1;
    t.IntervalCount = 1;
    t.IntervalLo[0] = 1;
    t.IntervalHi[0] = 40;
    t.IntervalPresenceAllowance[0][3] = t.IntervalPresenceAllowance[0][4] = 1;
    const EnalottoLoopBounds b = ComputeEnalottoLoopBounds(job);
    EXPECT_TRUE(b.Ascending);
    EXPECT_FALSE(b.FilterIndexPruning);
    // The first limit comes from the position's own range. At least three numbers must lie in 1 to
    // 40, so in ascending order the third is at most 40 and the second at most 39. The fourth
    // needs two larger numbers after it, hence 88, and the sixth has five smaller ones before it,
    // hence 6.
    EXPECT_EQ(b.High[0], 10);
    EXPECT_EQ(b.High[1], 39);
    EXPECT_EQ(b.High[2], 40);
    EXPECT_EQ(b.High[3], 88);
    EXPECT_EQ(b.Low[5], 6);
}

// Builds a filter column that allows the given counts of its numbers in a combination. The numbers
// keep the order they are passed in, which the walk's order depends on. The result is what
// decoding the encoded record gives, so the tests use a column that has been through the stored
// form.
NumberFilterColumn Filter(std::vector<uint8_t> numbers, std::initializer_list<int> presences, uint8_t link = 0,
                          uint8_t weight = 1)
{
    NumberFilterColumn f;
    std::copy(numbers.begin(), numbers.end(), f.Numbers.begin());
    f.Count = uint16_t(numbers.size());
    for (int p : presences)
        f.PresenceAllowance[size_t(p)] = 1;
    f.Link = link;
    f.Weight = weight;
    std::vector<uint8_t> record(FilterColumnRecordBytesLottoEnalotto);
    EncodeFilterColumn(f, record.data());
    return DecodeFilterColumn(record.data());
}

// The Link-0 limits that the Link checks give unlinked filter columns of the given total weight.
LinkWorkingCopies UnlinkedFilters(uint16_t weight)
{
    LinkWorkingCopies links;
    // The bound lies one above the highest Link number in use: 1 for Link 0 here, 8 for Link 7 in
    // the last test.
    links.LinkUpperBound = 1;
    auto limits = std::make_shared<LinkLimitTables>();
    // The given weight is both the lower and the upper limit. With one column of weight 1 this
    // makes the column compulsory, and that is what allows the walk to be cut by it.
    limits->LinkLimits[0] = TLinkLimitRecord{weight, weight, 0, 0, PointSumLimit};
    limits->LinksInUse = {0};
    for (auto& max : limits->SinglePointMax)
        max.fill(SinglePointLimit);
    links.Limits = limits;
    return links;
}

// A column that must hold lets the walk start with its numbers and bound the first loops by them.
// The condition is then met by cutting and the file follows the new order, so the expected records
// are enumerated from b.Numbers and not from the typed forecast.
TEST(NumberGamesExpansion, LinkFreeFirstFilterColumnLeadsTheForecast)
{
    const std::vector<uint8_t> forecast = Range(1, 16);
    NumberGamesExpansionJob job = Job(TGame::Enalotto, forecast, 6);
    job.Conditions.WorkingStates[ConditionFilterColumnsLE] = 1;
    job.Conditions.FilterColumns = {Filter({12, 3, 15, 8}, {2, 3})};
    job.Conditions.Links = UnlinkedFilters(1);
    const EnalottoLoopBounds b = ComputeEnalottoLoopBounds(job);
    ASSERT_TRUE(b.FilterIndexPruning);
    EXPECT_FALSE(b.Ascending);
    EXPECT_EQ(std::vector<uint8_t>(b.Numbers.begin(), b.Numbers.begin() + 4), (std::vector<uint8_t>{12, 3, 15, 8}));
    // These are places in the reordered list, counted from 1. The column's numbers fill places 1
    // to 4 and at least two are needed, so the first choice can be no later than 3 and the second
    // no later than 4.
    EXPECT_EQ(b.High[0], 3);
    EXPECT_EQ(b.High[1], 4);

    auto inFilter = [](const Numbers& x) {
        return std::count_if(x.begin(), x.end(), [](int v) { return v == 12 || v == 3 || v == 15 || v == 8; });
    };
    const std::vector<uint8_t> expected =
        Enumerate(b.Numbers, 6, [&](const Numbers& x) { return inFilter(x) == 2 || inFilter(x) == 3; });
    EXPECT_EQ(Expand(job, 1, 0).Records, expected);
    EXPECT_EQ(Expand(job, 4, 211).Records, expected);

    // A weight of 0 adds nothing to the Link: the column need not hold, so neither the order nor the
    // limits change, and every combination passes.
    job.Conditions.FilterColumns = {Filter({12, 3, 15, 8}, {2, 3}, 0, 0)};
    job.Conditions.Links = UnlinkedFilters(0);
    EXPECT_FALSE(ComputeEnalottoLoopBounds(job).FilterIndexPruning);
    EXPECT_EQ(Expand(job, 2, 500).Records, Enumerate(forecast, 6, [](const Numbers&) { return true; }));
}

// What a first fit keeps depends on the order in which combinations arrive, so chunks of 7 on
// three threads must still be judged in file order. 1, 2, 3 is kept, 1, 2, 4 differs from it in
// one number and is dropped, 1, 4, 5 differs in two and is kept.
TEST(NumberGamesExpansion, FirstFitKeepsOnlyUncoveredCombinations)
{
    NumberGamesExpansionJob job = Job(TGame::Lotto, Range(1, 8), 3);
    job.FirstFit = {1, 2, 1};  // covered when at most one number differs from a kept terno
    const RunResult r = Expand(job, 3, 7, 1);
    // The same first fit written here over the plain enumeration.
    std::vector<Numbers> kept;
    // This keep has a memory: it adds to kept as it goes, so the result rests on the helper
    // offering the combinations one after the other in forecast order.
    std::vector<uint8_t> expected = Enumerate(Range(1, 8), 3, [&](const Numbers& x) {
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            int common = 0;
            for (int v : x)
                common += std::find(it->begin(), it->end(), v) != it->end();
            if (3 - common < 2)
                return false;
        }
        kept.push_back(x);
        return true;
    });
    EXPECT_EQ(r.Records, expected);
    // The accepted count is taken before the reduction, so it is all C(8, 3) = 56 combinations;
    // the reduced count and its cost cover the kept ones.
    EXPECT_EQ(r.Counters.AcceptedColumnCount, 56u);
    EXPECT_EQ(r.Counters.ReducedColumnCount, kept.size());
    EXPECT_EQ(r.Counters.ReducedColumnsCost, 1000 * kept.size());
}

TEST(NumberGamesExpansion, KeptSetCoverTests)
{
    KeptCombinations kept;
    // The first value is the number of kept records that must cover, the second the count of
    // differing numbers at which a record stops covering. With 1 just an identical combination
    // covers, which is why b, one number away from a, stays uncovered even after two stores.
    FirstFitParameters p{2, 1, 1};
    const NumberListBytes a{1, 2, 3, 4, 5, 6}, b{1, 2, 3, 4, 5, 7};
    kept.Store(a);
    // Two covers are needed; one kept record is not enough.
    EXPECT_FALSE(kept.IsCombinationCovered(a, 6, p));
    kept.Store(a);
    EXPECT_TRUE(kept.IsCombinationCovered(a, 6, p));
    EXPECT_FALSE(kept.IsCombinationCovered(b, 6, p));
    // A seven-number column is covered only when each of its six-number parts is.
    KeptCombinations six;
    six.Store({1, 2, 3, 4, 5, 6});
    // Six of the seven parts hold the 7 and miss one number of the kept column.
    EXPECT_TRUE(six.IsCoveredBySubsets({1, 2, 3, 4, 5, 6, 7}, 7, 6, FirstFitParameters{1, 1, 2}));
    // The third parameter is the limit for the parts. Under a limit of 2 a part that misses one
    // number is covered; under 1 it is not, and a single uncovered part is enough to leave the
    // whole column uncovered.
    EXPECT_FALSE(six.IsCoveredBySubsets({1, 2, 3, 4, 5, 6, 7}, 7, 6, FirstFitParameters{1, 1, 1}));
}

// No condition is active, so a combination tried is also accepted and the two counters must agree
// wherever the stop falls among the four threads. The upper bound is C(40, 6) = 3,838,380; no
// writer or hooks are given, since just the counts matter.
TEST(NumberGamesExpansion, StopEndsTheRunWithTheCountsSoFar)
{
    NumberGamesExpansionJob job = Job(TGame::Enalotto, Range(1, 40), 6);
    job.FullColumnCount = 3838380;
    job.Threads = 4;
    job.ChunkCombinations = 5000;
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.ProgressDisplayOn = true;
    state.ProgressStep = 100000;
    int polls = 0;
    state.PollHook = [&](ExpansionRunState& s) {
        if (++polls == 3)
            s.RequestStop(StopRun);
    };
    ExpandLottoEnalotto(job, state, {});
    EXPECT_TRUE(state.StopRequested());
    EXPECT_LT(state.Counters.ColumnsTried, 3838380u);
    EXPECT_EQ(state.Counters.AcceptedColumnCount, state.Counters.ColumnsTried);
}

// Counted in parts on the testing threads, the analysis gets every accepted combination once, in
// the file's order; a stop at a poll inside a chunk leaves that chunk's combinations counted before
// it to come one by one.
class PartsHooksNumbers : public RecordingPartsHooks<AcceptedCombinationHooks> {
public:
    // The number list can be longer than the column, so the first k entries alone are recorded.
    void CollectAnalysisLottoEnalotto(const NumberListBytes& n, int k) override { Record({n.begin(), n.begin() + k}); }
};

TEST(NumberGamesExpansion, AnalysisInPartsCountsEachAcceptedCombinationOnce)
{
    NumberGamesExpansionJob job = Job(TGame::Enalotto, Range(1, 24), 6);
    job.FullColumnCount = 134596;
    job.Conditions.WorkingStates[ConditionAllowedSumsLE] = 1;
    Ranges(job.Conditions.Tables.AllowedSums, {{40, 70}});
    job.Threads = 4;
    job.ChunkCombinations = 5000;
    std::vector<RecordedColumn> expected;
    const std::vector<uint8_t> records = Enumerate(job.ForecastNumbers, 6, [](const Numbers& x) {
        const int sum = std::accumulate(x.begin(), x.end(), 0);
        return sum >= 40 && sum <= 70;
    });
    // Turns the expected records back into number lists, because the hooks record numbers and not
    // bytes.
    for (size_t at = 0; at < records.size(); at += NumberSetRecordSize) {
        const NumberListBytes n = BitWordsToNumbers(
            ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(records.data() + at, NumberSetRecordSize)));
        expected.emplace_back(n.begin(), n.begin() + 6);
    }
    // A poll each 25th of the run, 5,383 combinations: the third falls inside the fourth chunk.
    for (int stopAtPoll : {0, 3}) {
        SCOPED_TRACE(stopAtPoll);
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.AnalysisAllColumns = true;
        state.Switches.ProgressDisplayOn = true;
        int polls = 0;
        state.PollHook = [&](ExpansionRunState& s) {
            // The poll count is raised before the comparison and so starts at 1: a stopAtPoll of 0
            // matches no poll and lets the run finish.
            if (++polls == stopAtPoll)
                s.RequestStop(StopRun);
        };
        PartsHooksNumbers hooks;
        ExpandLottoEnalotto(job, state, {nullptr, nullptr, &hooks});
        const size_t accepted = state.Counters.AcceptedColumnCount;
        // The run must be complete exactly when no stop was asked for. This guards the next check,
        // which would otherwise pass without having tested a shortened run.
        ASSERT_EQ(accepted == expected.size(), stopAtPoll == 0);
        // After a stop the analysis must equal the first accepted combinations of the full list,
        // with no gap, repeat or change of order.
        EXPECT_EQ(hooks.Analysed, std::vector<RecordedColumn>(expected.begin(), expected.begin() + ptrdiff_t(accepted)));
        EXPECT_GT(hooks.PartsAdded, 0);
    }
}

TEST(NumberGamesExpansion, SingleCombinationTestRecordsEveryActiveCondition)
{
    NumberConditionSetup s;
    s.Game = TGame::Lotto;
    s.ColumnSize = 4;
    s.WorkingStates[ConditionSymmetriesLE] = 1;
    s.Tables.SymmetricPair.Allow = {0, 0, 1, 0, 0, 0};
    s.Tables.SymmetricRun.Allow = {0, 0, 1, 0, 0, 0};
    s.WorkingStates[ConditionParallelsLE] = 1;
    s.Tables.ParallelPair.Allow = {1, 0, 0, 0, 0, 0};
    s.Tables.ParallelRun.Allow = {1, 0, 0, 0, 0, 0};
    s.WorkingStates[ConditionMinDistanceLE] = 1;
    Ranges(s.Tables.MinDistance, {{11, 20}});
    ConditionResultsLottoEnalotto results;
    // 7 is neither a pass (1) nor a failure (0), so an entry that still holds it was not written.
    // That is how the last two checks tell that inactive conditions are left alone.
    results.fill(7);
    // 10, 20, 71, 81: two symmetric pairs and a symmetric run of 2; no parallel pair; gaps 10, 51, 10.
    TestColumnLottoEnalotto(s, {10, 20, 71, 81}, 4, results);
    EXPECT_EQ(results[ConditionSymmetriesLE], 1);
    EXPECT_EQ(results[ConditionParallelsLE], 1);
    // The smallest gap is 10 and the allowed range starts at 11. The failure is recorded beside
    // the passes of the other two conditions.
    EXPECT_EQ(results[ConditionMinDistanceLE], 0);
    EXPECT_EQ(results[ConditionEvenOddLE], 7);
    EXPECT_EQ(results[ConditionLinksLE], 7);
}

// The measures at their edges in the single-combination test: 45 is white, 46 black; the global
// distance is the last number less the first.
TEST(NumberGamesExpansion, SingleCombinationTestMeasuresAtTheirEdges)
{
    struct Case {
        std::vector<uint8_t> numbers;
        int whites;     // allowed count of white numbers
        int spreadLo;   // allowed global distance
        int spreadHi;
        bool whitesPass, spreadPasses;
    };
    // The last two rows share their numbers: 81 less 10 is 71. The 61 is what 71 - 10 or 81 - 20
    // would give, so a measure that left out an end number would pass where a failure is expected.
    const Case cases[] = {
        {{45, 46, 47, 48, 49, 50}, 1, 5, 5, true, true},
        {{44, 45, 60, 61, 62, 90}, 2, 46, 46, true, true},
        {{46, 47, 48, 49, 50, 51}, 1, 4, 4, false, false},
        {{10, 20, 71, 81}, 2, 71, 71, true, true},
        {{10, 20, 71, 81}, 2, 61, 61, true, false},
    };
    for (const Case& c : cases) {
        NumberConditionSetup s;
        s.Game = TGame::Enalotto;
        s.ColumnSize = int(c.numbers.size());
        s.WorkingStates[ConditionWhiteBlackLE] = 1;
        Allow(s.Tables.WhiteBlack[0], {c.whites});
        s.WorkingStates[ConditionGlobalDistanceLE] = 1;
        Ranges(s.Tables.GlobalDistance, {{c.spreadLo, c.spreadHi}});
        ConditionResultsLottoEnalotto results{};
        TestColumnLottoEnalotto(s, std::span<const uint8_t>(c.numbers), results);
        EXPECT_EQ(results[ConditionWhiteBlackLE], c.whitesPass ? 1 : 0) << int(c.numbers[0]);
        EXPECT_EQ(results[ConditionGlobalDistanceLE], c.spreadPasses ? 1 : 0) << int(c.numbers[0]);
    }
}

// 10 and 81 add up to 91 and make one symmetric pair, a count the row does not allow. As the row
// carries a Link, the symmetry result still reads 1 and the miss goes to Link 7, whose limits
// decide in the Links result.
TEST(NumberGamesExpansion, LinkedRowCountsAMissInsteadOfRefusing)
{
    NumberConditionSetup s;
    s.Game = TGame::Lotto;
    s.ColumnSize = 4;
    s.WorkingStates[ConditionSymmetriesLE] = 1;
    // Values 0 and 2 allowed, Link 7 on the row: a combination with one pair is a miss on Link 7.
    s.Tables.SymmetricPair.Allow = {0x81, 0x80, 0x81, 0x80, 0x80, 0x80};
    s.Tables.SymmetricPair.Link = 7;
    // The run row has no Link of its own and would refuse outright, so it allows all values to
    // leave the pair row as the one under test.
    s.Tables.SymmetricRun.Allow.fill(1);
    s.Links.LinkUpperBound = 8;
    auto limits = std::make_shared<LinkLimitTables>();
    limits->LinkLimits[7] = TLinkLimitRecord{0, 1, 1, 0, PointSumLimit};
    limits->LinksInUse = {7};
    for (auto& max : limits->SinglePointMax)
        max.fill(SinglePointLimit);
    s.Links.Limits = limits;
    ConditionResultsLottoEnalotto results{};
    TestColumnLottoEnalotto(s, {10, 30, 50, 81}, 4, results);
    EXPECT_EQ(results[ConditionSymmetriesLE], 1);
    EXPECT_EQ(results[ConditionLinksLE], 1);
}

}  // namespace
