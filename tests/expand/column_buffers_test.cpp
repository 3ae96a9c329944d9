// The column buffers: block filling, the configured limits and their messages, the intermediate
// pass, the reduction's work area and the Tris tables.
#include "expand/column_buffers.h"

#include <gtest/gtest.h>

#include "tv/codepage.h"

namespace {

// These tests drive the buffers through their whole life: limits set, buffers made ready for a
// game, columns stored, then the reduction's work area opened behind them and everything freed.
// Records take 7 bytes and a block 21000, so 3000 columns fill a block, and most of the counts
// below sit on either side of that edge. The run state is shared with the buffers, which report a
// refusal there as a stop request and messages. It is declared before the buffers because members
// are built in order of declaration and the buffers are built from it.
struct BuffersFixture : ::testing::Test {
    ExpansionRunState state;
    ColumnBuffers buffers{state};

    // Spreads the index over the masks: the low 13 bits, the next 13, and the remainder by 7.
    // Column 3000 is {3000, 0, 4}, so a record read from the wrong place shows up as a different
    // column.
    SignMasks Column(uint32_t i) { return {uint16_t(i & 0x1FFF), uint16_t((i >> 13) & 0x1FFF), uint16_t(i % 7)}; }

    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
    // call still run.
    void Store(uint32_t from, uint32_t count)
    {
        for (uint32_t i = from; i < from + count; ++i)
            ASSERT_TRUE(buffers.StoreColumn1X2(Column(i))) << i;
    }
};

TEST_F(BuffersFixture, FirstColumnTakesABlockAndTheThreeThousandAndFirstTheSecond)
{
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totocalcio));
    EXPECT_TRUE(buffers.ColumnBufferingOn);
    EXPECT_EQ(buffers.ColumnBlockCount, 0);
    // With no block yet the fill already reads as full, which makes the first store ask for a
    // block without a special case.
    EXPECT_EQ(buffers.LastBlockFill, 21000);
    Store(0, 1);
    EXPECT_EQ(buffers.ColumnBlockCount, 1);
    EXPECT_EQ(buffers.LastBlockFill, 7);
    Store(1, 2999);
    EXPECT_EQ(buffers.ColumnBlockCount, 1);
    EXPECT_EQ(buffers.LastBlockFill, 21000);
    Store(3000, 1);
    EXPECT_EQ(buffers.ColumnBlockCount, 2);
    EXPECT_EQ(buffers.LastBlockFill, 7);
    EXPECT_EQ(buffers.StoredColumnCount, 3001u);
    // The two ends of the first block and the start of the second, where a wrong split of the
    // index would show.
    for (uint32_t i : {0u, 2999u, 3000u}) {
        const uint8_t* r = buffers.StoredRecord(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(ColumnBuffers::RecordMasks(r), Column(i));
        EXPECT_EQ(r[6], 0);  // status
    }
    // Whole blocks count, although the second holds a single record.
    EXPECT_EQ(buffers.BytesInUse(), 2u * 21000);
    EXPECT_FALSE(state.HasMessages());
}

TEST_F(BuffersFixture, BlockLimitCanNeverOverrunTheTable)
{
    buffers.SetLimits({500, 42000, 1ull << 40});
    EXPECT_EQ(buffers.Limits().ExpansionBlockLimit, 409);
    buffers.SetLimits({409, 42000, 1ull << 40});
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totocalcio));
    for (int b = 0; b < 409; ++b)
        ASSERT_EQ(buffers.NewColumnBlock(), 0);
    EXPECT_EQ(buffers.NewColumnBlock(), 1);
    // Marks block 409 as full, so the work area has to open block 410 instead of sharing the last
    // one.
    buffers.LastBlockFill = 21000;
    // The work area still finds its entry in the table.
    ASSERT_TRUE(buffers.StartReductionWorkArea());
    EXPECT_EQ(buffers.WorkAreaStartBlock, 410);
    EXPECT_EQ(buffers.ExtendReductionWorkArea(), 1);
    const auto messages = state.TakeMessages();
    // The refused block and the refused extension leave one message between them.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (EngineMessage{MessageWarningOk, "Attenzione: riduci il numero dei buffers partendo da 5/10 e riprova !"}));
}

TEST_F(BuffersFixture, FullBufferWithoutAPassRefusesTheColumnAndStops)
{
    buffers.SetLimits({1, 42000, 1ull << 40});
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totocalcio));
    Store(0, 3000);
    EXPECT_FALSE(buffers.StoreColumn1X2(Column(3000)));
    EXPECT_TRUE(state.StopRequested());
    EXPECT_EQ(buffers.StoredColumnCount, 3000u);
    const auto messages = state.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (EngineMessage{MessageErrorOk, "Memoria insufficiente: sistema troppo grande."}));
}

TEST_F(BuffersFixture, IntermediatePassEmptiesTheBufferAndStoringGoesOn)
{
    buffers.SetLimits({2, 42000, 1ull << 40});
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totocalcio));
    int passes = 0;
    // The pass runs inside the store that found both blocks full. It has to free and set up the
    // buffers again, because the waiting column 6000 is stored after it returns and becomes record
    // 0.
    buffers.IntermediatePass = [&](ColumnBuffers& b) {
        ++passes;
        EXPECT_EQ(b.StoredColumnCount, 6000u);
        b.FreeColumnBuffers();
        b.InitColumnBuffers(TGame::Totocalcio);
    };
    Store(0, 6001);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(buffers.StoredColumnCount, 1u);
    EXPECT_EQ(ColumnBuffers::RecordMasks(buffers.StoredRecord(0)), Column(6000));
    EXPECT_FALSE(state.HasMessages());

    // A pass that asks for a stop ends the store at once, without a message.
    buffers.IntermediatePass = [&](ColumnBuffers&) { state.RequestStop(); };
    // One column is already in, so 5999 more make 6000 and fill both blocks without calling the
    // pass.
    Store(6001, 5999);
    EXPECT_FALSE(buffers.StoreColumn1X2(Column(1)));
    EXPECT_FALSE(state.HasMessages());
}

TEST_F(BuffersFixture, ReserveIsKeptOfTheConfiguredBudget)
{
    // Room for two blocks and the reserve: the third block would eat into it.
    buffers.SetLimits({409, 42000, 2 * 21000 + 42000 - 1});
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totocalcio));
    EXPECT_EQ(buffers.NewColumnBlock(), 0);
    EXPECT_EQ(buffers.NewColumnBlock(), 0);
    // Two blocks leave 83999 - 42000 = 41999 bytes, one less than the reserve. Before the second
    // block 62999 were left, so that one was granted.
    EXPECT_EQ(buffers.NewColumnBlock(), 1);
}

TEST_F(BuffersFixture, TotogolWithCondensationSaysSoBeforeTheSecondRequest)
{
    buffers.SetLimits({1, 42000, 1ull << 40});
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totogol));
    bool passRan = false;
    buffers.IntermediatePass = [&](ColumnBuffers&) { passRan = true; };
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(buffers.StoreColumnTotogol(uint16_t(i), 0x8000, true));
    EXPECT_EQ(ColumnBuffers::RecordMasks(buffers.StoredRecord(5)), (SignMasks{5, 0x8000, 0}));
    // With the condensation flag set, a full buffer is refused without running the pass, even
    // though one is installed.
    EXPECT_FALSE(buffers.StoreColumnTotogol(1, 1, true));
    EXPECT_FALSE(passRan);
    const auto messages = state.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Text, "Non puoi accorpare subito un sistema ridotto così grande.Disattiva l'accorpamento !"_cp);
    EXPECT_EQ(messages[1].Text, "Memoria insufficiente: sistema troppo grande.");
}

TEST_F(BuffersFixture, WorkAreaSharesAPartlyFilledBlock)
{
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totocalcio));
    Store(0, 2999);
    ASSERT_TRUE(buffers.StartReductionWorkArea());
    EXPECT_EQ(buffers.WorkAreaStartBlock, 1);
    // 2999 records end at byte 20993, leaving room for exactly one: the first reduced column
    // brings the fill to 21000 and the next opens block 2.
    EXPECT_EQ(buffers.WorkAreaStartOffset, 2999 * 7);
    EXPECT_EQ(buffers.StoreReducedColumn1X2({1, 2, 3}), 0);
    EXPECT_EQ(buffers.WorkAreaFill, 21000);
    EXPECT_EQ(buffers.StoreReducedColumn1X2({4, 5, 6}), 0);
    EXPECT_EQ(buffers.WorkAreaEndBlock, 2);
    EXPECT_EQ(ColumnBuffers::RecordMasks(buffers.RecordAt(2, 0)), (SignMasks{4, 5, 6}));
    EXPECT_EQ(buffers.StoreReducedColumnTotogol(7, 8), 0);
    EXPECT_EQ(ColumnBuffers::RecordMasks(buffers.RecordAt(2, 7)), (SignMasks{7, 8, 0}));
    // The work blocks go first; the shared block stays for the expanded columns.
    buffers.FreeReductionWorkBlocks();
    EXPECT_FALSE(buffers.BlockPresent(2));
    EXPECT_TRUE(buffers.BlockPresent(1));
    buffers.FreeColumnBuffers();
    EXPECT_FALSE(buffers.BlockPresent(1));
    EXPECT_EQ(buffers.BytesInUse(), 0u);
}

TEST_F(BuffersFixture, WorkAreaAfterAFullBlockTakesANewOne)
{
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Totocalcio));
    Store(0, 3000);
    ASSERT_TRUE(buffers.StartReductionWorkArea());
    EXPECT_EQ(buffers.WorkAreaStartBlock, 2);
    EXPECT_EQ(buffers.WorkAreaStartOffset, 0);

    ExpansionRunState s;
    ColumnBuffers tight(s);
    tight.SetLimits({409, 42000, 21000 + 42000});
    ASSERT_TRUE(tight.InitColumnBuffers(TGame::Totocalcio));
    for (uint32_t i = 0; i < 3000; ++i)
        ASSERT_TRUE(tight.StoreColumn1X2(Column(i)));
    // Lowered only after the block is filled: 21000 of 41999 bytes are in use, and the 20999 left
    // are one short of a second block.
    tight.SetLimits({409, 42000, 21000 + 20999});
    EXPECT_FALSE(tight.StartReductionWorkArea());
    EXPECT_TRUE(s.StopRequested());
    EXPECT_EQ(s.TakeMessages().at(0).Text, "Memoria insufficiente: sistema troppo grande.");
}

TEST_F(BuffersFixture, TrisTakesItsTablesOrSaysThereIsNoMemory)
{
    ASSERT_TRUE(buffers.InitColumnBuffers(TGame::Tris));
    EXPECT_EQ(buffers.TrisWorkTable1.size(), 27000u);
    EXPECT_EQ(buffers.TrisWorkTable2.size(), 27000u);
    EXPECT_EQ(buffers.TrisTicketTable.size(), 64000u);
    // 27000 + 27000 + 64000 bytes, which is why the budget of 100000 below cannot hold the tables.
    EXPECT_EQ(buffers.BytesInUse(), 118000u);
    buffers.FreeColumnBuffers();
    EXPECT_EQ(buffers.BytesInUse(), 0u);

    ExpansionRunState s;
    ColumnBuffers small(s);
    small.SetLimits({409, 42000, 100000});
    EXPECT_FALSE(small.InitColumnBuffers(TGame::Tris));
    EXPECT_TRUE(s.StopRequested());
    EXPECT_TRUE(small.TrisTicketTable.empty());
}

}  // namespace
