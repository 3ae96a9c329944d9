// The Tris filter columns through their files: a block saved as node records and loaded into
// another list, the ticket export and import, and the wrong blocks and starts.
#include "tests/conditions/condition_fixture.h"

#include "conditions/filter_columns_tris_file.h"
#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/column_file.h"
#include "core/table_memory.h"

namespace {

using K = TConditionKind;

// Refuses each request for memory, so a list can change the columns it already has but cannot
// append one.
struct Refusing : TableMemory {
    bool Grant(size_t) override { return false; }
};

// Grows the list to the count given and marks every column differently: its number k is the text
// at 160, and the horses k and k + 5 are marked. It never shrinks a list, and the count must stay
// at 25 or below, since the second mark would otherwise pass the 30 horse cells and run into the
// texts at 120.
void Fill(TFilterNodeList& list, int count)
{
    while (list.Count() < count)
        ASSERT_TRUE(list.Append(DefaultTableMemory()));
    for (int k = 1; k <= count; ++k) {
        std::span<uint8_t> n = list.Node(k);
        // A horse's cell is 4 bytes, a length and three characters, so horse h starts at (h - 1) *
        // 4. For k = 2 these two lines mark horse 2 with "1" and horse 7 with "23".
        SetShortTextAt(n, size_t(k - 1) * 4, 3, "1");
        SetShortTextAt(n, size_t(k + 4) * 4, 3, k % 2 ? "A" : "23");
        SetShortTextAt(n, 120, 9, "01");
        SetShortTextAt(n, 130, 9, " B");
        SetShortTextAt(n, 140, 9, "12");
        SetShortTextAt(n, 160, 3, std::to_string(k));
        SetShortTextAt(n, 164, 3, "2");
        n[170] = 0x55;  // what the chain words hold in memory means nothing in the file
    }
}

TEST(FilterColumnsTrisFile, ABlockRoundTripsIntoAnotherList)
{
    TFilterNodeList from(K::FilterColumnsTris), to(K::FilterColumnsTris);
    Fill(from, 5);
    std::vector<uint8_t> bytes;
    std::string message;
    ASSERT_TRUE(SaveFilterColumnsTris(from, 2, 4, false, bytes, message));
    ASSERT_EQ(bytes.size(), 3 * 176u);
    // Fill put 0x55 at this offset, so a zero here shows that the save clears the chain words
    // instead of copying them.
    EXPECT_EQ(bytes[170], 0);
    // into a list of one column, after it
    ASSERT_TRUE(LoadFilterColumnsTris(to, 2, bytes, false, DefaultTableMemory(), message));
    ASSERT_EQ(to.Count(), 4);
    // The block started at column 2 and went in at position 2, so column k of one list is compared
    // with column k of the other. The expected bytes are cleared from 168 on, because the file
    // carries zeros there.
    for (int k = 2; k <= 4; ++k) {
        std::vector<uint8_t> expected(from.Node(k).begin(), from.Node(k).end());
        std::fill(expected.begin() + 168, expected.end(), uint8_t(0));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), to.Node(k).begin())) << k;
    }
    // replacing the last column: the count grows by two
    ASSERT_TRUE(LoadFilterColumnsTris(to, 4, bytes, false, DefaultTableMemory(), message));
    EXPECT_EQ(to.Count(), 6);
    EXPECT_EQ(ShortTextAt(to.Node(4), 160, 3), "2");
    // a shorter tail is not read
    bytes.resize(bytes.size() + 100, 1);
    // The file is now 628 bytes, three records of 176 and a tail of 100. The optional last
    // argument receives the number of the last column loaded, here 9.
    int last = 0;
    ASSERT_TRUE(LoadFilterColumnsTris(to, 7, bytes, false, DefaultTableMemory(), message, &last));
    EXPECT_EQ(to.Count(), 9);
    EXPECT_EQ(last, 9);
}

TEST(FilterColumnsTrisFile, TicketsOutAndBack)
{
    TFilterNodeList list(K::FilterColumnsTris);
    SetShortTextAt(list.Node(1), 3 * 4, 3, "A");
    SetShortTextAt(list.Node(1), 16 * 4, 3, "3");
    SetShortTextAt(list.Node(1), 20 * 4, 3, "T");
    std::vector<uint8_t> bytes;
    std::string message;
    // A first column of 0 is accepted here and still gives a single ticket of 16 bytes before the
    // trailer.
    ASSERT_TRUE(SaveFilterColumnsTris(list, 0, 1, true, bytes, message));
    ASSERT_EQ(bytes.size(), 16u + ColumnFileTrailerSize);
    const TTrisTicketRecord t = ReadTrisTicketRecord(std::span<const uint8_t, 16>(bytes.data(), 16));
    // "A" on horse 4 stands for the first two placings, "3" on horse 17 for the third alone, and
    // "T" on horse 21 for all three.
    EXPECT_TRUE(HorseInPlacing(t.Placings[0], 4));
    EXPECT_TRUE(HorseInPlacing(t.Placings[1], 4));
    EXPECT_FALSE(HorseInPlacing(t.Placings[2], 4));
    EXPECT_TRUE(HorseInPlacing(t.Placings[2], 17));
    EXPECT_TRUE(HorseInPlacing(t.Placings[0], 21) && HorseInPlacing(t.Placings[1], 21) &&
                HorseInPlacing(t.Placings[2], 21));
    EXPECT_EQ(t.BetType, 0);
    uint8_t trailer[6];
    EncodeTrailer({1, 15}, trailer);
    EXPECT_TRUE(std::equal(trailer, trailer + 6, bytes.end() - 6));
    TFilterNodeList back(K::FilterColumnsTris);
    ASSERT_TRUE(LoadFilterColumnsTris(back, 1, bytes, true, DefaultTableMemory(), message));
    EXPECT_EQ(back.Count(), 1);
    // The ticket keeps one set of horses for each placing, so the letters do not survive the trip:
    // "A" returns as "12" and "T" as "123".
    EXPECT_EQ(ShortTextAt(back.Node(1), 3 * 4, 3), "12");
    EXPECT_EQ(ShortTextAt(back.Node(1), 16 * 4, 3), "3");
    EXPECT_EQ(ShortTextAt(back.Node(1), 20 * 4, 3), "123");
    // A ticket has no room for these two texts, so the import gives the column the values "0" and
    // "1".
    EXPECT_EQ(ShortTextAt(back.Node(1), 160, 3), "0");
    EXPECT_EQ(ShortTextAt(back.Node(1), 164, 3), "1");
}

TEST(FilterColumnsTrisFile, WrongBlocksStartsAndMemory)
{
    TFilterNodeList list(K::FilterColumnsTris);
    Fill(list, 3);
    std::vector<uint8_t> bytes;
    std::string message;
    EXPECT_FALSE(SaveFilterColumnsTris(list, 3, 2, false, bytes, message));
    EXPECT_EQ(message, "Intervallo del blocco di colonne sbagliato !");
    EXPECT_FALSE(SaveFilterColumnsTris(list, 1, 4, false, bytes, message));
    ASSERT_TRUE(SaveFilterColumnsTris(list, 1, 3, false, bytes, message));
    // The bytes are good, so it is the start that is refused: with three columns a load may begin
    // at 3, replacing the last, or at 4, after it.
    EXPECT_FALSE(LoadFilterColumnsTris(list, 2, bytes, false, DefaultTableMemory(), message));
    EXPECT_EQ(message, "Colonna di inizio caricamento non valida !");
    Refusing none;
    EXPECT_FALSE(LoadFilterColumnsTris(list, 3, bytes, false, none, message));
    EXPECT_EQ(message, "Memoria insufficiente per caricare tutte le Colonne Filtro !");
    EXPECT_EQ(list.Count(), 3);  // the first record replaced the last column; the others had no room
}

TEST(FilterColumnsTrisFile, AFileWithoutAWholeRecordIsRefusedAndChangesNothing)
{
    TFilterNodeList list(K::FilterColumnsTris);
    Fill(list, 2);
    const std::vector<uint8_t> before(list.Node(2).begin(), list.Node(2).end());
    // Each size is short of one whole record: 175 is one byte less than a node, 6 is a trailer
    // with no ticket, and 6 + 15 lacks one byte of a ticket.
    const std::vector<std::pair<size_t, bool>> files = {{0, false}, {175, false}, {0, true}, {6, true}, {6 + 15, true}};
    for (const auto& [size, tickets] : files) {
        const std::vector<uint8_t> bytes(size, 0x31);
        std::string message;
        EXPECT_FALSE(LoadFilterColumnsTris(list, 3, bytes, tickets, DefaultTableMemory(), message)) << size;
        EXPECT_EQ(message, "Non posso caricare il file scelto.") << size;
        // Start 2 would replace the last column, so this call shows that the file is checked
        // before the old column is touched.
        EXPECT_FALSE(LoadFilterColumnsTris(list, 2, bytes, tickets, DefaultTableMemory(), message)) << size;
        EXPECT_EQ(list.Count(), 2);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), list.Node(2).begin())) << size;
    }
}

}  // namespace
