// The offer to add a result to the archive.
#include "systems/results_archive.h"


#include "archives/archive_export.h"
#include "archives/archive_file.h"
#include "archives/archive_records.h"
#include "archives/draw_archive.h"
#include "archives/study_settings.h"
#include "core/column_file.h"
#include "core/dates.h"
#include "core/game_tables.h"
#include "core/number_text.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "ui/file_dialogs.h"

namespace {

// Reads the characters from..to, counted from 1 and both included: positions 4 to 5 of
// "05/12/1998" give 12.
template <size_t N>
int32_t Number(const TShortText<N>& text, size_t from = 1, size_t to = N)
{
    std::string t = text.Text();
    // substr throws when it starts past the end, so a text too short for the range is answered
    // with 0 first.
    if (from > t.size()) return 0;
    return NumberTextOrZero(t.substr(from - 1, to - from + 1));
}

// Accepts exactly two cases: the next contest of the same season, or contest 1 of the next season.
// After contest 12 that means 13, or 1 with the season moved on; a skipped or repeated contest is
// refused.
bool FollowsContest(const TSeasonArchiveRecord& last, uint8_t season, uint8_t contest)
{
    return (season == last.Season && contest == uint8_t(last.Contest + 1)) ||
           (season == NextSeason(last.Season) && contest == 1);
}

// A draw in the following year is accepted whatever its day and month. Within the year it must be
// later in the same month or fall in the next month: after 10 March, 11 March and 1 April pass,
// while 10 March and 1 May do not.
bool FollowsDraw(const TDrawArchiveRecord& last, int day, int month, int year)
{
    if (year == last.Year + 1) return true;
    if (year != last.Year) return false;
    return month == last.Month + 1 || (month == last.Month && day > last.Day);
}

// The contest follows the archive's last one; the first record of an archive not made yet may be any
// contest.
bool Follows(std::span<const uint8_t> last, uint8_t season, uint8_t contest)
{
    // Contest 0 is what an empty or unreadable number turns into, so it cannot start an archive.
    if (last.empty()) return contest != 0;
    return FollowsContest(DecodeSeasonRecord(last), season, contest);
}

// A drawn number: a number text of 1..90.
std::optional<uint8_t> DrawnNumber(const TText2& text)
{
    // The upper limit also makes the narrowing to a byte lossless.
    std::optional<int32_t> v = NumberTextValue(text.Text());
    if (!v || *v < 1 || *v > HighestNumber) return std::nullopt;
    return uint8_t(*v);
}

// Builds the record of the games whose results are signs. result12, when given, is read instead of
// result13; the game's number of positions must not exceed the array in use.
std::optional<std::vector<uint8_t>> SignsRecord(TGame game, const std::array<TText1, 13>& result13,
                                                const std::array<TText1, 12>* result12,
                                                std::span<const uint8_t> last, const std::array<uint16_t, 3>& key)
{
    uint8_t contest = uint8_t(key[0]);
    uint8_t season = uint8_t(key[1]);
    if (!Follows(last, season, contest)) return std::nullopt;
    TSeasonArchiveRecord r;
    r.Season = season;
    r.Contest = contest;
    int positions = GameFacts(game).Positions;
    int missing = 0;
    for (int i = 0; i < positions; ++i) {
        std::string sign = result12 ? (*result12)[size_t(i)].Text() : result13[size_t(i)].Text();
        if (sign.empty()) ++missing;
        // One word for each sign and one bit for each position: an "X" at i = 4 sets bit 4, value
        // 16, in Words[1]. Any other text sets no bit.
        if (sign == "1") r.Words[0] |= uint16_t(1u << i);
        if (sign == "X") r.Words[1] |= uint16_t(1u << i);
        if (sign == "2") r.Words[2] |= uint16_t(1u << i);
    }
    // Up to four empty positions are let through, with no bit in any word; from the fifth on there
    // is no result to offer. Only empty texts are counted.
    if (missing > 4) return std::nullopt;
    std::vector<uint8_t> bytes(SeasonArchiveRecordSize);
    EncodeSeasonRecord(r, bytes);
    return bytes;
}

std::optional<std::vector<uint8_t>> TotogolRecord(const TWeeklyDataTotogolRecord& w, std::span<const uint8_t> last,
                                                  const std::array<uint16_t, 3>& key)
{
    uint8_t contest = uint8_t(key[0]);
    uint8_t season = uint8_t(key[1]);
    if (!Follows(last, season, contest)) return std::nullopt;
    TSeasonArchiveRecord r;
    r.Season = season;
    r.Contest = contest;
    // The 32 winning bits are spread over words of 15, 15 and 2 bits. Bit 15 (the top of
    // WinningLow) lands in Words[1] bit 0, bit 16 in Words[1] bit 1, and bit 30 in Words[2] bit 0.
    r.Words[0] = uint16_t(w.WinningLow & 0x7FFF);
    r.Words[1] = uint16_t((w.WinningLow >> 15) | ((w.WinningHigh & 0x3FFF) << 1));
    r.Words[2] = uint16_t(w.WinningHigh >> 14);
    // a Totogol result is eight winning boxes
    if (TotogolBoxes(r).size() != 8) return std::nullopt;
    std::vector<uint8_t> bytes(SeasonArchiveRecordSize);
    EncodeSeasonRecord(r, bytes);
    return bytes;
}

std::optional<std::vector<uint8_t>> TrisRecord(const TWeeklyDataTrisRecord& w, std::span<const uint8_t> last,
                                               const std::array<uint16_t, 3>& key)
{
    // the first record of an archive not made yet may be any contest
    if (last.empty() ? key[0] == 0 : key[0] != uint16_t(DecodeTrisRecord(last).Contest + 1)) return std::nullopt;
    // There is no season here: key[0] alone identifies the contest, and it has just been checked
    // to be the one after the last.
    TTrisArchiveRecord r;
    r.Contest = key[0];
    for (size_t i = 0; i < 3; ++i) {
        std::optional<int32_t> horse = NumberTextValue(w.Result[i].Text());
        // A missing, non-numeric or out-of-range horse in any of the three places means there is
        // no complete result yet.
        if (!horse || *horse < 1 || *horse > 30) return std::nullopt;
        r.Horses[i] = uint8_t(*horse);
    }
    // one horse in two places is no result
    if (r.Horses[0] == r.Horses[1] || r.Horses[0] == r.Horses[2] || r.Horses[1] == r.Horses[2]) return std::nullopt;
    char kind = w.RaceType.At(0);
    // The first letter decides: G gives 1, O gives 2 and anything else, an empty text included,
    // gives 0.
    r.RaceType = kind == 'G' ? 1 : kind == 'O' ? 2 : 0;
    // the payout in thousands of lire, as far as the field holds it; none stays 0
    std::optional<int32_t> payout = NumberTextValue(w.Payout.Text());
    // The limits match the 16-bit field: 65535999 / 1000 is 65535, its largest value, and anything
    // below 1000 would come out as 0 anyway. The remainder is cut off, so 1234567 is kept as 1234.
    if (payout && *payout >= 1000 && *payout <= 65535999) r.PayoutThousands = uint16_t(*payout / 1000);
    std::vector<uint8_t> bytes(TrisArchiveRecordSize);
    EncodeTrisRecord(r, bytes);
    return bytes;
}

// Takes the drawn numbers, checks for repeats, then checks the date against the last draw, and
// only then numbers the new draw from the last one.
std::optional<std::vector<uint8_t>> DrawRecord(TGame game, const TWeeklyData& data, std::span<const uint8_t> last,
                                               const std::array<uint16_t, 3>& key)
{
    size_t numbers = DrawArchiveNumbers(game);
    // For an archive with no records this stays at its default values, and the draw counters below
    // build on them.
    TDrawArchiveRecord lastDraw;
    if (!last.empty()) lastDraw = DecodeDrawRecord(last, numbers);
    TDrawArchiveRecord r;
    size_t n = 0;
    // Adds one number to the record, or answers false without adding it. A single missing or
    // invalid number makes the whole draw unfit to offer.
    auto take = [&](const TText2& text) {
        std::optional<uint8_t> v = DrawnNumber(text);
        if (!v) return false;
        r.Numbers[n++] = *v;
        return true;
    };
    if (game == TGame::Lotto) {
        // Wheel after wheel, so that every run of five in r.Numbers is one wheel; the check for
        // repeats below depends on this order.
        for (const auto& wheel : data.Lotto.Drawn)
            for (const TText2& t : wheel)
                if (!take(t)) return std::nullopt;
    } else {
        for (const TText2& t : data.Enalotto.Drawn)
            if (!take(t)) return std::nullopt;
    }
    // the numbers of one wheel (Enalotto: all seven) are different
    const size_t group = game == TGame::Lotto ? 5 : 7;
    // Numbers are compared only inside their own group: in Lotto, indexes 0 to 4 among themselves,
    // then 5 to 9, so two wheels may share a number.
    for (size_t first = 0; first < n; first += group)
        for (size_t i = first; i < first + group; ++i)
            for (size_t j = first; j < i; ++j)
                if (r.Numbers[i] == r.Numbers[j]) return std::nullopt;
    int day = key[0], month = key[1], year = key[2];
    // The first draw of a new archive only needs a real date; a later one has to follow the last
    // draw.
    if (last.empty() ? !IsValidDate(day, month, year) : !FollowsDraw(lastDraw, day, month, year)) return std::nullopt;
    r.Day = uint8_t(day);
    r.Month = uint8_t(month);
    r.Year = uint16_t(year);
    r.DrawNumber = uint16_t(lastDraw.DrawNumber + 1);
    // DrawNumber runs on across the years, while DrawOfYear starts again: after draw 104 of a
    // year, the next is 105 in the same year and 1 in a new one.
    r.DrawOfYear = year == lastDraw.Year ? uint16_t(lastDraw.DrawOfYear + 1) : uint16_t(1);
    std::vector<uint8_t> bytes(ArchiveRecordSize(game));
    EncodeDrawRecord(r, numbers, bytes);
    return bytes;
}

}  // namespace

// The key's meaning depends on the game: contest and season or year for the sign games and
// Totogol, the contest alone for Tris, and day, month and year for the two draw games. The record
// builders below read it by these positions.
std::array<uint16_t, 3> ArchiveKeyOfWeeklyData(TGame game, const TWeeklyData& data)
{
    switch (game) {
    case TGame::Totocalcio:
        // Contest and season are kept to one byte, the size they have in a season record.
        return {uint16_t(Number(data.Totocalcio.ContestNumber) & 0xFF), uint16_t(Number(data.Totocalcio.Season, 1, 2) & 0xFF), 0};
    case TGame::Totip:
        // Totip takes the last two digits of a four-digit year, so 1998 gives 98, where the other
        // two games take the first two characters of the season.
        return {uint16_t(Number(data.Totip.ContestNumber) & 0xFF), uint16_t(Number(data.Totip.Year, 3, 4) & 0xFF), 0};
    case TGame::Totogol:
        return {uint16_t(Number(data.Totogol.ContestNumber) & 0xFF), uint16_t(Number(data.Totogol.Season, 1, 2) & 0xFF), 0};
    case TGame::Tris: return {uint16_t(Number(data.Tris.ContestNumber)), 0, 0};
    case TGame::Lotto:
    case TGame::Enalotto: {
        const TText10& date = game == TGame::Lotto ? data.Lotto.DrawDate : data.Enalotto.DrawDate;
        // Positions 3 and 6 are the separators and are skipped: "05/12/1998" becomes 5, 12, 1998.
        return {uint16_t(Number(date, 1, 2)), uint16_t(Number(date, 4, 5)), uint16_t(Number(date, 7, 10))};
    }
    default: return {0, 0, 0};
    }
}

// Answers the encoded record to append, or nothing when the result is incomplete, invalid or not
// the next in line. It neither asks the user nor touches a file.
std::optional<std::vector<uint8_t>> ArchiveRecordToOffer(TGame game, const TWeeklyData& data,
                                                         std::span<const uint8_t> last,
                                                         const std::array<uint16_t, 3>& key)
{
    // A record size of 0 stands for a game without an archive. last must be empty or hold at least
    // one whole record, because the decoders read all of it.
    if (ArchiveRecordSize(game) == 0 || (!last.empty() && last.size() < ArchiveRecordSize(game))) return std::nullopt;
    switch (game) {
    case TGame::Totocalcio: return SignsRecord(game, data.Totocalcio.Result, nullptr, last, key);
    // Totip passes an empty thirteen-sign array, which SignsRecord leaves unread once the
    // twelve-sign pointer is given.
    case TGame::Totip: return SignsRecord(game, {}, &data.Totip.Result, last, key);
    case TGame::Totogol: return TotogolRecord(data.Totogol, last, key);
    case TGame::Tris: return TrisRecord(data.Tris, last, key);
    case TGame::Lotto:
    case TGame::Enalotto: return DrawRecord(game, data, last, key);
    default: return std::nullopt;
    }
}

std::string ArchiveMissingMessage()
{
    return "Non posso caricare il file dati.";
}

std::string ArchiveReadErrorMessage()
{
    return "Errore in lettura del file dati.";
}

std::string ArchiveWriteErrorMessage()
{
    return "Errore in scrittura del file dati: l'archivio non è stato aggiornato."_cp;
}

std::string ArchiveQuestion(TGame game)
{
    if (game == TGame::Lotto || game == TGame::Enalotto) return "Vuoi che aggiorni l'archivio delle estrazioni ?";
    return "Vuoi che aggiorni l'archivio delle colonne vincenti ?";
}

// Loads the archive, builds the record, asks, saves, and then updates what depends on the archive.
// Each refusal returns before the save, so a result of NotOffered or Declined means that nothing
// was written.
TArchiveUpdate UpdateResultsArchive(const std::string& programDir, const std::string& columnsDir, TGame game,
                                    const TWeeklyData& data, const std::array<uint16_t, 3>& key)
{
    if (ArchiveRecordSize(game) == 0) return TArchiveUpdate::NotOffered;
    TFileDialogs& dialogs = FileDialogs();
    // The directory and the file name are simply joined, so programDir, like columnsDir below,
    // must end with its separator.
    const std::string archivePath = FindCaseInsensitive(programDir + ArchiveFileName(game));
    // a first start has no archive yet: the first result makes it
    TArchive archive;
    const TArchiveLoad load = LoadArchive(archivePath, game, archive);
    if (load == TArchiveLoad::Unreadable) {
        dialogs.Error(ArchiveMissingMessage());
        return TArchiveUpdate::Failed;
    }
    // one that does not end on a record boundary is damaged, and a record added to it would be read
    // out of step
    if (archive.Torn()) {
        dialogs.Error(ArchiveReadErrorMessage());
        return TArchiveUpdate::Failed;
    }
    // Left empty for an archive without records, which is how the builders recognise a first
    // result.
    std::vector<uint8_t> last;
    if (!archive.Empty()) {
        const std::span<const uint8_t> r = archive.Record(archive.Count() - 1);
        last.assign(r.begin(), r.end());
    }
    std::optional<std::vector<uint8_t>> record = ArchiveRecordToOffer(game, data, last, key);
    // Checked before the question, so the user is asked only about a result that can really be
    // added.
    if (!record) return TArchiveUpdate::NotOffered;
    if (!dialogs.Ask(ArchiveQuestion(game))) return TArchiveUpdate::Declined;

    // the archive is saved as a new file renamed over the old one: a failure leaves it as it was
    const std::optional<TDrawDate> lastDrawBefore = LastDrawDate(archive);
    // Count() is the index just past the last record, so this appends. The old last date has to be
    // taken before it, since afterwards the last draw is the new one.
    archive.Put(archive.Count(), *record);
    if (!SaveArchive(archivePath, archive)) {
        dialogs.Error(ArchiveWriteErrorMessage());
        return TArchiveUpdate::Failed;
    }
    // By now the archive is saved, so a column file that cannot be written is reported but the
    // answer stays Appended. Lotto has no such column file.
    if (game != TGame::Lotto) {
        std::string path = FindCaseInsensitive(columnsDir + ArchiveColumnFileName(game));
        if (!ExportArchiveToColumnFile(archive, path)) dialogs.Error(ColumnFileCreateErrorMessage(path) + " .");
    }
    // Gets both the last draw date from before the addition and the enlarged archive, so the old
    // end of the data can be compared with the new one.
    if (game == TGame::Lotto || game == TGame::Enalotto) FollowStudyPeriodEnd(game, lastDrawBefore, archive);
    return TArchiveUpdate::Appended;
}
