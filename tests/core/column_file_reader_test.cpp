// The column-file reader: the scrambling sequence, every record kind read back plain and scrambled
// from a file and from memory, the trailer checks and the cost of a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/column_work.h"
#include "core/game_tables.h"
#include "core/system_state.h"
#include "tests/support/column_files.h"

namespace {

// A file of the test's own, removed at the end.
class TScratchFile {
public:
    TScratchFile()
        : path_((std::filesystem::temp_directory_path() / ("velmar-reader-" + std::to_string(::getpid()) + ".SCH")).string())
    {
    }
    ~TScratchFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The game's reader on the bytes, from memory.
TColumnFileReader ReaderOn(TGame game, std::vector<uint8_t> bytes)
{
    TColumnFileReader reader(game);
    reader.Open(std::make_unique<TMemorySource>(std::move(bytes)));
    return reader;
}

TEST(ColumnScrambling, SeekingMatchesTheSequenceAndScramblingIsUndone)
{
    TColumnScrambler walked(7);
    std::vector<uint16_t> draws;
    for (int i = 0; i < 1000; ++i) draws.push_back(walked.NextDraw());
    for (uint64_t at : {uint64_t(0), uint64_t(1), uint64_t(13), uint64_t(512), uint64_t(999)}) {
        TColumnScrambler jumped(7);
        jumped.SeekToWord(at);
        EXPECT_EQ(jumped.NextDraw(), draws[size_t(at)]) << at;
    }
    // the documented start and bound
    TRandom generator(TColumnScrambler::SeedBase + 7u * TColumnScrambler::SeedFactor);
    EXPECT_EQ(draws[0], generator.Below(65536));

    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 0xFF, 0xFF};
    const std::vector<uint8_t> plain = bytes;
    TColumnScrambler(3).Scramble(bytes.data(), bytes.size());
    EXPECT_NE(bytes, plain);
    TColumnScrambler(3).Unscramble(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
    TColumnScrambler(0).Scramble(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
}

TEST(ColumnScrambling, BlocksOfAnyLengthTakeTheDrawsWordByWordAndGoOnFromThere)
{
    // the words of 0..100 bytes in one call (sixteen words at a time none, once or several times),
    // then 38 more in a second call: each word takes its own draw of the sequence, as one draw after
    // the other would give it
    for (size_t firstBytes = 0; firstBytes <= 100; firstBytes += 2) {
        std::vector<uint8_t> bytes(firstBytes + 38);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37 + 11);
        std::vector<uint8_t> expected = bytes;
        TColumnScrambler oneByOne(19);
        for (size_t i = 0; i < expected.size(); i += 2) {
            const uint16_t w = uint16_t((expected[i] | (expected[i + 1] << 8)) + oneByOne.NextDraw());
            expected[i] = uint8_t(w & 0xFF);
            expected[i + 1] = uint8_t(w >> 8);
        }
        TColumnScrambler blocks(19);
        blocks.Scramble(bytes.data(), firstBytes);
        blocks.Scramble(bytes.data() + firstBytes, 38);
        EXPECT_EQ(bytes, expected) << firstBytes;
        EXPECT_EQ(blocks.NextDraw(), oneByOne.NextDraw()) << firstBytes;
        TColumnScrambler back(19);
        back.Unscramble(bytes.data(), bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], uint8_t(i * 37 + 11)) << firstBytes << " " << i;
    }
}

TEST(ColumnScrambling, KeyLivesInBitsSevenToElevenExceptForLotto)
{
    EXPECT_EQ(ColumnFileKeyOf(TGame::Totocalcio, WithColumnFileKey(13, 21)), 21);
    EXPECT_EQ(WithColumnFileKey(0x007D, 5) & 0x007F, 0x007D);
    EXPECT_EQ(ColumnFileKeyOf(TGame::Enalotto, 0x0F86), 31);
    // a Lotto flags word is its wheel set
    EXPECT_EQ(ColumnFileKeyOf(TGame::Lotto, 0x07FF), 0);
}

struct TRecordKind {
    TGame game;
    uint16_t flags;
    std::vector<std::vector<uint16_t>> records;
};

std::vector<TRecordKind> EveryRecordKind()
{
    return {
        {TGame::Totocalcio, 13, {{0x1FFF, 0, 0}, {0x0001, 0x0002, 0x1FFC}, {0, 0x1FFF, 0}}},
        {TGame::Totip, 12, {{0x0FFF, 0, 0}, {0x0F00, 0x00F0, 0x000F}}},
        {TGame::Totogol, 15, {{0x4000, 0x4001, 0x0003}, {0x00FF, 0, 0}}},
        {TGame::Tris, 3,
         {{0x0001, 0, 0x0002, 0, 0x0004, 0, 0x0001, 1}, {0x7FFF, 0x7FFF, 0x0003, 0, 0x0004, 0, 0x0102, 7}}},
        {TGame::Enalotto, 6, {{0x4004, 0x0001, 0, 0, 0, 0x4000}, {0x003F, 0, 0, 0, 0, 0}}},
        {TGame::Lotto, 0x0401, {{0x0007, 0, 0, 0, 0, 0x4000}, {0, 0, 0x0100, 0, 0, 0}}},
    };
}

// The work area's column as words, as the game's record holds it.
std::vector<uint16_t> WorkColumnWords(TGame game)
{
    const ColumnWorkArea& w = ColumnWork();
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
    case TGame::Totogol: return {w.WorkColumnMasks.begin(), w.WorkColumnMasks.end()};
    case TGame::Tris: {
        const TTrisTicketRecord& t = w.WorkTrisTicket;
        return {t.Placings[0].Low, t.Placings[0].High, t.Placings[1].Low, t.Placings[1].High, t.Placings[2].Low,
                t.Placings[2].High, uint16_t(t.BetType | (t.Spare << 8)), t.Multiplier};
    }
    default: return {w.NumberWords.begin(), w.NumberWords.end()};
    }
}

// A file of many blocks read the ways the readers read it: forward, backwards page by page, jumps,
// reads of many records at once crossing what was read ahead, a descrambling switched off by the
// caller, and a descrambling held across files; each record as it was written.
TEST(ColumnFileReader, AnyWayThroughABigFileReadsEachRecordAsWritten)
{
    std::vector<std::vector<uint16_t>> records;
    for (uint32_t c = 0; c < 20000; ++c)
        records.push_back({uint16_t(c * 7), uint16_t(c >> 3), uint16_t(c * 40503u)});
    const std::vector<uint8_t> bytes = ColumnFileBytes(records, 13, 23);
    TScratchFile file;
    WriteBytes(file.Path(), bytes);
    TColumnFileReader r(TGame::Totocalcio);
    ASSERT_TRUE(r.Open(file.Path()));
    ASSERT_FALSE(r.CheckColumnFileTrailer());
    const auto at = [&](uint32_t c) {
        r.Seek(uint64_t(c) * 6);
        return r.ReadWorkColumn() && WorkColumnWords(TGame::Totocalcio) == records[c];
    };
    // backwards, a page of 16 at a time, each page read forward
    for (uint32_t page = 20000 / 16; page-- > 0;)
        for (uint32_t c = page * 16; c < page * 16 + 16; ++c)
            ASSERT_TRUE(at(c)) << c;
    // jumps all over
    uint32_t seed = 5;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 134775813u + 1;
        const uint32_t c = (seed >> 8) % 20000;
        ASSERT_TRUE(at(c)) << c;
    }
    // many at once, of sizes that end inside and beyond what was read ahead
    r.Rewind();
    uint32_t c = 0;
    std::vector<uint8_t> block(6 * 5000);
    for (size_t n : {size_t(1), size_t(4095), size_t(3), size_t(5000), size_t(7), size_t(2048), size_t(4900)}) {
        ASSERT_TRUE(r.ReadColumnRecords(block.data(), 6, n));
        for (size_t k = 0; k < n; ++k, ++c)
            ASSERT_EQ((std::vector<uint16_t>{uint16_t(block[6 * k] | (block[6 * k + 1] << 8)),
                                             uint16_t(block[6 * k + 2] | (block[6 * k + 3] << 8)),
                                             uint16_t(block[6 * k + 4] | (block[6 * k + 5] << 8))}),
                      records[c])
                << c;
    }
    // the caller takes the records as they lie
    r.ColumnFileScrambled = false;
    r.Seek(6 * 100);
    ASSERT_TRUE(r.ReadColumnRecords(block.data(), 6, 1));
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 6, bytes.begin() + 600));
    r.ColumnFileScrambled = true;
    ASSERT_TRUE(at(100));
    // the descrambling held across files: the next file's records take the draws on from where the
    // last file's reading left the sequence, its records read in a block or one by one
    for (bool oneByOne : {false, true}) {
        TColumnFileReader held(TGame::Totocalcio);
        held.Open(std::make_unique<TMemorySource>(bytes));
        ASSERT_FALSE(held.CheckColumnFileTrailer());
        for (int k = 0; oneByOne && k < 10; ++k)
            ASSERT_TRUE(held.ReadWorkColumn());
        ASSERT_TRUE(oneByOne || held.ReadColumnRecords(block.data(), 6, 10));
        held.HoldDescrambling = true;
        held.Open(std::make_unique<TMemorySource>(bytes));
        ASSERT_FALSE(held.CheckColumnFileTrailer());
        std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + 60);
        TColumnScrambler sequence(23);
        sequence.SeekToWord(30);
        sequence.Unscramble(expected.data(), 60);
        ASSERT_TRUE(held.ReadColumnRecords(block.data(), 6, 10));
        EXPECT_TRUE(std::equal(block.begin(), block.begin() + 60, expected.begin())) << oneByOne;
    }
    // past the end: the last record, then the trailer's 6 bytes are not two records
    r.Seek(6 * 19999);
    EXPECT_TRUE(r.ReadWorkColumn());
    EXPECT_FALSE(r.ReadColumnRecords(block.data(), 6, 2));
    EXPECT_TRUE(r.ReadFailed());
    // and no record is read after a failure until the rewind, not even the one read ahead before it
    r.Seek(6 * 19999);
    EXPECT_FALSE(r.ReadWorkColumn());
    EXPECT_FALSE(r.ReadColumnRecords(block.data(), 6, 1));
    r.Rewind();
    EXPECT_TRUE(at(19999));
}

TEST(ColumnFileReader, EveryRecordKindReadsBackPlainAndScrambled)
{
    TScratchFile file;
    for (const TRecordKind& kind : EveryRecordKind()) {
        for (uint16_t key : {uint16_t(0), uint16_t(19)}) {
            if (kind.game == TGame::Lotto && key != 0) continue;  // a Lotto file is never scrambled
            for (bool fromFile : {true, false}) {
                SCOPED_TRACE("game " + std::to_string(GameNumber(kind.game)) + " key " + std::to_string(key) +
                             (fromFile ? " file" : " memory"));
                const std::vector<uint8_t> bytes = ColumnFileBytes(kind.records, kind.flags, key);
                TColumnFileReader r(kind.game);
                if (fromFile) {
                    WriteBytes(file.Path(), bytes);
                    ASSERT_TRUE(r.Open(file.Path()));
                } else {
                    r.Open(std::make_unique<TMemorySource>(bytes));
                }
                EXPECT_FALSE(r.CheckColumnFileTrailer());
                EXPECT_EQ(r.ColumnFileScrambled, key != 0);
                EXPECT_EQ(r.ColumnDataEnd, int32_t(kind.records.size() * r.RecordSize()));
                // twice: the rewind starts the descrambling again
                for (int pass = 0; pass < 2; ++pass) {
                    r.Rewind();
                    for (const auto& expected : kind.records) {
                        ASSERT_TRUE(r.ReadWorkColumn());
                        EXPECT_EQ(WorkColumnWords(kind.game), expected);
                    }
                    EXPECT_EQ(int64_t(r.Position()), r.ColumnDataEnd);
                }
                // the reading of another subsystem: its own read into the work area, then UnscrambleColumn
                r.Rewind();
                uint8_t record[16];
                const size_t size = r.RecordSize();
                for (const auto& expected : kind.records) {
                    ASSERT_TRUE(r.ReadRawRecord(record, size));
                    ColumnWork().WorkColumnMasks = {};
                    if (kind.game == TGame::Totocalcio || kind.game == TGame::Totip || kind.game == TGame::Totogol)
                        ColumnWork().WorkColumnMasks = ReadThreeWordRecord(std::span<const uint8_t, 6>(record, 6));
                    else if (kind.game == TGame::Tris)
                        ColumnWork().WorkTrisTicket = ReadTrisTicketRecord(std::span<const uint8_t, 16>(record, 16));
                    else
                        ColumnWork().NumberWords = ReadNumberSetRecord(std::span<const uint8_t, 12>(record, 12));
                    r.UnscrambleColumn();
                    EXPECT_EQ(WorkColumnWords(kind.game), expected);
                }
            }
        }
    }
}

TEST(ColumnFileReader, TrailerMustFitTheGame)
{
    struct TCase {
        TGame game;
        uint16_t flags;
        bool misfit;
    };
    const TCase cases[] = {
        {TGame::Totocalcio, 13, false},
        {TGame::Totocalcio, 12, true},
        {TGame::Totocalcio, 0x007D, false},
        {TGame::Totip, 12, false},
        {TGame::Totip, 13, true},
        {TGame::Totogol, 15, false},
        {TGame::Totogol, 13, true},
        {TGame::Tris, 0, false},
        {TGame::Tris, 9, false},
        {TGame::Enalotto, 6, false},
        {TGame::Lotto, 0x07FF, false},
    };
    for (const TCase& c : cases) {
        TColumnFileReader r = ReaderOn(c.game, ColumnFileBytes({}, c.flags));
        EXPECT_EQ(r.CheckColumnFileTrailer(), c.misfit) << "game " << c.game << " flags " << c.flags;
        if (!c.misfit) {
            EXPECT_EQ(r.Position(), 0u);
        }
    }
    // a file that cannot even hold a trailer fits no game
    EXPECT_TRUE(ReaderOn(TGame::Tris, {1, 2, 3}).CheckColumnFileTrailer());
    TColumnFileReader missing(TGame::Tris);
    EXPECT_FALSE(missing.Open("/nonexistent-velmar-dir/NONE.SCH"));
    EXPECT_FALSE(missing.IsOpen());

    EXPECT_TRUE(ReaderOn(TGame::Tris, ColumnFileBytes({}, 13 | 0x10)).IsCondensed());
}

TEST(ColumnFileReader, CostOfAFile)
{
    TSystemState& systems = SystemState();
    const auto savedCosts = systems.CostPerColumn;
    systems.CostPerColumn[3] = 800;
    systems.CostPerColumn[1] = 500;
    {
        // an Enalotto file whose first record holds 8 numbers: 10 x 800 x 28, scrambled or not
        std::vector<std::vector<uint16_t>> records(10, std::vector<uint16_t>{0x00FF, 0, 0, 0, 0, 0});
        for (uint16_t key : {uint16_t(0), uint16_t(6)}) {
            TColumnFileReader r = ReaderOn(TGame::Enalotto, ColumnFileBytes(records, 6 | 0x10, key));
            r.CheckColumnFileTrailer();
            EXPECT_EQ(r.ComputeColumnFileCost(), 10 * 800 * 28) << key;
            EXPECT_EQ(r.Position(), 0u);
        }
        // a count of 0 costs nothing
        EXPECT_EQ(ReaderOn(TGame::Enalotto, ColumnFileBytes(records, 6, 0, 0)).ComputeColumnFileCost(), 0);
        // the most columns at the dearest price, each a system of all 90 numbers: held at the cap
        systems.CostPerColumn[3] = INT16_MAX;
        std::vector<std::vector<uint16_t>> all(1, std::vector<uint16_t>(6, 0x7FFF));
        EXPECT_EQ(ReaderOn(TGame::Enalotto, ColumnFileBytes(all, 6, 0, 0x7FFFFFFF)).ComputeColumnFileCost(), INT32_MAX);
    }
    {
        EXPECT_EQ(ReaderOn(TGame::Totocalcio, ColumnFileBytes(SignColumns(13, 3), 13, 0,
            1234567)).ComputeColumnFileCost(), 1234567 * 500);
        // a product beyond 32 bits is held at the largest cost
        EXPECT_EQ(ReaderOn(TGame::Totocalcio, ColumnFileBytes(SignColumns(13, 3), 13, 0,
            0x7FFFFFFF)).ComputeColumnFileCost(), INT32_MAX);
    }
    systems.CostPerColumn = savedCosts;
}

}  // namespace
