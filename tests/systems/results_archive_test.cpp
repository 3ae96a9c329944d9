// Adding a contest's result to the game's archive: when it is offered, the records written, the
// season after 99, the archive's column file, and archives that are missing, empty or full.
#include <gtest/gtest.h>

#include "archives/archive_export.h"
#include "archives/archive_file.h"
#include "archives/archive_records.h"
#include "core/column_file.h"
#include "core/game_tables.h"
#include "systems/results_archive.h"
#include "tests/systems/systems_test_support.h"
#include "tv/dos_stream.h"

namespace {

// Checks how a week's result becomes one more record of a game's archive, at two levels. The first
// tests hand the encoded last record and the weekly data straight to the step that accepts or
// refuses a result, and decode the bytes it returns. The fixture tests run the whole update on
// files in a scratch directory: read the archive, ask the user, append the record, rewrite the
// column file for a sign game. The last test exports archives held in memory to column files. The
// small helpers encode records, so expected bytes and archive contents come from the same
// encoders.
std::vector<uint8_t> SeasonRecord(uint8_t season, uint8_t contest, uint16_t w1 = 0, uint16_t w2 = 0, uint16_t w3 = 0)
{
    // The buffer gets its full size first because the encoder fills the one it is given. A record
    // takes 8 bytes: season and contest of one byte each, then three 16-bit words. The file sizes
    // 8, 16 and 24 below are thus one, two and three records.
    std::vector<uint8_t> b(SeasonArchiveRecordSize);
    EncodeSeasonRecord({season, contest, {w1, w2, w3}}, b);
    return b;
}

// Sets just the date and the two counters, which is what a new draw is compared with. A record is
// 8 bytes of date and counters followed by one byte per number: 58 bytes for Lotto with its 50
// numbers, 15 for Enalotto with its 7.
std::vector<uint8_t> DrawRecord(TGame game, int day, int month, int year, int number, int inYear)
{
    std::vector<uint8_t> b(ArchiveRecordSize(game));
    TDrawArchiveRecord r;
    r.Day = uint8_t(day);
    r.Month = uint8_t(month);
    r.Year = uint16_t(year);
    r.DrawNumber = uint16_t(number);
    r.DrawOfYear = uint16_t(inYear);
    EncodeDrawRecord(r, DrawArchiveNumbers(game), b);
    return b;
}

// Builds the week from one character per match. A dot gives an empty sign, other characters go in
// unchecked, so a test can pass an invalid one, and a string shorter than 13 leaves the remaining
// matches unassigned.
TWeeklyData TotocalcioResult(const char* contest, const char* season, const std::string& signs)
{
    TWeeklyData d;
    d.Totocalcio.ContestNumber.Assign(contest);
    d.Totocalcio.Season.Assign(season);
    for (size_t i = 0; i < 13 && i < signs.size(); ++i)
        d.Totocalcio.Result[i].Assign(signs[i] == '.' ? "" : std::string(1, signs[i]));
    return d;
}

// Takes the archive key from the same weekly data as the result, so a test varies just the data
// and the last record. An empty optional means the result is refused.
std::optional<std::vector<uint8_t>> Offer(TGame game, const TWeeklyData& d, const std::vector<uint8_t>& last)
{
    return ArchiveRecordToOffer(game, d, last, ArchiveKeyOfWeeklyData(game, d));
}

// A contest is accepted when it is the next number of the last record's season, or number 1 of the
// season after it. The season stored is the first year of the pair, so "98/99" is 98.
TEST(ResultsArchive, SignGamesFollowTheLastContestAndTheSeasonAfter99)
{
    struct Case {
        const char* contest;
        const char* season;
        uint8_t lastSeason, lastContest;
        const char* signs;
        bool offered;
    };
    // With 99 as the last season, "00/01" gives 0 and counts as the next one, while "01/02" gives
    // 1 and leaves a season out. Of the 13 signs, nine are enough and eight are not.
    const Case cases[] = {
        {"07", "98/99", 98, 6, "1X21X21X21X21", true},
        {"08", "98/99", 98, 6, "1X21X21X21X21", false},   // a contest skipped
        {"06", "98/99", 98, 6, "1X21X21X21X21", false},   // the same contest again
        {"01", "99/00", 98, 34, "1X21X21X21X21", true},   // the next season
        {"01", "00/01", 99, 34, "1X21X21X21X21", true},   // after 99 comes 00
        {"02", "00/01", 99, 34, "1X21X21X21X21", false},
        {"01", "01/02", 99, 34, "1X21X21X21X21", false},
        {"07", "98/99", 98, 6, "1X21X21X2....", true},    // four signs missing
        {"07", "98/99", 98, 6, "1X21X21X.....", false},   // five
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.season + " " + c.signs);
        TWeeklyData d = TotocalcioResult(c.contest, c.season, c.signs);
        auto record = Offer(TGame::Totocalcio, d, SeasonRecord(c.lastSeason, c.lastContest));
        EXPECT_EQ(record.has_value(), c.offered);
    }
    // Eleven of the 13 matches hold a valid sign, so the result passes although matches 4 and 11
    // have none. The three words stand for the signs 1, X and 2, and match n sets bit n - 1 in the
    // word of its sign; match 13 with a "1" sets bit 12 of the first word.
    auto record = Offer(TGame::Totocalcio, TotocalcioResult("07", "98/99", "1X2x1X21X2.21"), SeasonRecord(98, 6));
    ASSERT_TRUE(record);
    TSeasonArchiveRecord r = DecodeSeasonRecord(*record);
    EXPECT_EQ(r.Season, 98);
    EXPECT_EQ(r.Contest, 7);
    EXPECT_EQ(r.Words[0], 0b1'0000'1001'0001);  // positions 1, 5, 8, 13
    EXPECT_EQ(r.Words[1], 0b0'0001'0010'0010);  // 2, 6, 9; "x" is no sign
    EXPECT_EQ(r.Words[2], 0b0'1010'0100'0100);  // 3, 7, 10, 12

    // Totip gives a four-digit year, of which the record keeps the last two digits: 2000 becomes 0
    // and follows 99. Twelve signs "1" fill bits 0 to 11 of the first word, hence 0x0FFF.
    TWeeklyData totip;
    totip.Totip.ContestNumber.Assign("01");
    totip.Totip.Year.Assign("2000");
    for (auto& s : totip.Totip.Result) s.Assign("1");
    auto t = Offer(TGame::Totip, totip, SeasonRecord(99, 40));
    ASSERT_TRUE(t);
    EXPECT_EQ(DecodeSeasonRecord(*t).Season, 0);
    EXPECT_EQ(DecodeSeasonRecord(*t).Words[0], 0x0FFF);
}

// The weekly data hold the boxes as two 16-bit halves, while the record splits them 15, 15 and 2.
// Box 16 therefore moves from the top bit of the low half to bit 0 of the second word, and boxes
// 31 and 32 fill the third.
TEST(ResultsArchive, TotogolTakesItsWinningBoxesIn15And15And2Bits)
{
    TWeeklyData d;
    d.Totogol.ContestNumber.Assign("12");
    d.Totogol.Season.Assign("98/99");
    EXPECT_FALSE(Offer(TGame::Totogol, d, SeasonRecord(98, 11)));  // no box marked
    d.Totogol.WinningLow = 0x8001;   // boxes 1 and 16
    d.Totogol.WinningHigh = 0xC001;  // boxes 17, 31 and 32
    EXPECT_FALSE(Offer(TGame::Totogol, d, SeasonRecord(98, 11)));  // five boxes are no result
    d.Totogol.WinningLow = 0x8007;   // boxes 1, 2, 3 and 16
    d.Totogol.WinningHigh = 0xC003;  // boxes 17, 18, 31 and 32
    auto record = Offer(TGame::Totogol, d, SeasonRecord(98, 11));
    ASSERT_TRUE(record);
    TSeasonArchiveRecord r = DecodeSeasonRecord(*record);
    // Boxes 1, 2 and 3 stay in the first word as 0x0007. Boxes 16, 17 and 18 become bits 0, 1 and
    // 2 of the second, again 0x0007, and boxes 31 and 32 give 0x0003. The eight marked boxes make
    // a result that is accepted.
    EXPECT_EQ(r.Words[0], 0x0007);
    EXPECT_EQ(r.Words[1], 0x0007);
    EXPECT_EQ(r.Words[2], 0x0003);
}

// Tris has no season, so the contest must simply be one more than the last. The three horses must
// all be there, differ from one another and lie within 1 to 30.
TEST(ResultsArchive, TrisRules)
{
    std::vector<uint8_t> last(TrisArchiveRecordSize);
    // The last contest is 1233, so the cases numbered 1234 pass the order check and stand or fall
    // by their horses. The case with 1235 has good horses and fails by its number.
    EncodeTrisRecord({1233, {1, 2, 3}, 0, 0}, last);
    struct Case {
        const char* contest;
        const char* horses[3];
        const char* raceType;
        const char* payout;
        bool offered;
        uint8_t type;
        uint16_t thousands;
    };
    // The payout is cut down to whole thousands, not rounded: 65524999 gives 65524. The field has
    // 16 bits, so 65536000, which would need 65536, is stored as 0. An empty race type gives 0,
    // the same code as "TROTTO".
    const Case cases[] = {
        {"1234", {"7", "12", "30"}, "GALOPPO", "10001", true, 1, 10},
        {"1234", {"7", "12", "30"}, "TROTTO", "10000", true, 0, 10},
        {"1234", {"7", "12", "30"}, "OSTACOLI", "65524999", true, 2, 65524},
        {"1234", {"7", "12", "30"}, "", "65525000", true, 0, 65525},
        {"1234", {"7", "12", "30"}, "", "65536000", true, 0, 0},     // beyond the field: none
        {"1234", {"7", "12", "12"}, "GALOPPO", "", false, 0, 0},     // a horse twice
        {"1234", {"7", "12", "31"}, "GALOPPO", "", false, 0, 0},
        {"1234", {"7", "", "3"}, "GALOPPO", "", false, 0, 0},
        {"1235", {"7", "12", "3"}, "GALOPPO", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.horses[2] + " " + c.payout);
        TWeeklyData d;
        d.Tris.ContestNumber.Assign(c.contest);
        for (size_t i = 0; i < 3; ++i) d.Tris.Result[i].Assign(c.horses[i]);
        d.Tris.RaceType.Assign(c.raceType);
        d.Tris.Payout.Assign(c.payout);
        auto record = Offer(TGame::Tris, d, last);
        // An assertion and not an expectation, because the record is decoded further down and
        // there must be one when the case says so.
        ASSERT_EQ(record.has_value(), c.offered);
        if (!record) continue;
        TTrisArchiveRecord r = DecodeTrisRecord(*record);
        EXPECT_EQ(r.Contest, 1234);
        EXPECT_EQ(r.Horses[2], 30);
        EXPECT_EQ(r.RaceType, c.type);
        EXPECT_EQ(r.PayoutThousands, c.thousands);
    }
}

TEST(ResultsArchive, DrawsMustComeLaterWithEveryNumberDrawn)
{
    TWeeklyData d;
    // Gives each wheel 5, 22, 39, 56 and 73, five different numbers within 1 to 90. The record
    // holds the wheels one after the other, so its first number is 5 and its fiftieth is 73.
    for (auto& wheel : d.Lotto.Drawn)
        for (size_t k = 0; k < 5; ++k) wheel[k].Assign(std::to_string(k * 17 + 5));
    struct Case {
        const char* date;
        bool offered;
        uint16_t number, inYear;
    };
    // the last draw: 28/12/1998, draw 5000 overall, 104 in its year
    const Case cases[] = {
        {"02/01/1999", true, 5001, 1},   {"31/12/1998", true, 5001, 105}, {"28/12/1998", false, 0, 0},
        {"10/01/1998", false, 0, 0},     {"05/02/2000", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        d.Lotto.DrawDate.Assign(c.date);
        auto record = Offer(TGame::Lotto, d, DrawRecord(TGame::Lotto, 28, 12, 1998, 5000, 104));
        ASSERT_EQ(record.has_value(), c.offered);
        if (!record) continue;
        ASSERT_EQ(record->size(), 58u);
        TDrawArchiveRecord r = DecodeDrawRecord(*record, 50);
        EXPECT_EQ(r.DrawNumber, c.number);
        EXPECT_EQ(r.DrawOfYear, c.inYear);
        EXPECT_EQ(r.Numbers[0], 5);
        EXPECT_EQ(r.Numbers[49], 73);
    }
    // in the same year: the next month, not two months on
    d.Lotto.DrawDate.Assign("03/09/1998");
    EXPECT_TRUE(Offer(TGame::Lotto, d, DrawRecord(TGame::Lotto, 29, 8, 1998, 10, 9)));
    d.Lotto.DrawDate.Assign("03/10/1998");
    EXPECT_FALSE(Offer(TGame::Lotto, d, DrawRecord(TGame::Lotto, 29, 8, 1998, 10, 9)));
    // a number missing, or one no wheel can draw
    d.Lotto.Drawn[9][4].Assign("");
    EXPECT_FALSE(Offer(TGame::Lotto, d, DrawRecord(TGame::Lotto, 29, 8, 1998, 10, 9)));
    d.Lotto.Drawn[9][4].Assign("91");
    // The date goes back to one accepted above, so the refusal that follows rests on the 91 alone.
    d.Lotto.DrawDate.Assign("03/09/1998");
    EXPECT_FALSE(Offer(TGame::Lotto, d, DrawRecord(TGame::Lotto, 29, 8, 1998, 10, 9)));

    TWeeklyData e;
    e.Enalotto.DrawDate.Assign("02/01/1999");
    for (size_t i = 0; i < 7; ++i) e.Enalotto.Drawn[i].Assign(std::to_string(i + 1));
    auto record = Offer(TGame::Enalotto, e, DrawRecord(TGame::Enalotto, 30, 12, 1998, 300, 100));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->size(), 15u);
    // The numbers start at offset 8, so offset 14, the last of the 15 bytes, holds the seventh
    // number.
    EXPECT_EQ((*record)[14], 7);
    EXPECT_EQ(DecodeDrawRecord(*record, 7).DrawOfYear, 1);
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory and no
// noted questions or errors. The noted dialogs answer Yes unless a test sets answerYes to false.
class ArchiveUpdate : public testing::Test {
protected:
    TScratchHome home;
    TNotedDialogs dialogs;
    std::string Archive(TGame game)
    {
        return home / ArchiveFileName(game);
    }
};

TEST_F(ArchiveUpdate, AYesAppendsTheRecordAndRewritesTheColumnFile)
{
    std::vector<uint8_t> archive = SeasonRecord(98, 5, 0x1FFF, 0, 0);
    std::vector<uint8_t> incomplete = SeasonRecord(98, 6, 0x0FFF, 0, 0);  // position 13 without a sign
    archive.insert(archive.end(), incomplete.begin(), incomplete.end());
    PutFile(Archive(TGame::Totocalcio), archive);
    TWeeklyData d = TotocalcioResult("07", "98/99", "1111111111112");
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home / "COL/", TGame::Totocalcio, d,
                                   ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
              TArchiveUpdate::Appended);  // the columns directory does not exist: told, but the archive grew
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Vuoi che aggiorni l'archivio delle colonne vincenti ?"});
    std::vector<uint8_t> after = FileBytes(Archive(TGame::Totocalcio));
    ASSERT_EQ(after.size(), 24u);
    // The first two records take 16 bytes, and the new one follows them. Twelve signs "1" set bits
    // 0 to 11 of the first word, and the "2" of match 13 sets bit 12 of the third, 0x1000.
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 16, after.end()), SeasonRecord(98, 7, 0x0FFF, 0, 0x1000));
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Non posso creare il file " + home.Path() + "COL/TOTOCALC.SCH ."});

    // The second update has a directory it can write to. Contest 08 is accepted because 07 was
    // appended before, even though the column file failed then.
    dialogs.errors.clear();
    d = TotocalcioResult("08", "98/99", "1111111111112");
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Totocalcio, d,
                                   ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
              TArchiveUpdate::Appended);
    EXPECT_TRUE(dialogs.errors.empty());
    std::vector<uint8_t> columns = FileBytes(home / "TOTOCALC.SCH");
    // contests 5, 7 and 8 have a sign in every position; 6 has not
    ASSERT_EQ(columns.size(), 3 * 6 + 6u);
    // The trailer follows the columns, at offset 3 x 6 = 18.
    TColumnFileTrailerRecord trailer =
        DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize>(columns.data() + 18, ColumnFileTrailerSize));
    EXPECT_EQ(trailer.ColumnCount, 3u);
    // The flags carry the number of positions in a column, 13 for Totocalcio.
    EXPECT_EQ(trailer.Flags, 13);
    // Offset 6 starts the second column, contest 7. Its words are stored low byte first: 0x0FFF
    // gives FF 0F at offsets 6 and 7, and the third word, 0x1000, has its 10 at offset 11.
    EXPECT_EQ(columns[6], 0xFF);
    EXPECT_EQ(columns[7], 0x0F);
    EXPECT_EQ(columns[11], 0x10);
}

TEST_F(ArchiveUpdate, ANoOrAResultNotOfferedWritesNothing)
{
    PutFile(Archive(TGame::Totocalcio), SeasonRecord(98, 6));
    TWeeklyData d = TotocalcioResult("07", "98/99", "1111111111112");
    dialogs.answerYes = false;
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Totocalcio, d,
                                   ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
              TArchiveUpdate::Declined);
    // The No left contest 6 as the last record, so 09 skips two contests and is turned down.
    d = TotocalcioResult("09", "98/99", "1111111111112");
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Totocalcio, d,
                                   ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
              TArchiveUpdate::NotOffered);
    // One question for two updates: a result that is not offered is turned down before the user is
    // asked.
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(FileBytes(Archive(TGame::Totocalcio)).size(), 8u);
    EXPECT_FALSE(std::filesystem::exists(home / "TOTOCALC.SCH"));
}

TEST_F(ArchiveUpdate, MissingEmptyAndDamagedArchives)
{
    TWeeklyData d = TotocalcioResult("07", "98/99", "1111111111112");
    // A directory under the archive's name tells an archive that cannot be opened from one that is
    // not there. The first is an error, while the second starts a new archive.
    std::filesystem::create_directory(Archive(TGame::Totocalcio));  // there, but no file to read
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Totocalcio, d,
                                   ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
              TArchiveUpdate::Failed);
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Non posso caricare il file dati."});
    // The directory has to go before files of the same name can be written below.
    std::filesystem::remove(Archive(TGame::Totocalcio));
    // A record is 8 bytes: 5 is less than one, and 13 is one record and 5 bytes over. Both are
    // read errors, and nothing is appended to such a file.
    const std::pair<std::optional<size_t>, const char*> cases[] = {
        {5, "Errore in lettura del file dati."},
        {13, "Errore in lettura del file dati."},  // not on a record boundary
    };
    for (const auto& [size, message] : cases) {
        // The errors add up over the updates, so they are cleared to compare the message of this
        // case alone.
        dialogs.errors.clear();
        std::filesystem::remove(Archive(TGame::Totocalcio));
        if (size) PutFile(Archive(TGame::Totocalcio), std::vector<uint8_t>(*size, 0));
        EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Totocalcio, d,
                                       ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
                  TArchiveUpdate::Failed);
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{message});
        if (size) {
            // The refused archive keeps its length: no record was put after the broken one.
            EXPECT_EQ(FileBytes(Archive(TGame::Totocalcio)).size(), *size);
        }
    }
    // an empty archive (its last draw removed) takes a first result as a missing one does
    dialogs.errors.clear();
    PutFile(Archive(TGame::Totocalcio), {});
    // With no last record there is no order to keep, so contest 07 can be the first one in the
    // archive.
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Totocalcio, d,
                                   ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
              TArchiveUpdate::Appended);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(FileBytes(Archive(TGame::Totocalcio)).size(), 8u);
}

TEST_F(ArchiveUpdate, TheFirstResultOfAFirstStartMakesTheArchive)
{
    // a sign game: the record, and the archive's column file
    TWeeklyData d = TotocalcioResult("07", "98/99", "1111111111112");
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Totocalcio, d,
                                   ArchiveKeyOfWeeklyData(TGame::Totocalcio, d)),
              TArchiveUpdate::Appended);
    EXPECT_TRUE(dialogs.errors.empty());
    // The new archive is exactly one record, with no header before it.
    EXPECT_EQ(FileBytes(Archive(TGame::Totocalcio)), SeasonRecord(98, 7, 0x0FFF, 0, 0x1000));
    EXPECT_TRUE(std::filesystem::exists(home / "TOTOCALC.SCH"));

    // a draw is the first of its archive
    TWeeklyData lotto;
    lotto.Lotto.DrawDate.Assign("02/01/1999");
    for (auto& wheel : lotto.Lotto.Drawn)
        for (size_t k = 0; k < wheel.size(); ++k) wheel[k].Assign(std::to_string(9 + k));
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Lotto, lotto,
                                   ArchiveKeyOfWeeklyData(TGame::Lotto, lotto)),
              TArchiveUpdate::Appended);
    // The counters of a first draw both start at 1, since there is no earlier record to count
    // from.
    const TDrawArchiveRecord first = DecodeDrawRecord(FileBytes(Archive(TGame::Lotto)), 50);
    EXPECT_EQ(first.DrawNumber, 1);
    EXPECT_EQ(first.DrawOfYear, 1);
    EXPECT_EQ(first.Year, 1999);

    // no archive comes of a No, nor of a result that is not one
    dialogs.answerYes = false;
    TWeeklyData tris;
    tris.Tris.ContestNumber.Assign("12");
    for (size_t i = 0; i < tris.Tris.Result.size(); ++i) tris.Tris.Result[i].Assign(std::to_string(3 + i));
    // Declined, not NotOffered, shows that the result was good enough to be asked about, so it is
    // the No that keeps the archive from being made.
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Tris, tris, ArchiveKeyOfWeeklyData(TGame::Tris, tris)),
              TArchiveUpdate::Declined);
    // The answer is Yes again, so here the archive stays away because the result is turned down
    // before any question. 31 February is no day of the calendar.
    dialogs.answerYes = true;
    TWeeklyData enalotto;
    enalotto.Enalotto.DrawDate.Assign("31/02/1999");
    for (auto& n : enalotto.Enalotto.Drawn) n.Assign("5");
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Enalotto, enalotto,
                                   ArchiveKeyOfWeeklyData(TGame::Enalotto, enalotto)),
              TArchiveUpdate::NotOffered);
    EXPECT_FALSE(std::filesystem::exists(Archive(TGame::Tris)));
    EXPECT_FALSE(std::filesystem::exists(Archive(TGame::Enalotto)));
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ArchiveUpdate, AFailedAppendLeavesTheArchiveAsItWas)
{
    // Seventy draws numbered 1 to 70, all dated 1 January 1998. The new draw is compared with the
    // last one, so the next day is accepted.
    std::vector<uint8_t> archive;
    for (int i = 1; i <= 70; ++i) {
        std::vector<uint8_t> r = DrawRecord(TGame::Lotto, 1, 1, 1998, i, i);
        archive.insert(archive.end(), r.begin(), r.end());
    }
    PutFile(Archive(TGame::Lotto), archive);  // 4060 bytes
    TWeeklyData d;
    d.Lotto.DrawDate.Assign("02/01/1998");
    for (auto& wheel : d.Lotto.Drawn)
        for (size_t k = 0; k < wheel.size(); ++k) wheel[k].Assign(std::to_string(9 + k));
    {
        // With a limit of 4096 bytes, the 4060 of the archive leave room for 36, less than the 58
        // of a record. The write can begin but not end, which is the case where part of a record
        // could stay behind. The block ends the limit before the files are compared and the update
        // is tried again.
        TDiskFull full(4096);
        EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Lotto, d, ArchiveKeyOfWeeklyData(TGame::Lotto,
            d)),
                  TArchiveUpdate::Failed);
    }
    // Compares the bytes and not just the length: a failed append must leave no part of the new
    // record and no change in the old ones.
    EXPECT_EQ(FileBytes(Archive(TGame::Lotto)), archive);
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{ArchiveWriteErrorMessage()});
    // The question comes before the write, so it is noted although the update failed. Draw games
    // are asked about "estrazioni", sign games about "colonne vincenti".
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Vuoi che aggiorni l'archivio delle estrazioni ?"});

    dialogs.errors.clear();
    // The same result is accepted again because the failed update left draw 70 as the last record.
    EXPECT_EQ(UpdateResultsArchive(home.Path(), home.Path(), TGame::Lotto, d, ArchiveKeyOfWeeklyData(TGame::Lotto, d)),
              TArchiveUpdate::Appended);
    EXPECT_EQ(FileBytes(Archive(TGame::Lotto)).size(), archive.size() + 58);
    // Lotto has no column file of its archive
    EXPECT_FALSE(std::filesystem::exists(home / "LOTTO.SCH"));
}

TEST(ArchiveExport, EveryGameButLottoMakesItsColumns)
{
    TScratchHome home;
    struct Case {
        TGame game;
        std::vector<uint8_t> record;
        size_t columnBytes;
        uint16_t positions;
    };
    std::vector<uint8_t> tris(TrisArchiveRecordSize);
    EncodeTrisRecord({5, {1, 16, 30}, 1, 12}, tris);
    std::vector<uint8_t> enalotto = DrawRecord(TGame::Enalotto, 1, 1, 1999, 1, 1);
    // The seven numbers go straight into the encoded record from offset 8 on: 1, 14, 27 and so on
    // up to 79.
    for (size_t i = 0; i < 7; ++i) enalotto[8 + i] = uint8_t(i * 13 + 1);
    // Column size and position count depend on the game. Enalotto archives seven numbers, but its
    // column counts six positions. Totip has a sign in all twelve positions, so its record makes a
    // full column.
    const Case cases[] = {
        {TGame::Totip, SeasonRecord(99, 1, 0x0FFF, 0, 0), 6, 12},
        {TGame::Totogol, SeasonRecord(99, 1, 0x7FFF, 0x0001, 0x0002), 6, 15},
        {TGame::Tris, tris, 16, 3},
        {TGame::Enalotto, enalotto, 12, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        TArchive archive(c.game);
        archive.Assign(c.record);
        // The cases share one file name, so each export must replace the file before it.
        // Enalotto's 18 bytes come after the 22 of Tris, and the size check would show any bytes
        // left over.
        ASSERT_TRUE(ExportArchiveToColumnFile(archive, home / "A.SCH"));
        std::vector<uint8_t> columns = FileBytes(home / "A.SCH");
        ASSERT_EQ(columns.size(), c.columnBytes + 6);
        TColumnFileTrailerRecord trailer = DecodeTrailer(
            std::span<const uint8_t, ColumnFileTrailerSize>(columns.data() + c.columnBytes, ColumnFileTrailerSize));
        EXPECT_EQ(trailer.ColumnCount, 1u);
        EXPECT_EQ(trailer.Flags, c.positions);
    }
    EXPECT_FALSE(ExportArchiveToColumnFile(TArchive(TGame::Lotto), home / "L.SCH"));
}

}  // namespace
