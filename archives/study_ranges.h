// The ranges of the archive that the studies and the historical check read: the season range record
// (a first and a last season, year or contest, as texts) with its check and its working bounds, and
// the draw period record of Lotto and Enalotto (two dates, two weeks, the months and the wheels) with
// its check and the values a scan compares each draw with.
//
// Seasons and years are four-digit years through the century window (core/century_window.h): a
// season text "99/00" is the season 1999/2000, "03/04" the season 2003/04.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archives/archive_records.h"
#include "core/game.h"

// The 12 bytes of a season range: start and end, string[5] each.
constexpr size_t SeasonRangeRecordSize = 12;
struct TSeasonRangeRecord {
    std::string Start;
    std::string End;
};
TSeasonRangeRecord DecodeSeasonRange(std::span<const uint8_t> bytes);
void EncodeSeasonRange(const TSeasonRangeRecord& r, std::span<uint8_t> bytes);

// What a valid range covers, as numbers: the first years of the start and end seasons (Totocalcio,
// Totogol), the start and end years (Totip, Enalotto), the start and end contests (Tris).
struct TSeasonBounds {
    int First = 0;
    int Last = 0;
    // Whether a record of the archive lies in the range (its season's year, or its Tris contest).
    bool Holds(int value) const { return value >= First && value <= Last; }
};

// The lowest and highest value a range of the game may name: Totocalcio seasons from 1950/51,
// Totogol from 1992/93, Totip years from 1948, Enalotto from 1971, seasons and years up to the end of
// the century window; Tris contests 1..3000.
struct TRangeLimits {
    int Lowest = 0;
    int Highest = 0;
};
TRangeLimits SeasonRangeLimits(TGame game);

// The range when it is valid for the game: Totocalcio and Totogol "yy/yy" seasons (a "/" as third
// character, the first two digits read through the window), Totip and Enalotto two-digit years (or
// four digits), Tris contest numbers; the start within the game's limits and not after the end, the
// end within them. Everything is compared as numbers. Nothing for an invalid range or another game.
std::optional<TSeasonBounds> CheckSeasonRange(TGame game, const TSeasonRangeRecord& range);

// "L'intervallo indicato non è valido" (code page 437).
std::string InvalidIntervalMessage();

// The 34 bytes of a draw period (the study period; the historical check's period is the first 32,
// without the wheels): end date string[10], start date string[10], end week string[3], start week
// string[3], the months (bit m-1 for month m), the wheels (bit w-1 for wheel w; Enalotto: bit 1 the
// jolly in the number search).
constexpr size_t DrawPeriodRecordSize = 34;
constexpr size_t HistoricalPeriodRecordSize = 32;
struct TDrawPeriodRecord {
    std::string EndDate;
    std::string StartDate;
    std::string EndWeekText;
    std::string StartWeekText;
    uint16_t MonthFlags = 0;
    uint16_t WheelFlags = 0;
};
// The spans are 32 or 34 bytes: the wheels are read and written only in the longer form.
TDrawPeriodRecord DecodeDrawPeriod(std::span<const uint8_t> bytes);
void EncodeDrawPeriod(const TDrawPeriodRecord& r, std::span<uint8_t> bytes);

struct TDrawDate {
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint16_t Year = 0;
    friend bool operator==(const TDrawDate&, const TDrawDate&) = default;
};
// A date typed day/month/year: a two-digit year through the century window; nothing when it is not
// a date of the calendar.
std::optional<TDrawDate> DrawDateOfText(std::string_view text);
bool DateBefore(const TDrawDate& a, const TDrawDate& b);
TDrawDate DateOfDraw(const TDrawArchiveRecord& r);
// The two forms of a draw's date: "3/1/1998" in the dialogs, " 3/ 1/1998" in lists and printouts.
std::string DialogDateText(const TDrawDate& d);
std::string ListDateText(const TDrawDate& d);

// What the scans compare each draw with: the dates, the weeks (the draw's DrawOfYear), the months and
// the wheels of a valid period.
struct TDrawPeriodBounds {
    TDrawDate Start;
    TDrawDate End;
    uint16_t StartWeek = 0;
    uint16_t EndWeek = 0;
    std::array<bool, 12> MonthIncluded{};  // month m at m-1
    std::array<bool, 10> WheelIncluded{};  // wheel w at w-1; Enalotto: [1] the jolly
    // Dated from Start to End, both included, in an included month and within the weeks.
    bool Holds(const TDrawArchiveRecord& draw) const;
};

// The bounds of a period, and every fault found in it in the order they are told: "La data di inizio
// non è valida.", "La data di fine non è valida.", "Data di fine precedente alla data di inizio.",
// "Settimana di fine precedente alla settimana di inizio.". A week text that is not a number is 0.
struct TDrawPeriodCheck {
    TDrawPeriodBounds Bounds;
    std::vector<std::string> Faults;
    bool Valid() const { return Faults.empty(); }
};
TDrawPeriodCheck CheckDrawPeriod(const TDrawPeriodRecord& period);
