// The condition stores: what exists after start-up, the objects that come with the States, the work
// tables shared by the games of a family, the method groups and the sub-kinds, and running out of
// memory.
#include "tests/conditions/condition_fixture.h"

#include <cstring>

#include "core/forecast_state.h"
#include "core/table_memory.h"

namespace {

using K = TConditionKind;

// A memory that refuses every block from a given size on.
class RefusingMemory : public TableMemory {
public:
    explicit RefusingMemory(size_t limit) : limit_(limit) {}
    bool Grant(size_t bytes) override { return bytes < limit_; }

private:
    size_t limit_;
};

int ObjectCount(int game)
{
    int n = 0;
    for (const TConditionKindInfo& info : ConditionKinds())
        if (KindData(game, info.Kind)) ++n;
    return n;
}

class ConditionStoreTest : public ConditionTest {};

TEST_F(ConditionStoreTest, AfterStartEveryGameHasOnlyItsAlwaysPresentObjects)
{
    for (int g = 1; g <= 6; ++g) {
        SCOPED_TRACE(g);
        TGameConditions& gc = GameConditions(g);
        EXPECT_TRUE(gc.Comment && gc.RecoveryLevels && gc.Links);
        EXPECT_FALSE(gc.CrossedRecoveryLevels || gc.CrossLinks);
        EXPECT_EQ(ObjectCount(g), 0);
        for (const TConditionKindInfo& info : ConditionKinds()) {
            if (GameHasKind(g, info.Kind)) {
                EXPECT_EQ(KindState(g, info.Kind), 0);
            }
        }
        EXPECT_EQ(LinkCounts().LinkUpperBound[size_t(g)], 0);
        EXPECT_EQ(LinkCounts().HighestRecoveryLevel[size_t(g)], 0);
    }
    EXPECT_FALSE(ConditionStore().CrossLinkEntries);
}

TEST_F(ConditionStoreTest, DataObjectsHaveTheExactSizesOfTheirRecords)
{
    struct Case {
        int game;
        K kind;
        size_t bytes;
    };
    const Case cases[] = {
        {1, K::Forecast1X2, 52},         {1, K::Presences1X2, 262},           {2, K::CPDFormula1X2, 54},
        {1, K::MonoSequenceLength1X2, 238}, {1, K::PercentageSum1X2, 75},     {2, K::SecondCategoryPayouts1X2, 192},
        {1, K::FuturoGroups, 63542},     {1, K::SectionManualOrder, 39},      {2, K::MatchPairsTotip, 13442},
        {4, K::ForecastTotogol, 4},      {4, K::ExcludedSumsTotogol, 40},     {4, K::ExactConsecutiveNumbersTotogol, 194},
        {5, K::ForecastTris, 120},       {5, K::ExcludedTris, 197},           {5, K::MultipleWinsTris, 126},
        {3, K::ForecastLottoEnalotto, 274}, {6, K::EvenOddLottoEnalotto, 58}, {3, K::PositionsEnalotto, 98},
        {6, K::ExcludedCombinationsLottoEnalotto, 222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindInfo(c.kind).SlotName);
        ASSERT_TRUE(CreateKindObject(c.game, c.kind));
        ASSERT_NE(KindData(c.game, c.kind), nullptr);
        EXPECT_EQ(KindData(c.game, c.kind)->Record().size(), c.bytes);
    }
    EXPECT_EQ(sizeof(TBetSystemComment), 244u);
}

TEST_F(ConditionStoreTest, ConstructorsOfTheBandsAndThePayouts)
{
    ASSERT_TRUE(CreateKindObject(1, K::FuturoGroups));
    std::span<uint8_t> futuro = KindData(1, K::FuturoGroups)->Record();
    EXPECT_EQ(futuro[63540], 1);
    EXPECT_EQ(futuro[63541], 0);
    EXPECT_EQ(std::count(futuro.begin(), futuro.end(), 0), 63541);

    ASSERT_TRUE(CreateKindObject(2, K::FirstCategoryPayouts1X2));
    std::span<uint8_t> payout = KindData(2, K::FirstCategoryPayouts1X2)->Record();
    for (size_t offset : {60u, 124u, 188u}) {
        EXPECT_EQ(payout[offset], 1);
        EXPECT_EQ(payout[offset + 1], '0');
    }
    EXPECT_EQ(std::count(payout.begin(), payout.end(), 0), 192 - 6);
}

TEST_F(ConditionStoreTest, SideBuffersBelongToTheFamilyAndGoWithTheLastGame)
{
    const TConditionKind kind = K::PercentageSum1X2;
    ASSERT_TRUE(CreateKindObject(1, kind));
    KindState(1, kind) = 1;
    ASSERT_EQ(SideBuffer(kind).size(), 1753u);
    uint8_t* table = SideBuffer(kind).data();

    ASSERT_TRUE(CreateKindObject(2, kind));
    KindState(2, kind) = 1;
    EXPECT_EQ(SideBuffer(kind).data(), table) << "Totip shares Totocalcio's table";

    KindState(1, kind) = 0;
    DisposeKindObject(1, kind);
    EXPECT_EQ(SideBuffer(kind).data(), table) << "Totip still holds it";

    KindState(2, kind) = 0;
    DisposeKindObject(2, kind);
    EXPECT_TRUE(SideBuffer(kind).empty());
}

TEST_F(ConditionStoreTest, BlockListsStartWithOneBlockSharedByTheFamily)
{
    ASSERT_TRUE(CreateKindObject(3, K::FilterColumnsLottoEnalotto));
    KindState(3, K::FilterColumnsLottoEnalotto) = 1;
    TCompiledRecordBlocks& blocks = BlockList(K::FilterColumnsLottoEnalotto);
    EXPECT_EQ(blocks.BlockCount, 1);
    EXPECT_EQ(blocks.BlockBytes(), 59000u);
    ASSERT_TRUE(blocks.AppendBlock(DefaultTableMemory()));
    EXPECT_EQ(blocks.BlockCount, 2);

    ASSERT_TRUE(CreateKindObject(6, K::FilterColumnsLottoEnalotto));
    EXPECT_EQ(blocks.BlockCount, 2) << "Lotto makes no block of its own";
    blocks.KeepFirstBlock();
    EXPECT_EQ(blocks.BlockCount, 1);

    DisposeKindObject(6, K::FilterColumnsLottoEnalotto);
    EXPECT_EQ(blocks.BlockCount, 1);
    DisposeConditionObjects(3);
    EXPECT_EQ(blocks.BlockCount, 0);
    EXPECT_TRUE(blocks.Blocks.empty());
}

TEST_F(ConditionStoreTest, ReadingStatesCreatesExactlyTheSetKinds)
{
    // as the loader does: reset, States from the file, objects
    DisposeConditionObjects(1);
    ClearConditionStates(1);
    ASSERT_TRUE(CreateConditionObjects(1));
    TRecoveryLevelTable* levels = GameConditions(1).RecoveryLevels.get();
    const K set[] = {K::Presences1X2,      K::CPDFormula1X2,   K::Repetitions1X2,          K::QuadSequences1X2,
                     K::PercentageSum1X2,  K::LogarithmSum1X2, K::BVSPresences1X2,         K::SectionManualOrder,
                     K::FilterColumns1X2,  K::FirstCategoryPayouts1X2};
    for (K k : set) KindState(1, k) = 1;
    ForecastStates().ForecastState[1] = 1;
    LinkCounts().CrossLinkState[1] = 2;
    ASSERT_TRUE(CreateConditionObjects(1));
    EXPECT_EQ(ObjectCount(1), 11);  // the ten and the forecast
    for (K k : set) EXPECT_NE(KindData(1, k), nullptr) << KindInfo(k).SlotName;
    EXPECT_EQ(GameConditions(1).RecoveryLevels.get(), levels) << "no second recovery-level table";
    EXPECT_TRUE(GameConditions(1).CrossLinks);
    EXPECT_TRUE(ConditionStore().CrossLinkEntries);
    EXPECT_FALSE(GameConditions(1).CrossedRecoveryLevels);
}

TEST_F(ConditionStoreTest, MethodGroupsBringTheirSubKindsAndTables)
{
    ASSERT_TRUE(CreateKindObject(1, K::FuturoGroups));
    KindState(1, K::FuturoGroups) = 1;
    for (K sub : SubKindsOf(K::FuturoGroups)) EXPECT_NE(KindData(1, sub), nullptr);
    EXPECT_EQ(SideBuffer(K::FuturoGroups, 0).size(), 29730u);
    EXPECT_EQ(SideBuffer(K::FuturoGroups, 1).size(), 1497u);
    EXPECT_EQ(SideBuffer(K::FuturoAllowedProducts).size(), 972u);
    EXPECT_EQ(SideBuffer(K::FuturoTotalProbability).size(), 648u);
    EXPECT_TRUE(FuturoGroupsActive());
    EXPECT_FALSE(SectionGroupsActive());

    // a sub-kind set and cleared again keeps everything of the group
    KindState(1, K::FuturoAllowedSums) = 2;
    KindState(1, K::FuturoAllowedSums) = 0;
    DisposeConditionObjects(1);
    ClearConditionStates(1);
    EXPECT_EQ(KindData(1, K::FuturoAllowedSums), nullptr);
    EXPECT_TRUE(SideBuffer(K::FuturoTotalProbability).empty());
    EXPECT_TRUE(SideBuffer(K::FuturoGroups, 0).empty());
    EXPECT_FALSE(FuturoGroupsActive());
}

TEST_F(ConditionStoreTest, EachNumberGameKeepsItsOwnPositions)
{
    ASSERT_TRUE(CreateKindObject(3, K::PositionsEnalotto));
    KindState(3, K::PositionsEnalotto) = 1;
    KindData(3, K::PositionsEnalotto)->Record()[0] = 42;
    SystemState().SystemSavedFlags[3] = true;

    // resetting the Lotto system leaves Enalotto's positions as they were
    DisposeConditionObjects(6);
    ClearConditionStates(6);
    CreateConditionObjects(6);
    EXPECT_EQ(KindState(3, K::PositionsEnalotto), 1);
    ASSERT_NE(KindData(3, K::PositionsEnalotto), nullptr);
    EXPECT_EQ(KindData(3, K::PositionsEnalotto)->Record()[0], 42);
    EXPECT_TRUE(SystemState().SystemSavedFlags[3]);
    EXPECT_TRUE(GameHasKind(6, K::PositionsEnalotto));
    EXPECT_EQ(KindData(6, K::PositionsEnalotto), nullptr);
}

TEST_F(ConditionStoreTest, TheTotipForecastStartsWithTwoPlusRaces)
{
    ConditionStore().PlusRacesTotip = TPlusRaceSelection{0x15, "4"};
    ASSERT_TRUE(CreateKindObject(1, K::Forecast1X2));
    EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, 0x15) << "the Totocalcio forecast leaves it";
    ASSERT_TRUE(CreateKindObject(2, K::Forecast1X2));
    EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, 0);
    EXPECT_EQ(ConditionStore().PlusRacesTotip.CountText, "2");
}

TEST_F(ConditionStoreTest, AnObjectThatCannotBeHadLeavesItsKindUnset)
{
    RefusingMemory memory(20000);
    ConditionStore().Memory = &memory;
    EXPECT_FALSE(CreateKindObject(1, K::FuturoGroups));
    EXPECT_EQ(KindData(1, K::FuturoGroups), nullptr);
    for (K sub : SubKindsOf(K::FuturoGroups)) EXPECT_EQ(KindData(1, sub), nullptr);
    EXPECT_TRUE(SideBuffer(K::FuturoTotalProbability).empty());

    // a file that sets the groups and the presences gets the presences only
    KindState(1, K::FuturoGroups) = 1;
    KindState(1, K::FuturoAllowedSums) = 1;
    KindState(1, K::Presences1X2) = 1;
    EXPECT_FALSE(CreateConditionObjects(1));
    EXPECT_EQ(KindState(1, K::FuturoGroups), 0);
    EXPECT_EQ(KindState(1, K::FuturoAllowedSums), 0);
    EXPECT_NE(KindData(1, K::Presences1X2), nullptr);
}

TEST_F(ConditionStoreTest, CrossLinkEntriesAreSharedByAllGames)
{
    ASSERT_TRUE(CreateCrossLinkList(1));
    LinkCounts().CrossLinkState[1] = 1;
    auto* entries = ConditionStore().CrossLinkEntries.get();
    ASSERT_NE(entries, nullptr);
    ASSERT_TRUE(CreateCrossLinkList(5));
    EXPECT_EQ(ConditionStore().CrossLinkEntries.get(), entries);
    DisposeCrossLinkList(1);
    EXPECT_EQ(ConditionStore().CrossLinkEntries.get(), entries);
    DisposeCrossLinkList(5);
    EXPECT_FALSE(ConditionStore().CrossLinkEntries);
}

}  // namespace
