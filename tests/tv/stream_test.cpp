// The stream contract on memory and file streams: zeros and a sticky error after a short read, fields,
// strings, positions, truncation, buffer sizes and open modes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "tests/tv/stream_test_support.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/dos_stream.h"
#include "tv/memory_stream.h"

namespace {

// Checks one stream contract on three kinds of stream: in memory, unbuffered file and buffered
// file. The memory tests compare exact bytes, for which Bytes builds the expected or the damaged
// data. The file tests get their stream from OpenFile and run once for each buffer size, so the
// same reads, writes and seeks must give the same result whatever the buffering. Throughout, an
// error stays in Status and blocks further work until Reset.
std::vector<uint8_t> Bytes(std::initializer_list<int> v)
{
    std::vector<uint8_t> b;
    for (int x : v) b.push_back(uint8_t(x));
    return b;
}

TEST(StreamTest, ShortReadFillsTheWholeRecordWithZerosAndTheErrorSticks)
{
    TMemoryStream s(Bytes({1, 2, 3, 4, 5}));
    uint8_t rec[4];
    s.Read(rec, 4);
    EXPECT_EQ(s.Status, stOk);
    // Fills the record with a pattern first, so that the zeros found afterwards must come from the
    // failed read.
    std::memset(rec, 0xAA, sizeof rec);
    s.Read(rec, 4);  // only one byte is left: none of it is given
    EXPECT_EQ(s.Status, stReadError);
    for (uint8_t b : rec) EXPECT_EQ(b, 0);

    // Every later operation does nothing until Reset.
    s.Seek(0);
    EXPECT_EQ(s.ReadU16(), 0);
    EXPECT_EQ(s.ReadU8(), 0);
    EXPECT_EQ(s.GetPos(), -1);
    EXPECT_EQ(s.GetSize(), -1);
    EXPECT_EQ(s.Remaining(), 0);
    s.WriteU8(9);
    s.Truncate();
    s.Reset();
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.GetSize(), 5);
    // Position 4 shows that the failed read took nothing and that the Seek(0) made during the
    // error was ignored; size 5 shows the same for the write and the truncation.
    EXPECT_EQ(s.GetPos(), 4);
    EXPECT_EQ(s.ReadU8(), 5);
}

TEST(StreamTest, FieldsAreLittleEndian)
{
    TMemoryStream s;
    s.WriteU8(0xFE);
    s.WriteI8(-2);
    s.WriteU16(0x1234);
    s.WriteI16(-2);
    s.WriteU32(0xA1B2C3D4);
    s.WriteI32(-100000);
    s.WriteBool(true);
    s.WriteRect(TRect(1, -2, 300, 4));
    // Worked values: -100000 is 0xFFFE7960 and gives 60 79 FE FF; the boolean takes one byte; the
    // rectangle is four 16-bit numbers, 300 being 0x012C and so 2C 01.
    EXPECT_EQ(s.Data(), Bytes({0xFE, 0xFE, 0x34, 0x12, 0xFE, 0xFF, 0xD4, 0xC3, 0xB2, 0xA1, 0x60, 0x79, 0xFE,
                               0xFF, 1, 1, 0, 0xFE, 0xFF, 0x2C, 1, 4, 0}));
    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0xFE);
    EXPECT_EQ(s.ReadI8(), -2);
    EXPECT_EQ(s.ReadU16(), 0x1234);
    EXPECT_EQ(s.ReadI16(), -2);
    EXPECT_EQ(s.ReadU32(), 0xA1B2C3D4u);
    EXPECT_EQ(s.ReadI32(), -100000);
    EXPECT_TRUE(s.ReadBool());
    EXPECT_EQ(s.ReadRect(), TRect(1, -2, 300, 4));
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.Remaining(), 0);
}

TEST(StreamTest, StringFieldReadsExactlyItsBytesAndCutsALongLengthByte)
{
    struct Case {
        std::vector<uint8_t> bytes;
        size_t n;
        std::string expected;
    };
    const Case cases[] = {
        {Bytes({3, 'A', 'B', 'C', 'x', 'y'}), 5, "ABC"},
        {Bytes({9, 'A', 'B', 'C', 'D', 'E'}), 5, "ABCDE"},   // length above n: cut to n
        {Bytes({255, 'A', 'B', 'C', 'D', 'E'}), 5, "ABCDE"},
        {Bytes({0, 'A', 'B', 'C', 'D', 'E'}), 5, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        bytes.push_back(0x77);  // the next field
        TMemoryStream s(bytes);
        // A field of n takes n + 1 bytes whatever its length byte says: for {3, A, B, C, x, y} the
        // result is ABC, but x and y are skipped too, so the next read finds the 0x77.
        EXPECT_EQ(s.ReadString(c.n), c.expected);
        EXPECT_EQ(s.GetPos(), int32_t(c.n + 1));
        EXPECT_EQ(s.ReadU8(), 0x77);
    }

    TMemoryStream w;
    w.WriteString("ABCDEFG", 4);
    w.WriteString("Z", 3);
    // The writer keeps the same fixed width: ABCDEFG is cut to 4 characters with the length byte
    // cut to match, and Z is filled up to 3 with zeros.
    EXPECT_EQ(w.Data(), Bytes({4, 'A', 'B', 'C', 'D', 1, 'Z', 0, 0}));

    // A field of 5 needs 6 bytes and only 3 are there; the two characters present are not given
    // either.
    TMemoryStream shortField(Bytes({2, 'A', 'B'}));
    EXPECT_EQ(shortField.ReadString(5), "");
    EXPECT_EQ(shortField.Status, stReadError);
}

TEST(StreamTest, ObjectStringsShortAndLong)
{
    TMemoryStream s;
    s.WriteStr("Sì"_cp);
    s.WriteStr(std::string(300, 'x'));  // cut to 255
    // WriteStr has a one-byte length and cuts at 255, while StrWrite has a two-byte length and
    // keeps all 300. Each must be read with its own counterpart, in the order of writing.
    s.StrWrite(std::string(300, 'y'));
    s.WriteStr("");
    s.Seek(0);
    EXPECT_EQ(s.ReadStr(), "Sì"_cp);
    EXPECT_EQ(s.ReadStr(), std::string(255, 'x'));
    EXPECT_EQ(s.StrRead(), std::string(300, 'y'));
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.Status, stOk);

    // A length beyond the data fails without reading on.
    TMemoryStream bad(Bytes({0xFF, 0xFF, 'a', 'b'}));
    EXPECT_EQ(bad.StrRead(), "");
    EXPECT_EQ(bad.Status, stReadError);
    TMemoryStream badShort(Bytes({5, 'a', 'b'}));
    EXPECT_EQ(badShort.ReadStr(), "");
    EXPECT_EQ(badShort.Status, stReadError);
}

TEST(StreamTest, MemorySeekBeyondTheEndWritesZerosInTheGapAndTruncateCuts)
{
    TMemoryStream s;
    // Seeking past the end is allowed and leaves the stream empty; the write is what fills bytes 0
    // to 3.
    s.Seek(4);
    s.WriteU8(7);
    EXPECT_EQ(s.Data(), Bytes({0, 0, 0, 0, 7}));
    s.Seek(2);
    s.Truncate();
    EXPECT_EQ(s.GetSize(), 2);
    s.Seek(-1);
    EXPECT_EQ(s.Status, stError);
}

// --- file streams

std::unique_ptr<TDosStream> OpenFile(const std::string& path, uint16_t mode, size_t bufSize)
{
    if (bufSize == 0) return std::make_unique<TDosStream>(path, mode);
    return std::make_unique<TBufStream>(path, mode, bufSize);
}

// 0 stands for the unbuffered stream.
class FileStreamTest : public ::testing::TestWithParam<size_t> {
protected:
    TScratchDir dir;
};

TEST_P(FileStreamTest, RecordsWrittenAndReadAcrossTheBuffer)
{
    const std::string path = dir / "DATA.BIN";
    const int records = 3000;  // 297-byte records cross every buffer size at odd places
    {
        auto s = OpenFile(path, stCreate, GetParam());
        for (int i = 0; i < records; ++i) {
            std::string rec(297, char(i));
            // The first byte holds the high part of the record number and the others the low part,
            // so record 1500 is a 5 followed by bytes of 220. A read from the wrong place is then
            // likely to show.
            rec[0] = char(i >> 8);
            s->Write(rec.data(), rec.size());
        }
        // Asked before the Flush: the size must count bytes that are still in the buffer.
        EXPECT_EQ(s->GetSize(), records * 297);
        s->Flush();
        EXPECT_EQ(s->Status, stOk);
    }
    ASSERT_EQ(ReadFileBytes(path).size(), size_t(records * 297));

    auto s = OpenFile(path, stOpen, GetParam());
    // Random access: read, overwrite in the middle, read again.
    for (int i : {2999, 0, 1500, 17, 2998}) {
        s->Seek(i * 297);
        std::string rec(297, '\0');
        s->Read(rec.data(), rec.size());
        EXPECT_EQ(rec[0], char(i >> 8));
        EXPECT_EQ(rec[296], char(i));
    }
    s->Seek(1500 * 297 + 5);
    s->WriteU32(0xDEADBEEF);
    // Starts two bytes before the number just written, so the read must join old bytes from the
    // file with new ones that may not have been flushed.
    s->Seek(1500 * 297 + 3);
    EXPECT_EQ(s->ReadU8(), uint8_t(1500));
    EXPECT_EQ(s->ReadU8(), uint8_t(1500));
    EXPECT_EQ(s->ReadU32(), 0xDEADBEEFu);
    EXPECT_EQ(s->Status, stOk);

    // The end: a record that does not fit is all zeros and the stream stays in error.
    s->Seek(records * 297 - 100);
    std::string rec(297, 'q');
    s->Read(rec.data(), rec.size());
    EXPECT_EQ(s->Status, stReadError);
    EXPECT_EQ(rec, std::string(297, '\0'));
    s->Seek(0);
    EXPECT_EQ(s->ReadU16(), 0);
}

TEST_P(FileStreamTest, TruncateAndWritesBeyondTheEnd)
{
    const std::string path = dir / "T.BIN";
    {
        auto s = OpenFile(path, stCreate, GetParam());
        for (int i = 0; i < 10000; ++i) s->WriteU8(uint8_t(i));
        s->Seek(5000);
        s->Truncate();
        EXPECT_EQ(s->GetSize(), 5000);
        EXPECT_EQ(s->GetPos(), 5000);
        s->Seek(6000);  // a gap of zeros before the byte
        s->WriteU8(0x55);
        EXPECT_EQ(s->GetSize(), 6001);
        // Byte 4999 is the last one kept by the truncation and 5000 the first of the gap; old data
        // must not come back there, although the file once reached 10000 bytes.
        s->Seek(4999);
        EXPECT_EQ(s->ReadU8(), uint8_t(4999));
        EXPECT_EQ(s->ReadU8(), 0);
        EXPECT_EQ(s->Status, stOk);
    }
    // The stream went out of scope without a Flush, so its destruction must have written the rest.
    std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 6001u);
    EXPECT_EQ(uint8_t(bytes[4999]), uint8_t(4999));
    EXPECT_EQ(bytes[5000], 0);
    EXPECT_EQ(bytes[6000], 0x55);
}

TEST_P(FileStreamTest, OpenModes)
{
    const std::string path = dir / "M.BIN";
    auto missing = OpenFile(path, stOpenRead, GetParam());
    EXPECT_EQ(missing->Status, stInitError);
    EXPECT_EQ(missing->ErrorInfo, ENOENT);
    EXPECT_EQ(missing->ReadU16(), 0);

    WriteFileBytes(path, "abcd");
    {
        auto r = OpenFile(path, stOpenRead, GetParam());
        EXPECT_EQ(r->GetSize(), 4);
        r->WriteU8('z');
        // A buffered stream may notice the refusal only when it writes the buffer out, so the
        // status is checked after the Flush.
        r->Flush();
        EXPECT_EQ(r->Status, stWriteError);
    }
    {
        auto w = OpenFile(path, stOpenWrite, GetParam());
        // stOpenWrite keeps the contents: only the second byte changes and abcd becomes aBcd.
        // Reading in this mode is an error.
        w->Seek(1);
        w->WriteU8('B');
        w->Flush();
        EXPECT_EQ(w->Status, stOk);
        w->Seek(0);
        EXPECT_EQ(w->ReadU8(), 0);
        EXPECT_EQ(w->Status, stReadError);
    }
    EXPECT_EQ(ReadFileBytes(path), "aBcd");
    {
        auto c = OpenFile(path, stCreate, GetParam());
        EXPECT_EQ(c->GetSize(), 0);
    }
    EXPECT_EQ(ReadFileBytes(path), "");

    auto directory = OpenFile(dir.Path(), stOpenRead, GetParam());
    EXPECT_EQ(directory->Status, stInitError);
    auto badMode = OpenFile(path, 0x1234, GetParam());
    EXPECT_EQ(badMode->Status, stInitError);
}

// Sizes 1 and 7 are smaller than one record. 5000 and 6000 fall exactly on the positions that the
// truncation test seeks to.
INSTANTIATE_TEST_SUITE_P(BufferSizes, FileStreamTest, ::testing::Values(0, 1, 7, 1024, 4096, 5000, 6000));

TEST(FileStreamNamesTest, AnExistingNameIsFoundWithoutRegardToCase)
{
    TScratchDir dir;
    std::filesystem::create_directory(dir / "TOTOCALC");
    WriteFileBytes(dir / "TOTOCALC/PROVA.TTC", "xyz");
    TBufStream s(dir / "totocalc/Prova.ttc", stOpenRead, 1024);
    EXPECT_EQ(s.Status, stOk);
    // Both the directory and the file name were given in another case; FileName reports the names
    // as they are on the disk.
    EXPECT_EQ(s.FileName(), dir / "TOTOCALC/PROVA.TTC");
    EXPECT_EQ(s.ReadU8(), 'x');

    // Creating replaces the existing file of that name instead of adding a second one.
    {
        TBufStream c(dir / "totocalc/prova.TTC", stCreate, 1024);
        c.WriteU8('n');
    }
    EXPECT_EQ(ReadFileBytes(dir / "TOTOCALC/PROVA.TTC"), "n");
    {
        // Here only the directory exists, so its real name is used and the new file keeps the name
        // as given.
        TBufStream c(dir / "totocalc/NUOVO.TTC", stCreate, 1024);
        EXPECT_EQ(c.Status, stOk);
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir / "TOTOCALC")) names.push_back(e.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"NUOVO.TTC", "PROVA.TTC"}));
}

}  // namespace
