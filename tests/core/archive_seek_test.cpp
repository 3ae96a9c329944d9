// Positioning a draw archive on the first record of a date, in memory and in a stream.
#include "core/archive_seek.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Checks that SeekArchiveToDate leaves an archive at the start of the first record dated on or
// after a given day, or returns false with the position at the end when there is none. Archive
// turns Draw dates into record bytes, and the tests search those bytes through MemoryArchiveStream
// or IstreamArchiveStream, then compare the position or read on from it.
struct Draw {
    uint8_t day, month;
    uint16_t year;
};

// An archive of records of the given size, each beginning with its date and filled after it
// with a byte that tells the records apart.
std::vector<uint8_t> Archive(size_t recordSize, std::initializer_list<Draw> draws)
{
    std::vector<uint8_t> bytes;
    uint8_t fill = 1;
    for (const Draw& d : draws) {
        bytes.push_back(d.day);
        bytes.push_back(d.month);
        // The year is stored low byte first: 1998 is 0x07CE and goes in as CE, 07.
        bytes.push_back(uint8_t(d.year & 0xFF));
        bytes.push_back(uint8_t(d.year >> 8));
        // The date takes four bytes, so recordSize must be at least 4, or the unsigned subtraction
        // wraps.
        bytes.insert(bytes.end(), recordSize - 4, fill++);
    }
    return bytes;
}

// Kept in ascending date order; the tests refer to these records by index, 0 to 3.
const std::initializer_list<Draw> kDraws = {{24, 6, 1998}, {1, 7, 1998}, {8, 7, 1998}, {3, 1, 1999}};

}  // namespace

TEST(SeekArchiveToDate, RecordSizesOfTheDrawGames)
{
    EXPECT_EQ(DrawArchiveRecordSize(TGame::Lotto), 58u);
    EXPECT_EQ(DrawArchiveRecordSize(TGame::Enalotto), 15u);
    EXPECT_EQ(DrawArchiveRecordSize(TGame::Totocalcio), 0u);
}

TEST(SeekArchiveToDate, StopsAtTheFirstRecordOnOrAfterTheDate)
{
    for (size_t size : {LottoArchiveRecordSize, EnalottoArchiveRecordSize}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes = Archive(size, kDraws);
        struct Case {
            Draw date;
            uint64_t record;
        };
        // 28/6 lies between records 0 and 1 and so expects 1. 31/12/1998 has a later day and month
        // than 3/1/1999 but still expects record 3, because the year decides first.
        for (const Case& c : {Case{{1, 1, 1990}, 0}, Case{{24, 6, 1998}, 0}, Case{{28, 6, 1998}, 1},
                              Case{{1, 7, 1998}, 1}, Case{{2, 7, 1998}, 2}, Case{{31, 12, 1998}, 3}}) {
            SCOPED_TRACE(testing::Message() << int(c.date.day) << "/" << int(c.date.month) << "/" << c.date.year);
            MemoryArchiveStream archive(bytes);
            // Starts inside a record, so the result must not depend on where the archive stood
            // before.
            archive.Seek(17);
            ASSERT_TRUE(SeekArchiveToDate(archive, size, c.date.day, c.date.month, c.date.year));
            EXPECT_EQ(archive.Position(), c.record * size);
        }
    }
}

TEST(SeekArchiveToDate, NoLaterRecordEndsAtTheEndOfTheArchive)
{
    const std::vector<uint8_t> bytes = Archive(LottoArchiveRecordSize, kDraws);
    MemoryArchiveStream archive(bytes);
    // One day after the last record, the nearest date that finds nothing.
    EXPECT_FALSE(SeekArchiveToDate(archive, LottoArchiveRecordSize, 4, 1, 1999));
    EXPECT_EQ(archive.Position(), bytes.size());
    uint8_t b;
    EXPECT_FALSE(archive.Read(&b, 1));

    MemoryArchiveStream empty({});
    EXPECT_FALSE(SeekArchiveToDate(empty, EnalottoArchiveRecordSize, 1, 1, 1900));
    EXPECT_EQ(empty.Position(), 0u);
}

TEST(SeekArchiveToDate, TornLastRecordIsNoDraw)
{
    std::vector<uint8_t> bytes = Archive(EnalottoArchiveRecordSize, kDraws);
    const std::vector<uint8_t> torn = Archive(EnalottoArchiveRecordSize, {{1, 2, 1999}});
    bytes.insert(bytes.end(), torn.begin(), torn.begin() + 6);  // date present, rest missing
    MemoryArchiveStream archive(bytes);
    // The torn record carries exactly the date sought, so only its missing bytes can rule it out.
    // The end is then 4 * 15 + 6 = 66, not a multiple of the record size.
    EXPECT_FALSE(SeekArchiveToDate(archive, EnalottoArchiveRecordSize, 1, 2, 1999));
    EXPECT_EQ(archive.Position(), bytes.size());
}

TEST(SeekArchiveToDate, WorksOnAStreamAndLeavesItReadable)
{
    const std::vector<uint8_t> bytes = Archive(LottoArchiveRecordSize, kDraws);
    std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
    IstreamArchiveStream archive(in);
    ASSERT_TRUE(SeekArchiveToDate(archive, LottoArchiveRecordSize, 5, 7, 1998));
    uint8_t record[LottoArchiveRecordSize];
    ASSERT_TRUE(archive.Read(record, sizeof record));
    EXPECT_EQ(record[0], 8);
    EXPECT_EQ(record[1], 7);
    EXPECT_EQ(record[4], 3);  // the third record's fill

    EXPECT_FALSE(SeekArchiveToDate(archive, LottoArchiveRecordSize, 1, 1, 2000));
    EXPECT_FALSE(archive.Read(record, 1));
    // The stream is usable again after the failed read.
    ASSERT_TRUE(SeekArchiveToDate(archive, LottoArchiveRecordSize, 1, 1, 1900));
    ASSERT_TRUE(archive.Read(record, 4));
    EXPECT_EQ(record[0], 24);
}
