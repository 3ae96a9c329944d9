// The Totogol filter columns: the check with its messages and compiled records, the block commands
// of the editor, the window's paging, and the files they are saved to and loaded from (the 60-byte
// nodes, the older 80-byte records, a column file).
#include <bit>
#include <functional>

#include "conditions/filter_columns_totogol.h"
#include "conditions/filter_columns_totogol_window.h"
#include "core/column_file.h"
#include "tests/conditions/condition_fixture.h"

namespace {

using K = TConditionKind;

// A column of the given boxes and texts.
TFilterColumnTotogol Column(std::initializer_list<int> boxes, const char* presences = "", const char* letters = "",
                            const char* runs = "", const char* runLetters = "", const char* link = "0",
                            const char* value = "1")
{
    TFilterColumnTotogol c;
    for (int b : boxes)
        (b <= 16 ? c.Boxes1To16 : c.Boxes17To32) |= uint16_t(1u << ((b - 1) % 16));
    c.Presences = presences;
    c.PresenceLetters = letters;
    c.Runs = runs;
    c.RunLetters = runLetters;
    c.Link = link;
    c.Value = value;
    return c;
}

class FilterColumnsTotogolTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        RegisterFilterColumnsTotogol();
        Shell().CurrentGame = TGame::Totogol;
        ASSERT_TRUE(CreateKindObject(TGame::Totogol, K::FilterColumnsTotogol));
        list = FilterNodeListOf(TGame::Totogol, K::FilterColumnsTotogol);
        ASSERT_NE(list, nullptr);
    }
    // The list of the columns given, in order.
    void Fill(std::initializer_list<TFilterColumnTotogol> columns)
    {
        list->KeepFirst();
        int i = 0;
        for (const TFilterColumnTotogol& c : columns) {
            if (++i > 1) {
                ASSERT_TRUE(list->Append(DefaultTableMemory()));
            }
            FilterColumnToNode(c, list->Node(i));
        }
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const TCollectedMessage& m : CollectedMessages())
            out.push_back(m.Text);
        return out;
    }
    // The first box of each column, to follow columns around.
    std::vector<int> FirstBoxes() const
    {
        std::vector<int> out;
        for (int i = 1; i <= list->Count(); ++i) {
            const TFilterColumnTotogol c = FilterColumnFromNode(list->Node(i));
            const uint32_t boxes = uint32_t(c.Boxes1To16) | (uint32_t(c.Boxes17To32) << 16);
            out.push_back(boxes ? std::countr_zero(boxes) + 1 : 0);
        }
        return out;
    }
    TFilterNodeList* list = nullptr;
};

TEST_F(FilterColumnsTotogolTest, ANewListHasOneColumnOfLinkZeroAndValueOne)
{
    const TFilterColumnTotogol c = FilterColumnFromNode(list->Node(1));
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(c.Link, "0");
    EXPECT_EQ(c.Value, "1");
    EXPECT_TRUE(IsFilterColumnEmptyTotogol(list->Node(1)));
    EXPECT_FALSE(IsFilterColumnUsedTotogol(list->Node(1)));
}

TEST_F(FilterColumnsTotogolTest, TheCheckCompilesEachColumnInUse)
{
    // Presences "13" with letters " B": entry 1 allowed, entry 3 level 2 + 1; a Value "2 x" is cut to
    // "2"; a column without a Link is not in use; an empty column after one in use is dropped.
    Fill({Column({1, 2, 3, 4}, "13", " B", "", "", "5", "2 x"), Column({5, 6}, "1", "", "", "", ""),
          Column({}), Column({7, 8, 9}, "0", "", "23", "A", "0")});
    uint16_t state = 0;
    EXPECT_TRUE(PrepareFilterColumnsTotogol(*list, state));
    EXPECT_EQ(state, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(FilterColumnFromNode(list->Node(1)).Value, "2");
    const std::vector<TFilterColumnEntryTotogol> e = CompiledFilterEntriesTotogol();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].PresenceTable, (std::array<uint8_t, 9>{0, 1, 0, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(e[0].MaxPresence, 3);
    EXPECT_EQ(e[0].MaxRun, 9);
    EXPECT_EQ(e[0].HasRuns, 0);
    EXPECT_EQ(e[0].Link, 5);
    EXPECT_EQ(e[0].Value, 2);
    EXPECT_EQ(e[1].RunTable[2], 2);  // level A + 1 on the first run length
    EXPECT_EQ(e[1].RunTable[3], 1);
    EXPECT_EQ(e[1].MaxRun, 3);
    EXPECT_EQ(e[1].HasRuns, 1);
    EXPECT_EQ(list->LinksCompiled, 1);
    // The 27-byte record keeps every field.
    uint8_t bytes[FilterEntryBytesTotogol];
    EncodeFilterEntryTotogol(e[1], bytes);
    const TFilterColumnEntryTotogol back = DecodeFilterEntryTotogol(bytes);
    EXPECT_EQ(back.Boxes1To16, e[1].Boxes1To16);
    EXPECT_EQ(back.RunTable, e[1].RunTable);
    EXPECT_EQ(bytes[26], 1);

    // No column in use: the check succeeds and the kind is unset.
    Fill({Column({1, 2}, "1", "", "", "", "")});
    EXPECT_TRUE(PrepareFilterColumnsTotogol(*list, state));
    EXPECT_EQ(state, 0);
}

TEST_F(FilterColumnsTotogolTest, TheCheckReportsEveryFault)
{
    const struct {
        TFilterColumnTotogol column;
        const char* message;
    } cases[] = {
        {Column({1, 2, 3, 4, 5}, "0126"), "Condizioni sbagliate, Colonna Filtro N. 1, 6 Presenze non ammesse !"},
        {Column({1, 2}, ""), "Colonna Filtro N. 1, manca la scelta delle Presenze ammesse !"},
        {Column({1, 2}, "1", "", "", "", "0", "300"), "Valore 300 del Colonna Filtro N. 1 non valido !"},
        {Column({1, 2}, "1", "", "", "", "2A"), "Link 2A del Colonna Filtro N. 1 non valido !"},
    };
    for (const auto& c : cases) {
        CollectedMessages().clear();
        Fill({c.column});
        uint16_t state = 1;
        EXPECT_FALSE(PrepareFilterColumnsTotogol(*list, state));
        EXPECT_EQ(state, 2);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
    // A presence fault lets the walk go on: the next column's fault is told too, by its number.
    CollectedMessages().clear();
    Fill({Column({1, 2}, "3"), Column({1}, "2")});
    uint16_t state = 1;
    EXPECT_FALSE(PrepareFilterColumnsTotogol(*list, state));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Condizioni sbagliate, Colonna Filtro N. 1, 3 Presenze non ammesse !",
                                                    "Condizioni sbagliate, Colonna Filtro N. 2, 2 Presenze non ammesse !"}));
}

TEST_F(FilterColumnsTotogolTest, BlockCommands)
{
    auto fill = [&](int n) {
        list->KeepFirst();
        for (int i = 1; i <= n; ++i) {
            if (i > 1) {
                ASSERT_TRUE(list->Append(DefaultTableMemory()));
            }
            FilterColumnToNode(Column({i}, "1", "", "", "", std::to_string(i).c_str()), list->Node(i));
        }
    };
    int position = 1;
    // Copy 1..3 to 2: the first element repeated.
    fill(5);
    EXPECT_TRUE(CopyOrMoveFilterColumnsTotogol(*list, position, 1, 3, 2, false, true).Done);
    EXPECT_EQ(FirstBoxes(), (std::vector<int>{1, 1, 1, 1, 5}));
    EXPECT_EQ(position, 4);
    // Copy the boxes only onto an appended column: its texts stay empty.
    fill(2);
    CopyOrMoveFilterColumnsTotogol(*list, position, 1, 1, 3, false, false);
    EXPECT_EQ(FirstBoxes(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(FilterColumnFromNode(list->Node(3)).Link, "");
    // Move 1..2 to 5 of five: 3, 4, 1, 2.
    fill(5);
    position = 1;
    EXPECT_TRUE(CopyOrMoveFilterColumnsTotogol(*list, position, 1, 2, 5, true, true).Done);
    EXPECT_EQ(FirstBoxes(), (std::vector<int>{3, 4, 1, 2}));
    // Delete 2..3 of five while on 5: the position follows the column to 3.
    fill(5);
    position = 5;
    EXPECT_TRUE(DeleteFilterColumnsTotogol(*list, position, 2, 3).Done);
    EXPECT_EQ(FirstBoxes(), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(position, 3);
    // Insert at 1 of three: a new column 1, the others one place on.
    fill(3);
    position = 2;
    EXPECT_TRUE(InsertFilterColumnTotogol(*list, position, 1).Done);
    EXPECT_EQ(FirstBoxes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(FilterColumnFromNode(list->Node(1)).Value, "1");
    // Change points of 2..3: the texts change, the boxes stay.
    ChangeFilterColumnPointsTotogol(*list, 2, 3, Column({}, "01", "", "2", "", "9", "4"));
    EXPECT_EQ(FirstBoxes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(FilterColumnFromNode(list->Node(3)).Link, "9");
    EXPECT_EQ(FilterColumnFromNode(list->Node(4)).Link, "3");

    const struct {
        std::function<TFilterBlockResult()> command;
        const char* message;
    } refusals[] = {
        {[&] { fill(1); return CopyOrMoveFilterColumnsTotogol(*list, position, 1, 1, 2, true, true); },
         "Non puoi spostare un'unico filtro !"},
        {[&] { fill(3); return CopyOrMoveFilterColumnsTotogol(*list, position, 2, 4, 1, false, true); },
         "Intervallo del blocco di colonne da copiare o spostare sbagliato !"},
        {[&] { fill(3); return CopyOrMoveFilterColumnsTotogol(*list, position, 1, 2, 5, false, true); },
         "Posizione dove copiare o spostare oltre l'ultima colonna !"},
        {[&] { fill(1); return DeleteFilterColumnsTotogol(*list, position, 1, 1); }, "Non puoi cancellare un'unico filtro !"},
        {[&] { fill(4); return DeleteFilterColumnsTotogol(*list, position, 1, 4); },
         "Non puoi cancellare tutti i filtri presenti !"},
        {[&] { fill(4); return DeleteFilterColumnsTotogol(*list, position, 3, 2); },
         "Intervallo del blocco di colonne da cancellare sbagliato !"},
        {[&] { fill(2); return ChangeFilterColumnPointsTotogol(*list, 1, 3, {}); },
         "Intervallo del blocco di colonne sbagliato !"},
    };
    for (const auto& r : refusals) {
        const TFilterBlockResult result = r.command();
        EXPECT_FALSE(result.Done);
        ASSERT_EQ(result.Messages.size(), 1u);
        EXPECT_EQ(result.Messages[0].Text, r.message);
    }
    // A delete of 2..Count leaves only the first.
    fill(4);
    position = 4;
    DeleteFilterColumnsTotogol(*list, position, 2, 4);
    EXPECT_EQ(FirstBoxes(), std::vector<int>{1});
    EXPECT_EQ(position, 1);
}

TEST_F(FilterColumnsTotogolTest, FilesRoundTripAndOlderRecordsAreConverted)
{
    Fill({Column({1, 16, 17, 32}, "0123", "  A ", "2", "B", "4", "3"), Column({2, 3}, "1", "", "", "", "0", "1"),
          Column({5, 6, 7, 8, 9, 10, 11, 12, 13})});
    // A filter-list file: 60 bytes a column, the chain words zero; loaded after the last column.
    const std::vector<uint8_t> file = SaveFilterColumnsTotogol(*list, 1, 2, FilterListFileKind);
    ASSERT_EQ(file.size(), 120u);
    EXPECT_EQ(file[52], 0);
    const auto nodes = FilterColumnsOfFileTotogol(file, FilterListFileKind);
    ASSERT_EQ(nodes.size(), 2u);
    int position = 3;
    EXPECT_TRUE(LoadFilterColumnsTotogol(*list, position, 4, nodes).Done);
    EXPECT_EQ(list->Count(), 5);
    EXPECT_EQ(position, 5);
    const TFilterColumnTotogol loaded = FilterColumnFromNode(list->Node(4));
    EXPECT_EQ(loaded.Boxes17To32, 0x8001);
    EXPECT_EQ(loaded.PresenceLetters, "  A ");
    EXPECT_EQ(loaded.Link, "4");
    // Loading at the last column replaces it; a start elsewhere is refused.
    EXPECT_TRUE(LoadFilterColumnsTotogol(*list, position, 5, nodes).Done);
    EXPECT_EQ(list->Count(), 6);
    const TFilterBlockResult refused = LoadFilterColumnsTotogol(*list, position, 2, nodes);
    ASSERT_EQ(refused.Messages.size(), 1u);
    EXPECT_EQ(refused.Messages[0].Text, "Colonna di inizio caricamento non valida !");

    // A column file: the boxes in the 15 + 15 + 2 packing and the trailer, 16 added for a column of
    // more than 8 boxes. Loaded back, each record is a column of Link "0" and Value "1".
    Fill({Column({15, 16, 30, 31, 32}), Column({5, 6, 7, 8, 9, 10, 11, 12, 13})});
    const std::vector<uint8_t> columns = SaveFilterColumnsTotogol(*list, 1, 2, FilterColumnFileKind);
    ASSERT_EQ(columns.size(), 18u);
    EXPECT_EQ(std::vector<uint8_t>(columns.begin(), columns.begin() + 6),
              (std::vector<uint8_t>{0x00, 0x40, 0x01, 0x40, 0x03, 0x00}));
    EXPECT_EQ(std::vector<uint8_t>(columns.end() - 6, columns.end()), (std::vector<uint8_t>{2, 0, 0, 0, 15 + 16, 0}));
    const auto back = FilterColumnsOfFileTotogol(columns, FilterColumnFileKind);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(FilterColumnFromNode(back[0]).Boxes1To16, 0xC000);
    EXPECT_EQ(FilterColumnFromNode(back[0]).Boxes17To32, 0xE000);
    EXPECT_EQ(FilterColumnFromNode(back[1]).Value, "1");

    // The older 80-byte records: a file of 160 bytes holds two; the two presence texts and their
    // letters merge, sorted by digit ("2" and "57" with "AB" give "257" and " AB").
    std::vector<uint8_t> older(160, 0);
    older[0] = 0x03;
    auto text = [&](size_t at, const char* t) { SetShortTextAt(std::span<uint8_t>(older), at, 9, t); };
    text(4, "2");
    text(14, "75");
    text(24, "BA");
    text(34, "1");
    SetShortTextAt(std::span<uint8_t>(older), 64, 3, "12");
    SetShortTextAt(std::span<uint8_t>(older), 68, 3, "2");
    const auto converted = FilterColumnsOfFileTotogol(older, FilterListFileKind);
    ASSERT_EQ(converted.size(), 2u);
    const TFilterColumnTotogol c = FilterColumnFromNode(converted[0]);
    EXPECT_EQ(c.Presences, "257");
    EXPECT_EQ(c.PresenceLetters, " AB");
    EXPECT_EQ(c.Runs, "1");
    EXPECT_EQ(c.Link, "12");
    EXPECT_EQ(c.Boxes1To16, 0x0003);
    // 240 bytes are four 60-byte records, not three older ones.
    EXPECT_EQ(FilterColumnsOfFileTotogol(std::vector<uint8_t>(240, 0), FilterListFileKind).size(), 4u);
}

TEST_F(FilterColumnsTotogolTest, ThePositionText)
{
    EXPECT_EQ(FilterColumnPositionText(3, 12), "0003 su 0012");
    EXPECT_EQ(FilterColumnPositionText(1, 1), "0001 su 0001");
}

}  // namespace
