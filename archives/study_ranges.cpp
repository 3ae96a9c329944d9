// The season ranges and the draw periods.
#include "archives/study_ranges.h"

#include "core/century_window.h"
#include "core/dates.h"
#include "core/number_text.h"
#include "tv/codepage.h"

namespace {

// Turns the stored bytes of season ranges and draw periods into text records and back, and the
// texts into numbers that a scan can compare. Decoding comes first, then the check parses the
// texts into bounds, and Holds tests a draw against them. A season range check yields nothing on
// failure, whereas a period check returns its bounds along with the faults, so those bounds count
// only when no fault is listed. Words are stored low byte first; one that doesn't fit in the span
// reads as 0 and is not written, which lets the 32-byte and 34-byte periods share the same code.
uint16_t WordAt(std::span<const uint8_t> bytes, size_t offset)
{
    return offset + 2 <= bytes.size() ? uint16_t(bytes[offset] | (bytes[offset + 1] << 8)) : 0;
}

void PutWordAt(std::span<uint8_t> bytes, size_t offset, uint16_t w)
{
    if (offset + 2 > bytes.size()) return;
    bytes[offset] = uint8_t(w);
    bytes[offset + 1] = uint8_t(w >> 8);
}

bool IsSeasonGame(TGame game)
{
    return game == TGame::Totocalcio || game == TGame::Totogol;
}

// A season text "yy/yy": the first year through the window.
std::optional<int> SeasonFirstYear(const std::string& text)
{
    // The length test has to come first, since it guards the access to the third character. Only
    // the two digits before the slash give the value.
    if (text.size() < 3 || text[2] != '/') return std::nullopt;
    return YearOfText(text.substr(0, 2));
}

std::optional<int> RangeValue(TGame game, const std::string& text)
{
    if (IsSeasonGame(game)) return SeasonFirstYear(text);
    if (game == TGame::Tris) {
        std::optional<int32_t> v = NumberTextValue(text);
        if (!v) return std::nullopt;
        return int(*v);
    }
    return YearOfText(text);
}

}  // namespace

TSeasonRangeRecord DecodeSeasonRange(std::span<const uint8_t> bytes)
{
    return {RecordText(bytes, 0, 5), RecordText(bytes, 6, 5)};
}

void EncodeSeasonRange(const TSeasonRangeRecord& r, std::span<uint8_t> bytes)
{
    SetRecordText(bytes, 0, 5, r.Start);
    SetRecordText(bytes, 6, 5, r.End);
}

TRangeLimits SeasonRangeLimits(TGame game)
{
    switch (game) {
    // A season goes by its first year, so the last one allowed starts a year before the window
    // ends and finishes inside it.
    case TGame::Totocalcio: return {1950, CenturyWindowLastYear - 1};
    case TGame::Totogol: return {1992, CenturyWindowLastYear - 1};
    case TGame::Totip: return {CenturyWindowFirstYear, CenturyWindowLastYear};
    case TGame::Enalotto: return {1971, CenturyWindowLastYear};
    case TGame::Tris: return {1, 3000};
    // Lowest above Highest marks a game without season ranges; CheckSeasonRange tests for exactly
    // this.
    default: return {1, 0};
    }
}

std::optional<TSeasonBounds> CheckSeasonRange(TGame game, const TSeasonRangeRecord& range)
{
    const TRangeLimits limits = SeasonRangeLimits(game);
    if (limits.Lowest > limits.Highest) return std::nullopt;
    const std::optional<int> first = RangeValue(game, range.Start);
    const std::optional<int> last = RangeValue(game, range.End);
    if (!first || !last) return std::nullopt;
    // The chain Lowest <= first <= last <= Highest keeps both ends within the limits, so no
    // separate test of the start against Highest is needed.
    if (*first < limits.Lowest || *first > *last || *last > limits.Highest) return std::nullopt;
    return TSeasonBounds{*first, *last};
}

std::string InvalidIntervalMessage()
{
    return "L'intervallo indicato non è valido"_cp;
}

TDrawPeriodRecord DecodeDrawPeriod(std::span<const uint8_t> bytes)
{
    // The texts take 11, 11, 4 and 4 bytes, a length byte included in each, which puts the two
    // words at 30 and 32. The end comes before the start in both the dates and the weeks.
    TDrawPeriodRecord r;
    r.EndDate = RecordText(bytes, 0, 10);
    r.StartDate = RecordText(bytes, 11, 10);
    r.EndWeekText = RecordText(bytes, 22, 3);
    r.StartWeekText = RecordText(bytes, 26, 3);
    r.MonthFlags = WordAt(bytes, 30);
    r.WheelFlags = WordAt(bytes, 32);
    return r;
}

void EncodeDrawPeriod(const TDrawPeriodRecord& r, std::span<uint8_t> bytes)
{
    SetRecordText(bytes, 0, 10, r.EndDate);
    SetRecordText(bytes, 11, 10, r.StartDate);
    SetRecordText(bytes, 22, 3, r.EndWeekText);
    SetRecordText(bytes, 26, 3, r.StartWeekText);
    PutWordAt(bytes, 30, r.MonthFlags);
    PutWordAt(bytes, 32, r.WheelFlags);
}

std::optional<TDrawDate> DrawDateOfText(std::string_view text)
{
    uint8_t day = 0, month = 0;
    uint16_t year = 0;
    ParseDate(text, day, month, year);
    // only the digits typed after the second "/" make the year: "3/1/98" is 1998, "3/1/05" 2005
    const size_t first = text.find('/');
    // Without a first slash the search must be skipped: npos + 1 wraps to 0 and would search the
    // text from its beginning.
    const size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second != std::string_view::npos) {
        std::string_view yearText = text.substr(second + 1);
        while (!yearText.empty() && yearText.back() == ' ') yearText.remove_suffix(1);
        // The typed length decides, not the value alone: "98" goes through the window, while a
        // year typed as "0098" is left as it is and refused below for being under 100. Trailing
        // blanks are dropped first so that they don't count as digits.
        if (yearText.size() <= 2 && year < 100) year = uint16_t(YearOfTwoDigits(year));
    }
    if (!IsValidDate(day, month, year) || year < 100) return std::nullopt;
    return TDrawDate{day, month, year};
}

bool DateBefore(const TDrawDate& a, const TDrawDate& b)
{
    return DateLess(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
}

TDrawDate DateOfDraw(const TDrawArchiveRecord& r)
{
    return {r.Day, r.Month, r.Year};
}

std::string DialogDateText(const TDrawDate& d)
{
    return std::to_string(d.Day) + "/" + std::to_string(d.Month) + "/" + std::to_string(d.Year);
}

std::string ListDateText(const TDrawDate& d)
{
    auto two = [](int v) { return (v < 10 ? " " : "") + std::to_string(v); };
    std::string year = std::to_string(d.Year);
    if (year.size() < 4) year.insert(0, 4 - year.size(), ' ');
    return two(d.Day) + "/" + two(d.Month) + "/" + year;
}

// The wheels take no part in this test, so a caller that needs them has to consult WheelIncluded
// itself.
bool TDrawPeriodBounds::Holds(const TDrawArchiveRecord& draw) const
{
    const TDrawDate date = DateOfDraw(draw);
    if (DateBefore(date, Start) || DateBefore(End, date)) return false;
    // The range test must precede the lookup, because a month of 0 would index outside the array.
    if (draw.Month < 1 || draw.Month > 12 || !MonthIncluded[size_t(draw.Month - 1)]) return false;
    return draw.DrawOfYear >= StartWeek && draw.DrawOfYear <= EndWeek;
}

TDrawPeriodCheck CheckDrawPeriod(const TDrawPeriodRecord& period)
{
    TDrawPeriodCheck check;
    const std::optional<TDrawDate> start = DrawDateOfText(period.StartDate);
    const std::optional<TDrawDate> end = DrawDateOfText(period.EndDate);
    if (!start) check.Faults.push_back("La data di inizio non è valida."_cp);
    if (!end) check.Faults.push_back("La data di fine non è valida."_cp);
    if (start) check.Bounds.Start = *start;
    if (end) check.Bounds.End = *end;
    // The order is judged only when both dates could be read, so an unreadable date doesn't bring
    // a second message with it.
    if (start && end && DateBefore(*end, *start)) check.Faults.push_back("Data di fine precedente alla data di inizio.");
    // Negative numbers become 0 before the cast; -1 would otherwise turn into week 65535.
    check.Bounds.StartWeek = uint16_t(std::max(0, NumberTextOrZero(period.StartWeekText)));
    check.Bounds.EndWeek = uint16_t(std::max(0, NumberTextOrZero(period.EndWeekText)));
    if (check.Bounds.StartWeek > check.Bounds.EndWeek)
        check.Faults.push_back("Settimana di fine precedente alla settimana di inizio.");
    // Bit 0 is January: flags of 0x0005 include January and March.
    for (size_t m = 0; m < 12; ++m) check.Bounds.MonthIncluded[m] = (period.MonthFlags >> m) & 1;
    for (size_t w = 0; w < 10; ++w) check.Bounds.WheelIncluded[w] = (period.WheelFlags >> w) & 1;
    return check;
}
