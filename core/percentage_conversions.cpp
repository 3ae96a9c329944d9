// The conversions of the weekly percentages of Totogol, Tris and the number games.
#include "core/percentage_conversions.h"

#include <cmath>
#include <string>

#include "core/game_tables.h"
#include "core/number_text.h"
#include "core/percentage_tables.h"
#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"

namespace {

// A text with a blank after its first character loses that blank and what follows, in the record.
std::string CutAtBlank(TText2& field)
{
    std::string text = field.Text();
    // The search starts at 1 so that a leading blank survives: " 5" stays and still converts to 5,
    // while "5 " must become "5", because NumberTextValue refuses a trailing blank.
    if (size_t blank = text.find(' ', 1); blank != std::string::npos) {
        text.resize(blank);
        field.Assign(text);
    }
    return text;
}

// The Totogol percentages of one kind: every value up to 99, at least one not 0. A text that is no
// number reads as 0, as in the other games' tables.
bool ConvertTotogolKind(std::array<TText2, 32>& texts, std::array<uint8_t, 32>& values, std::array<int32_t, 32>& logs)
{
    // A bad value does not end the loop, so the remaining texts are still cut and their values
    // stored.
    bool valid = true;
    for (size_t j = 0; j < texts.size(); ++j) {
        const int32_t v = NumberTextOrZero(CutAtBlank(texts[j]));
        if (v < 0 || v > 99) {
            valid = false;
            values[j] = 0;
        } else {
            values[j] = uint8_t(v);
        }
    }
    // One value out of range rejects the whole kind before any logarithm is written: logs keeps
    // its earlier contents while values is already new, and only the false result tells the caller
    // so.
    if (!valid) return false;
    bool any = false;
    for (size_t j = 0; j < values.size(); ++j) {
        logs[j] = ScaledPercentLog(values[j]);
        any = any || values[j] != 0;
    }
    return any;
}

}  // namespace

TPercentageTableTotogol& PercentageTableTotogol()
{
    // Created with zeroed tables on the first call; every later call returns the same object, so
    // the conversions here and the readers share it.
    static TPercentageTableTotogol table;
    return table;
}

TPercentageTableTris& PercentageTableTris()
{
    static TPercentageTableTris table;
    return table;
}

TPercentageTableLottoEnalotto& PercentageTableLottoEnalotto()
{
    static TPercentageTableLottoEnalotto table;
    return table;
}

int32_t ScaledPercentLog(int p)
{
    return p > 0 ? int32_t(std::lround(std::log(double(p)) * 10000000.0)) : PercentLogOfZero;
}

void ConvertPercentagesTotogol()
{
    TWeeklyDataTotogolRecord& w = WeeklyData().Totogol;
    TPercentageTableTotogol& t = PercentageTableTotogol();
    TWeeklyDataState& state = WeeklyDataState();
    // Played and technical percentages are judged separately: a bad text in one kind leaves the
    // flag of the other untouched.
    state.PlayedPercentagesPresent[size_t(TGame::Totogol)] =
        ConvertTotogolKind(w.PlayedPercent, t.PlayedPercent, t.PlayedLn);
    state.TechnicalPercentagesPresent[size_t(TGame::Totogol)] =
        ConvertTotogolKind(w.TechnicalPercent, t.TechnicalPercent, t.TechnicalLn);
}

void ConvertTechnicalPercentagesTris()
{
    TWeeklyDataTrisRecord& w = WeeklyData().Tris;
    TPercentageTableTris& t = PercentageTableTris();
    bool& present = WeeklyDataState().TechnicalPercentagesPresent[size_t(TGame::Tris)];
    // Cleared first, so that the early return for invalid texts leaves the game marked as having
    // no percentages.
    present = false;
    bool valid = true;
    for (size_t place = 0; place < 3; ++place)
        for (size_t horse = 0; horse < 30; ++horse) {
            // The record is indexed by horse and then place, the table by place and then horse;
            // the swap happens here.
            int value = NumberTextOrZero(CutAtBlank(w.TechnicalPercent[horse][place]));
            if (value < 0 || value >= 100) valid = false;
            t.TechnicalPercent[place][horse] = uint8_t(value);
        }
    // Logarithms are computed only for a fully valid set; otherwise LogPercent keeps its earlier
    // numbers and the flag stays false.
    if (!valid) return;
    for (size_t place = 0; place < 3; ++place)
        for (size_t horse = 0; horse < 30; ++horse) {
            uint8_t p = t.TechnicalPercent[place][horse];
            t.LogPercent[place][horse] = ScaledPercentLog(p);
            // A single percentage above 0 is enough; a set of zeros or of empty texts counts as
            // absent.
            if (p != 0) present = true;
        }
}

void ConvertTechnicalPercentagesLottoEnalotto(TGame game)
{
    if (game != TGame::Enalotto && game != TGame::Lotto) return;
    std::array<TText2, 90>& texts =
        game == TGame::Lotto ? WeeklyData().Lotto.TechnicalPercent : WeeklyData().Enalotto.TechnicalPercent;
    // Lotto and Enalotto share this table but have a flag each, so the table holds whichever game
    // was converted last.
    TPercentageTableLottoEnalotto& t = PercentageTableLottoEnalotto();
    bool& present = WeeklyDataState().TechnicalPercentagesPresent[size_t(game)];
    present = false;
    bool valid = true;
    for (size_t n = 0; n < 90; ++n) {
        int value = NumberTextOrZero(CutAtBlank(texts[n]));
        if (value < 0 || value > 99) valid = false;
        t.Percent[n] = uint8_t(value);
    }
    // As for Tris, one value outside 0..99 rejects all 90 and leaves the logarithms as they were.
    if (!valid) return;
    for (size_t n = 0; n < 90; ++n) {
        t.LogPercent[n] = ScaledPercentLog(t.Percent[n]);
        if (t.Percent[n] != 0) present = true;
    }
}
