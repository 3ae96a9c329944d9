// The block commands and the files of the sign games' filter lists: insert, delete, copy and move
// (which never overwrite or lose an element), change points, the weight rows from the weekly data;
// the saved files byte for byte, the column-file export, the older records, and the damaged files
// that load nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conditions/filter_list_commands_1x2.h"
#include "conditions/filter_list_files_1x2.h"
#include "conditions/filter_node_list.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/short_string.h"
#include "core/column_file.h"
#include "core/table_memory.h"
#include "core/weekly_data_records.h"

namespace {

using K = TConditionKind;
namespace F = FilterColumnNode1X2;

// A list whose element i has the Value i (its name in these tests) and a sign in its first cell.
std::unique_ptr<TFilterNodeList> Numbered(K kind, int count)
{
    auto list = std::make_unique<TFilterNodeList>(kind);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            list->Append(DefaultTableMemory());
        // The defaults must come first, since they write the Value too and would wipe out the
        // number set on the next line.
        SetNewNodeDefaults1X2(kind, TGame::Totocalcio, list->Node(i));
        // Each kind keeps its Value at a different offset, so the place comes from the facts of
        // the kind. The text holds three characters, which limits the numbering to 999.
        SetShortTextAt(list->Node(i), FilterListFacts1X2(kind)->ValueAt, 3, std::to_string(i));
        SetShortTextAt(list->Node(i), 0, FilterListFacts1X2(kind)->CellLength, "1");
    }
    return list;
}

// Reads the Values back in list order, so that one comparison shows where each numbered element
// went. An empty Value counts as 0; a text that does not begin with a number would make std::stoi
// throw.
std::vector<int> Names(const TFilterNodeList& list)
{
    std::vector<int> names;
    const size_t at = FilterListFacts1X2(list.Kind())->ValueAt;
    for (int i = 1; i <= list.Count(); ++i) {
        const std::string v = ShortTextAt(list.Node(i), at, 3);
        names.push_back(v.empty() ? 0 : std::stoi(v));
    }
    return names;
}

TEST(FilterListCommands1X2, InsertDeleteCopyAndMove)
{
    TableMemory& memory = DefaultTableMemory();
    auto list = Numbered(K::FilterColumns1X2, 3);
    int position = 2;
    // Insert at 1 of three: a default element first (Value "1" by default), the others one on.
    EXPECT_TRUE(InsertFilterElement1X2(K::FilterColumns1X2, TGame::Totocalcio, *list, position, 1, memory).Done);
    // The first 1 is the default Value of the new element and the second is the old element 1.
    // Only the empty first cell, checked next, tells them apart.
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(ShortTextAt(list->Node(1), 0, 3), "");
    EXPECT_EQ(position, 1);
    // A position past the count inserts before the current element.
    list = Numbered(K::FilterColumns1X2, 3);
    position = 2;
    InsertFilterElement1X2(K::FilterColumns1X2, TGame::Totocalcio, *list, position, 9, memory);
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 1, 2, 3}));
    // The new element is the second one: the current position was 2, and its empty cell shows that
    // the default node went in there.
    EXPECT_EQ(ShortTextAt(list->Node(2), 0, 3), "");
    // Delete 2..3 of five while on 5: the position follows the element to 3.
    list = Numbered(K::SequenceFilters1X2, 5);
    // Two elements go away before the current one, so 5 becomes 5 - 2 = 3, still the element named
    // 5.
    position = 5;
    EXPECT_TRUE(DeleteFilterElements1X2(K::SequenceFilters1X2, *list, position, 2, 3).Done);
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(position, 3);
    // Delete 1..4 of five: the fifth becomes the first.
    list = Numbered(K::PointsColumns1X2, 5);
    position = 1;
    DeleteFilterElements1X2(K::PointsColumns1X2, *list, position, 1, 4);
    EXPECT_EQ(Names(*list), std::vector<int>{5});
    // Copy 1..3 to 2: the block as it was before the copy, nothing repeated.
    list = Numbered(K::WeightColumns1X2, 5);
    // Source and target overlap: 2, 3 and 4 are overwritten while 2 and 3 are still to be read.
    // Copying one by one in place would spread element 1 over the whole target, as 1, 1, 1, 1, 5,
    // so the block must be read before anything is written.
    EXPECT_TRUE(CopyOrMoveFilterElements1X2(K::WeightColumns1X2, TGame::Totocalcio, *list, position, 1, 3, 2, false,
                                            true, memory)
                    .Done);
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 1, 2, 3, 5}));
    // The position ends on the last element written, 2 + 3 - 1.
    EXPECT_EQ(position, 4);
    // Copy to count + 1 appends; cells only keeps the new elements' own Value.
    list = Numbered(K::FilterColumns1X2, 2);
    CopyOrMoveFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio, *list, position, 1, 2, 3, false, false, memory);
    // The fourth element would read 2 had its Value been copied with the cells; it shows the
    // default 1 instead.
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(ShortTextAt(list->Node(4), 0, 3), "1");
    // Move 1..2 to 5 of five: they go in before the fifth, which stays.
    list = Numbered(K::FilterColumns1X2, 5);
    EXPECT_TRUE(CopyOrMoveFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio, *list, position, 1, 2, 5, true,
                                            true, memory)
                    .Done);
    // The target is counted in the numbering before the move. Once 1 and 2 are taken out, the old
    // fifth is third, and the block goes in front of it, so the position ends on the fourth place.
    EXPECT_EQ(Names(*list), (std::vector<int>{3, 4, 1, 2, 5}));
    EXPECT_EQ(position, 4);
    // Move 4..5 to 1.
    list = Numbered(K::FilterColumns1X2, 5);
    CopyOrMoveFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio, *list, position, 4, 5, 1, true, true, memory);
    EXPECT_EQ(Names(*list), (std::vector<int>{4, 5, 1, 2, 3}));
    // The block now fills places 1 and 2, and the position stands on its last element.
    EXPECT_EQ(position, 2);
}

// Each case builds a fresh list of its kind and count, runs one command that must be refused, and
// expects a single message. The wording changes with the kind, so the cases are spread over the
// four lists.
TEST(FilterListCommands1X2, RefusalsSayWhyAndChangeNothing)
{
    TableMemory& memory = DefaultTableMemory();
    struct Case {
        K Kind;
        int Count;
        std::function<TFilterBlockResult(TFilterNodeList&, int&)> Command;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {K::FilterColumns1X2, 1, [&](TFilterNodeList& l, int& p) {
             return CopyOrMoveFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio, l, p, 1, 1, 2, true, true, memory);
         }, "Non puoi spostare un'unico filtro !"},
        {K::SequenceFilters1X2, 3, [&](TFilterNodeList& l, int& p) {
             // The block 2..4 runs past the third and last element.
             return CopyOrMoveFilterElements1X2(K::SequenceFilters1X2, TGame::Totocalcio, l, p, 2, 4, 1, false, true, memory);
         }, "Intervallo del blocco di Sequele da copiare o spostare sbagliato !"},
        {K::PointsColumns1X2, 3, [&](TFilterNodeList& l, int& p) {
             // With three elements the furthest target is 4, which appends; 5 would leave a gap.
             return CopyOrMoveFilterElements1X2(K::PointsColumns1X2, TGame::Totocalcio, l, p, 1, 2, 5, false, true, memory);
         }, "Posizione dove copiare o spostare oltre l'ultima Colonna a Punti !"},
        {K::WeightColumns1X2, 1, [&](TFilterNodeList& l, int& p) { return DeleteFilterElements1X2(K::WeightColumns1X2, l, p, 1, 1); },
         "Non puoi cancellare un'unico filtro !"},
        {K::WeightColumns1X2, 4, [&](TFilterNodeList& l, int& p) { return DeleteFilterElements1X2(K::WeightColumns1X2, l, p, 1, 4); },
         "Non puoi cancellare tutti i filtri presenti !"},
        {K::WeightColumns1X2, 4, [&](TFilterNodeList& l, int& p) { return DeleteFilterElements1X2(K::WeightColumns1X2, l, p, 3, 2); },
         "Intervallo del blocco di Colonne a Pesi da cancellare sbagliato !"},
        {K::PointsColumns1X2, 2, [&](TFilterNodeList& l, int&) {
             return ChangeFilterPoints1X2(K::PointsColumns1X2, l, 1, 3, std::vector<uint8_t>(74, 0));
         }, "Intervallo del blocco di Punti sbagliato !"},
        {K::FilterColumns1X2, 2, [&](TFilterNodeList& l, int& p) {
             // With two elements a load may start at 2 or 3. No nodes are passed, yet the message
             // is about the start.
             return LoadFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio, l, p, 1, {}, memory);
         }, "Colonna di inizio caricamento non valida !"},
    };
    for (const Case& c : cases) {
        auto list = Numbered(c.Kind, c.Count);
        int position = 1;
        const TFilterBlockResult r = c.Command(*list, position);
        EXPECT_FALSE(r.Done);
        ASSERT_EQ(r.Messages.size(), 1u);
        EXPECT_EQ(r.Messages[0].Text, c.Message);
        // A second list built in the same way serves as the picture before the command, so any
        // element lost, added or reordered shows up.
        EXPECT_EQ(Names(*list), Names(*Numbered(c.Kind, c.Count)));
    }
}

TEST(FilterListCommands1X2, ChangePointsAndWeightRows)
{
    auto list = Numbered(K::FilterColumns1X2, 4);
    // The change-points record is laid out apart from the node: the last text starts at 74 and
    // takes a length byte and 20 characters, which gives the 95 bytes.
    std::vector<uint8_t> record(95, 0);
    SetShortTextAt(record, 10, 14, "9AB");
    SetShortTextAt(record, 66, 3, "7");
    SetShortTextAt(record, 70, 3, "2");
    SetShortTextAt(record, 74, 20, "3-INTERRUZIONI");
    EXPECT_TRUE(ChangeFilterPoints1X2(K::FilterColumns1X2, *list, 2, 3, record).Done);
    // Element 3 takes the Value "2" from the record, while element 2 had that Value already; 1 and
    // 4 lie outside the block.
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(ShortTextAt(list->Node(3), F::PresencesAt, 14), "9AB");
    EXPECT_EQ(ShortTextAt(list->Node(3), F::ControlKindAt, 20), "3-INTERRUZIONI");
    // The sign in the first cell is still there, because changing the points leaves the cells
    // alone.
    EXPECT_EQ(ShortTextAt(list->Node(3), 0, 3), "1");
    EXPECT_EQ(ShortTextAt(list->Node(4), F::LinkAt, 3), "0");

    TWeeklyData& weekly = WeeklyData();
    // The weekly data is shared by the whole program, so what is written here stays visible to
    // other tests until it is cleared at the end.
    for (auto& row : weekly.Totip.TechnicalPercent) {
        row[0].Assign("50");
        row[1].Assign("30");
        row[2].Assign("20");
    }
    std::vector<uint8_t> node(WeightColumnNode1X2::Bytes, 0);
    // A row takes 9 bytes, a length and eight characters, so 12 * 9 is the thirteenth row. It is
    // filled beforehand to show that the call leaves it as it was.
    SetShortTextAt(node, 12 * 9, 8, "1 1 1");
    FillWeightRows1X2(TGame::Totip, true, node);
    // The three percentages of a race are joined with single blanks into one text, which here
    // fills the eight characters exactly.
    EXPECT_EQ(ShortTextAt(node, 0, 8), "50 30 20");
    EXPECT_EQ(ShortTextAt(node, 11 * 9, 8), "50 30 20");
    EXPECT_EQ(ShortTextAt(node, 12 * 9, 8), "1 1 1");  // Totip has twelve races
    ClearWeeklyData();
}

TEST(FilterListFiles1X2, SavedFilesLoadBackByteForByte)
{
    TableMemory& memory = DefaultTableMemory();
    for (K kind : {K::FilterColumns1X2, K::SequenceFilters1X2, K::PointsColumns1X2, K::WeightColumns1X2}) {
        auto list = Numbered(kind, 5);
        const std::vector<uint8_t> bytes = SaveFilterElements1X2(kind, TGame::Totocalcio, *list, 2, 4, false);
        // Elements 2 to 4 are three nodes, written one after the other with no header or trailer
        // around them.
        ASSERT_EQ(bytes.size(), 3 * FilterListFacts1X2(kind)->NodeBytes);
        const auto nodes = FilterElementsOfFile1X2(kind, TGame::Totocalcio, bytes, false);
        ASSERT_TRUE(nodes);
        auto other = Numbered(kind, 2);
        int position = 1;
        EXPECT_TRUE(LoadFilterElements1X2(kind, TGame::Totocalcio, *other, position, 3, *nodes, memory).Done);
        // The list had two elements and the start is 3, so the load appends; the position then
        // moves to the last element loaded.
        EXPECT_EQ(Names(*other), (std::vector<int>{1, 2, 2, 3, 4}));
        EXPECT_EQ(position, 5);
        // Saving the loaded elements again must give the same file. This covers every byte of the
        // nodes, where the Values alone would miss a damaged cell or text.
        EXPECT_EQ(SaveFilterElements1X2(kind, TGame::Totocalcio, *other, 3, 5, false), bytes);
    }
    // 4,640 bytes are a multiple of both 145 and 160: read as 32 nodes of 145.
    auto list = Numbered(K::FilterColumns1X2, 32);
    const auto bytes = SaveFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio, *list, 1, 32, false);
    ASSERT_EQ(bytes.size(), 4640u);
    EXPECT_EQ(FilterElementsOfFile1X2(K::FilterColumns1X2, TGame::Totocalcio, bytes, false)->size(), 32u);
}

TEST(FilterListFiles1X2, ColumnFileExportAndImport)
{
    auto list = std::make_unique<TFilterNodeList>(K::FilterColumns1X2);
    list->Append(DefaultTableMemory());
    SetShortTextAt(list->Node(1), 0, 3, "1X");
    SetShortTextAt(list->Node(1), 4, 3, "2");
    SetShortTextAt(list->Node(2), 0, 3, "X");
    const std::vector<uint8_t> bytes = SaveFilterElements1X2(K::FilterColumns1X2, TGame::Totip, *list, 1, 2, true);
    // Each column is three masks of two bytes, one for each sign, so two columns and the 6-byte
    // trailer make 18.
    ASSERT_EQ(bytes.size(), 18u);
    // Bit 0 is match 1 and bit 1 is match 2. The "1X" of match 1 therefore sets bit 0 in two
    // masks, and the "2" of match 2 gives 0x02 in the third.
    EXPECT_EQ(bytes[0], 0x01);  // mask 1 of the first column: match 1
    EXPECT_EQ(bytes[2], 0x01);  // mask X
    EXPECT_EQ(bytes[4], 0x02);  // mask 2: match 2
    const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(bytes.data() + 12, 6));
    EXPECT_EQ(trailer.ColumnCount, 2u);
    EXPECT_EQ(trailer.Flags, 0x001C);
    // Imported: the signs of each match, the defaults of a new filter column.
    const auto nodes = FilterElementsOfFile1X2(K::FilterColumns1X2, TGame::Totip, bytes, true);
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 2u);
    EXPECT_EQ(ShortTextAt((*nodes)[0], 0, 3), "1X");
    EXPECT_EQ(ShortTextAt((*nodes)[0], 4, 3), "2");
    // The default text is padded with blanks and the comparison is exact, so the blanks count.
    EXPECT_EQ(ShortTextAt((*nodes)[1], F::ControlKindAt, 20), "1-QUANTITA'        ");
    EXPECT_EQ(ShortTextAt((*nodes)[1], F::LinkAt, 3), "0");
    // Three records with start = count: the last element replaced, two added.
    auto three = std::make_unique<TFilterNodeList>(K::FilterColumns1X2);
    for (int i = 0; i < 2; ++i)
        three->Append(DefaultTableMemory());
    std::vector<std::vector<uint8_t>> imported = {(*nodes)[0], (*nodes)[1], (*nodes)[0]};
    int position = 1;
    LoadFilterElements1X2(K::FilterColumns1X2, TGame::Totip, *three, position, 3, imported, DefaultTableMemory());
    // Three elements plus three records less the one replaced gives five, and the first record
    // stands in third place.
    EXPECT_EQ(three->Count(), 5);
    EXPECT_EQ(ShortTextAt(three->Node(3), 0, 3), "1X");
}

TEST(FilterListFiles1X2, OlderRecordsAreConverted)
{
    // The older layout splits the presences in two: the text at 52 has no letters, while the one
    // at 67 has its letters at 82. The conversion has to join them into one sorted text with the
    // letters under their digits.
    std::vector<uint8_t> older(OlderFilterColumnRecordBytes1X2, 0);
    SetShortTextAt(older, 0, 3, "1");
    SetShortTextAt(older, 52, 14, "2");
    SetShortTextAt(older, 67, 14, "57");
    SetShortTextAt(older, 82, 14, "AB");
    SetShortTextAt(older, 97, 44, "25");
    SetShortTextAt(older, 142, 1, "N");
    SetShortTextAt(older, 144, 3, "4");
    SetShortTextAt(older, 148, 3, "2");
    // Two records make 320 bytes, which is no multiple of 145, so the size can only mean the older
    // format.
    std::vector<uint8_t> file = older;
    file.insert(file.end(), older.begin(), older.end());
    // The text at 142 has a length byte and one character, so 143 is the character itself: "N"
    // becomes the quantity control, "S" the interruptions one.
    file[160 + 143] = 'S';  // the second one an interruptions control
    const auto nodes = FilterElementsOfFile1X2(K::FilterColumns1X2, TGame::Totocalcio, file, false);
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 2u);
    const std::vector<uint8_t>& n = (*nodes)[0];
    EXPECT_EQ(ShortTextAt(n, 0, 3), "1");
    EXPECT_EQ(ShortTextAt(n, F::PresencesAt, 14), "257");
    // The blank belongs to the 2, which came from the text without letters; A stays with 5 and B
    // with 7.
    EXPECT_EQ(ShortTextAt(n, F::RecoveryLettersAt, 14), " AB");
    // The old "25" gave one pair of bounds. The node has twelve places for the minimum and twelve
    // for the maximum, so the 2 and the 5 are each repeated twelve times.
    EXPECT_EQ(ShortTextAt(n, F::MinimumRunsAt, 12), "222222222222");
    EXPECT_EQ(ShortTextAt(n, F::MaximumRunsAt, 12), "555555555555");
    EXPECT_EQ(ShortTextAt(n, F::LinkAt, 3), "4");
    EXPECT_EQ(ShortTextAt(n, F::ControlKindAt, 20), "1-QUANTITA'");
    EXPECT_EQ(ShortTextAt((*nodes)[1], F::ControlKindAt, 20), "3-INTERRUZIONI");
}

TEST(FilterListFiles1X2, DamagedFilesLoadNothing)
{
    auto list = Numbered(K::SequenceFilters1X2, 2);
    std::vector<uint8_t> good = SaveFilterElements1X2(K::SequenceFilters1X2, TGame::Totocalcio, *list, 1, 2, false);
    // Five bytes are cut off, so the file no longer holds a whole number of nodes.
    std::vector<uint8_t> shortened(good.begin(), good.end() - 5);
    std::vector<uint8_t> longText = good;
    // This byte is the length of a text. The size of the file stays right, so it must be refused
    // for what it contains.
    longText[SequenceFilterNode1X2::PresencesAt] = 200;
    std::vector<uint8_t> other = SaveFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio,
                                                       *Numbered(K::FilterColumns1X2, 3), 1, 3, false);
    for (const std::vector<uint8_t>& bytes : {shortened, longText, other, std::vector<uint8_t>{}})
        EXPECT_FALSE(FilterElementsOfFile1X2(K::SequenceFilters1X2, TGame::Totocalcio, bytes, false));
    // A column file whose trailer counts other records, or names another game.
    auto columns = Numbered(K::FilterColumns1X2, 2);
    std::vector<uint8_t> exported = SaveFilterElements1X2(K::FilterColumns1X2, TGame::Totocalcio, *columns, 1, 2, true);
    // The untouched export loads for its own game, which shows that the two refusals below come
    // from the game and from the count.
    EXPECT_TRUE(FilterElementsOfFile1X2(K::FilterColumns1X2, TGame::Totocalcio, exported, true));
    EXPECT_FALSE(FilterElementsOfFile1X2(K::FilterColumns1X2, TGame::Totip, exported, true));
    // The two records take 12 bytes, so this is the low byte of the count in the trailer: it now
    // claims three columns where two are present.
    exported[12] = 3;
    EXPECT_FALSE(FilterElementsOfFile1X2(K::FilterColumns1X2, TGame::Totocalcio, exported, true));
}

}  // namespace

namespace {

// The Tris filter columns take the same commands: their horses are the cells, their texts the
// Totogol change-points record's.
TEST(FilterListCommands1X2, TheTrisFilterColumnsTakeTheSameBlockCommands)
{
    constexpr K tris = K::FilterColumnsTris;
    auto list = std::make_unique<TFilterNodeList>(tris);
    for (int i = 1; i <= 4; ++i) {
        if (i > 1)
            list->Append(DefaultTableMemory());
        // As in Numbered, the defaults go in before the Value that names the element.
        SetNewNodeDefaults1X2(tris, TGame::Tris, list->Node(i));
        SetShortTextAt(list->Node(i), 164, 3, std::to_string(i));
        SetShortTextAt(list->Node(i), 29 * 4, 3, "1");  // horse 30
    }
    int position = 1;
    EXPECT_TRUE(CopyOrMoveFilterElements1X2(tris, TGame::Tris, *list, position, 1, 2, 4, true, true,
                                            DefaultTableMemory())
                    .Done);
    EXPECT_EQ(Names(*list), (std::vector<int>{3, 1, 2, 4}));
    // The last of the 30 horse cells is checked, so a move that carried only part of the cells
    // would be noticed.
    EXPECT_EQ(ShortTextAt(list->Node(2), 29 * 4, 3), "1");
    InsertFilterElement1X2(tris, TGame::Tris, *list, position, 1, DefaultTableMemory());
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 3, 1, 2, 4}));
    EXPECT_EQ(ShortTextAt(list->Node(1), 160, 3), "0");
    // The new element has a Link and a Value but no horse marked, and that is enough for it to
    // count as empty.
    EXPECT_TRUE(IsFilterNodeEmpty1X2(tris, TGame::Tris, list->Node(1)));
    EXPECT_FALSE(IsFilterNodeEmpty1X2(tris, TGame::Tris, list->Node(2)));
    std::vector<uint8_t> record(ChangePointsRecordBytes1X2(tris), 0);
    // The record's texts at 10, 50 and 54 end up in the node at 120, 160 and 164, each 110 bytes
    // further on.
    SetShortTextAt(record, 10, 9, "23");
    SetShortTextAt(record, 50, 3, "5");
    SetShortTextAt(record, 54, 3, "7");
    EXPECT_TRUE(ChangeFilterPoints1X2(tris, *list, 2, 3, record).Done);
    EXPECT_EQ(ShortTextAt(list->Node(3), 120, 9), "23");
    EXPECT_EQ(ShortTextAt(list->Node(3), 160, 3), "5");
    EXPECT_EQ(Names(*list), (std::vector<int>{1, 7, 7, 2, 4}));
    // The mark of horse 30 survives, as the change reaches only the texts behind the horse cells.
    EXPECT_EQ(ShortTextAt(list->Node(3), 29 * 4, 3), "1");
    EXPECT_TRUE(DeleteFilterElements1X2(tris, *list, position, 1, 1).Done);
    EXPECT_EQ(list->Count(), 4);
}

}  // namespace
