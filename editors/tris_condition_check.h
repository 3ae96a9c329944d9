// What the checks of the Tris conditions give back: whether they accept, the state they leave (active,
// not set when there is nothing to test, suspended when refused) and their messages in the order found. The compiled form
// goes straight into the tables the tests read. And the registration of a kind's hooks around its
// check.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_hooks.h"
#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"
#include "editors/tris_dialog_run.h"

class TConditionData;
struct CompiledConditionsTris;
struct TConditionSlot;

struct TrisCheckResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    std::vector<EngineMessage> Messages;

    void Error(std::string text)
    {
        Messages.push_back({MessageErrorOk, std::move(text)});
        Accepted = false;
        State = ConditionSuspended;
    }
};

using TrisCheck = TrisCheckResult (*)(std::span<const uint8_t> record, CompiledConditionsTris& out);

// Runs a check as a kind's prepare routine: the messages shown, the state set.
bool RunTrisCheck(TrisCheck check, TConditionData& data, uint16_t& state);

// What CountLinks counts of a kind's compiled form, compiled afresh from the slot's record.
using TrisUsageCounter = void (*)(const CompiledConditionsTris& compiled, TLinkUsage& usage);
void CountTrisUsage(TrisCheck check, TrisUsageCounter counter, const TConditionSlot& slot, TLinkUsage& usage);

// Gives a kind its editor (the Tris dialog loop), its check and its counter of levels.
template <TrisCheck Check, TrisUsageCounter Counter = nullptr>
void RegisterTrisKind(TConditionKind kind)
{
    TConditionKindHooks& hooks = ConditionKindHooks(kind);
    hooks.Prepare = [](TGame, TConditionKind, TConditionData& data, uint16_t& state) {
        return RunTrisCheck(Check, data, state);
    };
    hooks.Editor = [](TGame game, TConditionKind k, TConditionData& data, uint16_t& state) {
        RunTrisConditionDialog(game, k, data, [&] { return RunTrisCheck(Check, data, state); });
    };
    if constexpr (Counter != nullptr)
        hooks.CountUsage = [](TGame, const TConditionSlot& slot, TLinkUsage& usage) {
            CountTrisUsage(Check, Counter, slot, usage);
        };
}
