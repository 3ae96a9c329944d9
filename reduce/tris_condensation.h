// The condensation of the accepted Tris tris into compound tickets: the tris counted by the loop
// (one copy per multiple win) are covered exactly, greedily by the largest tickets the enabled bet
// types allow ("N", "P1", "P2", "A", "V"), then by single "T3" tickets, which are merged where two
// of their placings are equal and the third disjoint.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/forecast_tris.h"
#include "core/tris_tickets.h"

// The ticket types of the Tris condensation settings.
enum TrisTicketTypeBits : uint16_t {
    TicketTypeN = 0x01,
    TicketTypeV = 0x02,
    TicketTypeP1 = 0x04,
    TicketTypeP2 = 0x08,
    TicketTypeA = 0x10,
};

struct TrisCondensationInput {
    const ForecastTablesTris* Forecast = nullptr;
    // The copies of each ordered tris still to cover (27,000 cells), taken away as they are covered.
    std::span<uint8_t> CoverCounts;
    uint16_t TicketTypes = 0;
    // Every step is run this many times: the multiple wins' count, or 1.
    int Repeats = 1;
    // The tris the loop accepted, copies included: the condensation ends once it has covered them.
    uint32_t AcceptedCount = 0;
    std::function<bool()> Stopped;
    // After every ticket and every merge.
    std::function<void(uint32_t covered, uint32_t merged)> Progress;
};

struct TrisCondensationResult {
    // In the order made; a ticket merged away keeps its place with bet type 0. The list grows as
    // far as it must: it has no fixed room to run past.
    std::vector<TTrisTicketRecord> Tickets;
    uint32_t Covered = 0;  // tris covered by the tickets
    uint32_t Merged = 0;   // tris saved: a compound ticket's size - 1, one per merge of two singles
    bool Stopped = false;
};

TrisCondensationResult CondenseTicketsTris(const TrisCondensationInput& input);

// The last step on its own: every single ticket (bet type 1) into which later ones merge, equal on
// two placings and disjoint on the third, scanning from the first ticket again after each ticket
// that grew, until a whole scan merges nothing. A merged ticket's bet type becomes 0. The merges made.
uint32_t MergeSingleTicketsTris(std::vector<TTrisTicketRecord>& tickets, const std::function<bool()>& stopped = {},
                                const std::function<void(uint32_t merges)>& progress = {});

// How many single tris a ticket covers, by its bet type and placings (0 for a ticket merged away).
uint32_t TrisTicketCoverCount(const TTrisTicketRecord& ticket);
// Every ordered tris a ticket covers, as cells of the 27,000-cell table (with repeats when a
// ticket covers a tris twice, which no ticket of the condensation does).
std::vector<size_t> TrisTicketCells(const TTrisTicketRecord& ticket);
