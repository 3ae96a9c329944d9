// The weekly-data records field by field and VELMAR.SET: its blocks, its length, and every shorter
// file of an older layout.
#include <gtest/gtest.h>

#include "systems/settings_file_io.h"
#include "systems/weekly_data_file.h"
#include "tests/systems/systems_test_support.h"
#include "tv/memory_stream.h"

namespace {

// Pins down the byte layout of the weekly-data records and of the file made from them. Bytes
// writes one record to a memory stream and returns the raw buffer, in which ExpectText looks for a
// length-prefixed text at a fixed offset. Filled supplies the sample data shared by the file
// tests, which write it whole, read it back, cut it at chosen lengths and save over it. Reading
// from a stream reports through the stream's Status, while the functions that take a path return a
// TSaveResult or TLoadResult.
template <class Record>
std::vector<uint8_t> Bytes(const Record& r)
{
    TMemoryStream s;
    r.Write(s);
    return s.Data();
}

// A field's text starts with its length byte at the offset.
void ExpectText(const std::vector<uint8_t>& b, size_t at, const std::string& text)
{
    // Guards the indexing below, since the length byte and the characters must both lie inside the
    // buffer. A fatal failure leaves only this helper, so the calling test goes on to its next
    // check.
    ASSERT_LE(at + 1 + text.size(), b.size());
    EXPECT_EQ(b[at], text.size()) << "offset " << at;
    EXPECT_EQ(std::string(b.begin() + long(at) + 1, b.begin() + long(at + 1 + text.size())), text) << "offset " << at;
}

TEST(WeeklyDataRecords, FieldsLieAtTheirOffsets)
{
    TWeeklyDataTotocalcioRecord t;
    t.ContestNumber.Assign("07");
    t.ContestDate.Assign("03/01/1999");
    t.Season.Assign("98/99");
    // The last index is used on purpose: a wrong element size would shift it twelve times over.
    // The away team follows a 13-byte home team, so its text starts at 20 + 312 + 13 = 345.
    t.Matches[12].AwayTeam.Assign("SAMPDORIA");
    t.Result[12].Assign("X");
    t.TechnicalPercent[1][2].Assign("45");
    t.PlayedPercent[12][2].Assign("10");
    std::vector<uint8_t> b = Bytes(t);
    // The parts follow each other without padding: 3 + 11 + 6 bytes of heading, 13 * 26 of
    // matches, 13 * 2 of results and twice 13 * 9 of percentages make 618.
    ASSERT_EQ(b.size(), 618u);
    ExpectText(b, 0, "07");
    ExpectText(b, 3, "03/01/1999");
    ExpectText(b, 14, "98/99");
    ExpectText(b, 20 + 26 * 12 + 13, "SAMPDORIA");
    ExpectText(b, 358 + 2 * 12, "X");
    ExpectText(b, 384 + 9 * 1 + 3 * 2, "45");
    ExpectText(b, 501 + 9 * 12 + 3 * 2, "10");

}

TEST(WeeklyDataRecords, FieldsOfTheOtherGamesLieAtTheirOffsets)
{
    TWeeklyDataTotipRecord p;
    p.Year.Assign("1998");
    p.Result[11].Assign("2");
    p.PlayedPercent[11][0].Assign("33");
    std::vector<uint8_t> b = Bytes(p);
    ASSERT_EQ(b.size(), 259u);
    ExpectText(b, 14, "1998");
    ExpectText(b, 19 + 2 * 11, "2");
    ExpectText(b, 151 + 9 * 11, "33");

    TWeeklyDataTotogolRecord g;
    g.Matches[31].HomeTeam.Assign("TERNANA");
    g.WinningLow = 0x8001;
    g.WinningHigh = 0xC000;
    g.TechnicalPercent[31].Assign("12");
    g.PlayedPercent[0].Assign("34");
    b = Bytes(g);
    ASSERT_EQ(b.size(), 920u);
    ExpectText(b, 20 + 22 * 31, "TERNANA");
    // The winning column is two 16-bit words stored low byte first: 0x8001 gives 01 80 at 724, and
    // 0xC000 ends with C0 at 727.
    EXPECT_EQ(b[724], 0x01);
    EXPECT_EQ(b[725], 0x80);
    EXPECT_EQ(b[727], 0xC0);
    ExpectText(b, 728 + 3 * 31, "12");
    ExpectText(b, 824, "34");

    TLindoretRecord l;
    l.Rows[31][3].Assign("99");
    b = Bytes(l);
    ASSERT_EQ(b.size(), 384u);
    // Four 3-byte texts make a row of 12, so this cell starts at 372 + 9 = 381 and fills the last
    // three bytes of the record.
    ExpectText(b, 12 * 31 + 3 * 3, "99");

    TWeeklyDataTrisRecord r;
    r.ContestNumber.Assign("1234");
    r.RaceType.Assign("GALOPPO");
    r.Racecourse.Assign("SAN SIRO");
    r.Runners.Assign("14");
    r.Result[2].Assign("7");
    r.Payout.Assign("12500000");
    r.TechnicalPercent[29][2].Assign("5");
    b = Bytes(r);
    ASSERT_EQ(b.size(), 361u);
    ExpectText(b, 0, "1234");
    ExpectText(b, 16, "GALOPPO");
    ExpectText(b, 43, "SAN SIRO");
    ExpectText(b, 70, "14");
    ExpectText(b, 73 + 6, "7");
    ExpectText(b, 82, "12500000");
    ExpectText(b, 91 + 9 * 29 + 6, "5");

    TWeeklyDataLottoRecord lo;
    lo.Drawn[9][4].Assign("90");
    lo.TechnicalPercent[89].Assign("77");
    b = Bytes(lo);
    ASSERT_EQ(b.size(), 431u);
    // Five 3-byte numbers make 15 bytes for each of the ten draws. The last number starts at 11 +
    // 135 + 12 = 158, and the percentages follow at 161.
    ExpectText(b, 11 + 15 * 9 + 3 * 4, "90");
    ExpectText(b, 161 + 3 * 89, "77");

    TWeeklyDataEnalottoRecord e;
    e.Drawn[6].Assign("88");
    e.TechnicalPercent[0].Assign("1");
    b = Bytes(e);
    ASSERT_EQ(b.size(), 302u);
    ExpectText(b, 11 + 18, "88");
    ExpectText(b, 32, "1");
}

// Weekly data with something in every record.
TWeeklyData Filled()
{
    TWeeklyData d;
    d.Totocalcio.ContestNumber.Assign("07");
    d.Totocalcio.Matches[0].HomeTeam.Assign("INTER");
    d.Totip.Year.Assign("1998");
    d.Totogol.ContestNumber.Assign("12");
    // The matches at 29 and 31 behave differently in shorter files: the first survives at each
    // tested length, the other is emptied once the file reaches the end of the Tris record.
    d.Totogol.Matches[29].HomeTeam.Assign("LECCE");
    d.Totogol.Matches[30].HomeTeam.Assign("BARI");
    d.Totogol.Matches[31].AwayTeam.Assign("PESCARA");
    d.Totogol.WinningLow = 0x0005;
    d.Totogol.WinningHigh = 0x8000;
    d.Totogol.TechnicalPercent[0].Assign("50");
    // This text lies at 824 + 93 = 917 in its record, past the 864 bytes of the first Totogol
    // block, so it can only come back from the full record near the end of the file.
    d.Totogol.PlayedPercent[31].Assign("20");
    d.Lindoret.Rows[0][0].Assign("11");
    d.Lindoret.Rows[31][3].Assign("44");
    d.Tris.ContestNumber.Assign("1234");
    d.Lotto.DrawDate.Assign("05/12/1998");
    d.Lotto.TechnicalPercent[0].Assign("60");
    d.Enalotto.DrawDate.Assign("06/12/1998");
    return d;
}

TEST(WeeklyDataFile, TheFileHasItsBlocksAndReadsBack)
{
    TWeeklyData d = Filled();
    TMemoryStream out;
    WriteWeeklyDataFile(out, d);
    const std::vector<uint8_t>& b = out.Data();
    // The blocks in file order are 618 + 259 + 259 + 864 + 360 + 361 + 431 + 302 + 920 + 384 =
    // 4758 bytes.
    ASSERT_EQ(b.size(), size_t(WeeklyDataFileSize));
    ExpectText(b, 20, "INTER");
    ExpectText(b, 618 + 14, "1998");
    // The Totip year is expected again one record length later, 618 + 259 = 877, so the writer has
    // to fill both places.
    ExpectText(b, 877 + 14, "1998");
    ExpectText(b, 1136 + 20 + 22 * 29, "LECCE");
    ExpectText(b, 2000, "11");
    ExpectText(b, 2360, "1234");
    ExpectText(b, 2721, "05/12/1998");
    ExpectText(b, 2882, "60");
    ExpectText(b, 3152, "06/12/1998");
    // Totogol and Lindoret come a second time here with all 32 rows, because their earlier blocks
    // at 1136 and 2000 hold only 864 of 920 and 360 of 384 bytes.
    ExpectText(b, 3454 + 20 + 22 * 31 + 11, "PESCARA");
    EXPECT_EQ(b[3454 + 727], 0x80);
    ExpectText(b, 4374 + 12 * 31 + 9, "44");

    TMemoryStream in(b);
    TWeeklyData back;
    ReadWeeklyDataFile(in, back);
    ASSERT_EQ(in.Status, stOk);
    TMemoryStream again;
    WriteWeeklyDataFile(again, back);
    // Comparing a second write covers fields that have no offset check above, such as the match at
    // index 30.
    EXPECT_EQ(again.Data(), b);
}

TEST(WeeklyDataFile, EveryShorterFileOfAnOlderLayoutLoads)
{
    TWeeklyData d = Filled();
    TMemoryStream out;
    WriteWeeklyDataFile(out, d);
    const std::vector<uint8_t>& full = out.Data();
    // Each length is the end of a block, except 2882, which falls inside the Lotto record: the
    // draws are there, but the 270 bytes of percentages are not.
    for (int32_t length : {2000, 2360, 2721, 2882, 3152, 3454}) {
        SCOPED_TRACE(length);
        TMemoryStream in(std::vector<uint8_t>(full.begin(), full.begin() + length));
        TWeeklyData r;
        // A marker from before the read: at 2000 and 2360 bytes the Tris record is absent, and the
        // reader must empty it rather than leave "9999" standing.
        r.Tris.ContestNumber.Assign("9999");
        ReadWeeklyDataFile(in, r);
        ASSERT_EQ(in.Status, stOk);
        EXPECT_EQ(r.Totocalcio.Matches[0].HomeTeam.Text(), "INTER");
        EXPECT_EQ(r.Totip.Year.Text(), "1998");
        // the Totogol block is the record's first 864 bytes: the winning column at its place
        EXPECT_EQ(r.Totogol.Matches[29].HomeTeam.Text(), "LECCE");
        EXPECT_EQ(r.Totogol.WinningLow, 0x0005);
        EXPECT_EQ(r.Totogol.WinningHigh, 0x8000);
        // kept as read when the file stops before the Tris record, emptied when it goes on
        const bool asRead = length < 2721;
        EXPECT_EQ(r.Totogol.Matches[31].AwayTeam.Text(), asRead ? "PESCARA" : "");
        EXPECT_EQ(r.Totogol.TechnicalPercent[0].Text(), asRead ? "50" : "");
        EXPECT_EQ(r.Totogol.PlayedPercent[31].Text(), "");
        EXPECT_EQ(r.Lindoret.Rows[0][0].Text(), length >= 2360 ? "11" : "");
        // The 360-byte block holds 30 rows of 12 bytes, so row 31 is in none of these files.
        EXPECT_EQ(r.Lindoret.Rows[31][3].Text(), "");
        EXPECT_EQ(r.Tris.ContestNumber.Text(), length >= 2721 ? "1234" : "");
        EXPECT_EQ(r.Lotto.DrawDate.Text(), length >= 2882 ? "05/12/1998" : "");
        EXPECT_EQ(r.Lotto.TechnicalPercent[0].Text(), length >= 3152 ? "60" : "");
        EXPECT_EQ(r.Enalotto.DrawDate.Text(), length >= 3454 ? "06/12/1998" : "");
    }
}

TEST(WeeklyDataFile, OtherLengthsAreReadErrorsAndChangeNothing)
{
    TScratchHome home;
    TWeeklyData d = Filled();
    ASSERT_EQ(WriteWeeklyDataFileAt(home / "VELMAR.SET", d), TSaveResult::Saved);
    std::vector<uint8_t> full = FileBytes(home / "VELMAR.SET");
    EXPECT_EQ(full.size(), 4758u);
    // Lengths one byte off a valid one, such as 2001, 3453 and 4757, show that only exact sizes
    // count and that a cut file does not pass for an older layout.
    for (size_t length : {0u, 617u, 1999u, 2001u, 2500u, 3453u, 3455u, 4000u, 4757u}) {
        SCOPED_TRACE(length);
        PutFile(home / "VELMAR.SET", std::vector<uint8_t>(full.begin(), full.begin() + long(length)));
        TWeeklyData r;
        // Unlike an accepted short file, which empties what it lacks, a refused one must leave the
        // caller's data as it was.
        r.Totocalcio.ContestNumber.Assign("99");
        EXPECT_EQ(ReadWeeklyDataFileAt(home / "VELMAR.SET", r), TLoadResult::ReadFailed);
        EXPECT_EQ(r.Totocalcio.ContestNumber.Text(), "99");
        EXPECT_EQ(r.Tris.ContestNumber.Text(), "");
    }
    PutFile(home / "VELMAR.SET", full);
    TWeeklyData r;
    EXPECT_EQ(ReadWeeklyDataFileAt(home / "VELMAR.SET", r), TLoadResult::Loaded);
    EXPECT_EQ(r.Totogol.PlayedPercent[31].Text(), "20");
    EXPECT_EQ(r.Lindoret.Rows[31][3].Text(), "44");
}

TEST(WeeklyDataFile, AFailedSaveKeepsThePreviousFile)
{
    TScratchHome home;
    ASSERT_EQ(WriteWeeklyDataFileAt(home / "VELMAR.SET", Filled()), TSaveResult::Saved);
    std::vector<uint8_t> before = FileBytes(home / "VELMAR.SET");
    TWeeklyData changed = Filled();
    // The contest number sits at the very start of the file, so even a save that got no further
    // than its first bytes would show in the comparison.
    changed.Totocalcio.ContestNumber.Assign("08");
    {
        TDiskFull full(1024);
        EXPECT_EQ(WriteWeeklyDataFileAt(home / "VELMAR.SET", changed), TSaveResult::WriteFailed);
    }
    EXPECT_EQ(FileBytes(home / "VELMAR.SET"), before);
}

}  // namespace
