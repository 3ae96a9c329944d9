// The draw archives' shared steps.
#include "archives/draw_archive.h"

#include <array>

#include "core/dates.h"

namespace {

// Finds draws by date, works out the date and numbering of a new draw, and writes wheel names. The
// searches rely on the archive being in date order. The upkeep commands use the proposal to fill
// the date field, then number the draw from the date actually entered.
constexpr std::array<const char*, 10> WheelNames = {"BARI",   "CAGLIARI", "FIRENZE", "GENOVA", "MILANO",
                                                    "NAPOLI", "PALERMO",  "ROMA",    "TORINO", "VENEZIA"};

}  // namespace

size_t SeekArchiveToDate(const TArchive& archive, const TDrawDate& date)
{
    for (size_t i = 0; i < archive.Count(); ++i)
        if (!DateBefore(DateOfDraw(archive.Draw(i)), date)) return i;
    return archive.Count();
}

std::optional<TDrawDate> LastDrawDate(const TArchive& archive)
{
    if (archive.Empty()) return std::nullopt;
    return DateOfDraw(archive.Draw(archive.Count() - 1));
}

std::optional<TProposedDraw> ProposeNextDraw(const TArchive& archive)
{
    if (archive.Empty()) return std::nullopt;
    const TDrawArchiveRecord last = archive.Draw(archive.Count() - 1);
    TProposedDraw p;
    p.DrawNumber = uint16_t(last.DrawNumber + 1);
    p.DrawOfYear = last.DrawOfYear;
    // Carries into the next month or year as needed. After draw 1234 of 30 December 1998 comes
    // 1235, odd, so day 34 becomes 3 January 1999, and the number within the year restarts at 1.
    int day = last.Day + ((p.DrawNumber & 1) ? 4 : 3);
    int month = last.Month;
    int year = last.Year;
    const int days = DaysInMonth(month, year);
    if (days > 0 && day > days) {
        day -= days;
        ++month;
    }
    if (month > 12) {
        month = 1;
        ++year;
        p.DrawOfYear = 0;
    }
    p.DrawOfYear = uint16_t(p.DrawOfYear + 1);
    p.Date = {uint8_t(day), uint8_t(month), uint16_t(year)};
    return p;
}

TProposedDraw NumberingOfNewDraw(const TArchive& archive, const TDrawDate& date)
{
    TProposedDraw p;
    p.Date = date;
    p.DrawNumber = 1;
    p.DrawOfYear = 1;
    if (archive.Empty()) return p;
    const TDrawArchiveRecord last = archive.Draw(archive.Count() - 1);
    p.DrawNumber = uint16_t(last.DrawNumber + 1);
    if (last.Year == date.Year) p.DrawOfYear = uint16_t(last.DrawOfYear + 1);
    return p;
}

std::optional<size_t> FindDrawByDate(const TArchive& archive, const TDrawDate& date)
{
    // Searches from the newest end, where changes are likeliest, and stops at the first draw older
    // than the date, since earlier ones are older still.
    for (size_t i = archive.Count(); i-- > 0;) {
        const TDrawDate d = DateOfDraw(archive.Draw(i));
        if (d == date) return i;
        if (DateBefore(d, date)) break;
    }
    return std::nullopt;
}

std::string WheelName(int wheel)
{
    return wheel >= 1 && wheel <= 10 ? WheelNames[size_t(wheel - 1)] : "";
}

std::string WheelLabel(int wheel)
{
    std::string label = "        " + WheelName(wheel);
    // The longest name, CAGLIARI, makes 16 characters with the indent, so 17 cuts no name and
    // leaves a blank before the numbers.
    label.resize(17, ' ');
    return label;
}
