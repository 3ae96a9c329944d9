// The band conditions of the Futuro and Section methods ("Filtri Futuro", "Filtri Section") and the
// Totip match pairs ("Accoppiate Totip"): the check that reports the faults of every band and
// compiles the bands for the column tests. A band that chooses nothing is dropped alone; the bands
// after it move up.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"

class TConditionData;
struct TCompiledMethod;
struct TCompiledMatchPairs;
struct TMethodRanking;
class TLinkUsage;
struct TConditionSlot;

struct TBandsPrepareResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    std::vector<EngineMessage> Messages;
};

// What a band's presences and recovery levels give each presence count 0..groups (0 refused, 1
// allowed, 2..37 allowed on level value - 1), its highest and lowest allowed count (-1 none).
struct TPresenceValues {
    std::array<uint8_t, 7> Value{};
    int Highest = -1;
    int Lowest = -1;
};
TPresenceValues ReadPresenceValues(const std::string& presences, const std::string& levels, int groups);

// On the method's bands record (TFuturoConditions / TSectionConditions): the chosen flags from the
// cell marks, the empty bands dropped, the per-band rank sums into the ranking, the bands compiled
// (the rank masks of the method must be filled).
TBandsPrepareResult CompileMethodBands(std::span<uint8_t> record, bool section, TCompiledMethod& compiled,
                                       TMethodRanking& ranking);
// On the match-pair record (TMatchPairConditions).
TBandsPrepareResult CompileMatchPairBands(std::span<uint8_t> record, TCompiledMatchPairs& compiled);

// The cell texts of all 30 bands from the sign-pair labels and the chosen flags.
void FillMatchPairSignLabels(std::span<uint8_t> record);

// The kinds' checks: the boxes shown, the compiled form written, the state set.
bool PrepareFuturoBands(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareSectionBands(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareMatchPairBandsTotip(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The recovery levels of the bands for CountLinks.
void CountMethodBandsUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage);
void CountMatchPairBandsUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage);
