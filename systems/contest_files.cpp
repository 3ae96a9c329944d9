// Contest file names and records.
#include "systems/contest_files.h"

#include <algorithm>
#include <array>

#include "core/game_tables.h"
#include "systems/dos_files.h"

namespace {

// Builds the name, extension and size of a game's contest file and moves its record to and from a
// stream. Each function switches on the game, and a value that is no game gives an empty result or
// does nothing. Writing and reading must keep the same record order, which matters for Totogol,
// whose file holds two records.
bool IsNameCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Characters from..to (counted from 1) of a text, as far as the text goes.
template <size_t N>
std::string Characters(const TShortText<N>& text, size_t from, size_t to)
{
    std::string t = text.Text();
    // substr throws when its start lies past the end, so a text that is too short gives an empty
    // string instead.
    if (from > t.size()) return {};
    // Characters 3 to 4 of "1997" become substr(2, 2), "97"; substr itself stops at the end of the
    // text.
    return t.substr(from - 1, to - from + 1);
}

}  // namespace

std::string_view ContestFileExtension(TGame game)
{
    // The empty entry 0 lets the game number serve as the index.
    static constexpr std::array<std::string_view, 7> extensions = {"", ".STC", ".STP", ".SEN", ".STG", ".STR", ".SLO"};
    return IsGame(game) ? extensions[size_t(game)] : std::string_view();
}

int32_t ContestFileSize(TGame game)
{
    switch (game) {
    case TGame::Totocalcio: return TWeeklyDataTotocalcioRecord::Size;
    case TGame::Totip: return TWeeklyDataTotipRecord::Size;
    case TGame::Enalotto: return TWeeklyDataEnalottoRecord::Size;
    case TGame::Totogol: return ContestFileSizeTotogol;
    case TGame::Tris: return TWeeklyDataTrisRecord::Size;
    case TGame::Lotto: return TWeeklyDataLottoRecord::Size;
    default: return 0;
    }
}

std::optional<std::string> ContestFileStem(TGame game, const TWeeklyData& data, std::string_view prefix)
{
    std::string name;
    switch (game) {
    case TGame::Totocalcio:
        // Only Totocalcio uses the caller's prefix; the other games ignore it.
        name = std::string(prefix) + data.Totocalcio.ContestNumber.Text() + Characters(data.Totocalcio.Season, 1, 2);
        break;
    case TGame::Totip:
        name = std::string(DefaultContestPrefix) + data.Totip.ContestNumber.Text() + Characters(data.Totip.Year, 3, 4);
        break;
    case TGame::Totogol:
        name = std::string(DefaultContestPrefix) + data.Totogol.ContestNumber.Text() + Characters(data.Totogol.Season, 1, 2);
        break;
    case TGame::Tris:
        name = std::string(DefaultContestPrefix) + data.Tris.ContestNumber.Text();
        break;
    case TGame::Lotto:
    case TGame::Enalotto: {
        const TText10& date = game == TGame::Lotto ? data.Lotto.DrawDate : data.Enalotto.DrawDate;
        // Skips the separators at positions 3 and 6: "25/12/1997" gives "251297".
        name = Characters(date, 1, 2) + Characters(date, 4, 5) + Characters(date, 9, 10);
        break;
    }
    default: return std::nullopt;
    }
    // Keeps to the eight characters of a DOS name: "CONC", "12" and "94" just fit as "CONC1294".
    if (name.size() > 8) name.resize(8);
    // Must come before the test, which accepts capitals only.
    name = UpperCaseName(name);
    // all_of is true for an empty range, so the empty name needs its own test.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameCharacter)) return std::nullopt;
    return name;
}

void WriteContestRecord(TStream& s, TGame game, const TWeeklyData& data)
{
    switch (game) {
    case TGame::Totocalcio: data.Totocalcio.Write(s); break;
    case TGame::Totip: data.Totip.Write(s); break;
    case TGame::Enalotto: data.Enalotto.Write(s); break;
    case TGame::Totogol:
        data.Totogol.Write(s);
        data.Lindoret.Write(s);
        break;
    case TGame::Tris: data.Tris.Write(s); break;
    case TGame::Lotto: data.Lotto.Write(s); break;
    default: break;
    }
}

// size matters only for Totogol; the other games read their one record whatever it says.
void ReadContestRecord(TStream& s, int32_t size, TGame game, TWeeklyData& data)
{
    switch (game) {
    case TGame::Totocalcio: data.Totocalcio.Read(s); break;
    case TGame::Totip: data.Totip.Read(s); break;
    case TGame::Enalotto: data.Enalotto.Read(s); break;
    case TGame::Totogol:
        // A file of 864 bytes takes the old form and one of 920 the full record, both with an
        // empty Lindoret record. With 1280 bytes the old Lindoret form follows the full record,
        // with 1304 the present one.
        if (size < int32_t(TWeeklyDataTotogolRecord::Size))
            data.Totogol.ReadOldForm(s);
        else
            data.Totogol.Read(s);
        if (size <= int32_t(TWeeklyDataTotogolRecord::Size))
            data.Lindoret = TLindoretRecord{};
        else if (size < ContestFileSizeTotogol)
            data.Lindoret.ReadOldForm(s);
        else
            data.Lindoret.Read(s);
        break;
    case TGame::Tris: data.Tris.Read(s); break;
    case TGame::Lotto: data.Lotto.Read(s); break;
    default: break;
    }
}
