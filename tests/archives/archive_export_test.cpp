// The column file of an archive and the previous contest's result.
#include <gtest/gtest.h>

#include "archives/archive_export.h"
#include "archives/previous_contest.h"
#include "core/column_file.h"
#include "core/number_sets.h"
#include "core/weekly_data_records.h"
#include "tests/archives/archive_fixture.h"

namespace {

// Reads the trailer from the end, so the text must be at least ColumnFileTrailerSize bytes long.
TColumnFileTrailerRecord TrailerOf(const std::string& bytes)
{
    return DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize>(
        reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size() - ColumnFileTrailerSize, ColumnFileTrailerSize));
}

TEST(ArchiveExport, OnlyWholeSignResultsAndTheSixDrawnNumbers)
{
    // a Totocalcio result with a match without sign is left out, and counted out of the trailer
    const TArchive toto = SeasonArchive(TGame::Totocalcio, {Season(1999, 1, {0x1FFF, 0, 0}), Season(1999, 2, {0x0FFF, 0, 0}),
                                                            Season(2000, 1, {0x0001, 0x0002, 0x1FFC})});
    const std::string t = ArchiveColumnFileBytes(toto);
    // Two columns of three 16-bit masks, 6 bytes each, and a trailer of 6. The masks of the 2000
    // result join to 0x1FFF, all 13 matches; 0x0FFF lacks the 13th.
    ASSERT_EQ(t.size(), 2 * 6 + 6u);
    EXPECT_EQ(TrailerOf(t).ColumnCount, 2u);
    EXPECT_EQ(TrailerOf(t).Flags, 13);
    EXPECT_EQ(uint8_t(t[6]), 0x01);  // the 2000 result second
    // Low byte first: bytes 6 to 11 hold 0x0001, 0x0002 and 0x1FFC, so the last one is 0x1F.
    EXPECT_EQ(uint8_t(t[11]), 0x1F);

    // a Totogol record without boxes is a column without boxes
    EXPECT_EQ(TrailerOf(ArchiveColumnFileBytes(SeasonArchive(TGame::Totogol, {Season(1998, 1, {0, 0, 0})}))).ColumnCount, 1u);

    // Enalotto: the six numbers; the jolly is not in the column
    const TArchive ena = DrawArchive(TGame::Enalotto, {Draw(3, 1, 1998, 1, 1, {1, 15, 23, 45, 67, 89, 90})});
    const std::string e = ArchiveColumnFileBytes(ena);
    ASSERT_EQ(e.size(), 12 + 6u);
    // The expected record is built from the six numbers without 90, the jolly, so a jolly in the
    // column would make the bytes differ.
    NumberSetWords words{};
    for (int n : {1, 15, 23, 45, 67, 89}) AddNumberToSet(words, uint8_t(n));
    std::array<uint8_t, NumberSetRecordSize> expected;
    WriteNumberSetRecord(words, expected);
    EXPECT_EQ(std::string(e.begin(), e.begin() + 12), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(TrailerOf(e).Flags, 6);

    EXPECT_EQ(ArchiveColumnFileName(TGame::Lotto), "");
    EXPECT_EQ(ArchiveColumnFileName(TGame::Tris), "TRIS.SCH");
}

TEST(PreviousContest, TheResultBeforeTheWeeksContest)
{
    // The first mask serves as a tag that tells which record was returned. The missing contests
    // between 1, 4 and 7 of 1998 test the search across gaps.
    const TArchive a = SeasonArchive(TGame::Totocalcio, {Season(1997, 33, {1, 0, 0}), Season(1998, 1, {2, 0, 0}),
                                                         Season(1998, 4, {4, 0, 0}), Season(1998, 7, {7, 0, 0}),
                                                         Season(1999, 1, {9, 0, 0}), Season(2000, 2, {20, 0, 0})});
    struct Case {
        std::optional<TWeekContest> week;
        uint16_t first;
    };
    // The result must lie strictly before the week: 1/1998 is stored itself, yet gives 33/1997,
    // tag 1. With nothing earlier the answer is 0, and without a week it is the last record, tag
    // 20.
    for (const Case& c : {Case{TWeekContest{5, 1998}, 4}, Case{TWeekContest{1, 1998}, 1}, Case{TWeekContest{8, 1998}, 7},
                          Case{TWeekContest{1, 2000}, 9}, Case{TWeekContest{3, 2000}, 20},  // across the century
                          Case{TWeekContest{1, 1997}, 0}, Case{std::nullopt, 20}}) {
        SCOPED_TRACE(c.week ? std::to_string(c.week->Contest) + "/" + std::to_string(c.week->SeasonYear) : "none");
        EXPECT_EQ(PreviousContestResult(a, c.week)[0], c.first);
    }
}

TEST(PreviousContest, TheWeeklyDataGiveTheContestAndTheSeason)
{
    TWeeklyData& w = WeeklyData();
    // The weekly data are shared, so they are copied here and put back before the first check; a
    // failed ASSERT returns at once and would skip a later restore.
    const TWeeklyData saved = w;
    w.Totocalcio.ContestNumber.Assign("12");
    w.Totocalcio.Season.Assign("99/00");
    w.Totip.ContestNumber.Assign(" 3");
    w.Totip.Year.Assign("2001");
    w.Totogol.ContestNumber.Assign("");
    const std::optional<TWeekContest> toto = WeekContestOfWeeklyData(TGame::Totocalcio);
    const std::optional<TWeekContest> totip = WeekContestOfWeeklyData(TGame::Totip);
    const std::optional<TWeekContest> totogol = WeekContestOfWeeklyData(TGame::Totogol);
    w = saved;
    ASSERT_TRUE(toto && totip);
    // Blanks and season pairs are understood: "99/00" gives its first year, 1999, and " 3" gives
    // 3.
    EXPECT_EQ(toto->Contest, 12);
    EXPECT_EQ(toto->SeasonYear, 1999);
    EXPECT_EQ(totip->Contest, 3);
    EXPECT_EQ(totip->SeasonYear, 2001);
    EXPECT_FALSE(totogol);  // no contest: the last result of the archive is taken
}

}  // namespace
