// The viewer's pages of a column file: paging forward, backward and to a slip, plain and scrambled,
// the Totip and Totogol pages and a read error said to the user; and the unions of a slip's columns.
#include <gtest/gtest.h>

#include "core/column_file_reader.h"
#include "core/column_work.h"
#include "core/totogol_boxes.h"
#include "slips/column_view_pages.h"
#include "slips/slip_forecast_unions.h"
#include "tests/support/column_files.h"
#include "tests/support/current_game.h"
#include "tests/systems/systems_test_support.h"

namespace {

// The rows of the viewer's page as sign-set bytes.
std::vector<std::vector<uint8_t>> PageRows(const TColumnViewPages& pages)
{
    // The page buffer is shared, not held by the pages object, so it shows the last page read by
    // whoever read it. The rows are copied out, and only the first ViewPageColumnCount of them,
    // since a short page need not fill the buffer.
    std::vector<std::vector<uint8_t>> rows;
    const auto& page = RunRecords().ViewPageBuffer;
    for (int i = 0; i < pages.ViewPageColumnCount; ++i) rows.emplace_back(page[size_t(i)].begin(), page[size_t(i)].end());
    return rows;
}

// Unpacks columns from to from + n - 1 out of their three sign planes, into the form PageRows
// returns. There is no bounds check: the caller keeps from + n within the columns, as with 32 and
// 8 out of 40.
std::vector<std::vector<uint8_t>> ExpectedRows(const std::vector<std::vector<uint16_t>>& columns, size_t from, size_t n)
{
    std::vector<std::vector<uint8_t>> rows;
    for (size_t i = from; i < from + n; ++i) {
        PositionBytes b = UnpackSignPlanes({columns[i][0], columns[i][1], columns[i][2]});
        rows.emplace_back(b.begin(), b.end());
    }
    return rows;
}

// The parameter goes to ColumnFileBytes as its last argument, so the same paging is tested on both
// forms of the file.
class ColumnPaging : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ColumnPaging, FortyColumnsPageForwardBackAndToASlip)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    TCurrentGame game(TGame::Totocalcio);
    const auto columns = SignColumns(13, 40);
    const std::string path = home / "P.SCH";
    WriteBytes(path, ColumnFileBytes(columns, 13, GetParam()));
    TColumnFileReader reader(TGame::Totocalcio);
    ASSERT_TRUE(reader.Open(path));
    // The trailer check must return false before a page is read; each test here opens, checks and
    // then pages, in that order.
    ASSERT_FALSE(reader.CheckColumnFileTrailer());
    TColumnViewPages r(reader);

    r.ReadNextColumnPage();
    // A Totocalcio page is four slips of four columns, so 40 columns make pages of 16, 16 and 8.
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 0, 16));
    EXPECT_EQ(r.SlipsReadCount, 4u);
    EXPECT_EQ(r.PrintStopState, psReading);
    r.ReadNextColumnPage();
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 16, 16));
    EXPECT_EQ(r.SlipsReadCount, 8u);
    r.ReadNextColumnPage();
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 32, 8));
    // The count moves by whole pages: the last 8 columns fill only two slips, yet it goes from 8
    // to 12, not to 10.
    EXPECT_EQ(r.SlipsReadCount, 12u);
    EXPECT_EQ(r.PrintStopState, psEndReached);
    r.ReadNextColumnPage();  // nothing more
    EXPECT_EQ(r.SlipsReadCount, 12u);

    // "Precedenti" from the short last page shows the second page, the same columns as forward
    r.ReadPreviousColumnPage();
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 16, 16));
    EXPECT_EQ(r.SlipsReadCount, 8u);
    // Going back also takes the state from psEndReached to psReading, since there are columns
    // ahead again.
    EXPECT_EQ(r.PrintStopState, psReading);
    r.ReadPreviousColumnPage();
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 0, 16));
    r.ReadPreviousColumnPage();  // the first page stays
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 0, 16));
    EXPECT_EQ(r.SlipsReadCount, 4u);
    r.ReadNextColumnPage();
    // Forward goes on from the page shown, not from the farthest page reached before.
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 16, 16));

    // to slip 10: forward to the third page; then to slip 2: back to the first
    r.PageToColumnViewerSlip(10);
    // Slip 10 holds columns 37 to 40 and lies on the page of slips 9 to 12, so the count is 12 and
    // the whole page is shown, from column 33.
    EXPECT_EQ(r.SlipsReadCount, 12u);
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 32, 8));
    r.PageToColumnViewerSlip(2);
    EXPECT_EQ(r.SlipsReadCount, 4u);
    EXPECT_EQ(PageRows(r), ExpectedRows(columns, 0, 16));
    r.PageToColumnViewerSlip(3);  // on the page shown
    EXPECT_EQ(r.SlipsReadCount, 4u);
    r.PageToColumnViewerSlip(999);  // beyond the end stops at the last page
    EXPECT_EQ(r.SlipsReadCount, 12u);
    EXPECT_TRUE(dialogs.errors.empty());
}

// 0 writes the file plain, 11 scrambled; the pages must come out the same.
INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, ColumnPaging, ::testing::Values(uint16_t(0), uint16_t(11)));

TEST(ColumnViewPages, TotipAndTotogolPagesAndAReadError)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    {
        // Each game has its own block, so that one TCurrentGame is destroyed before the next is
        // made.
        TCurrentGame game(TGame::Totip);
        const auto columns = SignColumns(12, 20);
        WriteBytes(home / "TP.SCH", ColumnFileBytes(columns, 12, 4));
        TColumnFileReader reader(TGame::Totip);
        ASSERT_TRUE(reader.Open(home / "TP.SCH"));
        ASSERT_FALSE(reader.CheckColumnFileTrailer());
        TColumnViewPages r(reader);
        r.ReadNextColumnPage();
        r.ReadNextColumnPage();
        // Totip has eight columns to a slip, so 16 columns are two slips. The second page holds
        // only 4 columns but still counts for two.
        EXPECT_EQ(r.SlipsReadCount, 4u);
        EXPECT_EQ(PageRows(r), ExpectedRows(columns, 16, 4));
    }
    {
        TCurrentGame game(TGame::Totogol);
        std::vector<std::vector<uint16_t>> columns;
        for (int i = 0; i < 30; ++i) {
            // Eight boxes in a row, moved up by one for each column. The shift is at most 23,
            // which keeps the highest bit at 30, within the mask.
            const TotogolBoxMask boxes = (0xFFu << (i % 24));
            const TotogolColumnWords w = BoxMaskToColumnWords(boxes);
            columns.push_back({w[0], w[1], w[2]});
        }
        WriteBytes(home / "TG.SCH", ColumnFileBytes(columns, 15));
        TColumnFileReader reader(TGame::Totogol);
        ASSERT_TRUE(reader.Open(home / "TG.SCH"));
        ASSERT_FALSE(reader.CheckColumnFileTrailer());
        TColumnViewPages r(reader);
        r.ReadNextColumnPage();
        // Six columns to a slip and four slips make a Totogol page of 24; 6 of the 30 columns are
        // left for the next one.
        EXPECT_EQ(r.ViewPageColumnCount, 24);
        EXPECT_EQ(r.SlipsReadCount, 4u);
        const auto& page = RunRecords().ViewPageBuffer;
        // Column index 3 has its mask shifted by 3, bits 3 to 10, which are boxes 4 to 11. The
        // ninth byte is the zero after the eight boxes.
        EXPECT_EQ(std::vector<uint8_t>(page[3].begin(), page[3].begin() + 9),
                  (std::vector<uint8_t>{4, 5, 6, 7, 8, 9, 10, 11, 0}));
        // a file that ends before its records do
        reader.ColumnDataEnd += 600;
        // The reader now expects data past the real end, so this page runs out of file instead of
        // stopping after the last 6 columns.
        r.ReadNextColumnPage();
        EXPECT_EQ(r.PrintStopState, psReadError);
        ASSERT_EQ(dialogs.errors.size(), 1u);
        // The error reaches the user once, besides being kept in PrintStopState.
        EXPECT_EQ(dialogs.errors[0], "Errore leggendo le colonne.");
    }
}

TEST(SlipForecastUnions, GatherEveryColumn)
{
    TSlipForecastUnions r;
    {
        // The unions only grow, so each block clears its own before gathering.
        r.SlipForecastSigns = {};
        ColumnWork().WorkColumnMasks = {0x0001, 0x0002, 0x1FFC};  // position 13 lies beyond Totip
        AccumulateColumnSigns1X2(r, TGame::Totip);
        // The first two positions swap their signs: position 1 had 1 and now gets X, position 2
        // the reverse, so both end with 1X. The empty third plane must not clear the 2 already
        // gathered in position 3.
        ColumnWork().WorkColumnMasks = {0x0002, 0x0001, 0x0000};
        AccumulateColumnSigns1X2(r, TGame::Totip);
        EXPECT_EQ(r.SlipForecastSigns[0], SignBitOne | SignBitX);
        EXPECT_EQ(r.SlipForecastSigns[1], SignBitOne | SignBitX);
        EXPECT_EQ(r.SlipForecastSigns[2], SignBitTwo);
        // Bit 12 of 0x1FFC is set, but Totip stops at 12 positions and leaves the thirteenth
        // alone.
        EXPECT_EQ(r.SlipForecastSigns[12], 0);
    }
    {
        r.SlipForecastBoxes = {};
        ColumnWork().WorkColumnMasks = {0x4000, 0x4001, 0x0003};  // boxes 15, 16, 30, 31, 32
        AccumulateColumnBoxesTotogol(r);
        std::vector<int> played;
        for (int b = 1; b <= 32; ++b)
            if (r.SlipForecastBoxes[size_t(b - 1)]) played.push_back(b);
        // Each word holds 15 boxes: bit 14 of the first is box 15, bit 0 of the second is box 16,
        // and bits 0 and 1 of the third are 31 and 32.
        EXPECT_EQ(played, (std::vector<int>{15, 16, 30, 31, 32}));
    }
    {
        r.SlipForecastNumbers = {};
        ColumnWork().NumberWords = {1, 0, 0, 0, 0, 0x4000};
        AccumulateColumnNumbersLottoEnalotto(r);
        ColumnWork().NumberWords = {2, 0, 8, 0, 0, 0};
        AccumulateColumnNumbersLottoEnalotto(r);
        // The words are joined by OR: 1 and 2 give 3, and 0x4000 survives a second column whose
        // last word is 0.
        EXPECT_EQ(r.SlipForecastNumbers, (NumberSetWords{3, 0, 8, 0, 0, 0x4000}));
    }
}

}  // namespace
