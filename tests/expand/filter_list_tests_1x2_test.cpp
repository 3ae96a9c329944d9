// The sign games' filter lists in the loop: lists typed as their nodes, compiled by their prepare
// routines and expanded, against a filter of this file that reads the typed texts match by match;
// the sequence walks on the columns worked by hand; the outcome of a record on its Link; and the
// part pre-filter, which removes only parts that no column can save.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "conditions/condition_store.h"
#include "conditions/filter_node_list.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/short_string.h"
#include "core/game_tables.h"
#include "core/table_memory.h"
#include "editors/filter_lists_1x2_prepare.h"
#include "expand/expansion_state.h"
#include "expand/filter_list_tests_1x2.h"
#include "expand/sequence_filter_test_1x2.h"
#include "expand/sign_games_expansion.h"
#include "tests/support/part_columns.h"

namespace {

using K = TConditionKind;

// A column written as its signs, "1X2..." match by match.
SignMasks Column(const std::string& signs)
{
    // Bit i of a mask stands for match i + 1, and the three masks hold the signs 1, X and 2. "1X2"
    // gives the masks 1, 2 and 4. Any character other than '1' or 'X' is taken as a 2.
    SignMasks m{};
    for (size_t i = 0; i < signs.size(); ++i)
        m[signs[i] == '1' ? 0 : signs[i] == 'X' ? 1 : 2] |= uint16_t(1u << i);
    return m;
}

std::string Signs(const SignMasks& m, int n)
{
    // Turns Column's masks back into text. A match found in neither of the first two masks reads
    // as '2', so each of the n matches must carry a sign.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (m[0] >> i) & 1 ? '1' : (m[1] >> i) & 1 ? 'X' : '2';
    return s;
}

// A node's texts by field offset and width.
struct Field {
    // At is the offset of the text's length byte in the node, and Width counts the characters
    // only: weight cells of width 8 lie 9 bytes apart.
    size_t At;
    size_t Width;
    std::string Text;
};

// Gives each test fresh game tables and puts the process-wide test tables and compiled lists back
// afterwards, since compiling and installing records write to globals that outlive a test.
struct ListFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        // The copies are taken before the registration below, so that TearDown restores the tables
        // as they stood without it.
        keptTests = ConditionTestTable1X2();
        keptPartTests = PartTestTable1X2();
        RegisterFilterLists1X2Prepare();
    }
    void TearDown() override
    {
        ConditionTestTable1X2() = keptTests;
        PartTestTable1X2() = keptPartTests;
        TCompiledFilterLists1X2& c = CompiledFilterLists1X2();
        c.FilterColumns.clear();
        c.SequenceFilters.clear();
        c.PointsColumns.clear();
        c.WeightColumns.clear();
        // Raised together with the clearing, just as Install raises it when it swaps the records.
        ++c.Generation;
        FreeGameTables();
    }

    // A list of the kind with one node per entry, each node with the new defaults and the fields.
    static std::unique_ptr<TFilterNodeList> List(K kind, TGame game, const std::vector<std::vector<Field>>& nodes)
    {
        // A new list already holds its first node, so the loop appends only from the second entry
        // on. Nodes are numbered from 1, hence Node(i + 1).
        auto list = std::make_unique<TFilterNodeList>(kind);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (i > 0) {
                // An ASSERT would not compile here, because it returns without a value and this
                // function returns the list.
                EXPECT_TRUE(list->Append(DefaultTableMemory()));
            }
            std::span<uint8_t> node = list->Node(int(i) + 1);
            // The defaults go in first; the typed fields then overwrite them, and a field that is
            // not typed keeps its default.
            SetNewNodeDefaults1X2(kind, game, node);
            for (const Field& f : nodes[i])
                SetShortTextAt(node, f.At, f.Width, f.Text);
        }
        return list;
    }

    std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2> keptTests;
    std::array<PartTestSlot1X2, PartTestSlotCount1X2> keptPartTests;

    // Compiles into the global lists, where the walks and the column tests find the records. The
    // result carries the verdict, the messages and the state word that the expansion needs.
    static FilterListCheck1X2 Compile(K kind, TGame game, TFilterNodeList& list)
    {
        return CompileFilterList1X2(kind, game, list, CompiledFilterLists1X2(), DefaultTableMemory());
    }
};

std::vector<Field> Sequence(const std::vector<std::string>& cells, const std::string& step, const std::string& start,
                            const std::string& end, const std::string& presences)
{
    using namespace SequenceFilterNode1X2;
    // Empty cells are simply not typed. The texts are placed as given, so a step may be a number
    // or "N" and the caller has to choose presences that the compiler accepts.
    std::vector<Field> f;
    for (size_t c = 0; c < cells.size(); ++c)
        f.push_back({CellsAt + c * CellBytes, 3, cells[c]});
    f.push_back({StepAt, 3, step});
    f.push_back({StartAt, 3, start});
    f.push_back({EndAt, 3, end});
    f.push_back({PresencesAt, 14, presences});
    return f;
}

// The walks of the sequences on columns worked by hand.
TEST_F(ListFixture, SequenceWalksOnColumnsWorkedByHand)
{
    // Count is the number of windows that hold and Run the longest unbroken series of them. For
    // "signs 1X then 2" at step 2 the windows are 12, 12, X2, X2, X2 and 11: the first five hold,
    // so both are 5.
    struct Case {
        const char* Name;
        std::vector<std::string> Cells;
        const char* Step;
        const char* Start;
        const char* End;
        const char* Column;
        int Count;
        int Run;  // -1: not looked at
    };
    // A sliding walk goes past a window that holds and moves on by one match after a miss. In the
    // first case it finds matches 1-3, 6-8 and 11-13, which gives 3; moving by one every time
    // would also count 2-4 and 7-9. In the equal pairs on 1X1X..., step 1 meets an X1 between
    // every two 1X windows, so six hold but the run stays 1, while step 2 sees only the 1X windows
    // and the run is 6.
    const std::vector<Case> cases = {
        {"one sign, sliding", {"M", "M", "M"}, "N", "1", "13", "1111X1111X222", 3, 1},
        {"equal pairs, step 1", {"J", "J"}, "1", "1", "13", "1X1X1X1X1X1X1", 6, 1},
        {"equal pairs, step 2", {"J", "J"}, "2", "1", "13", "1X1X1X1X1X1X1", 6, 6},
        {"equal pairs, sliding", {"J", "J"}, "N", "1", "13", "1X1X1X1X1X1X1", 6, 6},
        {"symmetric, sliding", {"S", "S"}, "N", "1", "13", "1X11X2X11X1X2", 2, -1},
        {"symmetric, step 2", {"S", "S"}, "2", "1", "13", "1X11X2X11X1X2", 1, -1},
        {"symmetric, same signs never pair", {"S", "S"}, "N", "1", "13", "1111111111111", 0, -1},
        {"groups of D only", {"D", "D", "D", "D"}, "N", "1", "13", "1111XXXX22221", 2, 2},
        {"signs 1X then 2", {"1X", "2"}, "2", "1", "13", "1212X2X2X2111", 5, 5},
        {"two signs, step 3", {"B", "B", "B"}, "3", "1", "12", "11X222X1X222", 2, 1},
        {"three signs, sliding", {"T", "T", "T"}, "N", "1", "13", "1X21X2111X2X1", 3, 2},
        // The two S cells wherever Start puts them: windows 3-4 and 5-6 mirror each other.
        {"symmetric from match 3", {"S", "S"}, "2", "3", "13", "221XX1222X12X", 1, -1},
        {"symmetric from match 3, none", {"S", "S"}, "2", "3", "13", "2211X1222X12X", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto list = List(K::SequenceFilters1X2, TGame::Totocalcio,
                         {Sequence(c.Cells, c.Step, c.Start, c.End, "0123456789ABCD")});
        // Counts above what the windows can reach are refused: allow only those the walk can make.
        const int n = std::string(c.End) == "12" ? 12 : 13;
        // The matches from Start to the end, divided by the step, bound the count. Start 3 of 13
        // leaves 11, and at step 2 the allowed counts become "012345". Sliding uses the number of
        // cells as its step.
        const int span = n - std::stoi(c.Start) + 1;
        const int k = std::string(c.Step) == "N" ? int(c.Cells.size()) : std::stoi(c.Step);
        std::string allowed;
        for (int v = 0; v <= span / k; ++v)
            allowed += char(v <= 9 ? '0' + v : 'A' + v - 10);
        // Replaces the full set of counts typed above, and must come before Compile, which reads
        // the node's texts.
        SetShortTextAt(list->Node(1), SequenceFilterNode1X2::PresencesAt, 14, allowed);
        const FilterListCheck1X2 r = Compile(K::SequenceFilters1X2, TGame::Totocalcio, *list);
        ASSERT_TRUE(r.Accepted) << (r.Messages.empty() ? "" : r.Messages[0].Text);
        // One record after each case shows that compiling replaces the previous list of the kind
        // instead of adding to it.
        ASSERT_EQ(CompiledFilterLists1X2().SequenceFilters.size(), 1u);
        // The walk is called on the record itself, so no Link or presence verdict can hide a wrong
        // count.
        const SequenceWalk1X2 w = WalkSequenceFilter1X2(CompiledFilterLists1X2().SequenceFilters[0], Column(c.Column));
        EXPECT_EQ(w.Count, c.Count);
        if (c.Run >= 0) {
            EXPECT_EQ(w.Run, c.Run);
        }
    }
}

// --- The outcome of records on their Links -------------------------------------------------

std::shared_ptr<LinkLimitTables> Limits()
{
    // Limits that restrict nothing but misses: held counts and point sums may take their whole
    // range, while no miss is allowed. A test loosens or tightens single Links from here.
    auto limits = std::make_shared<LinkLimitTables>();
    for (TLinkLimitRecord& l : limits->LinkLimits)
        l = {0, 0xFFFF, 0, 0, PointSumLimit};
    for (auto& max : limits->SinglePointMax)
        max.fill(SinglePointLimit);
    for (TRecoveryLevelLimitRecord& l : limits->RecoveryLevelLimits)
        l = {0, 100};
    return limits;
}

ColumnTestContext Context(std::shared_ptr<LinkLimitTables> limits, int links = 3)
{
    ColumnTestContext ctx;
    // The Links in use are kept in descending order. The sort works on the shared tables
    // themselves and has to come before the move below, which leaves the parameter empty.
    std::sort(limits->LinksInUse.begin(), limits->LinksInUse.end(), std::greater<>());
    // The bound is exclusive: 3 covers Links 0 to 2, and the crossed Links below pass 8 to reach
    // Links 4 and 5.
    ctx.Links.Copies.LinkUpperBound = uint16_t(links);
    ctx.Links.Copies.HighestRecoveryLevel = 36;
    ctx.Links.Copies.Limits = std::move(limits);
    return ctx;
}

// A quantity record hits a match when the column has the same sign there as the text. The verdict
// table is indexed by the number of hits, so {8} accepts exactly eight.
FilterColumnRecord1X2 Quantity(const char* signs, std::initializer_list<int> allowed, uint8_t link, uint8_t weight)
{
    FilterColumnRecord1X2 r;
    r.Mask = Column(signs);
    for (int v : allowed)
        r.PresenceVerdicts[size_t(v)] = 1;
    r.Link = link;
    r.Weight = weight;
    return r;
}

void Install(std::vector<FilterColumnRecord1X2> records)
{
    // Replaces all filter column records at once, bypassing the compiler, so a test can set
    // weights and Links directly.
    CompiledFilterLists1X2().FilterColumns = std::move(records);
    ++CompiledFilterLists1X2().Generation;
}

TEST_F(ListFixture, RecordsCountTheirWeightsOnTheirLinks)
{
    // Link 0 allows no miss; a miss of weight 0 adds nothing and rejects nothing.
    auto limits = Limits();
    limits->LinkLimits[0].AllowedMisses = 0;
    {
        // The column has 12 hits where only 13 is allowed, so the record misses with weight 1 and
        // Link 0 rejects the column.
        Install({Quantity("1111111111111", {13}, 0, 1)});
        ColumnTestContext ctx = Context(limits);
        ctx.TestColumn = Column("111111111111X");
        EXPECT_FALSE(TestFilterColumns1X2(ctx));
        Install({Quantity("1111111111111", {13}, 0, 0)});
        // The counters add up over calls, so a context that is used again needs its old misses
        // cleared first.
        ctx.Links.ResetLinkCounters();
        EXPECT_TRUE(TestFilterColumns1X2(ctx));
        EXPECT_EQ(ctx.Links.Counters.MissedCount[0], 0);
    }
    // Two records of weight 3 on Link 1 add 3 each to its held count, their values to its point sum.
    {
        Install({Quantity("11111111XXXXX", {8}, 1, 3), Quantity("1111111111111", {8}, 1, 3)});
        ColumnTestContext ctx = Context(limits);
        ctx.Links.ResetLinkCounters();
        ctx.TestColumn = Column("11111111XXXXX");
        EXPECT_FALSE(TestFilterColumns1X2(ctx));  // the first has 13 hits, which it does not allow
        Install({Quantity("11111111XXXXX", {13}, 1, 3), Quantity("1111111111111", {8}, 1, 3)});
        ctx.Links.ResetLinkCounters();
        EXPECT_TRUE(TestFilterColumns1X2(ctx));
        EXPECT_EQ(ctx.Links.Counters.HeldCount[1], 6);
        // The hits are 13 and 8, and their sum 21 is added without the weight; the weight of 3
        // enters only the held count.
        EXPECT_EQ(ctx.Links.Counters.PointSum[1], 21);
    }
    // A weight column over 0..65535 with level 2 holds while level 2 allows its miss.
    {
        // A 16-bit sum cannot leave the range 0..65535, so the verdict of this record rests on its
        // recovery level alone.
        WeightColumnRecord1X2 w;
        w.Min = 0;
        w.Max = 65535;
        w.Level = 2;
        w.Link = 2;
        CompiledFilterLists1X2().WeightColumns = {w};
        ColumnTestContext ctx = Context(limits);
        ctx.Links.ResetLinkCounters();
        // The level counters are reset apart from the Link counters, so a test of records with a
        // level needs both calls.
        ctx.Links.ResetRecoveryLevelCounters();
        ctx.TestColumn = Column("1X21X21X21X21");
        EXPECT_TRUE(TestWeightColumns1X2(ctx));
        EXPECT_EQ(ctx.Links.Counters.LevelMisses[2], 1);
        EXPECT_EQ(ctx.Links.Counters.HeldCount[2], 1);
        auto strict = Limits();
        // With the range 0 to 0 the single level miss is one too many, and the record now counts
        // as missed on Link 2. That Link allows one miss, so the function still returns true and
        // only MissedCount shows the difference.
        strict->RecoveryLevelLimits[2] = {0, 0};
        strict->LinkLimits[2].AllowedMisses = 1;
        ColumnTestContext refused = Context(strict);
        refused.Links.ResetLinkCounters();
        refused.Links.ResetRecoveryLevelCounters();
        refused.TestColumn = ctx.TestColumn;
        EXPECT_TRUE(TestWeightColumns1X2(refused));  // it misses, and Link 2 allows the miss
        EXPECT_EQ(refused.Links.Counters.MissedCount[2], 1);
        // The record was put straight into the shared lists, so it is taken out again before the
        // next block.
        CompiledFilterLists1X2().WeightColumns.clear();
    }
    // With crossed Links in play, a Link that belongs to none keeps its own limit.
    {
        // Neither Link allows a miss of its own. Link 5 is then made a member of a crossed Link
        // that tolerates one failure, and Link 4 is left outside as the counterpart.
        auto crossed = Limits();
        crossed->LinkLimits[4].AllowedMisses = 0;
        crossed->LinkLimits[5].AllowedMisses = 0;
        TCrossLinkEntry entry;
        entry.MemberFlags[5] = 1;
        entry.MemberCount = 1;
        entry.AllowedFailures = 1;
        crossed->CrossLinkEntries.push_back(entry);
        // Membership is kept in both directions: the entry flags its Links, and each Link lists
        // the indexes of its entries. Index 0 is the entry just added, so the two must be filled
        // together.
        crossed->CrossLinkEntriesOfLink[5].push_back(0);
        Install({Quantity("1111111111111", {13}, 5, 1)});
        ColumnTestContext ctx = Context(crossed, 8);
        ctx.Links.Copies.CrossLinkState = 1;
        ctx.Links.ResetLinkCounters();
        ctx.Links.ResetCrossLinkCounters();
        ctx.TestColumn = Column("X111111111111");
        EXPECT_TRUE(TestFilterColumns1X2(ctx));  // the crossed Link takes the miss of Link 5
        // The same record with the same 12 hits, moved to Link 4. No crossed Link takes its miss,
        // so the column is rejected.
        Install({Quantity("1111111111111", {13}, 4, 1)});
        ctx.Links.ResetLinkCounters();
        ctx.Links.ResetCrossLinkCounters();
        EXPECT_FALSE(TestFilterColumns1X2(ctx));
    }
}

TEST_F(ListFixture, PointsOfTheLettersAndWeightsOfTheRows)
{
    using namespace PointsColumnNode1X2;
    // C: 2 for a 1, 1 for an X; F: 1 for an X, 2 for a 2; P: 2, 1, 2; X: 1, 2, 1.
    auto list = List(K::PointsColumns1X2, TGame::Totocalcio,
                     {{{CellsAt, 1, "C"}, {CellsAt + 2, 1, "C"}, {CellsAt + 4, 1, "F"}, {CellsAt + 6, 1, "P"},
                       {CellsAt + 8, 1, "X"}, {CellsAt + 10, 1, "X"}, {PresencesAt, 27, "0123456789ABC"}}});
    ASSERT_TRUE(Compile(K::PointsColumns1X2, TGame::Totocalcio, *list).Accepted);
    const PointsColumnRecord1X2& p = CompiledFilterLists1X2().PointsColumns.at(0);
    EXPECT_EQ(p.AdjustFlag, 1);
    // The cells stand at matches 1 to 6, so only the signs 1X2X2X count and give 9 points; the
    // matches after them have no letter and add nothing.
    EXPECT_EQ(PointsColumnValue1X2(p, Column("1X2X2XXX1XXXX")), 2 + 1 + 2 + 1 + 2 + 1);
    EXPECT_EQ(PointsColumnValue1X2(p, Column("2X222222X2XXX")), 0 + 1 + 2 + 2 + 1 + 1);

    namespace W = WeightColumnNode1X2;
    // A row holds the weights for 1, X and 2 in that order. The thirteenth row is typed on
    // purpose, although this game has twelve matches.
    auto weights = List(K::WeightColumns1X2, TGame::Totip,
                        {{{W::CellsAt, 8, "10 20 30"}, {W::CellsAt + 9, 8, "1 2 3"}, {W::CellsAt + 12 * 9, 8, "99 99 99"},
                          {W::AllowedSumsAt, 10, "11..33"}}});
    ASSERT_TRUE(Compile(K::WeightColumns1X2, TGame::Totip, *weights).Accepted);
    const WeightColumnRecord1X2& w = CompiledFilterLists1X2().WeightColumns.at(0);
    // Totip has no thirteenth row: its text counts for nothing.
    EXPECT_EQ(w.Weights[12][0], 0);
    // The 2 at the first match takes 30 and the X at the second takes 2. The ones after them fall
    // on empty rows, so the sum is 32.
    EXPECT_EQ(WeightColumnValue1X2(w, Column("2X1111111111"), 12), 30 + 2);
    EXPECT_EQ(w.Min, 11);
    EXPECT_EQ(w.Max, 33);
}

// --- The loop against a filter of the typed texts -------------------------------------------

struct TypedList {
    // The typed texts serve both sides of the comparison: they are written into nodes for the
    // compiler and read directly by the filter below.
    K Kind;
    std::vector<std::vector<Field>> Nodes;
};

int DigitValue(char c)
{
    // Counts are written as one character each, with 'A' for 10 and 'D' for 13. A blank would give
    // a negative value, so the run limits test for it first.
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

bool Allowed(const std::string& presences, int v)
{
    // The order of the characters does not matter, and an empty text allows no count at all.
    for (char c : presences)
        if (DigitValue(c) == v)
            return true;
    return false;
}

std::string Text(const std::vector<Field>& node, size_t at)
{
    // Looks a text up by its offset. A field that was not typed gives the same empty text as one
    // typed empty; Read fills in the defaults that matter.
    for (const Field& f : node)
        if (f.At == at)
            return f.Text;
    return {};
}

// A typed node's texts, read once: its cells (or rows) by match and its other fields.
struct Typed {
    // There is room for thirteen cells whatever the game; with twelve matches the last one stays
    // empty and is passed over.
    K Kind;
    std::array<std::string, 13> Cells;
    std::string ControlKind, Presences, MinimumRuns, MaximumRuns, Link, Value, Sums, Step, Start, End;
};

Typed Read(K kind, const std::vector<Field>& node)
{
    Typed t{kind, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    // The offsets of cells, Link and value come from the facts of the kind, so this part is the
    // same for all four; only the remaining fields need the switch.
    const TFilterListFacts1X2& f = *FilterListFacts1X2(kind);
    for (int c = 0; c < f.CellCount; ++c)
        t.Cells[size_t(c)] = Text(node, f.CellsAt + size_t(c) * f.CellBytes);
    t.Link = Text(node, f.LinkAt);
    t.Value = Text(node, f.ValueAt);
    switch (kind) {
    case K::FilterColumns1X2:
        t.ControlKind = Text(node, FilterColumnNode1X2::ControlKindAt);
        t.Presences = Text(node, FilterColumnNode1X2::PresencesAt);
        t.MinimumRuns = Text(node, FilterColumnNode1X2::MinimumRunsAt);
        t.MaximumRuns = Text(node, FilterColumnNode1X2::MaximumRunsAt);
        break;
    case K::PointsColumns1X2: t.Presences = Text(node, PointsColumnNode1X2::PresencesAt); break;
    case K::WeightColumns1X2: t.Sums = Text(node, WeightColumnNode1X2::AllowedSumsAt); break;
    default:
        t.Presences = Text(node, SequenceFilterNode1X2::PresencesAt);
        t.Step = Text(node, SequenceFilterNode1X2::StepAt);
        t.Start = Text(node, SequenceFilterNode1X2::StartAt);
        t.End = Text(node, SequenceFilterNode1X2::EndAt);
        break;
    }
    // What the defaults put there when the test typed nothing.
    if (t.Value.empty())
        t.Value = "1";
    // This also makes sure that FilterColumnHolds can look at the first character of the text.
    if (t.ControlKind.empty())
        t.ControlKind = "1";
    return t;
}

int Longest(const std::vector<bool>& along)
{
    // The longest unbroken series of true values, 0 when there is none: true, true, false, true
    // gives 2.
    int best = 0, current = 0;
    for (bool b : along) {
        current = b ? current + 1 : 0;
        best = std::max(best, current);
    }
    return best;
}

// Whether the typed filter column holds on the column (n matches).
bool FilterColumnHolds(const Typed& t, const std::string& col, int n)
{
    // hit is indexed by match, along only by the filled cells. An empty cell therefore does not
    // break a run: hits at matches 1, 2 and 5 with nothing typed between them make a run of 3.
    std::vector<int> positions;
    std::vector<bool> hit(13, false), along;
    for (int i = 0; i < n; ++i) {
        if (t.Cells[size_t(i)].empty())
            continue;
        positions.push_back(i);
        hit[size_t(i)] = t.Cells[size_t(i)].find(col[size_t(i)]) != std::string::npos;
        along.push_back(hit[size_t(i)]);
    }
    const char kind = t.ControlKind[0];
    int v = 0, run = 0;
    if (kind == '1') {
        v = int(std::count(along.begin(), along.end(), true));
        run = Longest(along);
    } else if (kind == '2') {
        // Here the longest run is itself the counted value. run stays 0, and the limits on runs
        // below leave this kind out.
        v = Longest(along);
    } else if (kind == '3') {
        // Counts the hits that are not followed, at the next filled cell, by a hit with the same
        // sign. With all cells filled and hit, the signs 1X11 give two such places, both in one
        // run, and the equal pair at the end breaks it. A cell that is not hit is skipped without
        // breaking the run, and the last filled cell only closes a pair.
        int current = 0;
        for (size_t k = 0; k + 1 < positions.size(); ++k) {
            const int i = positions[k], j = positions[k + 1];
            if (!hit[size_t(i)])
                continue;
            if (hit[size_t(j)] && col[size_t(j)] == col[size_t(i)]) {
                current = 0;
            } else {
                ++v;
                run = std::max(run, ++current);
            }
        }
    } else {
        std::vector<bool> pairs;
        for (int k = 0; k < 6; ++k) {
            // Kind 4 pairs mirrored matches, 1 with 13 and 6 with 8, which leaves the middle match
            // out. The other kind pairs the two halves: 1 with 8 for thirteen matches, 1 with 7
            // for twelve. An empty cell is never hit, so its pair fails.
            const int partner = kind == '4' ? n - 1 - k : k + (n == 13 ? 7 : 6);
            pairs.push_back(hit[size_t(k)] && hit[size_t(partner)] && col[size_t(k)] == col[size_t(partner)]);
        }
        v = int(std::count(pairs.begin(), pairs.end(), true));
        run = Longest(pairs);
    }
    // Character v - 1 of each text limits the runs when the count is v. With the texts "  1 2" and
    // " 12 3", a count of 5 needs a run of 2 to 3 and a count of 3 a run of 1 to 2. For a count of
    // 4 both characters are blank, and the range 1 to v that remains excludes nothing.
    if (kind != '2' && v >= 2 && v <= n - 1) {
        int least = 1, greatest = v;
        if (size_t(v - 1) < t.MinimumRuns.size() && t.MinimumRuns[size_t(v - 1)] != ' ')
            least = DigitValue(t.MinimumRuns[size_t(v - 1)]);
        if (size_t(v - 1) < t.MaximumRuns.size() && t.MaximumRuns[size_t(v - 1)] != ' ')
            greatest = DigitValue(t.MaximumRuns[size_t(v - 1)]);
        if (run < least || run > greatest)
            return false;
    }
    return Allowed(t.Presences, v);
}

bool PointsColumnHolds(const Typed& t, const std::string& col, int n)
{
    int points = 0;
    for (int i = 0; i < n; ++i) {
        const std::string& cell = t.Cells[size_t(i)];
        if (cell.empty())
            continue;
        const int s = col[size_t(i)] == '1' ? 0 : col[size_t(i)] == 'X' ? 1 : 2;
        // The rows follow the order of the letters in "CFPX", the columns the signs 1, X and 2: an
        // F on a 2 gives 2 points. The cell must hold one of these four letters, since its
        // position is used as the row.
        const int table[4][3] = {{2, 1, 0}, {0, 1, 2}, {2, 1, 2}, {1, 2, 1}};
        points += table[std::string("CFPX").find(cell[0])][s];
    }
    return Allowed(t.Presences, points);
}

bool WeightColumnHolds(const Typed& t, const std::string& col, int n)
{
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        if (t.Cells[size_t(i)].empty())
            continue;
        // The three numbers are filled from the text, so every row that is not empty has to hold
        // three of them, as RandomLists writes them.
        int w[3];
        std::sscanf(t.Cells[size_t(i)].c_str(), "%d %d %d", &w[0], &w[1], &w[2]);
        sum += w[col[size_t(i)] == '1' ? 0 : col[size_t(i)] == 'X' ? 1 : 2];
    }
    // The text has the form low..high; adding 2 skips both dots. In "12..40" the first dot is at
    // position 2, so the parts are "12" and "40". Both ends belong to the range.
    const int min = std::stoi(t.Sums.substr(0, t.Sums.find('.'))), max = std::stoi(t.Sums.substr(t.Sums.find('.') + 2));
    return sum >= min && sum <= max;
}

// Sequences of signs at a fixed step: the windows whose cells each hold one of the cell's signs.
bool SequenceHolds(const Typed& t, const std::string& col)
{
    std::vector<std::string> cells;
    for (int c = 0; c < SequenceFilterNode1X2::Cells; ++c)
        if (!t.Cells[size_t(c)].empty())
            cells.push_back(t.Cells[size_t(c)]);
    // Only numeric steps can be read here; "N" would make stoi throw. The sliding walk is covered
    // by the columns worked by hand.
    const int step = std::stoi(t.Step), start = std::stoi(t.Start), end = std::stoi(t.End);
    const int size = int(cells.size());
    int count = 0;
    // s is the first match of a window, counted from 1. With 3 cells, step 4, start 2 and end 13,
    // the last possible start is 11, so the windows begin at 2, 6 and 10.
    for (int s = start; s == start || s <= end - size + 1; s += step) {
        bool all = true;
        for (int c = 0; c < size; ++c)
            all = all && cells[size_t(c)].find(col[size_t(s - 1 + c)]) != std::string::npos;
        count += all;
    }
    return Allowed(t.Presences, count);
}

bool Holds(const Typed& t, const std::string& col, int n)
{
    switch (t.Kind) {
    case K::FilterColumns1X2: return FilterColumnHolds(t, col, n);
    case K::PointsColumns1X2: return PointsColumnHolds(t, col, n);
    case K::WeightColumns1X2: return WeightColumnHolds(t, col, n);
    default: return SequenceHolds(t, col);
    }
}

std::string RandomSigns(std::mt19937& draw, bool several)
{
    const char* singles[] = {"1", "X", "2"};
    const char* multiples[] = {"1X", "X2", "12", "1X2"};
    // About one cell in four gets several signs. The lists depend on the exact sequence of draws
    // from the fixed seed, so one draw more or less changes every list after it.
    if (several && draw() % 4 == 0)
        return multiples[draw() % 4];
    return singles[draw() % 3];
}

std::string RandomCounts(std::mt19937& draw, int last)
{
    // Makes an unbroken range of counts that never goes past last, the largest count the caller
    // considers. For last 6 it starts at 0 to 3 and reaches at least three further; for last 0 the
    // text is just "0".
    const int from = int(draw() % unsigned(last / 2 + 1));
    const int to = std::min(last, from + 3 + int(draw() % unsigned(last + 1)));
    std::string s;
    for (int v = from; v <= to; ++v)
        s += char(v <= 9 ? '0' + v : 'A' + v - 10);
    return s;
}

std::vector<TypedList> RandomLists(std::mt19937& draw, int n)
{
    // The order of the four lists is relied on: the pre-filter test keeps the first two by cutting
    // the vector.
    std::vector<TypedList> lists(4);
    lists[0].Kind = K::FilterColumns1X2;
    for (int e = 0; e < 14; ++e) {
        using namespace FilterColumnNode1X2;
        std::vector<Field> node;
        // Goes through the five control kinds in turn, so fourteen nodes meet every kind at least
        // twice.
        const int kind = 1 + e % 5;
        int filled = 0;
        for (int i = 0; i < n; ++i)
            if (draw() % 3 != 0) {
                node.push_back({CellsAt + size_t(i) * CellBytes, 3, RandomSigns(draw, true)});
                ++filled;
            }
        node.push_back({ControlKindAt, 20, std::to_string(kind) + "-KIND"});
        node.push_back({PresencesAt, 14, RandomCounts(draw, kind == 1 ? filled : 6)});
        if (kind != 2 && draw() % 3 == 0) {
            node.push_back({MinimumRunsAt, 12, "  1 2"});
            node.push_back({MaximumRunsAt, 12, " 12 3"});
        }
        // Every fourth node goes to Link 0 with value 1, where it must hold. The others share Link
        // 1 with values 0 to 2, so records that weigh nothing are tried as well.
        node.push_back({LinkAt, 3, e % 4 == 0 ? "" : "1"});
        node.push_back({ValueAt, 3, std::to_string(e % 4 == 0 ? 1 : draw() % 3)});
        lists[0].Nodes.push_back(node);
    }
    lists[1].Kind = K::PointsColumns1X2;
    for (int e = 0; e < 4; ++e) {
        using namespace PointsColumnNode1X2;
        std::vector<Field> node;
        int filled = 0;
        // The second condition fills the last match when nothing was drawn before it, so no node
        // of this list is without cells.
        for (int i = 0; i < n; ++i)
            if (draw() % 2 == 0 || (i == n - 1 && filled == 0)) {
                node.push_back({CellsAt + size_t(i) * CellBytes, 1, std::string(1, "CFPX"[draw() % 4])});
                ++filled;
            }
        // No letter gives more than 2 points, so twice the number of cells is the highest possible
        // sum.
        node.push_back({PresencesAt, 27, RandomCounts(draw, 2 * filled)});
        node.push_back({LinkAt, 3, e == 0 ? "0" : "1"});
        lists[1].Nodes.push_back(node);
    }
    lists[2].Kind = K::WeightColumns1X2;
    for (int e = 0; e < 3; ++e) {
        using namespace WeightColumnNode1X2;
        std::vector<Field> node;
        // The smallest and largest sums a column can reach, added up row by row. The range drawn
        // below starts in the lowest third and spans at least half the distance unless it is cut
        // at the top: for sums from 30 to 90, low 40 gives a high of 70 to 79.
        int least = 0, greatest = 0;
        for (int i = 0; i < n; ++i) {
            // The values in braces are evaluated from left to right, which keeps the order of the
            // draws fixed.
            const int w[3] = {int(draw() % 10), int(draw() % 10), int(draw() % 10)};
            least += std::min({w[0], w[1], w[2]});
            greatest += std::max({w[0], w[1], w[2]});
            node.push_back({CellsAt + size_t(i) * CellBytes, 8,
                            std::to_string(w[0]) + " " + std::to_string(w[1]) + " " + std::to_string(w[2])});
        }
        const int low = least + int(draw() % unsigned((greatest - least) / 3 + 1));
        const int high = std::min(greatest, low + (greatest - least) / 2 + int(draw() % 10));
        node.push_back({AllowedSumsAt, 10, std::to_string(low) + ".." + std::to_string(high)});
        lists[2].Nodes.push_back(node);
    }
    lists[3].Kind = K::SequenceFilters1X2;
    for (int e = 0; e < 3; ++e) {
        std::vector<std::string> cells;
        const int size = 2 + int(draw() % 3);
        for (int c = 0; c < size; ++c)
            cells.push_back(RandomSigns(draw, true));
        // A step of at least the number of cells keeps the windows from overlapping.
        const int step = size + int(draw() % 2);
        const int start = 1 + int(draw() % 3);
        std::string counts;
        // Ends at the largest number of windows that fit: 13 matches from start 2 at step 3 give
        // 12 / 3 = 4. With steps of 2 or more the count stays below 10, so one digit is enough.
        for (int v = int(draw() % 2); v <= (n - start + 1) / step; ++v)
            counts += char('0' + v);
        std::vector<Field> node = Sequence(cells, std::to_string(step), std::to_string(start), std::to_string(n), counts);
        lists[3].Nodes.push_back(node);
    }
    return lists;
}

// Takes each accepted column from the analysis hook and keeps it as text in the order of arrival.
// N must be the number of matches of the game, or the texts would not compare with the expected
// ones.
class Recorder : public AcceptedColumnHooks1X2 {
public:
    std::vector<std::string> Columns;
    int N = 13;
    void CollectAnalysis1X2(const SignMasks& m) override { Columns.push_back(Signs(m, N)); }
};

TEST_F(ListFixture, TypedListsExpandToTheColumnsTheirTextsAllow)
{
    std::mt19937 draw(20261227);
    size_t accepted = 0;
    for (TGame game : {TGame::Totocalcio, TGame::Totip}) {
        const int n = GameFacts(game).Positions;
        EnsurePatternTables(n);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(GameFacts(game).Name) + " round " + std::to_string(round));
            const std::vector<TypedList> lists = RandomLists(draw, n);
            std::array<uint16_t, ConditionNumberLimit1X2> states{};
            int link0 = 0, link1 = 0;
            for (const TypedList& typed : lists) {
                // The node list lives only for this pass of the loop; the expansion further down
                // works from the compiled records and the state word.
                auto list = List(typed.Kind, game, typed.Nodes);
                const FilterListCheck1X2 r = Compile(typed.Kind, game, *list);
                ASSERT_TRUE(r.Accepted) << r.Messages.at(0).Text;
                const int number = typed.Kind == K::FilterColumns1X2   ? ConditionFilterColumns1X2
                                   : typed.Kind == K::PointsColumns1X2 ? ConditionPointsColumns1X2
                                   : typed.Kind == K::WeightColumns1X2 ? ConditionWeightColumns1X2
                                                                       : ConditionSequenceFilters1X2;
                states[size_t(number)] = r.State;
            }
            const TCompiledFilterLists1X2& c = CompiledFilterLists1X2();
            // Adds up the compiled weights per Link, so that the limits below can be set from what
            // the lists really weigh.
            auto weigh = [&](uint8_t link, uint8_t weight) { (link == 0 ? link0 : link1) += weight; };
            for (const auto& r : c.FilterColumns) weigh(r.Link, r.Weight);
            for (const auto& r : c.PointsColumns) weigh(r.Link, r.Weight);
            for (const auto& r : c.WeightColumns) weigh(r.Link, r.Weight);
            for (const auto& r : c.SequenceFilters) weigh(r.Link, r.Weight);
            // Link 0: every record holds; Link 1: half of its weights.
            auto limits = Limits();
            limits->LinkLimits[0] = {uint16_t(link0), uint16_t(link0), 0, 0, PointSumLimit};
            // Held and missed weights bound each other: of a total of 9 at least 4 must hold, so
            // at most 5 may miss. Both limits state the same condition, which the typed filter
            // checks as held1 >= least.
            const int least = link1 / 2;
            limits->LinkLimits[1] = {uint16_t(least), uint16_t(link1), uint16_t(link1 - least), 0, PointSumLimit};
            limits->LinksInUse = {1, 0};
            LinkWorkingCopies links;
            links.LinkUpperBound = 2;
            links.Limits = limits;

            std::vector<Typed> typed;
            for (const TypedList& l : lists)
                for (const std::vector<Field>& node : l.Nodes)
                    typed.push_back(Read(l.Kind, node));
            std::vector<std::string> expected;
            const std::vector<PartColumnEntry> first = AllPartColumns(8), second = AllPartColumns(n - 8);
            std::vector<PartColumnEntry> someFirst;
            // Every 59th first part keeps the comparison short, and starting at the round's number
            // gives each round different ones.
            for (size_t i = size_t(round); i < first.size(); i += 59)
                someFirst.push_back(first[i]);
            // First parts outside, second parts inside: this order matters, because the recorded
            // columns are compared as a sequence and not as a set.
            for (const PartColumnEntry& a : someFirst)
                for (const PartColumnEntry& b : second) {
                    const std::string col = Signs(CombineParts(a, b), n);
                    bool ok = true;
                    int held1 = 0;
                    for (const Typed& t : typed) {
                        const bool holds = Holds(t, col, n);
                        if (t.Link == "1")
                            held1 += holds ? std::stoi(t.Value) : 0;
                        else
                            ok = ok && holds;
                    }
                    if (ok && held1 >= least)
                        expected.push_back(col);
                }
            // Four threads must deliver the same columns in the same order as one.
            for (int threads : {1, 4}) {
                SignGamesExpansionJob job;
                job.Conditions = MakeSignConditionSetup(game, states, OptionAnalysis, links);
                job.FirstPartColumns = someFirst;
                job.SecondPartColumns = second;
                job.ForecastColumnCount = int32_t(someFirst.size() * second.size());
                job.Threads = threads;
                ExpansionRunState state;
                state.ResetExpansionState();
                state.Switches.AnalysisAllColumns = true;
                Recorder recorder;
                recorder.N = n;
                // Only the hooks are connected; the two null outputs leave the recorder as the
                // sole receiver of the columns.
                ExpandSignGames(job, state, SignGamesOutputs{nullptr, nullptr, &recorder});
                EXPECT_EQ(recorder.Columns, expected) << "threads " << threads;
            }
            accepted += expected.size();
        }
    }
    // Guards against lists so strict that nothing passes, where comparing two empty results would
    // prove nothing.
    EXPECT_GT(accepted, 20u);
}

// The part pre-filter takes out only parts with which every column fails, and takes some out.
TEST_F(ListFixture, PartPrefilterRemovesOnlyPartsNoColumnCanSave)
{
    std::mt19937 draw(77);
    size_t removed = 0;
    const int n = 13;
    for (int round = 0; round < 6; ++round) {
        std::vector<TypedList> lists = RandomLists(draw, n);
        // Keeps the filter columns and the points columns, the two lists that the check below runs
        // on whole columns.
        lists.resize(2);
        std::array<uint16_t, ConditionNumberLimit1X2> states{};
        for (const TypedList& typed : lists) {
            auto list = List(typed.Kind, TGame::Totocalcio, typed.Nodes);
            states[typed.Kind == K::FilterColumns1X2 ? ConditionFilterColumns1X2 : ConditionPointsColumns1X2] =
                Compile(typed.Kind, TGame::Totocalcio, *list).State;
        }
        auto limits = Limits();
        limits->LinkLimits[0] = {0, 0xFFFF, 0, 0, PointSumLimit};
        // Held counts are unbounded on both Links, so only misses can reject: none on Link 0, and
        // a weight of 0 to 2 on Link 1.
        limits->LinkLimits[1] = {0, 0xFFFF, uint16_t(draw() % 3), 0, PointSumLimit};
        LinkWorkingCopies links;
        links.LinkUpperBound = 2;
        links.Limits = limits;
        SignGamesExpansionJob job;
        job.Conditions = MakeSignConditionSetup(TGame::Totocalcio, states, 0, links);
        job.FirstPartColumns = AllPartColumns(8);
        job.SecondPartColumns = AllPartColumns(5);
        // Copied before the call, which shortens the job's own lists, so that the removed parts
        // can still be found.
        const std::vector<PartColumnEntry> first = job.FirstPartColumns, second = job.SecondPartColumns;
        PrefilterPartColumns1X2(job, ExpansionState());
        auto key = [](const PartColumnEntry& e) {
            // Leaves eight bits for each mask, enough for a part of eight matches, so different
            // parts get different keys.
            return uint32_t(e.Masks[0]) | uint32_t(e.Masks[1]) << 8 | uint32_t(e.Masks[2]) << 16;
        };
        std::set<uint32_t> keptFirst, keptSecond;
        for (const PartColumnEntry& e : job.FirstPartColumns) keptFirst.insert(key(e));
        for (const PartColumnEntry& e : job.SecondPartColumns) keptSecond.insert(key(e));
        ColumnTestContext ctx;
        ctx.Links.Copies = links;
        ctx.CountersReadAfterFailure = true;
        auto fails = [&](const PartColumnEntry& a, const PartColumnEntry& b) {
            ctx.TestColumn = CombineParts(a, b);
            // Reset once per column and not between the two tests, because the misses of both
            // lists add up on the Links they share.
            ctx.Links.ResetLinkCounters();
            return !TestFilterColumns1X2(ctx) || !TestPointsColumns1X2(ctx);
        };
        for (const PartColumnEntry& a : first)
            if (!keptFirst.count(key(a))) {
                ++removed;
                // A removed first part is tried with every second part; a single accepted column
                // would mean that it was removed wrongly.
                for (const PartColumnEntry& b : second)
                    ASSERT_TRUE(fails(a, b));
            }
        for (const PartColumnEntry& b : second)
            if (!keptSecond.count(key(b))) {
                ++removed;
                // Takes every third first part only, as there are far more of them than of second
                // parts.
                for (size_t i = 0; i < first.size(); i += 3)
                    ASSERT_TRUE(fails(first[i], b));
            }
    }
    // A pre-filter that removes nothing would pass all the checks above, so a minimum is required.
    EXPECT_GT(removed, 100u);
}

}  // namespace
