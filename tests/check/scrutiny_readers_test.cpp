// The readers of the winnings checks: the end and error protocol over whole and partial records, the
// unpacking of each family, the descrambling (never for the number games), and the Tris hit count.
#include <gtest/gtest.h>

#include "check/scrutiny_readers.h"
#include "core/number_sets.h"
#include "tests/check/scrutiny_test_support.h"
#include "tests/systems/systems_test_support.h"

namespace {

TEST(ScrutinyReaders, OneRecordIsTheLastAndAPartialRecordFails)
{
    TCheckScratch dir;
    TNotedDialogs dialogs;
    {
        TOpenScrutiny one(TGame::Totocalcio, dir / "ONE.SCH", ColumnFileBytes({{1, 2, 4}}, 13));
        ASSERT_FALSE(one.misfit);
        one.reader.Rewind();
        one.reader.ReadScrutinyColumn1X2();
        EXPECT_EQ(one.reader.ScrutinyReadState, srLastRecord);
        EXPECT_EQ(one.reader.ColumnReadPosition, 6u);
    }
    // two whole records and half of a third
    std::vector<uint8_t> bytes = ColumnFileBytes({{1, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 13);
    bytes.erase(bytes.begin() + 15, bytes.begin() + 18);
    TOpenScrutiny partial(TGame::Totocalcio, dir / "PART.SCH", bytes);
    ASSERT_FALSE(partial.misfit);
    partial.reader.Rewind();
    std::vector<uint8_t> states;
    for (int i = 0; i < 3; ++i) {
        partial.reader.ReadScrutinyColumn1X2();
        states.push_back(partial.reader.ScrutinyReadState);
    }
    EXPECT_EQ(states, (std::vector<uint8_t>{srMoreRecords, srMoreRecords, srReadFailed}));
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Errore leggendo le colonne."});
    EXPECT_EQ(partial.work.WorkColumnMasks[0], 2);  // the last whole record stays in the area
}

TEST(ScrutinyReaders, SignGamesAndTotogolUnpacked)
{
    TCheckScratch dir;
    // Totip: positions 1..12; a triple at position 5 of a Totocalcio record
    TOpenScrutiny totip(TGame::Totip, dir / "P.SCH", ColumnFileBytes({{0x0FFF, 0, 0}}, 12));
    totip.reader.Rewind();
    totip.reader.ReadScrutinyColumn1X2();
    EXPECT_EQ(totip.work.WorkPositionBytes[11], 1);
    EXPECT_EQ(totip.work.WorkPositionBytes[12], 0);
    TOpenScrutiny toto(TGame::Totocalcio, dir / "T.SCH", ColumnFileBytes({{0x1FFF, 0x0010, 0x0012}}, 13 | 0x10));
    toto.reader.Rewind();
    toto.reader.ReadScrutinyColumn1X2();
    EXPECT_EQ(toto.work.WorkPositionBytes[4], 7);
    EXPECT_EQ(toto.work.WorkPositionBytes[1], 5);
    EXPECT_EQ(toto.work.WorkPositionBytes[0], 1);

    // boxes 2, 15, 16, 20, 30, 31, 32 and 1: eight, ascending, then zeros
    TOpenScrutiny gol(TGame::Totogol, dir / "G.SCH", ColumnFileBytes({{0x4003, 0x4011, 0x0003}}, 15));
    ASSERT_FALSE(gol.misfit);
    gol.reader.Rewind();
    gol.reader.ReadScrutinyColumnTotogol();
    const PositionBytes expected{1, 2, 15, 16, 20, 30, 31, 32, 0, 0, 0, 0, 0};
    EXPECT_EQ(gol.work.WorkPositionBytes, expected);
}

TEST(ScrutinyReaders, ScrambledSignFilesReadPlainAndNumberFilesAsStored)
{
    TCheckScratch dir;
    const std::vector<std::vector<uint16_t>> columns = SignColumns(13, 5000);
    TOpenScrutiny scrambled(TGame::Totocalcio, dir / "S.SCH", ColumnFileBytes(columns, 13, 21));
    ASSERT_FALSE(scrambled.misfit);
    ASSERT_TRUE(scrambled.file.ColumnFileScrambled);
    scrambled.reader.Rewind();
    for (size_t i = 0; i < columns.size(); ++i) {
        scrambled.reader.ReadScrutinyColumn1X2();
        ASSERT_EQ(scrambled.work.WorkColumnMasks, (SignMasks{columns[i][0], columns[i][1], columns[i][2]})) << i;
    }
    EXPECT_EQ(scrambled.reader.ScrutinyReadState, srLastRecord);

    // Lotto played on Roma, Torino, Venezia and TUTTE: bits 7..11 of the trailer are set
    NumberSetWords w{};
    for (int n : {7, 33, 90})
        AddNumberToSet(w, n);
    TOpenScrutiny lotto(TGame::Lotto, dir / "L.SCH", ColumnFileBytes({{w.begin(), w.end()}}, 0x0780));
    lotto.reader.Rewind();
    lotto.reader.ReadScrutinyNumbersLottoEnalotto();
    EXPECT_EQ(lotto.work.NumberWords, w);
    // an Enalotto file is taken as it lies, whatever its trailer says
    std::vector<uint8_t> ena = ColumnFileBytes({{w.begin(), w.end()}}, 0);
    ena[ena.size() - 2] = 0x80;
    TOpenScrutiny enalotto(TGame::Enalotto, dir / "E.SCH", ena);
    enalotto.reader.Rewind();
    enalotto.reader.ReadScrutinyNumbersLottoEnalotto();
    EXPECT_EQ(enalotto.work.NumberWords, w);
}

TTrisTicketRecord Ticket(uint8_t betType, std::initializer_list<int> first, std::initializer_list<int> second = {},
                         std::initializer_list<int> third = {})
{
    TTrisTicketRecord t;
    t.BetType = betType;
    for (int h : first)
        AddHorseToPlacing(t.Placings[0], h);
    for (int h : second)
        AddHorseToPlacing(t.Placings[1], h);
    for (int h : third)
        AddHorseToPlacing(t.Placings[2], h);
    return t;
}

TEST(ScrutinyReaders, TrisHitsByBetType)
{
    const PositionBytes winning{5, 9, 7};
    struct Case {
        TTrisTicketRecord ticket;
        int hits;
    } cases[] = {
        {Ticket(1, {5}, {7}, {9}), 1},            // T3 5-7-9 against 5-9-7
        {Ticket(1, {5}, {9}, {7}), 3},
        {Ticket(58, {5, 7, 9}), 3},               // N: the three in set 1, any order
        {Ticket(58, {5}, {9, 7}), 3},
        {Ticket(2, {9}, {5, 7}), 3},              // P1: set 2 counts once set 1 holds one
        {Ticket(2, {1}, {5, 7, 9}), 0},
        {Ticket(30, {9}, {5, 7}), 1},             // P2: set 2 counts only with two in set 1
        {Ticket(30, {9, 5}, {7}), 3},
        {Ticket(80, {5, 9}, {7}), 3},             // A: the first two, then the third in set 2
        {Ticket(80, {5, 7}, {9}), 1},
        {Ticket(108, {5}, {9, 7}), 3},            // V: the winner, then the other two in set 2
        {Ticket(108, {9}, {5, 7}), 0},
        {Ticket(0, {5, 7, 9}, {5, 7, 9}, {5, 7, 9}), 0},
        {Ticket(136, {5, 7, 9}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountTrisTicketHits(c.ticket, winning), c.hits) << int(c.ticket.BetType);
    // a winning horse outside 1..30 is in no set
    EXPECT_EQ(CountTrisTicketHits(Ticket(58, {5, 7, 9}), PositionBytes{0, 31, 5}), 1);
    EXPECT_STREQ(TrisBetTypeGroup(57), "P2");
    EXPECT_STREQ(TrisBetTypeGroup(79), "N");
    EXPECT_STREQ(TrisBetTypeGroup(0), "");
}

}  // namespace
