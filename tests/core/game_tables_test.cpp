// The per-game tables, and the build and release of the program's tables and records, also when
// memory runs out at any step.
#include "core/game_tables.h"

#include <gtest/gtest.h>

#include "core/run_records.h"
#include "core/sign_tables.h"
#include "core/totogol_tables.h"

namespace {

// Grants the first `allowed` blocks and refuses every later one.
class RunningOutMemory : public TableMemory {
public:
    explicit RunningOutMemory(int allowed) : allowed_(allowed) {}
    bool Grant(size_t) override
    {
        ++asked_;
        return asked_ <= allowed_;
    }
    int Asked() const { return asked_; }

private:
    int allowed_;
    int asked_ = 0;
};

class GameTablesTest : public testing::Test {
protected:
    void TearDown() override { FreeGameTables(); }
};

}  // namespace

TEST(GameTables, PerGameNamesAndConstants)
{
    struct Case {
        int game;
        const char* name;
        const char* dir;
        const char* ext;
        int positions, perSlip, results;
    };
    for (const Case& c : {Case{1, "Totocalcio", "TOTOCALC", ".TTC", 13, 4, 34},
                          Case{2, "Totip+", "TOTIP", ".TTP", 12, 8, 34},
                          Case{3, "Enalotto", "ENALOTTO", ".ENA", 6, 5, 22},
                          Case{4, "Totogol", "TOTOGOL", ".TTG", 32, 6, 27},
                          Case{5, "Tris", "TRIS", ".TRI", 3, 2, 19},
                          Case{6, "Lotto", "LOTTO", ".LOT", 10, 1, 20}}) {
        SCOPED_TRACE(c.game);
        const auto g = size_t(c.game);
        EXPECT_EQ(GameNames[g], c.name);
        EXPECT_EQ(GameDirNames[g], c.dir);
        EXPECT_EQ(GameExtensions[g], c.ext);
        EXPECT_EQ(GamePositionCounts[g], c.positions);
        EXPECT_EQ(ColumnsPerSlip[g], c.perSlip);
        EXPECT_EQ(ConditionResultCount[g], c.results);
        EXPECT_LE(GameNames[g].size(), 10u);
        EXPECT_LE(GameDirNames[g].size(), 8u);
    }
    EXPECT_EQ(ArchiveFileName(GameTotocalcio), "TOTOCALC.CON");
    EXPECT_EQ(ArchiveFileName(GameLotto), "LOTTO.CON");
    EXPECT_EQ(ArchiveFileName(NoGame), "");
    EXPECT_EQ(ArchiveFileName(7), "");
}

TEST_F(GameTablesTest, BuildMakesTablesAndRecordsAndFreeRemovesThem)
{
    ASSERT_TRUE(BuildGameTables());
    ASSERT_TRUE(SignTablesBuilt());
    ASSERT_TRUE(RunRecordsBuilt());
    EXPECT_EQ(SignTables().LongestRunTable[0x1FFF], 13);
    EXPECT_EQ(SignTables().PatternTablesMatchCount, 0);  // filled by the first use

    EnsurePatternTables(13);
    EXPECT_EQ(SignTables().PatternTablesMatchCount, 13);
    BuildPatternTables12();
    EXPECT_EQ(SignTables().PatternTablesMatchCount, 12);
    EnsurePatternTables(13);
    EXPECT_EQ(SignTables().PatternSymmetricPairs[0x1001], 1);

    RunRecordSet& r = RunRecords();
    EXPECT_EQ(r.TrisStudyRaceTypes, 7);
    EXPECT_EQ(r.ScreenSaveArea.Cells.size(), 80u * 43u);
    EXPECT_EQ(r.ExpansionScreenArea.Width, 80);
    EXPECT_TRUE(r.ExpansionsDoneLists[GameTris].empty());
    EXPECT_EQ(sizeof r.FirstPartColumns, 19683u);
    EXPECT_EQ(sizeof r.SecondPartColumns, 729u);

    FreeGameTables();
    EXPECT_FALSE(SignTablesBuilt());
    EXPECT_FALSE(RunRecordsBuilt());
}

TEST_F(GameTablesTest, ARefusedBlockAtAnyStepFailsTheBuildAndLeavesNothing)
{
    RunningOutMemory counting(1000);
    ASSERT_TRUE(BuildGameTables(counting));
    const int blocks = counting.Asked();
    ASSERT_GE(blocks, 2);
    FreeGameTables();

    for (int allowed = 0; allowed < blocks; ++allowed) {
        SCOPED_TRACE(allowed);
        RunningOutMemory memory(allowed);
        EXPECT_FALSE(BuildGameTables(memory));
        EXPECT_FALSE(SignTablesBuilt());
        EXPECT_FALSE(RunRecordsBuilt());
    }
    EXPECT_FALSE(GameTablesMemoryMessage().empty());
}

TEST_F(GameTablesTest, TotogolTablesLiveWhileTotogolIsCurrent)
{
    ASSERT_TRUE(BuildGameTables());
    EXPECT_FALSE(TotogolTablesPresent());

    RunningOutMemory none(0);
    EXPECT_FALSE(BuildTotogolTables(none));
    EXPECT_FALSE(TotogolTablesPresent());
    EXPECT_FALSE(TotogolTablesMemoryMessage().empty());

    ASSERT_TRUE(BuildTotogolTables());
    const TotogolBitTables& t = TotogolTables();
    EXPECT_EQ(t.SetBitCount15Table[0x7FFF], 15);
    EXPECT_EQ(t.OddBitCount15Table[0x7FFF], 7);
    EXPECT_EQ(t.OddBitCount15Table[0x0002], 1);  // box 2
    EXPECT_EQ(t.OddBitCount15Table[0x0001], 0);  // box 1
    for (unsigned w = 0; w < BoxWordEntries; ++w)
        ASSERT_EQ(t.SetBitCountTable()[w], SignTables().SetBitCount13[w & 0x1FFF] + ((w >> 13) & 1) + ((w >> 14) & 1));

    FreeTotogolTables();
    EXPECT_FALSE(TotogolTablesPresent());

    // Freeing the game tables at the end takes Totogol's with them.
    ASSERT_TRUE(BuildTotogolTables());
    FreeGameTables();
    EXPECT_FALSE(TotogolTablesPresent());
}
