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
    // Refused requests are counted too, so Asked() is the number of requests made, not of blocks
    // granted. With a limit of 0 the first request already fails.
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

// BuildGameTables leaves its tables and records in state reached through free functions, so they
// would outlive a test. TearDown also runs when an ASSERT ends the test early, and it may follow a
// FreeGameTables in the test itself, so a second release must do no harm.
class GameTablesTest : public testing::Test {
protected:
    void TearDown() override { FreeGameTables(); }
};

}  // namespace

TEST(GameTables, PerGameNamesAndConstants)
{
    struct Case {
        TGame game;
        const char* name;
        const char* dir;
        const char* ext;
        int positions, perSlip, results;
    };
    for (const Case& c : {Case{TGame::Totocalcio, "Totocalcio", "TOTOCALC", ".TTC", 13, 4, 34},
                          Case{TGame::Totip, "Totip+", "TOTIP", ".TTP", 12, 8, 34},
                          Case{TGame::Enalotto, "Enalotto", "ENALOTTO", ".ENA", 6, 5, 22},
                          Case{TGame::Totogol, "Totogol", "TOTOGOL", ".TTG", 32, 6, 27},
                          Case{TGame::Tris, "Tris", "TRIS", ".TRI", 3, 2, 19},
                          Case{TGame::Lotto, "Lotto", "LOTTO", ".LOT", 10, 1, 20}}) {
        SCOPED_TRACE(GameNumber(c.game));
        const TGame g = c.game;
        EXPECT_EQ(GameFacts(g).Name, c.name);
        EXPECT_EQ(GameFacts(g).DirName, c.dir);
        EXPECT_EQ(GameFacts(g).Extension, c.ext);
        EXPECT_EQ(GameFacts(g).Positions, c.positions);
        EXPECT_EQ(GameFacts(g).ColumnsPerSlip, c.perSlip);
        EXPECT_EQ(GameFacts(g).ConditionResultCount, c.results);
        // Totocalcio fills the 10 characters exactly; TOTOCALC and ENALOTTO fill the 8.
        EXPECT_LE(GameFacts(g).Name.size(), 10u);
        EXPECT_LE(GameFacts(g).DirName.size(), 8u);
    }
    // what the column files and their viewer take from the row
    struct Records {
        TGame game;
        TGameFamily family;
        int recordSize, trailerRows, pageColumns, pageSlips;
    };
    // Page columns cannot be derived from the slips: four Totocalcio slips of 4 make 16, but four
    // Enalotto slips of 5 would make 20 and its page has 16.
    for (const Records& r : {Records{TGame::Totocalcio, TGameFamily::SignGames, 6, 13, 16, 4},
                             Records{TGame::Totip, TGameFamily::SignGames, 6, 12, 16, 2},
                             Records{TGame::Enalotto, TGameFamily::NumberGames, 12, 6, 16, 4},
                             Records{TGame::Totogol, TGameFamily::Totogol, 6, 15, 24, 4},
                             Records{TGame::Tris, TGameFamily::Tris, 16, 3, 16, 4},
                             Records{TGame::Lotto, TGameFamily::NumberGames, 12, 0, 16, 4}}) {
        SCOPED_TRACE(r.game);
        const TGameFacts& f = GameFacts(r.game);
        EXPECT_EQ(f.Family, r.family);
        EXPECT_EQ(f.ColumnRecordSize, r.recordSize);
        EXPECT_EQ(f.TrailerRows, r.trailerRows);
        EXPECT_EQ(f.ViewerPageColumns, r.pageColumns);
        EXPECT_EQ(f.ViewerPageSlips, r.pageSlips);
    }
    // a number of no game has the empty row of no game
    EXPECT_EQ(GameOfNumber(7), TGame::None);
    EXPECT_EQ(GameOfNumber(4), TGame::Totogol);
    EXPECT_EQ(GameFacts(TGame(9)).Name, "");
    EXPECT_FALSE(IsGame(TGame::None));
    EXPECT_EQ(AllGames.size(), 6u);

    // The archive name is the directory name plus .CON; no game gives an empty name rather than a
    // bare extension.
    EXPECT_EQ(ArchiveFileName(TGame::Totocalcio), "TOTOCALC.CON");
    EXPECT_EQ(ArchiveFileName(TGame::Lotto), "LOTTO.CON");
    EXPECT_EQ(ArchiveFileName(TGame::None), "");
    EXPECT_EQ(ArchiveFileName(TGame(7)), "");
}

TEST_F(GameTablesTest, BuildMakesTablesAndRecordsAndFreeRemovesThem)
{
    ASSERT_TRUE(BuildGameTables());
    ASSERT_TRUE(SignTablesBuilt());
    ASSERT_TRUE(RunRecordsBuilt());
    EXPECT_EQ(SignTables().LongestRunTable[0x1FFF], 13);
    EXPECT_EQ(SignTables().PatternTablesMatchCount, 0);  // filled by the first use

    // The pattern tables hold one match count at a time: the build for 12 replaces the one for 13,
    // so EnsurePatternTables has to notice the change and fill them again. Callers must ask for
    // their count before reading.
    EnsurePatternTables(13);
    EXPECT_EQ(SignTables().PatternTablesMatchCount, 13);
    BuildPatternTables12();
    EXPECT_EQ(SignTables().PatternTablesMatchCount, 12);
    EnsurePatternTables(13);
    // 0x1001 marks rows 1 and 13, the outer mirrored pair of a 13-row column.
    EXPECT_EQ(SignTables().PatternSymmetricPairs[0x1001], 1);

    RunRecordSet& r = RunRecords();
    EXPECT_EQ(r.TrisStudyRaceTypes, 7);
    EXPECT_EQ(r.ScreenSaveArea.Cells.size(), 80u * 43u);
    EXPECT_EQ(r.ExpansionScreenArea.Width, 80);
    EXPECT_TRUE(r.ExpansionsDoneLists[size_t(TGame::Tris)].empty());
    EXPECT_EQ(sizeof r.FirstPartColumns, 19683u);
    EXPECT_EQ(sizeof r.SecondPartColumns, 729u);

    FreeGameTables();
    EXPECT_FALSE(SignTablesBuilt());
    EXPECT_FALSE(RunRecordsBuilt());
}

TEST_F(GameTablesTest, ARefusedBlockAtAnyStepFailsTheBuildAndLeavesNothing)
{
    // A limit far above the need lets the build finish and count its requests. The loop below then
    // refuses each of these requests in turn, from the first to the last.
    RunningOutMemory counting(1000);
    ASSERT_TRUE(BuildGameTables(counting));
    const int blocks = counting.Asked();
    ASSERT_GE(blocks, 2);
    FreeGameTables();

    for (int allowed = 0; allowed < blocks; ++allowed) {
        SCOPED_TRACE(allowed);
        RunningOutMemory memory(allowed);
        EXPECT_FALSE(BuildGameTables(memory));
        // Blocks granted before the refusal must be given up as well, or a half-built set would
        // pass for a complete one.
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
    // The table counts odd bit positions, which are the even boxes: 2, 4, ... 14 make 7 of the 15.
    EXPECT_EQ(t.OddBitCount15Table[0x7FFF], 7);
    EXPECT_EQ(t.OddBitCount15Table[0x0002], 1);  // box 2
    EXPECT_EQ(t.OddBitCount15Table[0x0001], 0);  // box 1
    // The 15-bit count must equal the 13-bit one plus the two top bits: 0x6001 gives 1 + 1 + 1 =
    // 3. The comparison needs the game tables built first.
    for (unsigned w = 0; w < BoxWordEntries; ++w)
        ASSERT_EQ(t.SetBitCountTable()[w], SignTables().SetBitCount13[w & 0x1FFF] + ((w >> 13) & 1) + ((w >> 14) & 1));

    FreeTotogolTables();
    EXPECT_FALSE(TotogolTablesPresent());

    // Freeing the game tables at the end takes Totogol's with them.
    ASSERT_TRUE(BuildTotogolTables());
    FreeGameTables();
    EXPECT_FALSE(TotogolTablesPresent());
}
