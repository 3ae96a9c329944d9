// The race header, the horse grid and the dialog loop of the Tris editors.
#include "editors/tris_dialog_run.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/forecast_state.h"
#include "core/weekly_data_records.h"
#include "editors/condition_dialog_run.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"

namespace {

// The forecast field of a horse (1..30), empty while the Tris forecast has no object.
std::string ForecastSign(int horse)
{
    TConditionData* data = KindData(TGame::Tris, TConditionKind::ForecastTris);
    if (!data)
        return {};
    // Each horse takes 4 bytes, a length and 3 characters: horse 1 is at byte 0, horse 30 at 116.
    // The number must be at least 1, or the offset wraps.
    return ShortTextAt(data->Record(), size_t(horse - 1) * 4, 3);
}

}  // namespace

std::array<std::string, 6> RaceHeaderTextsTris()
{
    const TWeeklyDataTrisRecord& w = WeeklyData().Tris;
    return {"Corsa Nº "_cp + w.ContestNumber.Text() + " del " + w.ContestDate.Text() + " - ",
            w.RaceType.Text(),
            w.RaceTitle.Text(),
            w.Racecourse.Text(),
            w.Distance.Text() + " METRI",
            w.Runners.Text() + " PARTENTI"};
}

void InsertRaceHeaderTris(TGroup& dialog)
{
    const std::array<std::string, 6> texts = RaceHeaderTextsTris();
    dialog.Insert(new TStaticText(TRect(2, 1, 31, 2), texts[0]));
    // Ends at column 16, where the horse grid begins.
    for (int i = 1; i < 6; ++i)
        dialog.Insert(new TStaticText(TRect(2, 1 + i, 16, 2 + i), texts[size_t(i)]));
}

void InsertHorseGridTris(TGroup& dialog)
{
    for (int h = 1; h <= 30; ++h) {
        const int x = h <= 15 ? 16 : 24;
        // Horse 15 falls on row 16 of the left column, horse 16 back on row 2 of the right one.
        const int y = 2 + (h - 1) % 15;
        std::string number = std::to_string(h);
        if (number.size() < 2)
            number = " " + number;
        // The text fills the 8 columns exactly: bar, two digits, bar, three blanks, bar. The signs
        // are laid over the blanks at x + 4..x + 6, so the number must be padded to two
        // characters.
        dialog.Insert(new TStaticText(TRect(x, y, x + 8, y + 1), "\xB3" + number + "\xB3   \xB3"));
        const std::string sign = ForecastSign(h);
        if (!sign.empty())
            dialog.Insert(new TButtonColorText(TRect(x + 4, y, x + 7, y + 1), sign));
    }
}

// The check's answer is ignored, so a refused forecast does not keep the condition's dialog from
// opening; its state is updated in place.
void PrepareCurrentForecastTris(TGame game)
{
    TConditionSlot& slot = KindSlot(game, TConditionKind::ForecastTris);
    TConditionPrepare prepare = ConditionKindHooks(TConditionKind::ForecastTris).Prepare;
    if (slot.Data && prepare)
        prepare(game, TConditionKind::ForecastTris, *slot.Data, KindState(game, TConditionKind::ForecastTris));
}

void RunTrisConditionDialog(TGame game, TConditionKind kind, TConditionData& data, const TTrisPrepareCall& prepare)
{
    const bool forecast = KindInfo(kind).IsForecast;
    if (!forecast && TProgram::Desktop)
        PrepareCurrentForecastTris(game);
    // A reference, so the callback below sees the state as it is at each check, not as it was when
    // the dialog opened.
    const uint16_t& state = KindState(game, kind);
    RunConditionDialog(
        game, kind, data,
        [forecast](TDialog& d) {
            InsertRaceHeaderTris(d);
            if (!forecast)
                InsertHorseGridTris(d);
        },
        [&] {
            // a refused condition counts as changed: its state changes with the next check
            if (state > 1)
                MarkSystemChanged(game);
            // Must come after the test above, because the check overwrites the state.
            return prepare();
        });
}

uint8_t RecoveryFieldLevel(const std::string& field)
{
    return field.empty() ? 0 : LinkCharValue(field[0]);
}

bool ReadWholeNumber(const std::string& text, long& value)
{
    // Nine digits at most: 999999999 fits a 32-bit long, so the conversion cannot overflow and
    // throw. On failure the value is left untouched.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stol(text);
    return true;
}
