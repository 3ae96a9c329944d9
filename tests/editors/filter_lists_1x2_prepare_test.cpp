// The prepare routines of the sign games' filter lists: the records they compile into the blocks,
// every message a node can get (table by kind), the walk that stops or goes on after a fault, the
// nodes dropped, the states, and the limits of the blocks.
#include "tests/conditions/condition_fixture.h"

#include "conditions/filter_node_list.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/short_string.h"
#include "core/table_memory.h"
#include "editors/filter_lists_1x2_prepare.h"
#include "expand/filter_list_records_1x2.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// Builds filter lists from short texts laid at byte offsets, compiles them and checks what that
// leaves behind. A case is a list of fields; MakeList writes it over the defaults of a new node
// and Prepare compiles the list. The tests then look in three places: the returned check with its
// messages and state, the shared CompiledFilterLists1X2(), and the byte blocks that BlockList
// gives for the kind. Compiling also edits the list itself, cutting Link texts and dropping empty
// nodes. The compiled results are shared, so they have to be read before the same kind is prepared
// again.
struct Field {
    size_t At;
    // Greatest number of characters, without the length byte that stands at At: a text of width 3
    // takes 4 bytes of the node.
    size_t Width;
    std::string Text;
};
using Node = std::vector<Field>;

class FilterListPrepareTest : public ConditionTest {
protected:
    // A new TFilterNodeList already has one node, so only the second and later cases append. Node
    // numbers start at 1, while the index into nodes starts at 0.
    std::unique_ptr<TFilterNodeList> MakeList(K kind, TGame game, const std::vector<Node>& nodes)
    {
        auto list = std::make_unique<TFilterNodeList>(kind);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (i > 0) {
                // EXPECT and not ASSERT, because the ASSERT macros return without a value and
                // cannot stand in a function that returns one.
                EXPECT_TRUE(list->Append(DefaultTableMemory()));
            }
            // The defaults go in before the fields, so a case names only what it changes. An empty
            // case {} is therefore a node with defaults, such as step 1 and end 13 in a sequence,
            // and not a node of zero bytes.
            SetNewNodeDefaults1X2(kind, game, list->Node(int(i) + 1));
            for (const Field& f : nodes[i])
                SetShortTextAt(list->Node(int(i) + 1), f.At, f.Width, f.Text);
        }
        return list;
    }

    // The list is passed by reference because compiling changes its nodes. The memory can be
    // replaced so that a test can refuse the blocks, while the list itself was built with the
    // default memory.
    FilterListCheck1X2 Prepare(K kind, TGame game, TFilterNodeList& list, TableMemory& memory = DefaultTableMemory())
    {
        return CompileFilterList1X2(kind, game, list, CompiledFilterLists1X2(), memory);
    }

    // Comparing the whole vector of texts checks the number and the order of the messages too, so
    // an extra message fails a case just as a missing one does.
    static std::vector<std::string> Texts(const FilterListCheck1X2& r)
    {
        std::vector<std::string> t;
        for (const EngineMessage& m : r.Messages)
            t.push_back(m.Text);
        return t;
    }
};

// Sign i goes to offset i * 4, one length byte and three characters for each cell. A dot leaves
// its cell as the defaults have it: in "............1" only the cell at offset 48 is written.
Node Cells(const std::string& signs)
{
    Node n;
    for (size_t i = 0; i < signs.size(); ++i)
        if (signs[i] != '.')
            n.push_back({i * 4, 3, std::string(1, signs[i])});
    return n;
}

// Takes the node by value, so a base node such as column or used can serve many cases. The added
// fields come last and MakeList writes in order, so they win over an earlier field at the same
// offset.
Node With(Node n, std::initializer_list<Field> more)
{
    n.insert(n.end(), more);
    return n;
}

TEST_F(FilterListPrepareTest, AFreshListCompilesNothingAndSetsNoCondition)
{
    for (K kind : {K::FilterColumns1X2, K::SequenceFilters1X2, K::PointsColumns1X2, K::WeightColumns1X2}) {
        std::unique_ptr<TConditionData> data = MakeFilterList1X2(kind);
        ASSERT_TRUE(data);
        auto& list = dynamic_cast<TFilterNodeList&>(*data);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_FALSE(IsFilterNodeUsed1X2(kind, TGame::Totocalcio, list.Node(1)));
        EXPECT_TRUE(IsFilterNodeEmpty1X2(kind, TGame::Totocalcio, list.Node(1)));
        uint16_t state = 1;
        EXPECT_TRUE(PrepareFilterList1X2(TGame::Totocalcio, kind, list, state));
        EXPECT_EQ(state, ConditionNotSet);
        EXPECT_TRUE(CollectedMessages().empty());
    }
    // The defaults of a new node.
    std::unique_ptr<TConditionData> sequences = MakeFilterList1X2(K::SequenceFilters1X2);
    const std::span<uint8_t> s = sequences->Record();
    EXPECT_EQ(ShortTextAt(s, SequenceFilterNode1X2::StepAt, 3), "1");
    EXPECT_EQ(ShortTextAt(s, SequenceFilterNode1X2::EndAt, 3), "13");
    EXPECT_EQ(ShortTextAt(s, SequenceFilterNode1X2::LinkAt, 3), "0");
    std::unique_ptr<TConditionData> columns = MakeFilterList1X2(K::FilterColumns1X2);
    // The blanks belong to the stored text and the comparison is exact. Typed kinds need no such
    // padding: "2-CONSECUTIVITA'" is recognised without it in the message cases below.
    EXPECT_EQ(ShortTextAt(columns->Record(), FilterColumnNode1X2::ControlKindAt, 20), "1-QUANTITA'        ");
    EXPECT_EQ(ShortTextAt(columns->Record(), FilterColumnNode1X2::ValueAt, 3), "1");
}

TEST_F(FilterListPrepareTest, FilterColumnRecordAndItsBlockBytes)
{
    using namespace FilterColumnNode1X2;
    auto list = MakeList(K::FilterColumns1X2, TGame::Totocalcio,
                         {With(Cells("1X21X21X21X21"), {{PresencesAt, 14, "9AB"}, {LinkAt, 3, "12 x"},
                                                       {ValueAt, 3, "3"}})});
    // Compiling fills the shared record and the block bytes in one go; the rest of the test holds
    // the two against each other.
    const FilterListCheck1X2 r = Prepare(K::FilterColumns1X2, TGame::Totocalcio, *list);
    ASSERT_TRUE(r.Accepted);
    EXPECT_EQ(r.State, ConditionActive);
    // The Link text is cut at its blank, in the node too.
    EXPECT_EQ(ShortTextAt(list->Node(1), LinkAt, 3), "12");
    const FilterColumnRecord1X2& rec = CompiledFilterLists1X2().FilterColumns.at(0);
    EXPECT_EQ(rec.Link, 12);
    EXPECT_EQ(rec.Weight, 3);
    // Row 1 is bit 0. The signs 1X21X21X21X21 have a 1 on rows 1, 4, 7, 10 and 13, which gives
    // bits 0, 3, 6, 9 and 12, or 0x1249; its low byte is the 0x49 checked in the block.
    EXPECT_EQ(rec.Mask[0], 0b1001001001001);
    // The presences are one character each, with letters going on after 9: "9AB" admits 9, 10 and
    // 11, so 12 has verdict 0 and the highest is 11.
    EXPECT_EQ(rec.PresenceVerdicts[9], 1);
    EXPECT_EQ(rec.PresenceVerdicts[11], 1);
    EXPECT_EQ(rec.PresenceVerdicts[12], 0);
    EXPECT_EQ(rec.Highest, 11);
    // The least number of hits a part of the column must bring. With at least 9 wanted and parts
    // of eight and five rows, the first needs 9 - 5 = 4 and the second 9 - 8 = 1.
    EXPECT_EQ(rec.FirstPartMinimum, 4);
    EXPECT_EQ(rec.SecondPartMinimum, 1);
    // No runs were typed, so they are not in use, yet the bounds are still filled with values that
    // restrict nothing, here 1 as a minimum and 5 as the maximum at index 5.
    EXPECT_EQ(rec.RunInUse, 0);
    EXPECT_EQ(rec.RunMin[2], 1);
    EXPECT_EQ(rec.RunMax[5], 5);
    const TCompiledRecordBlocks& blocks = BlockList(K::FilterColumns1X2);
    EXPECT_EQ(blocks.RecordBytes, 55);
    EXPECT_EQ(blocks.UsedInLastBlock, 1);
    // Reading the 55 bytes back and comparing whole records catches a field that is written and
    // read at different offsets, which the single byte checks would not show.
    const auto back = FilterColumnRecord1X2::Read(std::span<const uint8_t, 55>(blocks.Blocks[0].get(), 55));
    EXPECT_EQ(back, rec);
    EXPECT_EQ(blocks.Blocks[0][0], 0x49);  // mask 1, low byte first
    EXPECT_EQ(blocks.Blocks[0][54], 12);   // the Link last
}

// The offsets of the filter column are used without a prefix. The other three kinds have offsets
// of the same names, such as PresencesAt, and need their aliases S, P and W to be told apart.
TEST_F(FilterListPrepareTest, EveryMessageOfANode)
{
    using namespace FilterColumnNode1X2;
    namespace S = SequenceFilterNode1X2;
    namespace P = PointsColumnNode1X2;
    namespace W = WeightColumnNode1X2;
    const Node column = With(Cells("111"), {{PresencesAt, 14, "3"}});
    // An empty string writes an empty cell, which is how a case makes a gap. The limits follow
    // from the matches: four signs do not fit matches 1 to 3, and three signs with step N find
    // room 13 div 3 = 4 times, so of the presences "45" only 5 is refused.
    auto seq = [](std::initializer_list<const char*> cells, const char* step, const char* start, const char* end,
                  const char* presences) {
        Node n;
        size_t c = 0;
        for (const char* cell : cells)
            n.push_back({S::CellsAt + 4 * c++, 3, cell});
        return With(n, {{S::StepAt, 3, step}, {S::StartAt, 3, start}, {S::EndAt, 3, end}, {S::PresencesAt, 14, presences}});
    };
    // A row is 8 characters and a length byte, hence the stride of 9, and holds the weights of 1,
    // X and 2 in that order. The limits come from the smallest and largest weight of each filled
    // row: two rows "3 2 1" add up to at least 1 + 1 = 2, so 1..4 starts too low, and thirteen
    // rows "2 1 0" reach at most 26, so 5..30 ends too high.
    auto weights = [](std::initializer_list<const char*> rows, const char* sums) {
        Node n;
        size_t r = 0;
        for (const char* row : rows)
            n.push_back({W::CellsAt + 9 * r++, 8, row});
        return With(n, {{W::AllowedSumsAt, 10, sums}});
    };
    struct Case {
        K Kind;
        Node N;
        std::vector<std::string> Messages;
    };
    // One node for each case, so the messages speak of N. 1. The Points case with Link 1X also has
    // presence 3, refused in the next case because a C gives at most 2 points; its single message
    // shows that a bad Link ends the check. The accented letters are bytes of the DOS code page,
    // and the blank after each escape keeps later letters out of the hex number.
    const std::vector<Case> cases = {
        {K::FilterColumns1X2, With(column, {{ControlKindAt, 20, "7-ALTRO"}}), {"Tipo della Colonna Filtro N. 1 non valido !"}},
        {K::FilterColumns1X2, With(column, {{LinkAt, 3, "256"}}), {"Link 256 della Colonna Filtro N. 1 non valido !"}},
        {K::FilterColumns1X2, With(column, {{LinkAt, 3, "-1"}}), {"Link -1 della Colonna Filtro N. 1 non valido !"}},
        {K::FilterColumns1X2, With(column, {{ValueAt, 3, "A"}}), {"Valore A della Colonna Filtro N. 1 non valido !"}},
        {K::FilterColumns1X2, Cells("111"), {"Colonna Filtro N. 1, manca la scelta delle Presenze ammesse !"}},
        {K::FilterColumns1X2, With(column, {{ControlKindAt, 20, "2-CONSECUTIVITA'"}, {MinimumRunsAt, 12, "1"}}),
         {"Colonna Filtro N. 1, le consecutivit\x85 non sono previste !"}},
        {K::FilterColumns1X2, With(column, {{MinimumRunsAt, 12, " 3"}}),
         {"Colonna Filtro N. 1, consecutivit\x85 differenziate impossibili !"}},
        {K::SequenceFilters1X2, seq({"1", "1", "", "X"}, "1", "1", "13", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 non valida !"}},
        {K::SequenceFilters1X2, seq({"M"}, "1", "1", "13", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 non valida, numero di M o B o T o CDE o S insufficiente"}},
        {K::SequenceFilters1X2, seq({"S", "S", "S"}, "1", "1", "13", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 non valida, non puoi inserire Sequele Simmetriche S che non "
          "siano accoppiate"}},
        {K::SequenceFilters1X2, seq({"M", "M", "1"}, "1", "1", "13", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 sbagliata, hai mescolato tipi di sequele diverse !"}},
        {K::SequenceFilters1X2, seq({"1", "X"}, "1", "14", "13", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 sbagliata, partita di (I)nizio sbagliata !"}},
        {K::SequenceFilters1X2, seq({"1", "X"}, "1", "5", "4", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 sbagliata, partita di (F)ine sbagliata !"}},
        {K::SequenceFilters1X2, seq({"1", "X", "2", "1"}, "1", "1", "3", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 sbagliata, troppo lunga rispetto alle partite di Inizio e Fine !"}},
        {K::SequenceFilters1X2, seq({"1", "X"}, "14", "1", "13", "1"),
         {"Condizioni sbagliate, Sequela Filtro N. 1 sbagliata, il (P)asso \x8A inesatto"}},
        {K::SequenceFilters1X2, seq({"1", "X", "2"}, "N", "1", "13", "45"), {"Sequela Filtro N. 1, 5 Presenze non ammesse !"}},
        {K::SequenceFilters1X2, seq({"1", "X"}, "1", "1", "13", ""),
         {"Sequela Filtro N. 1, manca la scelta delle Presenze ammesse !"}},
        {K::SequenceFilters1X2, With(seq({"S", "S"}, "1", "1", "13", "1"), {{S::MaximumRunsAt, 12, "1"}}),
         {"Sequela Filtro N. 1, le consecutivit\x85 non sono previste !"}},
        {K::SequenceFilters1X2, seq({"1", "X"}, "1", "1", "13", "1"), {}},
        {K::PointsColumns1X2, {{P::CellsAt, 1, "C"}, {P::PresencesAt, 27, "13"}, {P::LinkAt, 3, "1X"}},
         {"Link 1X della Colonna Punti Filtro N. 1 non valido !"}},
        {K::PointsColumns1X2, {{P::CellsAt, 1, "C"}, {P::PresencesAt, 27, "13"}},
         {"Condizioni sbagliate, Colonna Punti N. 1, 3 Presenze non ammesse !"}},
        {K::PointsColumns1X2, {{P::CellsAt, 1, "C"}}, {"Colonna Punti N. 1, manca la scelta delle Presenze ammesse !"}},
        {K::WeightColumns1X2, weights({"1 2"}, "0..0"), {"In ogni riga non vuota devi inserire un peso per ogni segno !"}},
        {K::WeightColumns1X2, weights({"1 2 "}, "0..0"), {"In ogni riga non vuota devi inserire un peso per ogni segno !"}},
        {K::WeightColumns1X2, weights({"1 2 300"}, "0..0"), {"Riga N. 1 Peso del segno 2 non valido !"}},
        {K::WeightColumns1X2, weights({"1 x 3"}, "0..0"), {"Riga N. 1 Peso del segno X non valido !"}},
        {K::WeightColumns1X2, weights({"3 2 1", "3 2 1"}, "1..4"),
         {"Colonna 1 : Limite Minimo Somma Pesi non valido (Min.Ass=2) !"}},
        {K::WeightColumns1X2,
         weights({"2 1 0", "2 1 0", "2 1 0", "2 1 0", "2 1 0", "2 1 0", "2 1 0", "2 1 0", "2 1 0", "2 1 0", "2 1 0",
                  "2 1 0", "2 1 0"},
                 "5..30"),
         {"Colonna 1 : Limite Massimo Somma Pesi non valido (Max.Ass=26) !"}},
        {K::WeightColumns1X2, weights({"2 1 0"}, ""), {"Colonna 1 : Manca la scelta delle somme ammesse !"}},
        {K::WeightColumns1X2, weights({"2 1 0"}, "0..2"), {}},
    };
    for (const Case& c : cases) {
        auto list = MakeList(c.Kind, TGame::Totocalcio, {c.N});
        const FilterListCheck1X2 r = Prepare(c.Kind, TGame::Totocalcio, *list);
        EXPECT_EQ(Texts(r), c.Messages);
        EXPECT_EQ(r.Accepted, c.Messages.empty());
        // A single message is enough to suspend the condition; a case with an empty message list
        // has to come out active.
        EXPECT_EQ(r.State, c.Messages.empty() ? ConditionActive : ConditionSuspended);
    }
}

TEST_F(FilterListPrepareTest, SomeFaultsLetTheWalkGoOn)
{
    using namespace FilterColumnNode1X2;
    // Impossible run bounds are reported and the next column is still checked; a missing choice
    // stops the walk, so the column after it is not looked at.
    auto list = MakeList(K::FilterColumns1X2, TGame::Totocalcio,
                         {With(Cells("111"), {{PresencesAt, 14, "3"}, {MinimumRunsAt, 12, " 3"}}),
                          Cells("X"), With(Cells("2"), {{LinkAt, 3, "999"}})});
    // Link 999 in the third node would bring a message of its own, as 256 does above, so its
    // absence from the list proves that the walk ended at node 2.
    FilterListCheck1X2 r = Prepare(K::FilterColumns1X2, TGame::Totocalcio, *list);
    EXPECT_EQ(Texts(r), (std::vector<std::string>{"Colonna Filtro N. 1, consecutivit\x85 differenziate impossibili !",
                                                  "Colonna Filtro N. 2, manca la scelta delle Presenze ammesse !"}));
    // A gap in a sequence is reported and its other checks still run.
    namespace S = SequenceFilterNode1X2;
    // No step is given, so the default of 1 holds. Cells 1, 2 and 4 are filled and cell 3 is the
    // gap; start 5 lies after end 4, which is the second fault.
    auto sequences = MakeList(K::SequenceFilters1X2, TGame::Totocalcio,
                              {{{S::CellsAt, 3, "1"}, {S::CellsAt + 4, 3, "1"}, {S::CellsAt + 12, 3, "X"},
                                {S::StartAt, 3, "5"}, {S::EndAt, 3, "4"}, {S::PresencesAt, 14, "1"}}});
    r = Prepare(K::SequenceFilters1X2, TGame::Totocalcio, *sequences);
    EXPECT_EQ(Texts(r), (std::vector<std::string>{
                            "Condizioni sbagliate, Sequela Filtro N. 1 non valida !",
                            "Condizioni sbagliate, Sequela Filtro N. 1 sbagliata, partita di (F)ine sbagliata !"}));
}

TEST_F(FilterListPrepareTest, EmptyNodesAfterAnotherGoAndABlankLinkIsNoLink)
{
    using namespace FilterColumnNode1X2;
    const Node used = With(Cells("1X"), {{PresencesAt, 14, "12"}});
    // used, empty, used, signs with a blank Link, empty, empty
    auto list = MakeList(K::FilterColumns1X2, TGame::Totip,
                         {used, {}, used, With(used, {{LinkAt, 3, ""}}), {}, {}});
    // Of the six nodes, the first drops node 2 and the fourth drops node 5, which leaves 6 - 2 =
    // 4. Three of these hold signs and give records; the empty one that stays gives none.
    const FilterListCheck1X2 r = Prepare(K::FilterColumns1X2, TGame::Totip, *list);
    ASSERT_TRUE(r.Accepted);
    // Each used node takes the empty node after it; the second empty of the last pair stays.
    EXPECT_EQ(list->Count(), 4);
    ASSERT_EQ(CompiledFilterLists1X2().FilterColumns.size(), 3u);
    EXPECT_EQ(CompiledFilterLists1X2().FilterColumns[2].Link, 0);
    // Totip has twelve races: a sign in the thirteenth cell makes nothing of a node.
    auto thirteenth = MakeList(K::FilterColumns1X2, TGame::Totip, {With(Cells("............1"), {{PresencesAt, 14, "1"}})});
    EXPECT_EQ(Prepare(K::FilterColumns1X2, TGame::Totip, *thirteenth).State, ConditionNotSet);
}

class RefusingMemory : public TableMemory {
public:
    // Refuses a request of whatever size, so the first block that has to be asked for fails.
    bool Grant(size_t) override { return false; }
};

TEST_F(FilterListPrepareTest, TheBlocksHoldTenThousandRecords)
{
    using namespace PointsColumnNode1X2;
    const Node used = {{CellsAt, 1, "P"}, {PresencesAt, 27, "2"}};
    // A block holds 500 records, so 501 is the smallest list that needs a second block.
    std::vector<Node> nodes(501, used);
    auto list = MakeList(K::PointsColumns1X2, TGame::Totocalcio, nodes);
    RefusingMemory refusing;
    // The first block is the condition store's; the 501st record needs a second one.
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, K::PointsColumns1X2));
    FilterListCheck1X2 r = Prepare(K::PointsColumns1X2, TGame::Totocalcio, *list, refusing);
    EXPECT_EQ(Texts(r), std::vector<std::string>{"Memoria insufficiente per compilare tutte le Colonne a Punti !"});
    EXPECT_EQ(r.State, ConditionSuspended);
    // The same list compiles once memory is granted, so the refused attempt did no lasting harm to
    // its nodes.
    r = Prepare(K::PointsColumns1X2, TGame::Totocalcio, *list);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(BlockList(K::PointsColumns1X2).BlockCount, 2);
    // The expected value is 501 and not 1: the count runs on over the blocks and does not start
    // again in the second.
    EXPECT_EQ(BlockList(K::PointsColumns1X2).UsedInLastBlock, 501);

    std::vector<Node> many(10001, used);
    auto big = MakeList(K::PointsColumns1X2, TGame::Totocalcio, many);
    r = Prepare(K::PointsColumns1X2, TGame::Totocalcio, *big);
    EXPECT_EQ(Texts(r), std::vector<std::string>{"Non si possono usare pi\x97 di 10.000 filtri in una lista !"});
    // The record over the limit is reported but the first 10000 stay compiled, in 10000 / 500 = 20
    // blocks. The content of the blocks therefore does not tell whether the list was accepted.
    EXPECT_EQ(CompiledFilterLists1X2().PointsColumns.size(), 10000u);
    EXPECT_EQ(BlockList(K::PointsColumns1X2).BlockCount, 20);
}

}  // namespace
