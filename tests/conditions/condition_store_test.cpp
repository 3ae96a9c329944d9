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
    // Each request is judged alone, with no running total: with a limit of 20000, 19999 bytes are
    // granted and 20000 refused.
    bool Grant(size_t bytes) override { return bytes < limit_; }

private:
    size_t limit_;
};

// Asks for every kind, even those the game lacks, and counts the ones whose data pointer is set.
// The comment, recovery levels and links are held elsewhere and do not count.
int ObjectCount(TGame game)
{
    int n = 0;
    for (const TConditionKindInfo& info : ConditionKinds())
        if (KindData(game, info.Kind)) ++n;
    return n;
}

class ConditionStoreTest : public ConditionTest {};

TEST_F(ConditionStoreTest, AfterStartEveryGameHasOnlyItsAlwaysPresentObjects)
{
    for (TGame g : AllGames) {
        SCOPED_TRACE(g);
        TGameConditions& gc = GameConditions(g);
        // These three exist without any State being set, while the crossed levels and cross links
        // below must wait for one.
        EXPECT_TRUE(gc.Comment && gc.RecoveryLevels && gc.Links);
        EXPECT_FALSE(gc.CrossedRecoveryLevels || gc.CrossLinks);
        EXPECT_EQ(ObjectCount(g), 0);
        for (const TConditionKindInfo& info : ConditionKinds()) {
            // States are read only for kinds the game has.
            if (GameHasKind(g, info.Kind)) {
                EXPECT_EQ(KindState(g, info.Kind), 0);
            }
        }
        EXPECT_EQ(LinkCounts().LinkUpperBound[size_t(g)], 0);
        EXPECT_EQ(LinkCounts().HighestRecoveryLevel[size_t(g)], 0);
    }
    // The entries belong to the store as a whole, not to a game, so they are checked once outside
    // the loop.
    EXPECT_FALSE(ConditionStore().CrossLinkEntries);
}

TEST_F(ConditionStoreTest, DataObjectsHaveTheExactSizesOfTheirRecords)
{
    struct Case {
        TGame game;
        K kind;
        size_t bytes;
    };
    // Sizes are in bytes, because Record() is a span of bytes. A changed field or padding in a
    // record shows up here as a different number.
    const Case cases[] = {
        {TGame::Totocalcio, K::Forecast1X2, 52},
        {TGame::Totocalcio, K::Presences1X2, 262},
        {TGame::Totip, K::CPDFormula1X2, 54},
        {TGame::Totocalcio, K::MonoSequenceLength1X2, 238},
        {TGame::Totocalcio, K::PercentageSum1X2, 75},
        {TGame::Totip, K::SecondCategoryPayouts1X2, 192},
        {TGame::Totocalcio, K::FuturoGroups, 63542},
        {TGame::Totocalcio, K::SectionManualOrder, 39},
        {TGame::Totip, K::MatchPairsTotip, 13442},
        {TGame::Totogol, K::ForecastTotogol, 4},
        {TGame::Totogol, K::ExcludedSumsTotogol, 40},
        {TGame::Totogol, K::ExactConsecutiveNumbersTotogol, 194},
        {TGame::Tris, K::ForecastTris, 120},
        {TGame::Tris, K::ExcludedTris, 197},
        {TGame::Tris, K::MultipleWinsTris, 126},
        {TGame::Enalotto, K::ForecastLottoEnalotto, 274},
        {TGame::Lotto, K::EvenOddLottoEnalotto, 58},
        {TGame::Enalotto, K::PositionsEnalotto, 98},
        {TGame::Lotto, K::ExcludedCombinationsLottoEnalotto, 222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindInfo(c.kind).SlotName);
        // ASSERT rather than EXPECT, since the size check below dereferences the object.
        ASSERT_TRUE(CreateKindObject(c.game, c.kind));
        ASSERT_NE(KindData(c.game, c.kind), nullptr);
        EXPECT_EQ(KindData(c.game, c.kind)->Record().size(), c.bytes);
    }
    EXPECT_EQ(sizeof(TBetSystemComment), 244u);
}

TEST_F(ConditionStoreTest, ConstructorsOfTheBandsAndThePayouts)
{
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, K::FuturoGroups));
    std::span<uint8_t> futuro = KindData(TGame::Totocalcio, K::FuturoGroups)->Record();
    EXPECT_EQ(futuro[63540], 1);
    EXPECT_EQ(futuro[63541], 0);
    // Of 63542 bytes only the one at 63540 is not zero, which leaves 63541 zeros.
    EXPECT_EQ(std::count(futuro.begin(), futuro.end(), 0), 63541);

    ASSERT_TRUE(CreateKindObject(TGame::Totip, K::FirstCategoryPayouts1X2));
    std::span<uint8_t> payout = KindData(TGame::Totip, K::FirstCategoryPayouts1X2)->Record();
    // The offsets lie 64 apart in a record of 192 bytes, so the same two start values repeat in
    // each third.
    for (size_t offset : {60u, 124u, 188u}) {
        EXPECT_EQ(payout[offset], 1);
        // This is the character '0', not a zero byte, so it counts as non-zero in the sum below.
        EXPECT_EQ(payout[offset + 1], '0');
    }
    // Three places with two non-zero bytes each make 6, leaving 186 zeros.
    EXPECT_EQ(std::count(payout.begin(), payout.end(), 0), 192 - 6);
}

TEST_F(ConditionStoreTest, SideBuffersBelongToTheFamilyAndGoWithTheLastGame)
{
    const TConditionKind kind = K::PercentageSum1X2;
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, kind));
    // The test sets the State by hand beside the object, as a user of the store would have it
    // while the condition is active.
    KindState(TGame::Totocalcio, kind) = 1;
    ASSERT_EQ(SideBuffer(kind).size(), 1753u);
    // The address is kept to show that later calls reuse the same table instead of making an equal
    // one.
    uint8_t* table = SideBuffer(kind).data();

    ASSERT_TRUE(CreateKindObject(TGame::Totip, kind));
    KindState(TGame::Totip, kind) = 1;
    EXPECT_EQ(SideBuffer(kind).data(), table) << "Totip shares Totocalcio's table";

    // The State goes to 0 before the object is disposed, so Totocalcio no longer counts as a
    // holder of the table.
    KindState(TGame::Totocalcio, kind) = 0;
    DisposeKindObject(TGame::Totocalcio, kind);
    EXPECT_EQ(SideBuffer(kind).data(), table) << "Totip still holds it";

    KindState(TGame::Totip, kind) = 0;
    DisposeKindObject(TGame::Totip, kind);
    // With neither game holding the kind, the shared table is released.
    EXPECT_TRUE(SideBuffer(kind).empty());
}

TEST_F(ConditionStoreTest, BlockListsStartWithOneBlockSharedByTheFamily)
{
    ASSERT_TRUE(CreateKindObject(TGame::Enalotto, K::FilterColumnsLottoEnalotto));
    KindState(TGame::Enalotto, K::FilterColumnsLottoEnalotto) = 1;
    // The reference stays usable to the end of the test: disposing empties the list but does not
    // remove the list itself.
    TCompiledRecordBlocks& blocks = BlockList(K::FilterColumnsLottoEnalotto);
    EXPECT_EQ(blocks.BlockCount, 1);
    EXPECT_EQ(blocks.BlockBytes(), 59000u);
    // A second block is added so that the next steps can tell a kept list from one that was
    // started again with a single block.
    ASSERT_TRUE(blocks.AppendBlock(DefaultTableMemory()));
    EXPECT_EQ(blocks.BlockCount, 2);

    ASSERT_TRUE(CreateKindObject(TGame::Lotto, K::FilterColumnsLottoEnalotto));
    EXPECT_EQ(blocks.BlockCount, 2) << "Lotto makes no block of its own";
    blocks.KeepFirstBlock();
    EXPECT_EQ(blocks.BlockCount, 1);

    // Enalotto still has its object and its State, so the first block must stay.
    DisposeKindObject(TGame::Lotto, K::FilterColumnsLottoEnalotto);
    EXPECT_EQ(blocks.BlockCount, 1);
    // Disposing all of Enalotto's objects releases the blocks even though its State is still 1.
    DisposeConditionObjects(TGame::Enalotto);
    EXPECT_EQ(blocks.BlockCount, 0);
    EXPECT_TRUE(blocks.Blocks.empty());
}

TEST_F(ConditionStoreTest, ReadingStatesCreatesExactlyTheSetKinds)
{
    // as the loader does: reset, States from the file, objects
    DisposeConditionObjects(TGame::Totocalcio);
    ClearConditionStates(TGame::Totocalcio);
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    // Kept for comparison: the second creation below must find this table and leave it in place.
    TRecoveryLevelTable* levels = GameConditions(TGame::Totocalcio).RecoveryLevels.get();
    // The ten kinds differ in what they need besides their record; PercentageSum1X2 has a work
    // table, for example, and FilterColumns1X2 a block list.
    const K set[] = {K::Presences1X2,      K::CPDFormula1X2,   K::Repetitions1X2,          K::QuadSequences1X2,
                     K::PercentageSum1X2,  K::LogarithmSum1X2, K::BVSPresences1X2,         K::SectionManualOrder,
                     K::FilterColumns1X2,  K::FirstCategoryPayouts1X2};
    for (K k : set) KindState(TGame::Totocalcio, k) = 1;
    // The forecast's State is set through ForecastStates(), with index 1 for Totocalcio. It brings
    // the eleventh object.
    ForecastStates().ForecastState[1] = 1;
    LinkCounts().CrossLinkState[1] = 2;
    // The first call ran with all States at 0 and made only the always-present objects. This one
    // adds what the States now ask for.
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    EXPECT_EQ(ObjectCount(TGame::Totocalcio), 11);  // the ten and the forecast
    for (K k : set) EXPECT_NE(KindData(TGame::Totocalcio, k), nullptr) << KindInfo(k).SlotName;
    EXPECT_EQ(GameConditions(TGame::Totocalcio).RecoveryLevels.get(), levels) << "no second recovery-level table";
    EXPECT_TRUE(GameConditions(TGame::Totocalcio).CrossLinks);
    EXPECT_TRUE(ConditionStore().CrossLinkEntries);
    EXPECT_FALSE(GameConditions(TGame::Totocalcio).CrossedRecoveryLevels);
}

TEST_F(ConditionStoreTest, MethodGroupsBringTheirSubKindsAndTables)
{
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, K::FuturoGroups));
    KindState(TGame::Totocalcio, K::FuturoGroups) = 1;
    // The sub-kinds come with the group although none of their own States has been set.
    for (K sub : SubKindsOf(K::FuturoGroups)) EXPECT_NE(KindData(TGame::Totocalcio, sub), nullptr);
    // The second argument picks one of the two tables that the group itself owns; the two
    // sub-kinds below have one each.
    EXPECT_EQ(SideBuffer(K::FuturoGroups, 0).size(), 29730u);
    EXPECT_EQ(SideBuffer(K::FuturoGroups, 1).size(), 1497u);
    EXPECT_EQ(SideBuffer(K::FuturoAllowedProducts).size(), 972u);
    EXPECT_EQ(SideBuffer(K::FuturoTotalProbability).size(), 648u);
    EXPECT_TRUE(FuturoGroupsActive());
    EXPECT_FALSE(SectionGroupsActive());

    // a sub-kind set and cleared again keeps everything of the group
    KindState(TGame::Totocalcio, K::FuturoAllowedSums) = 2;
    // The group's own State is still 1 here, so the disposal that follows has to release the
    // sub-kinds' tables as well, whatever their States went through.
    KindState(TGame::Totocalcio, K::FuturoAllowedSums) = 0;
    DisposeConditionObjects(TGame::Totocalcio);
    ClearConditionStates(TGame::Totocalcio);
    EXPECT_EQ(KindData(TGame::Totocalcio, K::FuturoAllowedSums), nullptr);
    EXPECT_TRUE(SideBuffer(K::FuturoTotalProbability).empty());
    EXPECT_TRUE(SideBuffer(K::FuturoGroups, 0).empty());
    EXPECT_FALSE(FuturoGroupsActive());
}

TEST_F(ConditionStoreTest, EachNumberGameKeepsItsOwnPositions)
{
    ASSERT_TRUE(CreateKindObject(TGame::Enalotto, K::PositionsEnalotto));
    KindState(TGame::Enalotto, K::PositionsEnalotto) = 1;
    // A marker value: if the record were made anew or shared with Lotto, the 42 would be lost.
    KindData(TGame::Enalotto, K::PositionsEnalotto)->Record()[0] = 42;
    SystemState().SystemSavedFlags[3] = true;

    // resetting the Lotto system leaves Enalotto's positions as they were
    DisposeConditionObjects(TGame::Lotto);
    ClearConditionStates(TGame::Lotto);
    CreateConditionObjects(TGame::Lotto);
    EXPECT_EQ(KindState(TGame::Enalotto, K::PositionsEnalotto), 1);
    ASSERT_NE(KindData(TGame::Enalotto, K::PositionsEnalotto), nullptr);
    EXPECT_EQ(KindData(TGame::Enalotto, K::PositionsEnalotto)->Record()[0], 42);
    EXPECT_TRUE(SystemState().SystemSavedFlags[3]);
    // Lotto has the kind too, but with its State at 0 the creation above made no object for it.
    EXPECT_TRUE(GameHasKind(TGame::Lotto, K::PositionsEnalotto));
    EXPECT_EQ(KindData(TGame::Lotto, K::PositionsEnalotto), nullptr);
}

TEST_F(ConditionStoreTest, TheTotipForecastStartsWithTwoPlusRaces)
{
    // Both fields start away from their defaults, so a reset of either one is visible.
    ConditionStore().PlusRacesTotip = TPlusRaceSelection{0x15, "4"};
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, K::Forecast1X2));
    EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, 0x15) << "the Totocalcio forecast leaves it";
    ASSERT_TRUE(CreateKindObject(TGame::Totip, K::Forecast1X2));
    // Creating the Totip forecast resets the selection: no race marked in the mask, and the count
    // back at the text "2".
    EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, 0);
    EXPECT_EQ(ConditionStore().PlusRacesTotip.CountText, "2");
}

TEST_F(ConditionStoreTest, AnObjectThatCannotBeHadLeavesItsKindUnset)
{
    // The limit lies between the sizes in use: the 63542-byte group record is refused, while the
    // 262 bytes of the presences are granted.
    RefusingMemory memory(20000);
    // Set after SetUp has made the always-present objects, so only the requests of this test meet
    // the limit.
    ConditionStore().Memory = &memory;
    EXPECT_FALSE(CreateKindObject(TGame::Totocalcio, K::FuturoGroups));
    EXPECT_EQ(KindData(TGame::Totocalcio, K::FuturoGroups), nullptr);
    // A refused group leaves nothing half made: the sub-kinds and their small tables, which would
    // fit under the limit, are absent too.
    for (K sub : SubKindsOf(K::FuturoGroups)) EXPECT_EQ(KindData(TGame::Totocalcio, sub), nullptr);
    EXPECT_TRUE(SideBuffer(K::FuturoTotalProbability).empty());

    // a file that sets the groups and the presences gets the presences only
    KindState(TGame::Totocalcio, K::FuturoGroups) = 1;
    KindState(TGame::Totocalcio, K::FuturoAllowedSums) = 1;
    KindState(TGame::Totocalcio, K::Presences1X2) = 1;
    // The result is false because one kind failed, yet creation goes on with the others, so the
    // presences exist afterwards.
    EXPECT_FALSE(CreateConditionObjects(TGame::Totocalcio));
    // The States of the group and its sub-kind fall back to 0, so no State claims an object that
    // is not there.
    EXPECT_EQ(KindState(TGame::Totocalcio, K::FuturoGroups), 0);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::FuturoAllowedSums), 0);
    EXPECT_NE(KindData(TGame::Totocalcio, K::Presences1X2), nullptr);
}

TEST_F(ConditionStoreTest, CrossLinkEntriesAreSharedByAllGames)
{
    ASSERT_TRUE(CreateCrossLinkList(TGame::Totocalcio));
    // Marks Totocalcio's cross links as in use; Tris gets a list below without any State.
    LinkCounts().CrossLinkState[1] = 1;
    auto* entries = ConditionStore().CrossLinkEntries.get();
    ASSERT_NE(entries, nullptr);
    ASSERT_TRUE(CreateCrossLinkList(TGame::Tris));
    EXPECT_EQ(ConditionStore().CrossLinkEntries.get(), entries);
    // Tris still has its list, so the entries stay at the same address. Only disposing the last
    // list frees them.
    DisposeCrossLinkList(TGame::Totocalcio);
    EXPECT_EQ(ConditionStore().CrossLinkEntries.get(), entries);
    DisposeCrossLinkList(TGame::Tris);
    EXPECT_FALSE(ConditionStore().CrossLinkEntries);
}

}  // namespace
