// The Tris condensation on accepted tris counted as the loop counts them: the tickets cover
// exactly the accepted tris with their copies, the examples of the bet types, the single tickets
// and their merge, compared with a plain scan of the merge written here.
#include <gtest/gtest.h>

#include <map>

#include "bench/literal_tris_merge.h"
#include "core/forecast_tris.h"
#include "expand/tris_conditions.h"
#include "expand/tris_expansion.h"
#include "reduce/tris_condensation.h"

namespace {

constexpr uint16_t AllTypes = TicketTypeN | TicketTypeV | TicketTypeP1 | TicketTypeP2 | TicketTypeA;

ForecastTablesTris Forecast(std::initializer_list<std::pair<int, std::string>> signs)
{
    std::array<std::string, TrisHorses> s{};
    for (const auto& [h, sign] : signs)
        s[size_t(h - 1)] = sign;
    const ForecastPrepareTris r = CompileForecastTris(s, "");
    EXPECT_TRUE(r.Accepted);
    return r.Tables;
}

// Every tris of the forecast that keeps passes, with copies.
std::vector<uint8_t> Accepted(const ForecastTablesTris& f, const std::function<int(int, int, int)>& copies,
                              uint32_t& count)
{
    std::vector<uint8_t> cells(27000, 0);
    count = 0;
    for (int a : f.Ascending(0))
        for (int b : f.Ascending(1))
            for (int c : f.Ascending(2))
                if (a != b && a != c && b != c) {
                    const int n = copies(a, b, c);
                    cells[TrisCell(a, b, c)] = uint8_t(n);
                    count += uint32_t(n);
                }
    return cells;
}

TrisCondensationResult Condense(const ForecastTablesTris& f, std::vector<uint8_t> cells, uint32_t count,
                                uint16_t types, int repeats = 1)
{
    TrisCondensationInput in;
    in.Forecast = &f;
    in.CoverCounts = cells;
    in.TicketTypes = types;
    in.Repeats = repeats;
    in.AcceptedCount = count;
    return CondenseTicketsTris(in);
}

// What the tickets cover, cell by cell.
std::vector<uint8_t> Covered(const TrisCondensationResult& r)
{
    std::vector<uint8_t> cells(27000, 0);
    for (const TTrisTicketRecord& t : r.Tickets)
        if (t.BetType != 0) {
            const std::vector<size_t> covered = TrisTicketCells(t);
            EXPECT_EQ(covered.size(), t.Multiplier);
            for (size_t c : covered)
                ++cells[c];
        }
    return cells;
}

TEST(TrisCondensation, TheExamplesOfTheBetTypes)
{
    uint32_t count = 0;
    // 1-2-3 in every placing: one "N" of three horses.
    ForecastTablesTris f = Forecast({{1, "N"}, {2, "N"}, {3, "N"}});
    TrisCondensationResult r = Condense(f, Accepted(f, [](int, int, int) { return 1; }, count), count, AllTypes);
    ASSERT_EQ(r.Tickets.size(), 1u);
    EXPECT_EQ(r.Tickets[0].BetType, 79);
    EXPECT_EQ(r.Tickets[0].Multiplier, 6);
    EXPECT_EQ(r.Covered, 6u);
    EXPECT_EQ(r.Merged, 5u);
    // Horse 1 first only, 2..5 second and third: one "V" of four horses.
    f = Forecast({{1, "1"}, {2, "23"}, {3, "23"}, {4, "23"}, {5, "23"}});
    r = Condense(f, Accepted(f, [](int, int, int) { return 1; }, count), count, TicketTypeV);
    ASSERT_EQ(r.Tickets.size(), 1u);
    EXPECT_EQ(r.Tickets[0].BetType, 133);
    EXPECT_EQ(r.Tickets[0].Multiplier, 12);
    // No compound type can take them: single tickets, merged where two placings are equal.
    f = Forecast({{1, "1"}, {2, "2"}, {3, "3"}, {4, "3"}});
    r = Condense(f, Accepted(f, [](int, int, int) { return 1; }, count), count, TicketTypeV);
    ASSERT_EQ(r.Tickets.size(), 2u);
    EXPECT_EQ(r.Tickets[0].BetType, 1);
    EXPECT_EQ(r.Tickets[0].Multiplier, 2);
    EXPECT_TRUE(HorseInPlacing(r.Tickets[0].Placings[2], 3));
    EXPECT_TRUE(HorseInPlacing(r.Tickets[0].Placings[2], 4));
    EXPECT_EQ(r.Tickets[1].BetType, 0);
    EXPECT_EQ(r.Merged, 1u);
}

// A tris played twice is covered twice; two identical single tickets never merge.
TEST(TrisCondensation, MultipleWinsAreCoveredTwice)
{
    uint32_t count = 0;
    const ForecastTablesTris f = Forecast({{1, "1"}, {2, "2"}, {3, "3"}});
    const std::vector<uint8_t> cells = Accepted(f, [](int, int, int) { return 2; }, count);
    const TrisCondensationResult r = Condense(f, cells, count, TicketTypeA, 2);
    EXPECT_EQ(r.Tickets.size(), 2u);
    EXPECT_EQ(r.Tickets[0], r.Tickets[1]);
    EXPECT_EQ(Covered(r), cells);
}

// Larger forecasts with conditions that leave holes and multiple wins: whatever the enabled types,
// the tickets cover exactly the accepted tris, and their multipliers add up to the accepted count.
TEST(TrisCondensation, TheTicketsCoverExactlyTheAcceptedTris)
{
    const ForecastTablesTris f = Forecast({{1, "N"}, {2, "N"}, {3, "N"}, {4, "A"}, {5, "N"}, {6, "12"}, {7, "N"},
                                           {8, "23"}, {9, "N"}, {10, "3"}, {11, "N"}, {12, "N"}, {13, "1"}});
    const std::function<int(int, int, int)> conditions[] = {
        [](int, int, int) { return 1; },
        [](int a, int b, int c) { return (a + b + c) % 5 == 0 ? 0 : 1; },
        [](int a, int b, int c) { return (a * b + c) % 7 == 1 ? 0 : (a == 3 || c == 9 ? 3 : 1); },
        [](int a, int b, int c) { return (a + 2 * b + 3 * c) % 4 == 0 ? 1 : 0; },
    };
    for (const auto& keep : conditions)
        for (uint16_t types : {AllTypes, uint16_t(TicketTypeN), uint16_t(TicketTypeP1 | TicketTypeP2),
                               uint16_t(TicketTypeA | TicketTypeV), uint16_t(TicketTypeV)}) {
            uint32_t count = 0;
            const std::vector<uint8_t> cells = Accepted(f, keep, count);
            const TrisCondensationResult r = Condense(f, cells, count, types, 3);
            EXPECT_EQ(r.Covered, count) << types;
            uint32_t multipliers = 0, live = 0;
            for (const TTrisTicketRecord& t : r.Tickets)
                if (t.BetType != 0) {
                    multipliers += t.Multiplier;
                    ++live;
                    // only the enabled types and the single tickets
                    const std::string_view name = TrisBetTypeName(t.BetType);
                    const uint16_t bit = name == "N"    ? TicketTypeN
                                         : name == "V"  ? TicketTypeV
                                         : name == "P1" ? TicketTypeP1
                                         : name == "P2" ? TicketTypeP2
                                         : name == "A"  ? TicketTypeA
                                                        : 0;
                    EXPECT_TRUE(bit == 0 ? name == "T3" : (types & bit) != 0) << name;
                }
            EXPECT_EQ(multipliers, count);
            EXPECT_EQ(r.Merged, count - live);
            EXPECT_TRUE(Covered(r) == cells) << types;
        }
}

// Single tickets of a few horses in an order of their own, so that tickets merge into earlier and
// later ones, grow, and find partners again after growing.
TEST(TrisCondensation, TheMergeOfSingleTicketsAsAPlainScan)
{
    uint32_t seed = 1717;
    auto draw = [&seed](int n) {
        seed = seed * 134775813u + 1;
        return int((uint64_t(seed) * uint64_t(n)) >> 32);
    };
    for (int round = 0; round < 40; ++round) {
        const int horses = 4 + round % 6;
        std::vector<TTrisTicketRecord> singles;
        const int count = 20 + draw(200);
        for (int k = 0; k < count; ++k) {
            const int a = 1 + draw(horses);
            int b = 1 + draw(horses), c = 1 + draw(horses);
            if (a == b || a == c || b == c)
                continue;
            singles.push_back(SingleTrisTicket(a, b, c));
        }
        std::vector<TTrisTicketRecord> expected = singles;
        PlainMergeTris(expected);
        std::vector<TTrisTicketRecord> got = singles;
        const uint32_t merges = MergeSingleTicketsTris(got);
        EXPECT_EQ(got, expected) << round;
        EXPECT_EQ(merges, uint32_t(std::count_if(got.begin(), got.end(),
                                                 [](const TTrisTicketRecord& t) { return t.BetType == 0; })));
    }
}

}  // namespace
