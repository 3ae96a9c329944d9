// The whole program on the memory driver, as a Tris user types a forecast and conditions and
// expands them into a ticket file: the forecast refused until right, the excluded tris, the
// allowed sums with a recovery level and the multiple wins; the file is compared record for
// record with an enumeration and a filter written here.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_switch.h"
#include "conditions/condition_store.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "core/run_records.h"
#include "expand/tris_conditions.h"
#include "reduce/tris_condensation.h"
#include "tests/expand/program_run_fixture.h"

namespace {

using TrisRunTest = SignGameRunTest;

// Builds the 16-byte record of one simple tris. Each placing takes four bytes, two little-endian
// 16-bit masks: horses 1..15 are bits 0..14 of the first, horses 16..30 bits 0..14 of the second.
// The placing, not the horse, picks the group, so the same three horses in another order give
// another record.
std::vector<uint8_t> Ticket(int f, int s, int t)
{
    std::vector<uint8_t> out(16, 0);
    const int horses[3] = {f, s, t};
    for (int p = 0; p < 3; ++p) {
        const int h = horses[p];
        // Horse 9 gives 1 << 8 = 256, so its low byte is 0 and its high byte 1; horse 16 starts
        // again at bit 0, two bytes further on.
        const unsigned bits = 1u << (h <= 15 ? h - 1 : h - 16);
        const size_t at = size_t(p) * 4 + (h <= 15 ? 0 : 2);
        out[at] = uint8_t(bits);
        out[at + 1] = uint8_t(bits >> 8);
    }
    out[12] = 1;
    out[14] = 1;
    return out;
}

TEST_F(TrisRunTest, ForecastAndConditionsTypedThenExpanded)
{
    Run({
        Then([this] {
            SelectGame(TGame::Tris);
            SystemState().CostPerColumn[size_t(TGame::Tris)] = 1000;
            Options(TGame::Tris, OptionProgress);
            // Horse 1 first, 2 first or second: no horse for the third place, and fewer than three
            // horses in all; then horses 3..6 anywhere, horse 7 second or third.
            Command(3209);
        }),
        When([this] { return Shows("Pronostico Tris"); },
             [this] {
                 Text("1");
                 // A digit needs the Tab, since another may follow it in the same box, as in the
                 // 23 typed later for horse 7.
                 Keys({kbTab});
                 Text("A");  // a letter moves on by itself
                 Keys({kbEnter});
             }),
        When([this] { return Shows("3a posizione"); },
             [this] { Keys({kbEnter}); }),
        When([this] { return Shows("diversi cavalli"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Pronostico Tris") && !Shows("posizione"); },
             [this] {
                 // Both messages have been answered and the form is still open, so the refused
                 // forecast must not have been marked as entered.
                 EXPECT_EQ(ForecastStates().ForecastState[size_t(TGame::Tris)], 0);
                 // on horse 3, where the letter left the focus
                 Text("NntN23");
                 Keys({kbEnter});
             }),
        // Excluded: horses 2, 4, 6 in any order, and 1, 3, 5 at the cost of level A.
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[size_t(TGame::Tris)], 1);
            Command(115);
        }),
        When([this] { return Shows("Tris Escluse"); },
             [this] {
                 Text("2");
                 Keys({kbTab});
                 Text("4");
                 Keys({kbTab});
                 Text("6");
                 Keys({kbTab});
                 Text("1");
                 Keys({kbTab});
                 Text("3");
                 Keys({kbTab});
                 Text("5");
                 // The sixth horse box has the focus. 39 Tabs reach the last of the 15 * 3 = 45
                 // horse boxes, and 2 more the level box of the second row, so the level falls on
                 // 1, 3, 5 and the row 2, 4, 6 stays without one.
                 for (int i = 0; i < 15 * 3 - 6 + 2; ++i)
                     Keys({kbTab});
                 Text("a");
                 Keys({kbEnter});
             }),
        // Sums 8..12 at the cost of level A, 13..15 freely.
        Then([this] {
            EXPECT_EQ(KindState(TGame::Tris, TConditionKind::ExcludedTris), ConditionActive);
            Command(107);
        }),
        When([this] { return Shows("Somme Ammesse Tris"); },
             [this] {
                 Text("8..12");
                 Keys({kbTab});
                 Text("A");
                 Keys({kbTab});
                 Text("13..15");
                 Keys({kbEnter});
             }),
        // Horse 7 third is played twice.
        Then([this] {
            EXPECT_EQ(KindState(TGame::Tris, TConditionKind::AllowedSumsTris), ConditionActive);
            Command(112);
        }),
        When([this] { return Shows("Vincite Multiple"); },
             [this] {
                 // Six Tabs go from horse 1's box to horse 7's; 24 more pass the remaining horses
                 // and reach the 31st box, which takes the number of copies.
                 for (int i = 0; i < 6; ++i)
                     Keys({kbTab});
                 Text("3");
                 for (int i = 0; i < 24; ++i)
                     Keys({kbTab});
                 Text("2");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Tris, TConditionKind::MultipleWinsTris), ConditionActive);
            // Level A is recovery level 1. At most one miss is allowed there, so a tris may break
            // one of the level A conditions but not two.
            GameConditions(TGame::Tris).RecoveryLevels->Level(1).Range.Set("0..1");
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    // firsts 1 2 3 4 5 6, seconds 2..7, thirds 3..7
    std::vector<uint8_t> expected;
    uint32_t count = 0;
    // The third placing varies fastest. The order matters, because the file is compared byte for
    // byte.
    for (int f = 1; f <= 6; ++f)
        for (int s = 2; s <= 7; ++s)
            for (int t = 3; t <= 7; ++t) {
                if (f == s || f == t || s == t)
                    continue;
                std::array<int, 3> h = {f, s, t};
                // Sorted, the horses match an excluded tris in any order, while f, s and t keep
                // the placings for the ticket.
                std::sort(h.begin(), h.end());
                const int sum = f + s + t;
                // The misses add up: 1, 3, 5 has the sum 9, so it costs one for the sum and one
                // for the exclusion, and is refused in all its orders. A tris such as 1, 2, 7 with
                // the sum 10 costs one and passes.
                int missA = (sum >= 8 && sum <= 12) + (h == std::array<int, 3>{1, 3, 5});
                if (h == std::array<int, 3>{2, 4, 6} || sum < 8 || sum > 15 || missA > 1)
                    continue;
                // The copies are separate records, one after the other, and the trailer's count
                // includes each of them.
                for (int c = t == 7 ? 2 : 1; c > 0; --c, ++count) {
                    const std::vector<uint8_t> ticket = Ticket(f, s, t);
                    expected.insert(expected.end(), ticket.begin(), ticket.end());
                }
            }
    uint8_t trailer[6];
    EncodeTrailer({count, 3}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    // Guards against a filter that leaves next to nothing, which would make the comparison prove
    // little.
    EXPECT_GT(count, 20u);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Tris));
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
}

// With the condensation the file holds compound tickets: together they cover exactly the accepted
// tris with their copies, and the trailer counts those tris with the condensed mark.
TEST_F(TrisRunTest, CondensedIntoTicketsThatCoverTheAcceptedTris)
{
    Run({
        Then([this] {
            SelectGame(TGame::Tris);
            SystemState().CostPerColumn[size_t(TGame::Tris)] = 1000;
            RunRecords().CondensationOptionsTris = TicketTypeN | TicketTypeV | TicketTypeA | TicketTypeP1;
            Options(TGame::Tris, OptionProgress | OptionCondense);
            Command(3209);
        }),
        When([this] { return Shows("Pronostico Tris"); },
             [this] {
                 Text("NNNN12");
                 Keys({kbTab});
                 Text("3");
                 Keys({kbTab});
                 Text("N");
                 Keys({kbEnter});
             }),
        Then([this] { Command(107); }),
        When([this] { return Shows("Somme Ammesse Tris"); },
             [this] {
                 Text("8..16");
                 Keys({kbEnter});
             }),
        Then([this] { Command(112); }),
        When([this] { return Shows("Vincite Multiple"); },
             [this] {
                 // Horse 1's box has the focus at first, so 30 Tabs lead to the same 31st box as
                 // in the test above: horse 1 first is played twice.
                 Text("1");
                 for (int i = 0; i < 30; ++i)
                     Keys({kbTab});
                 Text("2");
                 Keys({kbEnter});
             }),
        Then([this] { Command(156); }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    // One cell for each ordered choice of three among 30 horses, 30 * 30 * 30, holding how many
    // copies must be covered; a refused tris stays 0.
    std::vector<uint8_t> expected(27000, 0);
    uint32_t count = 0;
    const std::vector<int> firsts = {1, 2, 3, 4, 5, 7}, seconds = {1, 2, 3, 4, 5, 7}, thirds = {1, 2, 3, 4, 6, 7};
    for (int f : firsts)
        for (int s : seconds)
            for (int t : thirds)
                if (f != s && f != t && s != t && f + s + t >= 8 && f + s + t <= 16) {
                    const int copies = f == 1 ? 2 : 1;
                    expected[TrisCell(f, s, t)] = uint8_t(copies);
                    count += uint32_t(copies);
                }
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Tris));
    // Must hold before the subtractions below, which are unsigned and would wrap on a shorter
    // file.
    ASSERT_GE(bytes.size(), 6u);
    ASSERT_EQ((bytes.size() - 6) % 16, 0u);
    std::vector<uint8_t> covered(27000, 0);
    size_t compound = 0;
    // Stops before the trailer: with two tickets the file has 38 bytes, so 0 and 16 are read, and
    // at 32 the test 38 < 38 fails.
    for (size_t at = 0; at + 6 < bytes.size(); at += 16) {
        const TTrisTicketRecord t = ReadTrisTicketRecord(std::span<const uint8_t, 16>(bytes.data() + at, 16));
        EXPECT_NE(t.BetType, 0);
        compound += t.BetType != 1;
        // Every covering is counted, so a tris left out, covered once too often or covered though
        // refused makes the tables differ.
        for (size_t cell : TrisTicketCells(t))
            ++covered[cell];
    }
    EXPECT_GT(compound, 0u);
    // The cover alone would also hold for simple tickets; this asks for fewer than half as many
    // tickets as tris played.
    EXPECT_LT((bytes.size() - 6) / 16, count / 2);
    EXPECT_TRUE(covered == expected);
    uint8_t trailer[6];
    // The count is that of the tris with their copies, not of the tickets in the file.
    EncodeTrailer({count, 3 | 0x10}, trailer);
    EXPECT_TRUE(std::equal(trailer, trailer + 6, bytes.end() - 6));
}

}  // namespace
