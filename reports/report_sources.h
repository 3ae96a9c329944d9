// What the reports read of the subsystems above them (the reduction's guarantee and its counters of
// guaranteed wins): a hook table, filled at start.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "ui/hook.h"

// The tables of guaranteed wins of the last reduction, and the cells a report reads of them.
enum class TGuaranteedWinsTable : uint8_t {
    Totocalcio,   // [13s 0..20][12s 0..30]
    Totip,        // [12s 0..20][11s 0..24][10s 0..30]
    TotipRest,    // [10s 0..255], the outcomes without a 12 or an 11
    Totogol,      // [8s 0..20][7s 0..192]
    TotogolRest,  // [6s 0..255], the outcomes without an 8 or a 7
};

struct TReportSources {
    // The guarantee level (the starting need) and the second tolerance (the positions less the
    // scarto points) of the game's reduction as its settings give them.
    THook<void(TGame game, uint8_t& startNeed, uint8_t& tolerance)> ReductionGuarantee{
        "ReportSources.ReductionGuarantee", THookUnfilled::Quiet};
    // A counter of a table of guaranteed wins; the indexes past a table's dimensions are not asked.
    THook<uint32_t(TGuaranteedWinsTable table, int a, int b, int c)> GuaranteedWinsCell{
        "ReportSources.GuaranteedWinsCell", THookUnfilled::Quiet};
};

TReportSources& ReportSources();
