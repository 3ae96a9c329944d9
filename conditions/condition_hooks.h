// What the condition editors give the framework for each kind: the routine that runs the kind's
// dialog, its check-and-compile routine, the counter of the Links and recovery levels of its compiled
// form, and, for the filter lists, their own constructor. A kind whose editor is not there yet keeps
// its record unchanged, compiles nothing, counts nothing and is made as a plain record.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>

#include "conditions/condition_kinds.h"
#include "core/game.h"

class TConditionData;
struct TConditionSlot;

// Collects, for CountLinks, the members of each Link and the use of each recovery level.
class TLinkUsage {
public:
    // One condition row: each level 1..36 that one of its codes carries adds 1 to that level (a code
    // carries level L when ((code - 1) and 127) = L); a non-zero Link adds 1 to that Link.
    void Row(std::span<const uint8_t> codes, uint8_t link);
    // A row of levels as the interval and position lists hold them (0 none): each level found adds 1.
    void RowLevels(std::span<const uint8_t> levels, uint8_t link);
    // Counting once: the levels of the codes are collected and each level found adds 1 at EndOnce
    // (the framework also ends a kind's collection after its counter returns).
    void OnceCodes(std::span<const uint8_t> codes);
    // Formula codes: a code above 1 carries level code - 1.
    void OnceFormulaCodes(std::span<const uint8_t> codes);
    void OnceLevel(uint8_t level);
    void EndOnce();
    // A compiled filter entry or a payout section: its Value joins the Link (Link 0 included).
    void AddToLink(uint8_t link, uint16_t value);

    const std::array<uint16_t, 256>& Links() const { return links_; }
    const std::array<uint16_t, 38>& Levels() const { return levels_; }

private:
    void AddLevel(uint8_t level);
    std::array<uint16_t, 256> links_{};
    std::array<uint16_t, 38> levels_{};
    std::array<bool, 38> pending_{};
};

// Runs the kind's dialog on its data object until its check accepts or the user cancels, leaving the
// State 0 (nothing entered), 1 (accepted) or 2 (rejected); for the forecast the State is the game's
// ForecastState (1 in force, 0 none).
using TConditionEditor = void (*)(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// Checks the kind's data and compiles it into the tables the column tests read, before an
// expansion: a fault is reported and leaves the State 2, nothing to test leaves it 0. The forecast's
// gives false when it refused the forecast.
using TConditionPrepare = bool (*)(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// Counts the kind's compiled form (only called while its State is 1).
using TLinkUsageCounter = void (*)(TGame game, const TConditionSlot& slot, TLinkUsage& usage);
// Makes a filter list's object; null when memory ran out.
using TConditionDataMaker = std::unique_ptr<TConditionData> (*)(TConditionKind kind);
// The summary of a family: switches its present conditions between active and suspended.
using TConditionSummaryEditor = void (*)(TGame game);

struct TConditionKindHooks {
    TConditionEditor Editor = nullptr;
    TLinkUsageCounter CountUsage = nullptr;
    TConditionDataMaker MakeData = nullptr;
    TConditionPrepare Prepare = nullptr;
};

TConditionKindHooks& ConditionKindHooks(TConditionKind kind);
TConditionSummaryEditor& ConditionSummaryEditor(TConditionFamily family);
