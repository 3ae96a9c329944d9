// Contest file names and records.
#include "systems/contest_files.h"

#include <algorithm>
#include <array>

#include "core/game_tables.h"
#include "systems/dos_files.h"

namespace {

bool IsNameCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Characters from..to (counted from 1) of a text, as far as the text goes.
template <size_t N>
std::string Characters(const TShortText<N>& text, size_t from, size_t to)
{
    std::string t = text.Text();
    if (from > t.size()) return {};
    return t.substr(from - 1, to - from + 1);
}

}  // namespace

std::string_view ContestFileExtension(int game)
{
    static constexpr std::array<std::string_view, 7> extensions = {"", ".STC", ".STP", ".SEN", ".STG", ".STR", ".SLO"};
    return IsGame(game) ? extensions[size_t(game)] : std::string_view();
}

int32_t ContestFileSize(int game)
{
    switch (game) {
    case GameTotocalcio: return TWeeklyDataTotocalcioRecord::Size;
    case GameTotip: return TWeeklyDataTotipRecord::Size;
    case GameEnalotto: return TWeeklyDataEnalottoRecord::Size;
    case GameTotogol: return ContestFileSizeTotogol;
    case GameTris: return TWeeklyDataTrisRecord::Size;
    case GameLotto: return TWeeklyDataLottoRecord::Size;
    default: return 0;
    }
}

std::optional<std::string> ContestFileStem(int game, const TWeeklyData& data, std::string_view prefix)
{
    std::string name;
    switch (game) {
    case GameTotocalcio:
        name = std::string(prefix) + data.Totocalcio.ContestNumber.Text() + Characters(data.Totocalcio.Season, 1, 2);
        break;
    case GameTotip:
        name = std::string(DefaultContestPrefix) + data.Totip.ContestNumber.Text() + Characters(data.Totip.Year, 3, 4);
        break;
    case GameTotogol:
        name = std::string(DefaultContestPrefix) + data.Totogol.ContestNumber.Text() + Characters(data.Totogol.Season, 1, 2);
        break;
    case GameTris:
        name = std::string(DefaultContestPrefix) + data.Tris.ContestNumber.Text();
        break;
    case GameLotto:
    case GameEnalotto: {
        const TText10& date = game == GameLotto ? data.Lotto.DrawDate : data.Enalotto.DrawDate;
        name = Characters(date, 1, 2) + Characters(date, 4, 5) + Characters(date, 9, 10);
        break;
    }
    default: return std::nullopt;
    }
    if (name.size() > 8) name.resize(8);
    name = UpperCaseName(name);
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameCharacter)) return std::nullopt;
    return name;
}

void WriteContestRecord(TStream& s, int game, const TWeeklyData& data)
{
    switch (game) {
    case GameTotocalcio: data.Totocalcio.Write(s); break;
    case GameTotip: data.Totip.Write(s); break;
    case GameEnalotto: data.Enalotto.Write(s); break;
    case GameTotogol:
        data.Totogol.Write(s);
        data.Lindoret.Write(s);
        break;
    case GameTris: data.Tris.Write(s); break;
    case GameLotto: data.Lotto.Write(s); break;
    default: break;
    }
}

void ReadContestRecord(TStream& s, int32_t size, int game, TWeeklyData& data)
{
    switch (game) {
    case GameTotocalcio: data.Totocalcio.Read(s); break;
    case GameTotip: data.Totip.Read(s); break;
    case GameEnalotto: data.Enalotto.Read(s); break;
    case GameTotogol:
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
    case GameTris: data.Tris.Read(s); break;
    case GameLotto: data.Lotto.Read(s); break;
    default: break;
    }
}
