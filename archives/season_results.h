// The results of Totocalcio, Totip, Totogol and Tris as the upkeep dialogs edit them, and where a
// contest the user names lies in the archive: the record to rewrite, the place to append, or why
// neither.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive_file.h"
#include "core/game.h"

// --- the result texts
// Totocalcio: 13 signs in groups of 3, 3, 3 and 4 ("1X2.X21.111.2X-1"); Totip: six groups of 2
// ("12.X1.21.XX.12.2X"); "1", "X", "2", or "-" for a position without sign. A position with two
// signs in the masks shows the first of 1, X, 2.
std::string FormatResult1X2(TGame game, const std::array<uint16_t, 3>& words);
// The masks of a text: each position's character, past the dots of the groups (a text without dots
// is one character a position); a character that is not 1, X or 2 leaves the position without sign.
std::array<uint16_t, 3> ParseResult1X2(TGame game, std::string_view text);

using TResultBoxTexts = std::array<std::string, 8>;
// The winning boxes ascending, each right-aligned in two characters; eight "--" when the record
// names none; texts past the boxes found keep what former held.
TResultBoxTexts FormatResultTotogol(const std::array<uint16_t, 3>& words, const TResultBoxTexts& former);
// The boxes of the texts: each number 1..32 set, anything else adding nothing.
std::array<uint16_t, 3> ParseResultTotogol(const TResultBoxTexts& texts);
// Whether the texts may be stored: all eight empty (a contest whose result is not known yet), or
// eight numbers of 1..32, each below the next.
bool CheckResultTotogol(const TResultBoxTexts& texts);
std::string TotogolResultMessage();

// Tris: three horses of 1..30, all different; the race type by its first letter (T TROTTO, G
// GALOPPO, O OSTACOLI, any other keeps former); the payout in lire, empty or 0 for none, else a
// number of 1.000 to 65.535.999 lire kept in thousands.
struct TTrisResultTexts {
    std::array<std::string, 3> Horses;
    std::string RaceType;
    std::string Payout;
};
TTrisResultTexts FormatResultTris(const TTrisArchiveRecord& r);
std::string_view RaceTypeName(uint8_t raceType);
// The record of the texts over former (its contest and, for a type not named, its race type); the
// fault's message when the texts cannot be stored.
struct TTrisResultCheck {
    std::optional<TTrisArchiveRecord> Record;
    std::string Message;
};
TTrisResultCheck ParseResultTris(const TTrisResultTexts& texts, const TTrisArchiveRecord& former);

// --- contests and seasons as typed
// A contest number of 1..highest; nothing for any other text.
std::optional<int> ContestOfText(std::string_view text, int highest);
// A season or year as the dialog takes it: four digits, or two through the century window.
std::optional<int> SeasonYearOfText(std::string_view text);
constexpr int HighestSeasonContest = 110;
constexpr int HighestTrisContest = 3000;

// --- where a contest lies
enum class TPlaceKind : uint8_t { Rewrite, Append, Refused };
struct TPlace {
    TPlaceKind Kind = TPlaceKind::Refused;
    size_t Index = 0;  // the record to rewrite or remove; Count() to append
    // Append: the record the result dialog starts from (the last contest's, or an empty one).
    std::vector<std::string> Messages;  // Refused: what to tell, in order
};

// Totocalcio, Totip, Totogol (seasons ascending by their four-digit year, contests ascending): a
// stored contest is rewritten; the contest after the last one of the last season, or contest 1 of a
// later season, is appended; an empty archive takes any contest.
TPlace PlaceForUpdate(const TArchive& archive, int contest, int seasonYear);
// The stored contest to remove.
TPlace PlaceForRemoval(const TArchive& archive, int contest, int seasonYear);
// Tris: the same by the contest number alone.
TPlace TrisPlaceForUpdate(const TArchive& archive, int contest);
TPlace TrisPlaceForRemoval(const TArchive& archive, int contest);
