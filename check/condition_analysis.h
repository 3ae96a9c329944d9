// The condition analysis (command 203): every column of the forecast developed again and tested
// against every active condition, counting for each condition the columns it discards with the
// others and alone; the report window "Analisi Condizioni".
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"

// The counts of one run, by condition kind (1 the forecast, never counted).
struct TConditionAnalysisCounts {
    static constexpr int Kinds = 35;
    std::array<uint64_t, Kinds> DiscardedWithOthers{};
    std::array<uint64_t, Kinds> DiscardedAlone{};
    // The kinds the column test ran (an outcome other than "not tested").
    std::array<bool, Kinds> Tested{};
    uint64_t Developed = 0;
    uint64_t Accepted = 0;

    void Add(const TConditionAnalysisCounts& other);
};

// The kinds counted: 2 up to the game's last (Tris leaves its multiple wins out).
int LastCountedKind(TGame game);

// Adds one tested column: outcomes[k] of kinds 2..last, 0 rejected, 1 accepted, 2 not tested.
void CountConditionOutcome(TConditionAnalysisCounts& counts, const uint8_t* outcomes, int last);

// Develops and tests the game's prepared forecast on `threads` threads; false when stop became true
// first (the counts are then partial).
bool AnalyseConditions(TGame game, int threads, const std::atomic<bool>& stop, TConditionAnalysisCounts& counts);

// The report: the totals, the heads and one line per counted kind that was tested.
void AddConditionAnalysisTotals(std::vector<std::string>& lines, const TConditionAnalysisCounts& counts);
void AddConditionAnalysisLines(std::vector<std::string>& lines, TGame game, const TConditionAnalysisCounts& counts);
void ShowConditionAnalysisWindow(const std::vector<std::string>& lines);

// Command 203 for the current game.
void RunConditionAnalysis();
