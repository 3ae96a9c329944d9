// The parts of the Totogol condition editors: checks, records, ranges and the dialog loop.
#include "editors/totogol_editor_parts.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "core/char_values.h"
#include "core/forecast_totogol.h"
#include "editors/condition_dialog_run.h"
#include "tv/codepage.h"

// Holds the steps shared by the Totogol condition editors. A check reads its range texts and
// letters here and builds its messages; the prepare step then shows them and stores the
// has-recovery flag in the record's last two bytes, where a later recount finds it. The dialog
// entry prepares the forecast first, then runs the dialog with the kind's own prepare function.
bool RecordHasRecovery(std::span<const uint8_t> record)
{
    return record.size() >= 2 && (record[record.size() - 2] | record[record.size() - 1]) != 0;
}

// Writes the word low byte first, so on is stored as 1, 0. A record under two bytes is left
// untouched.
void SetRecordHasRecovery(std::span<uint8_t> record, bool on)
{
    if (record.size() < 2)
        return;
    record[record.size() - 2] = on ? 1 : 0;
    record[record.size() - 1] = 0;
}

uint8_t LetterLevel(const std::string& letter)
{
    return letter.empty() ? 0 : RecoveryLevelCharValue(letter[0]);
}

// The minimum is read first because it becomes the floor of the maximum: within 1..32, 10 to 5
// keeps Min 10 and leaves Max -1. If the minimum is bad, the maximum is held only to lo, so one
// wrong bound gives one fault. Without a dot the maximum is invalid. lo must not be negative,
// since -1 marks a bad part.
TotogolRange ReadTotogolRange(const std::string& text, long lo, long hi)
{
    const TRangeParts parts = SplitRangeText(text);
    TotogolRange r;
    r.MinText = parts.MinText;
    r.MaxText = parts.MaxText;
    const long min = ReadRangeNumber(parts.MinText);
    if (min >= lo && min <= hi)
        r.Min = min;
    const long max = parts.HasDot ? ReadRangeNumber(parts.MaxText) : -1;
    if (max >= (r.MinValid() ? r.Min : lo) && max <= hi)
        r.Max = max;
    return r;
}

namespace {

// The accented letter is converted because the message texts are in code page 437.
std::string Bound(const std::string& lead, const char* which, const std::string& quantity, const std::string& text)
{
    return lead + " : il limite " + which + " inserito per " + quantity + " non " + Utf8ToCp437("è") +
           " valido o completo : " + text + " !";
}

}  // namespace

std::string IntervalMinMessage(int k, const std::string& quantity, const std::string& text)
{
    return Bound("Intervallo " + std::to_string(k), "minimo", quantity, text);
}

std::string IntervalMaxMessage(int k, const std::string& quantity, const std::string& text)
{
    return Bound("Intervallo " + std::to_string(k), "massimo", quantity, text);
}

std::string PositionMinMessage(int k, const std::string& quantity, const std::string& text)
{
    return Bound(std::to_string(k) + "a Posizione", "minimo", quantity, text);
}

std::string PositionMaxMessage(int k, const std::string& quantity, const std::string& text)
{
    return Bound(std::to_string(k) + "a Posizione", "massimo", quantity, text);
}

void ShowCheckMessages(const TotogolCheck& check)
{
    for (const EngineMessage& m : check.Messages)
        ShowConditionMessage(m.Text, m.Options);
}

void RunTotogolConditionDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state,
                               const TotogolDialogOptions& options, const std::function<bool()>& prepare)
{
    if (options.PrepareForecast) {
        // its message is shown; the dialog opens whatever it says
        TConditionSlot& forecast = KindSlot(game, TConditionKind::ForecastTotogol);
        // The hook may be empty, so it is tested before the call. Its result is dropped on
        // purpose: a refused forecast does not keep this dialog from opening.
        TConditionPrepare check = ConditionKindHooks(TConditionKind::ForecastTotogol).Prepare;
        if (forecast.Data && check)
            check(game, TConditionKind::ForecastTotogol, *forecast.Data, KindState(game, TConditionKind::ForecastTotogol));
        else if (!forecast.Data)
            ShowConditionMessage(TotogolForecastTooSmallMessage, MessageErrorOk);
    }
    TConditionDialogParts parts;
    parts.RowLabels = options.RowLabels;
    parts.ForecastColumn = options.RowLabels;
    // Points at the caller's variable, the one the editors' prepare functions also write, so the
    // dialog sees the state each check leaves.
    parts.State = &state;
    RunConditionDialog(game, kind, data, parts, options.Extras, prepare);
}
