// The result texts of the upkeep dialogs and the places of the contests in the archive.
#include "archives/season_results.h"

#include <algorithm>
#include <cctype>

#include "core/century_window.h"
#include "core/number_text.h"
#include "tv/codepage.h"

namespace {

// Turns results into dialog texts and back, and decides where a contest belongs in an archive. The
// sign games share one layout rule, the number of dots before a position, so formatting and
// parsing agree on where each sign stands. Totogol and Tris texts go through one strict digit
// reader, and their checks decide what may be stored. The place functions only read the archive
// and answer with a kind and an index or with messages; changing the archive is left to the
// caller. They rely on records in ascending order, as they take the first and last ones for the
// limits.
int Positions(TGame game)
{
    return game == TGame::Totip ? 12 : 13;
}

// The dots that stand before position i (from 0) of the result text.
int DotsBefore(TGame game, int i)
{
    if (game == TGame::Totip) return i / 2;
    // The last group has four signs, so the quotient is capped: position 12 would give 4, but only
    // 3 dots stand before it.
    return std::min(i / 3, 3);
}

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// A whole number of digits, blanks around it allowed; nothing else.
std::optional<int64_t> Digits(std::string_view text)
{
    const std::string t = Trimmed(text);
    // At most twelve characters keep v far below the limit of int64_t, so the loop cannot
    // overflow. Leading zeros count towards the twelve.
    if (t.empty() || t.size() > 12) return std::nullopt;
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Index stays 0, which is a real record in a filled archive, so callers must test Kind before they
// use it.
TPlace Refused(std::vector<std::string> messages)
{
    TPlace p;
    p.Kind = TPlaceKind::Refused;
    p.Messages = std::move(messages);
    return p;
}

TPlace At(TPlaceKind kind, size_t index)
{
    TPlace p;
    p.Kind = kind;
    p.Index = index;
    return p;
}

// Compares four-digit years, not the stored two digits. The scan runs from the front, so the first
// match would win among duplicates.
std::optional<size_t> FindSeasonContest(const TArchive& archive, int contest, int seasonYear)
{
    for (size_t i = 0; i < archive.Count(); ++i) {
        const TSeasonArchiveRecord r = archive.Season(i);
        if (SeasonYear(r) == seasonYear && r.Contest == contest) return i;
    }
    return std::nullopt;
}

std::optional<size_t> FindTrisContest(const TArchive& archive, int contest)
{
    for (size_t i = 0; i < archive.Count(); ++i)
        if (archive.Tris(i).Contest == contest) return i;
    return std::nullopt;
}

const char* const SeasonMissing = "La stagione indicata non esiste.";
const char* const ContestMissing = "Il Concorso indicato non esiste.";
const char* const ContestNotStored = "Concorso non inserito";

}  // namespace

std::string FormatResult1X2(TGame game, const std::array<uint16_t, 3>& words)
{
    std::string text;
    const int n = Positions(game);
    for (int i = 0; i < n; ++i) {
        // A dot is due where the count rises: before positions 3, 6 and 9 for Totocalcio, before
        // 2, 4, 6, 8 and 10 for Totip.
        if (i > 0 && DotsBefore(game, i) != DotsBefore(game, i - 1)) text += '.';
        const uint16_t bit = uint16_t(1u << i);
        text += (words[0] & bit) ? '1' : (words[1] & bit) ? 'X' : (words[2] & bit) ? '2' : '-';
    }
    return text;
}

std::array<uint16_t, 3> ParseResult1X2(TGame game, std::string_view text)
{
    std::array<uint16_t, 3> w{};
    const int n = Positions(game);
    // typed without its dots the text is one sign a position
    const bool dotted = text.find('.') != std::string_view::npos;
    for (int i = 0; i < n; ++i) {
        // In a dotted Totocalcio text position 9 is read at 9 + 3 = 12, otherwise at 9. One dot
        // anywhere makes the whole text count as dotted.
        const size_t place = size_t(i + (dotted ? DotsBefore(game, i) : 0));
        // A text that ends early reads as blanks, which leaves the remaining positions without
        // sign.
        const char c = place < text.size() ? text[place] : ' ';
        const uint16_t bit = uint16_t(1u << i);
        if (c == '1') w[0] |= bit;
        if (c == 'X') w[1] |= bit;
        if (c == '2') w[2] |= bit;
    }
    return w;
}

TResultBoxTexts FormatResultTotogol(const std::array<uint16_t, 3>& words, const TResultBoxTexts& former)
{
    // Only a carrier for the masks, since TotogolBoxes takes a whole record.
    TSeasonArchiveRecord r;
    r.Words = words;
    const std::vector<uint8_t> boxes = TotogolBoxes(r);
    TResultBoxTexts texts = former;
    if (boxes.empty()) {
        texts.fill("--");
        return texts;
    }
    for (size_t i = 0; i < boxes.size() && i < texts.size(); ++i)
        texts[i] = (boxes[i] < 10 ? " " : "") + std::to_string(boxes[i]);
    return texts;
}

// Skips wrong texts silently, so CheckResultTotogol has to run first where the user must hear of
// them. Digits trims the aligning blank, so " 7" reads back as 7.
std::array<uint16_t, 3> ParseResultTotogol(const TResultBoxTexts& texts)
{
    std::vector<uint8_t> boxes;
    for (const std::string& t : texts)
        if (std::optional<int64_t> v = Digits(t); v && *v >= 1 && *v <= 32) boxes.push_back(uint8_t(*v));
    return TotogolBoxWords(boxes);
}

bool CheckResultTotogol(const TResultBoxTexts& texts)
{
    const bool allEmpty = std::all_of(texts.begin(), texts.end(), [](const std::string& t) {
        const std::string s = Trimmed(t);
        // The dashes count as empty because FormatResultTotogol writes them for a result that is
        // not known.
        return s.empty() || s == "--";
    });
    if (allEmpty) return true;
    int before = 0;
    for (const std::string& t : texts) {
        const std::optional<int64_t> v = Digits(t);
        // Starting from 0, the strict comparison catches duplicates as well as wrong order: 3, 7,
        // 7 fails at the third text. One empty box among filled ones fails too, as Digits gives
        // nothing for it.
        if (!v || *v < 1 || *v > 32 || *v <= before) return false;
        before = int(*v);
    }
    return true;
}

std::string TotogolResultMessage()
{
    return "Indica 8 caselle diverse da 1 a 32 in ordine crescente (o nessuna se il risultato non è noto)."_cp;
}

std::string_view RaceTypeName(uint8_t raceType)
{
    switch (raceType) {
    case 0: return "TROTTO";
    case 1: return "GALOPPO";
    case 2: return "OSTACOLI";
    // An unknown type shows as an empty text, which ParseResultTris takes as no change, so the
    // stored value survives an edit.
    default: return "";
    }
}

TTrisResultTexts FormatResultTris(const TTrisArchiveRecord& r)
{
    TTrisResultTexts t;
    for (size_t i = 0; i < 3; ++i) t.Horses[i] = std::to_string(r.Horses[i]);
    t.RaceType = std::string(RaceTypeName(r.RaceType));
    // The lire below a thousand are not kept: 12345678 is stored as 12345 and shown again as
    // 12345000.
    t.Payout = std::to_string(uint32_t(r.PayoutThousands) * 1000u);
    return t;
}

// Works on a copy of former and hands it back only at the end. The first fault returns at once
// with its message and leaves Record empty.
TTrisResultCheck ParseResultTris(const TTrisResultTexts& texts, const TTrisArchiveRecord& former)
{
    TTrisResultCheck check;
    TTrisArchiveRecord r = former;
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int64_t> horse = Digits(texts.Horses[i]);
        if (!horse || *horse < 1 || *horse > 30) {
            check.Message = "I tre cavalli devono essere numeri da 1 a 30.";
            return check;
        }
        r.Horses[i] = uint8_t(*horse);
    }
    if (r.Horses[0] == r.Horses[1] || r.Horses[0] == r.Horses[2] || r.Horses[1] == r.Horses[2]) {
        check.Message = "Lo stesso cavallo non può occupare due posti della Tris."_cp;
        return check;
    }
    const std::string type = Trimmed(texts.RaceType);
    if (!type.empty()) {
        // The cast is needed because toupper is undefined for a negative char, as letters beyond
        // ASCII may be.
        const char c = char(std::toupper(static_cast<unsigned char>(type[0])));
        if (c == 'T') r.RaceType = 0;
        if (c == 'G') r.RaceType = 1;
        if (c == 'O') r.RaceType = 2;
    }
    const std::string payout = Trimmed(texts.Payout);
    if (payout.empty()) {
        r.PayoutThousands = 0;
    } else {
        const std::optional<int64_t> lire = Digits(payout);
        // 65535999 / 1000 gives 65535, the most that uint16_t holds. Amounts of 1 to 999 are
        // refused because they would become 0, which stands for no payout.
        if (!lire || (*lire != 0 && (*lire < 1000 || *lire > 65535999))) {
            check.Message = "Quota non valida: indica da 1.000 a 65.535.000 lire, o 0 se non la conosci.";
            return check;
        }
        r.PayoutThousands = uint16_t(*lire / 1000);
    }
    check.Record = r;
    return check;
}

std::optional<int> ContestOfText(std::string_view text, int highest)
{
    const std::optional<int64_t> v = Digits(text);
    // The range is tested before the narrowing to int, so a long number cannot wrap into a valid
    // contest.
    if (!v || *v < 1 || *v > highest) return std::nullopt;
    return int(*v);
}

std::optional<int> SeasonYearOfText(std::string_view text)
{
    return YearOfText(text);
}

// With contest 34 of 1996 as the last record, 35 of 1996 and contest 1 of 1997 are appended, 36 of
// 1996 and contest 2 of 1997 are refused, and any stored contest is rewritten.
TPlace PlaceForUpdate(const TArchive& archive, int contest, int seasonYear)
{
    if (archive.Empty()) return At(TPlaceKind::Append, 0);
    const size_t lastIndex = archive.Count() - 1;
    const TSeasonArchiveRecord last = archive.Season(lastIndex);
    const int lastYear = SeasonYear(last);
    if (seasonYear < lastYear) {
        if (seasonYear < SeasonYear(archive.Season(0))) return Refused({SeasonMissing, ContestMissing});
        // Older seasons can only be corrected: a gap in them is never filled, as an append would
        // break the ascending order.
        if (std::optional<size_t> i = FindSeasonContest(archive, contest, seasonYear)) return At(TPlaceKind::Rewrite, *i);
        return Refused({ContestMissing});
    }
    if (seasonYear == lastYear) {
        if (std::optional<size_t> i = FindSeasonContest(archive, contest, seasonYear)) return At(TPlaceKind::Rewrite, *i);
        if (contest == last.Contest + 1) return At(TPlaceKind::Append, archive.Count());
        return Refused({"Mancano dei concorsi precedenti."});
    }
    if (contest != 1) return Refused({"Non puoi iniziare una nuova stagione con un Gioco diverso dal N.1."});
    return At(TPlaceKind::Append, archive.Count());
}

TPlace PlaceForRemoval(const TArchive& archive, int contest, int seasonYear)
{
    if (archive.Empty()) return Refused({ContestNotStored});
    const int lastYear = SeasonYear(archive.Season(archive.Count() - 1));
    if (seasonYear > lastYear) return Refused({"Non puoi cancellare una stagione ancora non inserita."});
    if (seasonYear < SeasonYear(archive.Season(0))) return Refused({SeasonMissing, ContestMissing});
    // Rewrite here only says that Index names a stored record; the caller removes it.
    if (std::optional<size_t> i = FindSeasonContest(archive, contest, seasonYear)) return At(TPlaceKind::Rewrite, *i);
    return Refused({seasonYear == lastYear ? ContestNotStored : ContestMissing});
}

TPlace TrisPlaceForUpdate(const TArchive& archive, int contest)
{
    if (archive.Empty()) return At(TPlaceKind::Append, 0);
    // The search comes before the test for the next number, so a stored contest is rewritten
    // wherever it lies.
    if (std::optional<size_t> i = FindTrisContest(archive, contest)) return At(TPlaceKind::Rewrite, *i);
    if (contest == archive.Tris(archive.Count() - 1).Contest + 1) return At(TPlaceKind::Append, archive.Count());
    return Refused({"Mancano dei concorsi intermedi."});
}

TPlace TrisPlaceForRemoval(const TArchive& archive, int contest)
{
    if (archive.Empty()) return Refused({ContestNotStored});
    if (std::optional<size_t> i = FindTrisContest(archive, contest)) return At(TPlaceKind::Rewrite, *i);
    // After a last contest 500, number 501 is told as not stored, while 502 gets the message about
    // missing contests in between.
    if (contest == archive.Tris(archive.Count() - 1).Contest + 1) return Refused({ContestNotStored});
    return Refused({"Mancano dei concorsi intermedi."});
}
