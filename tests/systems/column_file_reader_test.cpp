// The column-file reader: the scrambling sequence, every record kind read back plain and scrambled,
// the trailer checks, the viewer's paging forward, backward and to a slip, the cost and the unions.
#include <gtest/gtest.h>

#include "core/column_work.h"
#include "core/system_state.h"
#include "core/totogol_boxes.h"
#include "tests/support/column_files.h"
#include "tests/systems/systems_test_support.h"

namespace {

// Writes small column files with known records, opens them through the reader's shared state and
// compares what comes back with the words that went in. The usual path is to set the current game,
// write the bytes, open the file, check its trailer, and then read columns, pages or the cost. The
// game has to be set first, because record size and trailer rules depend on it. The scrambling and
// union tests work without a file, on the key sequence and on the work area directly.
TEST(ColumnScrambling, SeekingMatchesTheSequenceAndScramblingIsUndone)
{
    TColumnScrambler walked(7);
    std::vector<uint16_t> draws;
    // The sequence walked word by word is the reference; a fresh scrambler that seeks to word n
    // must give draws[n] as its next draw.
    for (int i = 0; i < 1000; ++i) draws.push_back(walked.NextDraw());
    for (uint64_t at : {uint64_t(0), uint64_t(1), uint64_t(13), uint64_t(512), uint64_t(999)}) {
        TColumnScrambler jumped(7);
        jumped.SeekToWord(at);
        EXPECT_EQ(jumped.NextDraw(), draws[size_t(at)]) << at;
    }
    // the documented start and bound
    TRandom generator(TColumnScrambler::SeedBase + 7u * TColumnScrambler::SeedFactor);
    // A draw covers a whole 16-bit word, 0..65535.
    EXPECT_EQ(draws[0], generator.Below(65536));

    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 0xFF, 0xFF};
    const std::vector<uint8_t> plain = bytes;
    // Scrambling and unscrambling each use a new scrambler, since drawing moves the sequence on
    // and both must start at its first word.
    TColumnScrambler(3).Scramble(bytes.data(), bytes.size());
    EXPECT_NE(bytes, plain);
    TColumnScrambler(3).Unscramble(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
    // Key 0 stands for a plain file, so scrambling with it must leave the bytes as they are.
    TColumnScrambler(0).Scramble(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
}

// The key takes five bits, so 0..31. Key 21 is 21 x 128 = 0x0A80, which with the 13 below gives
// 0x0A8D.
TEST(ColumnScrambling, KeyLivesInBitsSevenToElevenExceptForLotto)
{
    EXPECT_EQ(ColumnFileKeyOf(1, WithColumnFileKey(13, 21)), 21);
    // The seven bits under the key must survive when a key is put in.
    EXPECT_EQ(WithColumnFileKey(0x007D, 5) & 0x007F, 0x007D);
    // 0x0F86 is 31 x 128 plus 6, the largest key.
    EXPECT_EQ(ColumnFileKeyOf(3, 0x0F86), 31);
    // a Lotto flags word is its wheel set
    EXPECT_EQ(ColumnFileKeyOf(6, 0x07FF), 0);
}

// One game with the flags of its trailer and its records as 16-bit words: three words for games 1,
// 2 and 4, eight for game 5, six for games 3 and 6.
struct TRecordKind {
    int game;
    uint16_t flags;
    std::vector<std::vector<uint16_t>> records;
};

// The records reach the edges of each layout. In game 1, 0x1FFF is one sign on all 13 matches, and
// 0x0001, 0x0002, 0x1FFC is 1, X, then eleven 2s. In game 5 the seventh word packs two bytes:
// 0x0102 is bet type 2 with spare 1.
std::vector<TRecordKind> EveryRecordKind()
{
    return {
        {1, 13, {{0x1FFF, 0, 0}, {0x0001, 0x0002, 0x1FFC}, {0, 0x1FFF, 0}}},
        {2, 12, {{0x0FFF, 0, 0}, {0x0F00, 0x00F0, 0x000F}}},
        {4, 15, {{0x4000, 0x4001, 0x0003}, {0x00FF, 0, 0}}},
        {5, 3, {{0x0001, 0, 0x0002, 0, 0x0004, 0, 0x0001, 1}, {0x7FFF, 0x7FFF, 0x0003, 0, 0x0004, 0, 0x0102, 7}}},
        {3, 6, {{0x4004, 0x0001, 0, 0, 0, 0x4000}, {0x003F, 0, 0, 0, 0, 0}}},
        {6, 0x0401, {{0x0007, 0, 0, 0, 0, 0x4000}, {0, 0, 0x0100, 0, 0, 0}}},
    };
}

// The work area's column as words, as the game's record holds it.
std::vector<uint16_t> WorkColumnWords(int game)
{
    const ColumnWorkArea& w = ColumnWork();
    switch (game) {
    case 1:
    case 2:
    case 4: return {w.WorkColumnMasks.begin(), w.WorkColumnMasks.end()};
    case 5: {
        const TTrisTicketRecord& t = w.WorkTrisTicket;
        // The order must follow the record: low word before high word for each placing, then bet
        // type in the low byte and spare in the high one, then the multiplier.
        return {t.Placings[0].Low, t.Placings[0].High, t.Placings[1].Low, t.Placings[1].High, t.Placings[2].Low,
                t.Placings[2].High, uint16_t(t.BetType | (t.Spare << 8)), t.Multiplier};
    }
    default: return {w.NumberWords.begin(), w.NumberWords.end()};
    }
}

TEST(ColumnFileReader, EveryRecordKindReadsBackPlainAndScrambled)
{
    TScratchHome home;
    for (const TRecordKind& kind : EveryRecordKind()) {
        for (uint16_t key : {uint16_t(0), uint16_t(19)}) {
            if (kind.game == 6 && key != 0) continue;  // a Lotto file is never scrambled
            SCOPED_TRACE("game " + std::to_string(kind.game) + " key " + std::to_string(key));
            TCurrentGame game(kind.game);
            const std::string path = home / "KIND.SCH";
            WriteBytes(path, ColumnFileBytes(kind.records, kind.flags, key));
            ASSERT_TRUE(OpenColumnFile(path));
            TColumnReadingState& r = ColumnReading();
            // True means that the trailer does not fit the game, so false is the good result here.
            EXPECT_FALSE(CheckColumnFileTrailer(*r.ColumnFileStream));
            EXPECT_EQ(r.ColumnFileScrambled, key != 0);
            // The data ends where the trailer begins: three records of three words end at byte 18.
            EXPECT_EQ(r.ColumnDataEnd, int32_t(kind.records.size() * CurrentColumnRecordSize()));
            // twice: the rewind starts the descrambling again
            for (int pass = 0; pass < 2; ++pass) {
                RewindColumnFile();
                for (const auto& expected : kind.records) {
                    ASSERT_TRUE(ReadWorkColumn());
                    EXPECT_EQ(WorkColumnWords(kind.game), expected);
                }
                // Reading the last record must leave the position at the trailer, not beyond it.
                EXPECT_EQ(r.ColumnFileStream->GetPos(), r.ColumnDataEnd);
            }
            // the reading of another subsystem: its own read into the work area, then UnscrambleColumn
            RewindColumnFile();
            // Large enough for the longest record, the eight words of game 5.
            uint8_t record[16];
            const size_t size = CurrentColumnRecordSize();
            for (const auto& expected : kind.records) {
                r.ColumnFileStream->Read(record, size);
                ColumnWork().WorkColumnMasks = {};
                if (kind.game == 1 || kind.game == 2 || kind.game == 4)
                    ColumnWork().WorkColumnMasks = ReadThreeWordRecord(std::span<const uint8_t, 6>(record, 6));
                else if (kind.game == 5)
                    ColumnWork().WorkTrisTicket = ReadTrisTicketRecord(std::span<const uint8_t, 16>(record, 16));
                else
                    ColumnWork().NumberWords = ReadNumberSetRecord(std::span<const uint8_t, 12>(record, 12));
                // The bytes were read raw from the stream, so the work area holds scrambled words
                // until this call. It has to be made once per record and in file order to stay in
                // step with the sequence.
                UnscrambleColumn();
                EXPECT_EQ(WorkColumnWords(kind.game), expected);
            }
        }
    }
}

TEST(ColumnFileReader, TrailerMustFitTheGame)
{
    TScratchHome home;
    struct TCase {
        int game;
        uint16_t flags;
        bool misfit;
    };
    // 12 fits game 2 but not game 1, and 13 the other way round. 0x007D still fits game 1, as its
    // low four bits are 13. Game 5 takes both 0 and 9, and game 6 takes a full wheel set.
    const TCase cases[] = {
        {1, 13, false}, {1, 12, true}, {1, 0x007D, false}, {2, 12, false}, {2, 13, true},
        {4, 15, false}, {4, 13, true}, {5, 0, false},      {5, 9, false},  {3, 6, false}, {6, 0x07FF, false},
    };
    const std::string path = home / "T.SCH";
    for (const TCase& c : cases) {
        TCurrentGame game(c.game);
        WriteBytes(path, ColumnFileBytes({}, c.flags));
        ASSERT_TRUE(OpenColumnFile(path));
        EXPECT_EQ(CheckColumnFileTrailer(*ColumnReading().ColumnFileStream), c.misfit)
            << "game " << c.game << " flags " << c.flags;
        if (!c.misfit) {
            // An accepted file is left at its start, ready for the first record, although the
            // check had to read the trailer.
            EXPECT_EQ(ColumnReading().ColumnFileStream->GetPos(), 0);
        }
    }
    // a file that cannot even hold a trailer fits no game
    TCurrentGame tris(5);
    // Three bytes are fewer than a trailer needs: the file opens, and it is the check that turns
    // it down.
    WriteBytes(path, {1, 2, 3});
    ASSERT_TRUE(OpenColumnFile(path));
    EXPECT_TRUE(CheckColumnFileTrailer(*ColumnReading().ColumnFileStream));
    EXPECT_FALSE(OpenColumnFile(home / "NONE.SCH"));
    // A failed opening also drops the stream of the file opened before it.
    EXPECT_EQ(ColumnReading().ColumnFileStream, nullptr);

    // Bit 4 of the flags, 0x10, marks a condensed file.
    WriteBytes(path, ColumnFileBytes({}, 13 | 0x10));
    ASSERT_TRUE(OpenColumnFile(path));
    EXPECT_TRUE(IsCondensedColumnStream(*ColumnReading().ColumnFileStream));
}

// The rows of the viewer's page as sign-set bytes.
std::vector<std::vector<uint8_t>> PageRows()
{
    std::vector<std::vector<uint8_t>> rows;
    const auto& page = RunRecords().ViewPageBuffer;
    // Only the first ViewPageColumnCount rows belong to the page; a short last page does not fill
    // the buffer.
    for (int i = 0; i < ColumnReading().ViewPageColumnCount; ++i) rows.emplace_back(page[size_t(i)].begin(), page[size_t(i)].end());
    return rows;
}

// The caller keeps from + n within the columns, as the index is not checked.
std::vector<std::vector<uint8_t>> ExpectedRows(const std::vector<std::vector<uint16_t>>& columns, size_t from, size_t n)
{
    std::vector<std::vector<uint8_t>> rows;
    for (size_t i = from; i < from + n; ++i) {
        PositionBytes b = UnpackSignPlanes({columns[i][0], columns[i][1], columns[i][2]});
        rows.emplace_back(b.begin(), b.end());
    }
    return rows;
}

// The parameter is the file's key, so the same paging runs on a plain and on a scrambled file.
class ColumnPaging : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ColumnPaging, FortyColumnsPageForwardBackAndToASlip)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    TCurrentGame game(1);
    // Forty columns make pages of 16, 16 and 8, that is 4 slips of 4 columns on a full page.
    const auto columns = SignColumns(13, 40);
    const std::string path = home / "P.SCH";
    WriteBytes(path, ColumnFileBytes(columns, 13, GetParam()));
    ASSERT_TRUE(OpenColumnFile(path));
    TColumnReadingState& r = ColumnReading();
    ASSERT_FALSE(CheckColumnFileTrailer(*r.ColumnFileStream));

    ReadNextColumnPage();
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 0, 16));
    EXPECT_EQ(r.SlipsReadCount, 4u);
    EXPECT_EQ(r.PrintStopState, psReading);
    ReadNextColumnPage();
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 16, 16));
    EXPECT_EQ(r.SlipsReadCount, 8u);
    ReadNextColumnPage();
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 32, 8));
    // The count goes up by a whole page even though 8 columns fill only 2 slips. Going back relies
    // on it: 12 means the third page, whatever its length.
    EXPECT_EQ(r.SlipsReadCount, 12u);
    EXPECT_EQ(r.PrintStopState, psEndReached);
    ReadNextColumnPage();  // nothing more
    EXPECT_EQ(r.SlipsReadCount, 12u);

    // "Precedenti" from the short last page shows the second page, the same columns as forward
    ReadPreviousColumnPage();
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 16, 16));
    EXPECT_EQ(r.SlipsReadCount, 8u);
    // Going back from the end must also take back the end state, or reading forward would stop
    // there.
    EXPECT_EQ(r.PrintStopState, psReading);
    ReadPreviousColumnPage();
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 0, 16));
    ReadPreviousColumnPage();  // the first page stays
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 0, 16));
    EXPECT_EQ(r.SlipsReadCount, 4u);
    // Reading forward after going back shows that the file position, and with a key the scrambling
    // sequence too, were set back together.
    ReadNextColumnPage();
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 16, 16));

    // to slip 10: forward to the third page; then to slip 2: back to the first
    PageToColumnViewerSlip(10);
    // Slip 10 lies on the page of slips 9..12, so the count ends at 12.
    EXPECT_EQ(r.SlipsReadCount, 12u);
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 32, 8));
    PageToColumnViewerSlip(2);
    EXPECT_EQ(r.SlipsReadCount, 4u);
    EXPECT_EQ(PageRows(), ExpectedRows(columns, 0, 16));
    PageToColumnViewerSlip(3);  // on the page shown
    EXPECT_EQ(r.SlipsReadCount, 4u);
    PageToColumnViewerSlip(999);  // beyond the end stops at the last page
    EXPECT_EQ(r.SlipsReadCount, 12u);
    EXPECT_TRUE(dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, ColumnPaging, ::testing::Values(uint16_t(0), uint16_t(11)));

TEST(ColumnFileReader, TotipAndTotogolPagesAndAReadError)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    {
        TCurrentGame game(2);
        const auto columns = SignColumns(12, 20);
        WriteBytes(home / "TP.SCH", ColumnFileBytes(columns, 12, 4));
        ASSERT_TRUE(OpenColumnFile(home / "TP.SCH"));
        ASSERT_FALSE(CheckColumnFileTrailer(*ColumnReading().ColumnFileStream));
        ReadNextColumnPage();
        ReadNextColumnPage();
        // A full Totip page of 16 columns adds 2 slips, not 4, so two pages give 4.
        EXPECT_EQ(ColumnReading().SlipsReadCount, 4u);
        EXPECT_EQ(PageRows(), ExpectedRows(columns, 16, 4));
    }
    {
        TCurrentGame game(4);
        std::vector<std::vector<uint16_t>> columns;
        for (int i = 0; i < 30; ++i) {
            // Eight boxes in a row, starting at box i % 24 + 1. The largest shift, 23, ends at box
            // 31 and so stays within the 32 boxes.
            const TotogolBoxMask boxes = (0xFFu << (i % 24));
            const TotogolColumnWords w = BoxMaskToColumnWords(boxes);
            columns.push_back({w[0], w[1], w[2]});
        }
        WriteBytes(home / "TG.SCH", ColumnFileBytes(columns, 15));
        ASSERT_TRUE(OpenColumnFile(home / "TG.SCH"));
        ASSERT_FALSE(CheckColumnFileTrailer(*ColumnReading().ColumnFileStream));
        ReadNextColumnPage();
        EXPECT_EQ(ColumnReading().ViewPageColumnCount, 24);
        EXPECT_EQ(ColumnReading().SlipsReadCount, 4u);
        const auto& page = RunRecords().ViewPageBuffer;
        // Column 3 starts at box 4. The page row lists its box numbers in rising order, and a 0
        // follows the last.
        EXPECT_EQ(std::vector<uint8_t>(page[3].begin(), page[3].begin() + 9),
                  (std::vector<uint8_t>{4, 5, 6, 7, 8, 9, 10, 11, 0}));
        // a file that ends before its records do
        ColumnReading().ColumnDataEnd += 600;
        // Six real records are left after the first page, but 600 more bytes promise another 100,
        // so the next page of 24 runs into the end of the file.
        ReadNextColumnPage();
        EXPECT_EQ(ColumnReading().PrintStopState, psReadError);
        // Stops the test if the list is empty, as the next check reads its first entry. The count
        // of one also shows that the pages before raised no error.
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_EQ(dialogs.errors[0], "Errore leggendo le colonne.");
    }
}

TEST(ColumnFileReader, CostOfAFile)
{
    TScratchHome home;
    TSystemState& systems = SystemState();
    // The costs are shared by the whole program, so the test puts them back at its end.
    const auto savedCosts = systems.CostPerColumn;
    systems.CostPerColumn[3] = 800;
    systems.CostPerColumn[1] = 500;
    const std::string path = home / "C.SCH";
    {
        TCurrentGame game(3);
        // an Enalotto file whose first record holds 8 numbers: 10 x 800 x 28, scrambled or not
        std::vector<std::vector<uint16_t>> records(10, std::vector<uint16_t>{0x00FF, 0, 0, 0, 0, 0});
        for (uint16_t key : {uint16_t(0), uint16_t(6)}) {
            WriteBytes(path, ColumnFileBytes(records, 6 | 0x10, key));
            ASSERT_TRUE(OpenColumnFile(path));
            CheckColumnFileTrailer(*ColumnReading().ColumnFileStream);
            // 28 is the number of ways to choose 6 of 8 numbers, so the total is 224000.
            EXPECT_EQ(ComputeColumnFileCost(), 10 * 800 * 28) << key;
            // The cost looks into the first record, yet must leave the file at its start for the
            // reading that follows.
            EXPECT_EQ(ColumnReading().ColumnFileStream->GetPos(), 0);
        }
        // a count of 0 costs nothing
        WriteBytes(path, ColumnFileBytes(records, 6, 0, 0));
        ASSERT_TRUE(OpenColumnFile(path));
        // Ten records are in the file, but the trailer says 0: the trailer's count decides, not
        // the file's length.
        EXPECT_EQ(ComputeColumnFileCost(), 0);
    }
    {
        TCurrentGame game(1);
        WriteBytes(path, ColumnFileBytes(SignColumns(13, 3), 13, 0, 1234567));
        ASSERT_TRUE(OpenColumnFile(path));
        // Again the trailer's count is used, not the three records: 617283500, which still fits in
        // 32 bits.
        EXPECT_EQ(ComputeColumnFileCost(), 1234567 * 500);
        // a product beyond 32 bits is held at the largest cost
        WriteBytes(path, ColumnFileBytes(SignColumns(13, 3), 13, 0, 0x7FFFFFFF));
        ASSERT_TRUE(OpenColumnFile(path));
        EXPECT_EQ(ComputeColumnFileCost(), INT32_MAX);
    }
    systems.CostPerColumn = savedCosts;
}

TEST(ColumnFileReader, SlipUnionsGatherEveryColumn)
{
    TColumnReadingState& r = ColumnReading();
    {
        TCurrentGame game(2);
        // The unions only add to what is there, so each starts from an empty one.
        r.SlipForecastSigns = {};
        ColumnWork().WorkColumnMasks = {0x0001, 0x0002, 0x1FFC};  // position 13 lies beyond Totip
        AccumulateColumnSigns1X2();
        ColumnWork().WorkColumnMasks = {0x0002, 0x0001, 0x0000};
        AccumulateColumnSigns1X2();
        // Match 1 is 1 in the first column and X in the second, and match 2 the reverse, so both
        // end with two signs.
        EXPECT_EQ(r.SlipForecastSigns[0], SignBitOne | SignBitX);
        EXPECT_EQ(r.SlipForecastSigns[1], SignBitOne | SignBitX);
        EXPECT_EQ(r.SlipForecastSigns[2], SignBitTwo);
        // The mask 0x1FFC has bit 12 set, but Totip has 12 matches, so the thirteenth place must
        // stay empty.
        EXPECT_EQ(r.SlipForecastSigns[12], 0);
    }
    {
        TCurrentGame game(4);
        r.SlipForecastBoxes = {};
        // Each word holds 15 boxes: bit b of word w is box 15 x w + b + 1, so bit 14 of the second
        // word is box 30.
        ColumnWork().WorkColumnMasks = {0x4000, 0x4001, 0x0003};  // boxes 15, 16, 30, 31, 32
        AccumulateColumnBoxesTotogol();
        std::vector<int> played;
        for (int b = 1; b <= 32; ++b)
            if (r.SlipForecastBoxes[size_t(b - 1)]) played.push_back(b);
        EXPECT_EQ(played, (std::vector<int>{15, 16, 30, 31, 32}));
    }
    {
        TCurrentGame game(6);
        r.SlipForecastNumbers = {};
        // The numbers 1 and 90, as bit 14 of the sixth word is 5 x 15 + 15. The second column adds
        // 2 and 34, and the union keeps all four.
        ColumnWork().NumberWords = {1, 0, 0, 0, 0, 0x4000};
        AccumulateColumnNumbersLottoEnalotto();
        ColumnWork().NumberWords = {2, 0, 8, 0, 0, 0};
        AccumulateColumnNumbersLottoEnalotto();
        EXPECT_EQ(r.SlipForecastNumbers, (NumberSetWords{3, 0, 8, 0, 0, 0x4000}));
    }
}

}  // namespace
