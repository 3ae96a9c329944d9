// What the condition editors of Enalotto and Lotto share: the compile of one row of allowed values
// with its recovery letters and Link, the reading of a "min..max" range, and the menu entry's dialog
// loop with the number grid.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/engine_messages.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/game.h"
#include "expand/number_games_conditions.h"

class TDialog;

// The messages of a check and whether it found a fault that refuses.
struct NumberCheck {
    std::vector<EngineMessage> Messages;
    int Faults = 0;
    bool HasRecovery = false;
    void Error(std::string text)
    {
        Messages.push_back({MessageErrorOk, std::move(text)});
        ++Faults;
    }
};

// What a kind's check gives: whether it accepts, the State it leaves, its messages.
struct NumberKindResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    NumberCheck Check;
};

// Shows the messages of a check.
void ShowNumberCheck(const NumberCheck& check);

// The ranges of the forecast checked last, when it is the game's.
const FeasibleRangesLottoEnalottoRecord* FeasibleRangesOfGame(TGame game);

// A kind's prepare routine: its compile into the game family's tables, the messages shown, the State
// set; compile(record, tables, feasible).
template <class Compile>
bool PrepareNumberKind(TGame game, TConditionData& data, uint16_t& state, Compile compile);

// The tables a kind's record compiles to on their own (for the count of its Links and levels),
// messages not shown.
template <class Compile>
std::unique_ptr<LottoEnalottoCompiledConditions> CompiledCopy(const TConditionData& data, Compile compile);

// One row: entries 0..entries-1 cleared, then each typed value allowed (1) or tolerated at its
// letter's level (level + 1); a Link sets bit 7 of entries 0..linkMarks and gives the row its
// number (a Link that is no number 1..255 is reported as a fault). Returns whether the row is in use.
bool CompileAllowanceRow(const std::string& values, const std::string& letters, const std::string& link,
                         std::span<uint8_t> allow, int linkMarks, uint8_t& rowLink, NumberCheck& check);

// A range as typed: the low limit before the first ".", the high limit from two characters after it;
// each empty when it does not read as a number.
struct TypedRange {
    std::optional<int> Lo, Hi;
    std::string LoText, HiText;
};
TypedRange ReadTypedRange(const std::string& text);


// The menu entry of a number-game condition: the forecast's check first (its messages shown, its
// result not awaited) unless skipped; the dialog with the number grid and the extras; confirmed
// until the check accepts or the user cancels. A change marks the system changed; so does confirming
// a suspended condition unless the kind keeps its flags then.
void RunNumberConditionDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state,
                              bool checkForecast, bool markWhenSuspended,
                              const std::function<void(TDialog&)>& extras, const std::function<bool()>& prepare);

// The forecast's check on the game's forecast object (the messages shown), when the game has one.
void CheckForecastBeforeDialog(TGame game);

template <class Compile>
bool PrepareNumberKind(TGame game, TConditionData& data, uint16_t& state, Compile compile)
{
    const NumberKindResult r = compile(data.Record(), CompiledConditionsLottoEnalotto(), FeasibleRangesOfGame(game));
    ShowNumberCheck(r.Check);
    state = r.State;
    return r.Accepted;
}

template <class Compile>
std::unique_ptr<LottoEnalottoCompiledConditions> CompiledCopy(const TConditionData& data, Compile compile)
{
    std::vector<uint8_t> record(const_cast<TConditionData&>(data).Record().begin(),
                                const_cast<TConditionData&>(data).Record().end());
    auto tables = std::make_unique<LottoEnalottoCompiledConditions>();
    compile(std::span<uint8_t>(record), *tables, nullptr);
    return tables;
}
