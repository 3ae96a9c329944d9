// Tris tickets: horse lists, condensation tickets, texts and the 16-byte record.
#include "core/tris_tickets.h"

#include <gtest/gtest.h>

#include "tv/codepage.h"

namespace {

// Entries not given keep their default. The thirtieth entry is the bet type, so a list of horses
// must stop at 29; nothing here checks the length.
THorseList ListOf(std::initializer_list<uint8_t> horses)
{
    THorseList list;
    size_t i = 0;
    for (uint8_t h : horses)
        list.Entries[i++] = h;
    return list;
}

// Only the placings are set. Bet type, multiplier and spare byte keep their defaults, so a test
// that compares them sets them itself.
TTrisTicketRecord TicketWith(std::initializer_list<int> p1, std::initializer_list<int> p2,
                             std::initializer_list<int> p3)
{
    TTrisTicketRecord t;
    for (int h : p1)
        AddHorseToPlacing(t.Placings[0], h);
    for (int h : p2)
        AddHorseToPlacing(t.Placings[1], h);
    for (int h : p3)
        AddHorseToPlacing(t.Placings[2], h);
    return t;
}

}  // namespace

TEST(TrisTickets, HorsesAreBitsOfTheLowAndHighWords)
{
    const TTrisTicketRecord t = TicketWith({1, 15, 16, 30}, {}, {});
    // Each word holds 15 horses: 1 and 15 are bits 0 and 14 of Low, 16 and 30 the same bits of
    // High.
    EXPECT_EQ(t.Placings[0].Low, 0x4001);
    EXPECT_EQ(t.Placings[0].High, 0x4001);
    TTrisPlacing p;
    // Horses run from 1 to 30; a number on either side of that range is dropped and leaves the
    // placing empty.
    AddHorseToPlacing(p, 0);
    AddHorseToPlacing(p, 31);
    EXPECT_EQ(p, TTrisPlacing{});
    EXPECT_FALSE(HorseInPlacing(t.Placings[0], 31));
}

TEST(TrisTickets, HorseBitsToListListsPlacingsInOrder)
{
    TTrisTicketRecord t = TicketWith({7, 2}, {20, 4}, {9});
    t.BetType = 42;
    const THorseList list = HorseBitsToList(t);
    const THorseList expected = [] {
        // Horses come out ascending within a placing, whatever order they were added in, and the
        // placings follow each other with no separator: 7, 2 then 20, 4 then 9 becomes 2, 7, 4,
        // 20, 9.
        THorseList l = ListOf({2, 7, 4, 20, 9});
        l.TicketBetType() = 42;
        return l;
    }();
    EXPECT_EQ(list, expected);
}

TEST(TrisTickets, HorseBitsToListSkipsPlacingThreeWhenPlacingTwoIsEmpty)
{
    TTrisTicketRecord t = TicketWith({5}, {}, {6, 8});
    t.BetType = 1;
    const THorseList list = HorseBitsToList(t);
    EXPECT_EQ(list.Entries[0], 5);
    EXPECT_EQ(list.Entries[1], 0);
    EXPECT_EQ(list.TicketBetType(), 1);
}

TEST(TrisTickets, HorseBitsToListNeverOverwritesTheBetType)
{
    TTrisTicketRecord t = TicketWith({}, {}, {});
    // Thirty horses are one more than the 29 entries before the bet type, so horse 30 would land
    // on it. The second full placing checks that the listing does not carry on behind it either.
    t.Placings[0] = {0x7FFF, 0x7FFF};  // 30 horses
    t.Placings[1] = {0x7FFF, 0x7FFF};
    t.BetType = 108;
    const THorseList list = HorseBitsToList(t);
    EXPECT_EQ(list.Entries[28], 29);
    EXPECT_EQ(list.TicketBetType(), 108);
    for (size_t i = 30; i < list.Entries.size(); ++i)
        EXPECT_EQ(list.Entries[i], 0);
}

TEST(TrisTickets, CondensationTickets)
{
    const THorseList list = ListOf({3, 16, 30, 0, 12});  // the list ends at the first 0
    const FixedHorsePair fixed = {9, 17};

    // Only the first horse of the fixed pair is used here, so 17 must not appear; the list goes to
    // the second placing.
    const TTrisTicketRecord first = FixedFirstToHorseBits(fixed, list);
    EXPECT_EQ(first, TicketWith({9}, {3, 16, 30}, {}));

    const TTrisTicketRecord pair = FixedPairToHorseBits(fixed, list);
    EXPECT_EQ(pair, TicketWith({9, 17}, {3, 16, 30}, {}));

    EXPECT_EQ(HorseListToFirstBits(list), TicketWith({3, 16, 30}, {}, {}));

    // The first three entries go one to each placing. This builder also sets bet type and
    // multiplier to 1, while the three above leave the defaults.
    TTrisTicketRecord triple = HorseTripleToBits(list);
    TTrisTicketRecord expected = TicketWith({3}, {16}, {30});
    expected.BetType = 1;
    expected.Multiplier = 1;
    EXPECT_EQ(triple, expected);
}

TEST(TrisTickets, AtMost29ListedHorsesArePlaced)
{
    THorseList list;
    for (int i = 0; i < 29; ++i)
        list.Entries[size_t(i)] = uint8_t(i + 1);
    list.TicketBetType() = 30;  // entry 30 is the bet type, not a horse
    const TTrisTicketRecord t = HorseListToFirstBits(list);
    EXPECT_EQ(t.Placings[0].Low, 0x7FFF);
    // 29 horses fill the 15 bits of Low and 14 of High. Taking the bet type as horse 30 would make
    // this 0x7FFF.
    EXPECT_EQ(t.Placings[0].High, 0x3FFF);
}

TEST(TrisTickets, FormatHorsesShowsNumbersOrDots)
{
    const TTrisTicketRecord t = TicketWith({}, {2, 10, 11, 20, 21, 30}, {});
    // Each horse takes three characters, a number right-aligned in two or two dots, then a space,
    // so a row is 30 characters wide whatever is marked.
    EXPECT_EQ(FormatHorses1To10(t, 2), ".. " " 2 " ".. .. .. .. .. .. .. " "10 ");
    EXPECT_EQ(FormatHorses11To20(t, 2), "11 .. .. .. .. .. .. .. .. 20 ");
    EXPECT_EQ(FormatHorses21To30(t, 2), "21 .. .. .. .. .. .. .. .. 30 ");
    EXPECT_EQ(FormatHorses1To10(t, 1), ".. .. .. .. .. .. .. .. .. .. ");
    // The placing argument counts from 1, unlike the Placings index, and a placing that does not
    // exist gives an empty text.
    EXPECT_EQ(FormatHorses1To10(t, 4), "");
}

TEST(TrisTickets, BetCostNamesThePlayAndPrices)
{
    struct Case {
        uint8_t betType;
        const char* name;
    };
    // The cases are the first and last code of each range: 1, 2 to 29, 30 to 57, 58 to 79, 80 to
    // 107 and 108 to 135. The codes 0 and 136 just outside give an empty cost text below.
    for (const Case& k : {Case{1, "T3"}, Case{2, "P1"}, Case{29, "P1"}, Case{30, "P2"}, Case{57, "P2"},
                          Case{58, "N"}, Case{79, "N"}, Case{80, "A"}, Case{107, "A"}, Case{108, "V"},
                          Case{135, "V"}}) {
        SCOPED_TRACE(int(k.betType));
        EXPECT_EQ(TrisBetTypeName(k.betType), k.name);
    }
    EXPECT_EQ(FormatTrisBetCost(2, 12, 1000), "Gioco \"P1\" : 12.000 £."_cp);
    // 0x9C is the pound sign in code page 437, the same byte the _cp literals produce from the
    // UTF-8 source.
    EXPECT_EQ(FormatTrisBetCost(1, 1, 500), "Gioco \"T3\" : 500 \x9C.");
    EXPECT_EQ(FormatTrisBetCost(0, 1, 500), "");
    EXPECT_EQ(FormatTrisBetCost(136, 1, 500), "");
    // Past the signed 32-bit range the price is still the product.
    EXPECT_EQ(FormatTrisBetCost(108, 65535, 65535), "Gioco \"V\" : 4.294.836.225 £."_cp);
}

TEST(TrisTickets, RecordRoundTripAndLayout)
{
    TTrisTicketRecord t = TicketWith({1}, {16}, {30});
    t.BetType = 58;
    // The spare byte is given a value that is not zero, to show that writing and reading carry it
    // through.
    t.Spare = 0xEE;
    t.Multiplier = 0x0102;
    std::array<uint8_t, TrisTicketRecordSize> record{};
    WriteTrisTicketRecord(t, record);
    // Each placing is stored as Low then High, low byte first: horse 16 is the 01 at byte 6 and
    // horse 30 the 0x40 at byte 11. Bet type and spare byte follow, then the multiplier 0x0102 as
    // 02 01.
    const std::array<uint8_t, 16> expected = {0x01, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x40, 58, 0xEE, 0x02, 0x01};
    EXPECT_EQ(record, expected);
    EXPECT_EQ(ReadTrisTicketRecord(record), t);
}
