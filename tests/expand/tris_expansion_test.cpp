// A Tris system with every kind of condition from the records of its dialogs to its ticket file:
// the checks compile it as a run prepares it, the loop writes it, and the file is compared record
// for record with an enumeration and a filter written here from what the conditions say.
#include "tests/conditions/condition_fixture.h"

#include <algorithm>

#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "core/percentage_tables.h"
#include "editors/forecast_tris_editor.h"
#include "editors/tris_editors.h"
#include "editors/tris_filter_columns_editor.h"
#include "expand/tris_expansion.h"
#include "expand/tris_family.h"
#include "tests/expand/kept_condition_hooks.h"

namespace {

using K = TConditionKind;

// The forecast: per horse its signs. Firsts 1 2 3 4 7 9 10 11 12, seconds 2 3 4 5 8 10 11 12 13,
// thirds 3 4 6 7 8 10 11 12 14.
const std::array<std::string, TrisHorses> Forecast = {"1", "A", "N",  "T", "2", "3", "13", "23", "V", "N",
                                                      "N", "N", "2",  "3"};

int Percent(int place, int horse)
{
    return (horse * 7 + place * 3) % 40;
}

// The system in words. Recovery levels A, B and C take at most one miss each, two in all.
// - even/odd: not all three even nor all three odd; odd-even-odd (formula 5) costs A;
// - rising/falling: all orders but third < second < first; third < first < second costs B;
// - horses 1..6: none or one of the three inside, two cost C, three refuse;
// - sums 6..20 cost B, 21..33 pass; sum 25 excluded; products up to 1500;
// - remainder by 3 of 0, or of 1 at the cost of C;
// - smaller gap 1..4, larger gap 1..9, span 2..11;
// - the horses 1, 2, 3 excluded in any order; 3, 7, 10 cost A; 4, 5 alone exclude nothing;
// - filter columns on Link 1, at least one of the two held: 1 first, 2 second, 3 third with up to
//   two presences; 10 anywhere and 11 first or second with at most one presence and runs of 0..1;
// - the percentages of the three places add up to 60 at most;
// - a tris won by horse 4 is played three times.
int Copies(int f, int s, int t)
{
    int a = 0, b = 0, c = 0;
    const int index = 4 * (f & 1) + 2 * (s & 1) + (t & 1);
    if (index == 0 || index == 7)
        return 0;
    a += index == 5;
    if (t < s && s < f)
        return 0;
    b += t < f && f < s;
    const int inside = (f <= 6) + (s <= 6) + (t <= 6);
    if (inside == 3)
        return 0;
    c += inside == 2;
    const int sum = f + s + t;
    if (sum > 33 || sum == 25 || f * s * t > 1500)
        return 0;
    b += sum <= 20;
    if (sum % 3 == 2)
        return 0;
    c += sum % 3 == 1;
    std::array<int, 3> h = {f, s, t};
    std::sort(h.begin(), h.end());
    const int gap1 = h[1] - h[0], gap2 = h[2] - h[1];
    if (std::min(gap1, gap2) > 4 || std::max(gap1, gap2) > 9 || h[2] - h[0] > 11)
        return 0;
    if (h == std::array<int, 3>{1, 2, 3})
        return 0;
    a += h == std::array<int, 3>{3, 7, 10};
    const int p1 = (f == 1) + (s == 2) + (t == 3);
    const int p2 = (f == 10 || f == 11) + (s == 10 || s == 11) + (t == 10);
    const int held = (p1 <= 2) + (p2 <= 1);
    if (held < 1)
        return 0;
    if (Percent(1, f) + Percent(2, s) + Percent(3, t) > 60)
        return 0;
    if (a > 1 || b > 1 || c > 1 || a + b + c > 2)
        return 0;
    return f == 4 ? 3 : 1;
}

class TrisExpansion : public ConditionTest {
protected:
    // The whole-program runs after this test need the program's hooks back.
    KeptConditionHooks keptHooks;

    void SetUp() override
    {
        ConditionTest::SetUp();
        Shell().CurrentGame = TGame::Tris;
        RegisterTrisEditors();
        SystemState().ConditionsPreparedFlags[size_t(TGame::Tris)] = false;
        for (int place = 1; place <= 3; ++place)
            for (int h = 1; h <= TrisHorses; ++h)
                PercentageTableTris().TechnicalPercent[size_t(place - 1)][size_t(h - 1)] = uint8_t(Percent(place, h));
    }

    static std::span<uint8_t> Set(K kind)
    {
        EXPECT_TRUE(CreateKindObject(TGame::Tris, kind));
        KindSlot(TGame::Tris, kind).State = ConditionActive;
        return KindData(TGame::Tris, kind)->Record();
    }
    static void Text(std::span<uint8_t> r, size_t at, size_t n, std::string_view text) { SetShortTextAt(r, at, n, text); }
    static void Word(std::span<uint8_t> r, size_t at, uint16_t w)
    {
        r[at] = uint8_t(w);
        r[at + 1] = uint8_t(w >> 8);
    }

    static void EnterSystem()
    {
        HorseSignsToRecord(Forecast, Set(K::ForecastTris));
        ForecastStates().ForecastState[size_t(TGame::Tris)] = 1;
        std::span<uint8_t> r = Set(K::EvenOddTris);
        Word(r, 0, 0x7E);
        Text(r, 2 + 5 * 4, 3, "A");
        r = Set(K::RisingFallingTris);
        Word(r, 0, 0x1F);
        Text(r, 2 + 2 * 4, 3, "B");
        r = Set(K::IntervalsTris);
        Text(r, 0, 6, "1..6");
        Text(r, 7, 9, "012");
        Text(r, 17, 9, "  C");
        r = Set(K::AllowedSumsTris);
        Text(r, 0, 8, "6..20");
        Text(r, 9, 3, "B");
        Text(r, 13, 8, "15..33");
        r = Set(K::ExcludedSumsTris);
        Word(r, 2, 1u << (25 - 6 - 16));
        r = Set(K::AllowedProductsTris);
        Text(r, 0, 12, "6..1500");
        r = Set(K::RemaindersTris);
        Word(r, 0, 0x3);
        Text(r, 6 + 4, 3, "C");
        Text(Set(K::MinDistanceTris), 0, 6, "1..4");
        Text(Set(K::MeanDistanceTris), 0, 6, "1..9");
        Text(Set(K::MaxDistanceTris), 0, 6, "2..11");
        r = Set(K::ExcludedTris);
        for (auto [at, h] : {std::pair{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}, {6, "3"}, {7, "7"}, {8, "10"}})
            Text(r, size_t(at) * 3, 2, h);
        Text(r, 135 + 2 * 4, 3, "A");
        r = Set(K::MultipleWinsTris);
        Text(r, 3 * 4, 3, "1");
        Text(r, 120, 5, "3");
        Text(Set(K::PercentageSumTris), 0, 8, "0..60");
        ASSERT_TRUE(CreateKindObject(TGame::Tris, K::FilterColumnsTris));
        KindSlot(TGame::Tris, K::FilterColumnsTris).State = ConditionActive;
        TFilterNodeList* list = FilterNodeListOf(TGame::Tris, K::FilterColumnsTris);
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->Append(DefaultTableMemory()));
        std::span<uint8_t> n1 = list->Node(1), n2 = list->Node(2);
        Text(n1, 0, 3, "1");
        Text(n1, 4, 3, "2");
        Text(n1, 8, 3, "3");
        Text(n1, FilterNodeTris::PresencesAt, 9, "012");
        Text(n1, FilterNodeTris::LinkAt, 3, "1");
        Text(n2, 9 * 4, 3, "N");
        Text(n2, 10 * 4, 3, "A");
        Text(n2, FilterNodeTris::PresencesAt, 9, "01");
        Text(n2, FilterNodeTris::RunsAt, 9, "01");
        Text(n2, FilterNodeTris::LinkAt, 3, "1");
        Text(n2, FilterNodeTris::ValueAt, 3, "1");
        TGameConditions& g = GameConditions(TGame::Tris);
        g.Links->Link(1).FiltersRange.Set("1..2");
        for (int level = 1; level <= 3; ++level)
            g.RecoveryLevels->Level(level).Range.Set("0..1");
        g.RecoveryLevels->Total().Range.Set("0..2");
        SystemState().ConditionsPreparedFlags[size_t(TGame::Tris)] = false;
        SystemState().CostPerColumn[size_t(TGame::Tris)] = 1000;
    }
};

std::vector<uint8_t> TicketBytes(int f, int s, int t)
{
    std::vector<uint8_t> out(16, 0);
    for (auto [place, h] : {std::pair{0, f}, {1, s}, {2, t}}) {
        const size_t at = size_t(place) * 4 + (h <= 15 ? 0 : 2);
        const unsigned bit = h <= 15 ? unsigned(h - 1) : unsigned(h - 16);
        out[at] |= uint8_t(1u << bit);
        out[at + 1] |= uint8_t((1u << bit) >> 8);
    }
    out[12] = 1;
    out[14] = 1;
    return out;
}

TEST_F(TrisExpansion, TicketFileAgainstTheConditionsInWords)
{
    EnterSystem();
    ASSERT_TRUE(PrepareExpansionTris(TGame::Tris));
    EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
    for (K kind : CompileOrderTris())
        EXPECT_EQ(KindState(TGame::Tris, kind), ConditionActive) << int(kind);
    const TrisExpansionJob job = TrisJobFromPrepared(TGame::Tris);
    EXPECT_EQ(job.Links.HighestRecoveryLevel, 3);
    EXPECT_EQ(job.Links.LinkUpperBound, 2);

    std::vector<uint8_t> expected;
    uint32_t accepted = 0, tried = 0;
    const ForecastTablesTris& forecast = TrisForecastTables();
    for (int f = 1; f <= 30; ++f)
        for (int s = 1; s <= 30; ++s)
            for (int t = 1; t <= 30; ++t) {
                if (!forecast.PlacingFlags[0][size_t(f - 1)] || !forecast.PlacingFlags[1][size_t(s - 1)] ||
                    !forecast.PlacingFlags[2][size_t(t - 1)] || f == s || f == t || s == t)
                    continue;
                ++tried;
                for (int c = Copies(f, s, t); c > 0; --c, ++accepted) {
                    const std::vector<uint8_t> ticket = TicketBytes(f, s, t);
                    expected.insert(expected.end(), ticket.begin(), ticket.end());
                }
            }
    ASSERT_GT(accepted, 40u);
    ASSERT_LT(accepted, tried / 2);

    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Tris, OptionWriteColumnFile | OptionProgress, 0, false);
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), 16, StopRunOnWriteFailure(state));
    ExpandTris(job, state, TrisOutputs{&writer, {}, nullptr});
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 3);
    uint8_t trailer[6];
    EncodeTrailer({accepted, 3}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    EXPECT_EQ(state.Counters.ColumnsTried, tried);
    EXPECT_EQ(state.Counters.FullColumnCount, tried);
    EXPECT_EQ(state.Counters.AcceptedColumnCount, accepted);
    EXPECT_EQ(state.Counters.AcceptedColumnsCost, accepted * 1000);
    ASSERT_EQ(bytes->Bytes().size(), expected.size());
    EXPECT_TRUE(bytes->Bytes() == expected);
}

// Without a condition every distinct tris of the lists is taken, first horse slowest; a horse in
// every list never comes twice in one tris, and such combinations are not counted as tried.
TEST_F(TrisExpansion, OnlyTheForecastTakesEveryDistinctTrisInOrder)
{
    std::array<std::string, TrisHorses> signs{};
    signs[1] = "N";
    signs[4] = "12";
    signs[6] = "3";
    signs[8] = "T";
    HorseSignsToRecord(signs, Set(K::ForecastTris));
    ForecastStates().ForecastState[size_t(TGame::Tris)] = 1;
    ASSERT_TRUE(PrepareExpansionTris(TGame::Tris));
    const TrisExpansionJob job = TrisJobFromPrepared(TGame::Tris);
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Tris, OptionWriteColumnFile, 0, false);
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), 16);
    ExpandTris(job, state, TrisOutputs{&writer, {}, nullptr});
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 3);
    // firsts 2 5 9, seconds 2 5 9, thirds 2 7 9
    const std::vector<std::array<int, 3>> tris = {{2, 5, 7}, {2, 5, 9}, {2, 9, 7}, {5, 2, 7}, {5, 2, 9},
                                                  {5, 9, 2}, {5, 9, 7}, {9, 2, 7}, {9, 5, 2}, {9, 5, 7}};
    std::vector<uint8_t> expected;
    for (const auto& t : tris) {
        const std::vector<uint8_t> ticket = TicketBytes(t[0], t[1], t[2]);
        expected.insert(expected.end(), ticket.begin(), ticket.end());
    }
    uint8_t trailer[6];
    EncodeTrailer({uint32_t(tris.size()), 3}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    EXPECT_EQ(state.Counters.ColumnsTried, tris.size());
    EXPECT_EQ(state.Counters.AcceptedColumnCount, tris.size());
    EXPECT_TRUE(bytes->Bytes() == expected);
}

// The condensation's counts take one copy per multiple win; a stop at a poll leaves the counters
// where the loop was.
TEST_F(TrisExpansion, CondensationCountsAndAStopInTheMiddle)
{
    std::array<std::string, TrisHorses> signs{};
    for (int h = 0; h < 30; ++h)
        signs[size_t(h)] = "N";
    HorseSignsToRecord(signs, Set(K::ForecastTris));
    ForecastStates().ForecastState[size_t(TGame::Tris)] = 1;
    std::span<uint8_t> r = Set(K::MultipleWinsTris);
    Text(r, 6 * 4, 3, "3");
    Text(r, 120, 5, "2");
    ASSERT_TRUE(PrepareExpansionTris(TGame::Tris));
    const TrisExpansionJob job = TrisJobFromPrepared(TGame::Tris);

    std::vector<uint8_t> counts(27000, 0);
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Tris, OptionCondense, 0, true);
    ASSERT_TRUE(state.Switches.ColumnBufferingOn);
    ExpandTris(job, state, TrisOutputs{nullptr, counts, nullptr});
    EXPECT_EQ(state.Counters.ColumnsTried, 24360u);
    // 29 x 28 tris have horse 7 third
    EXPECT_EQ(state.Counters.AcceptedColumnCount, 24360u + 29 * 28);
    EXPECT_EQ(counts[TrisCell(1, 2, 7)], 2);
    EXPECT_EQ(counts[TrisCell(7, 2, 1)], 1);
    EXPECT_EQ(counts[TrisCell(1, 1, 7)], 0);

    ExpansionRunState stopped;
    stopped.ResetExpansionState();
    stopped.Switches = RunSwitchesForOptions(TGame::Tris, OptionProgress, 0, false);
    int polls = 0;
    stopped.PollHook = [&polls](ExpansionRunState& s) {
        if (++polls == 3)
            s.RequestStop(StopRun);
    };
    ExpandTris(job, stopped, TrisOutputs{});
    EXPECT_EQ(stopped.Counters.ColumnsTried, 3000u);
    EXPECT_GT(stopped.Counters.AcceptedColumnCount, 3000u);
    EXPECT_LT(stopped.Counters.AcceptedColumnCount, 3000u + 29 * 28);
}

// The test of one tris records every condition it runs, also after a failure, with the Link and
// level checks and the multiple wins.
TEST_F(TrisExpansion, SingleTrisTestRecordsEveryCondition)
{
    EnterSystem();
    ASSERT_TRUE(PrepareExpansionTris(TGame::Tris));
    const TrisExpansionJob job = TrisJobFromPrepared(TGame::Tris);
    auto results = [&](int f, int s, int t) {
        ConditionResultsTris r;
        r.fill(7);
        TestColumnTris(job, f, s, t, r);
        return r;
    };
    // 2-4-6: all even fails the even/odd formulas; the sum 12 costs B, the rest holds.
    ConditionResultsTris r = results(2, 4, 6);
    EXPECT_EQ(r[ConditionEvenOddTris], 0);
    EXPECT_EQ(r[ConditionAllowedSumsTris], 1);
    EXPECT_EQ(r[ConditionExcludedTris], 1);
    EXPECT_EQ(r[ConditionFilterColumnsTris], 1);
    EXPECT_EQ(r[ConditionRecoveryLevelsTris], 1);
    EXPECT_EQ(r[ConditionMultipleWinsTris], 0);
    EXPECT_EQ(r[ConditionPlacedHorsesTris], 7) << "no horse forecast as placed: left as it was";
    EXPECT_EQ(r[ConditionCrossLinksTris], 7);
    // won by horse 4: played several times
    EXPECT_EQ(results(4, 9, 7)[ConditionMultipleWinsTris], 1);
    // every accepted tris of the loop passes every condition here
    for (int f : {1, 2, 3, 4, 7, 9, 10, 11, 12})
        for (int s : {2, 3, 4, 5, 8, 10, 11, 12, 13})
            for (int t : {3, 4, 6, 7, 8, 10, 11, 12, 14}) {
                if (f == s || f == t || s == t)
                    continue;
                const ConditionResultsTris all = results(f, s, t);
                bool passed = true;
                for (int n = ConditionEvenOddTris; n <= ConditionRecoveryLevelsTris; ++n)
                    if (n != ConditionCrossLinksTris)
                        passed = passed && all[size_t(n)] == 1;
                EXPECT_EQ(passed, Copies(f, s, t) > 0) << f << "-" << s << "-" << t;
            }
}

}  // namespace
