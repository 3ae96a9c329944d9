// The Tris condensation as the expansion run does it after the loop: the tris the loop counted
// condensed into tickets, their cost proved against the accepted tris, and the tickets written.
#pragma once

#include <vector>

#include "core/tris_tickets.h"
#include "expand/expansion_hooks.h"

struct TrisRunCondensation {
    bool Verified = false;  // the tickets cost what the accepted tris cost
    bool Written = false;   // and went into the column file
    std::vector<TTrisTicketRecord> Tickets;
};

// The cost of the tickets with a bet type: their multipliers times the price of a tris.
uint32_t CostOfTicketsTris(const std::vector<TTrisTicketRecord>& tickets, uint16_t costPerColumn);

// Stops with the state's stop request (the Stop button); the merged count goes to the state's
// counters as it grows.
TrisRunCondensation CondenseAcceptedTris(const TReductionRun& run, uint16_t costPerColumn);
