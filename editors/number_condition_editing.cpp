// The shared parts of the number games' condition editors.
#include "editors/number_condition_editing.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "core/char_values.h"
#include "core/number_text.h"
#include "editors/condition_dialog_run.h"

// Turns the typed texts of a number condition into allowance entries and limits, and runs its
// dialog. CompileAllowanceRow writes one byte per value, 0 when it is not typed, and collects
// faults in a NumberCheck that ShowNumberCheck displays afterwards. RunNumberConditionDialog can
// run the forecast's check first, then hands the kind's own check to RunConditionDialog.
bool CompileAllowanceRow(const std::string& values, const std::string& letters, const std::string& link,
                         std::span<uint8_t> allow, int linkMarks, uint8_t& rowLink, NumberCheck& check)
{
    std::fill(allow.begin(), allow.end(), uint8_t(0));
    for (size_t i = 0; i < values.size(); ++i) {
        const uint8_t v = DigitCharValue(values[i]);
        // The fields take only the row's characters; anything past the row is never measured.
        if (v >= allow.size())
            continue;
        // Letters pair with values by position, and a letter text shorter than the values leaves
        // the rest without a level. A letter of level 2 stores 3, since 1 means plainly allowed.
        const bool letter = i < letters.size() && letters[i] != ' ';
        const uint8_t level = letter ? LinkCharValue(letters[i]) : 0;
        allow[v] = uint8_t(level != 0 ? level + 1 : 1);
        if (level != 0)
            check.HasRecovery = true;
    }
    rowLink = 0;
    if (!link.empty()) {
        uint8_t number = 0;
        if (ReadConditionLink(link, number)) {
            rowLink = number;
        } else {
            check.Messages.push_back({MessageInformationOk, ConditionLinkMessage(link)});
            ++check.Faults;
        }
        // Bit 7 also goes on entries that hold 0, so a row with a Link and no values still counts
        // as in use below.
        for (int v = 0; v <= linkMarks && size_t(v) < allow.size(); ++v)
            allow[size_t(v)] |= 0x80;
        check.HasRecovery = true;
    }
    return std::any_of(allow.begin(), allow.end(), [](uint8_t e) { return e != 0; });
}

TypedRange ReadTypedRange(const std::string& text)
{
    TypedRange r;
    // For "3..12" the dot is at 1, so the low text is "3" and the high text starts at 3, "12".
    // Without a dot the whole text is the low limit.
    const size_t dot = text.find('.');
    r.LoText = text.substr(0, dot);
    r.HiText = dot == std::string::npos || dot + 2 > text.size() ? std::string() : text.substr(dot + 2);
    if (auto v = NumberTextValue(r.LoText))
        r.Lo = *v;
    if (auto v = NumberTextValue(r.HiText))
        r.Hi = *v;
    return r;
}

const FeasibleRangesLottoEnalottoRecord* FeasibleRangesOfGame(TGame game)
{
    const ForecastTablesLottoEnalotto& t = NumberForecastTables();
    // Points into the shared forecast tables, so a later forecast check can change what it shows.
    return t.Game == game && t.ColumnSize != 0 ? &t.FeasibleRanges : nullptr;
}

void ShowNumberCheck(const NumberCheck& check)
{
    for (const EngineMessage& m : check.Messages)
        ShowConditionMessage(m.Text, m.Options);
}

void CheckForecastBeforeDialog(TGame game)
{
    const TConditionKind kind = TConditionKind::ForecastLottoEnalotto;
    TConditionData* forecast = KindData(game, kind);
    TConditionPrepare prepare = ConditionKindHooks(kind).Prepare;
    if (forecast && prepare && KindState(game, kind) == 1)
        prepare(game, kind, *forecast, KindState(game, kind));
}

void RunNumberConditionDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state,
                              bool checkForecast, bool markWhenSuspended,
                              const std::function<void(TDialog&)>& extras, const std::function<bool()>& prepare)
{
    if (checkForecast)
        CheckForecastBeforeDialog(game);
    // Taken before the dialog opens, because the check may overwrite state.
    const bool suspended = state == ConditionSuspended;
    RunConditionDialog(game, kind, data, extras, [&] {
        // Comes before the check, so the system is marked even when the check then refuses.
        if (suspended && markWhenSuspended)
            MarkSystemChanged(game);
        return prepare();
    });
}
