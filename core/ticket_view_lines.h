// The text lines of the on-screen view of Tris tickets and of Lotto and Enalotto columns, gathered
// while columns are expanded or read back from a column file and shown afterwards in a list window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/number_sets.h"
#include "core/tris_tickets.h"

class TTicketViewLines {
public:
    // What a list window holds, and the Tris tickets worth showing.
    static constexpr size_t MaxLines = 16380;
    static constexpr uint32_t MaxTrisTickets = 1000;

    // Adds a Lotto (game 6) or Enalotto (game 3) column. False when the view is full: the column is
    // not added and message tells why.
    bool AddNumberColumn(TGame game, const NumberSetWords& words, std::string& message);
    // Adds a Tris ticket (a bet type of 0 adds nothing), its cost shown at costPerColumn a column.
    // False once the thousandth ticket is reached (that ticket is still added) or the view is full.
    bool AddTrisTicket(const TTrisTicketRecord& ticket, uint16_t costPerColumn, std::string& message);

    void Clear();

    std::vector<std::string> Lines;
    // Columns or tickets added so far.
    uint32_t Counter = 0;
};

// The number of a Lotto or Enalotto column as the view writes it: two characters and a "/".
std::string NumberColumnLine(TGame game, uint32_t counter, const NumberSetWords& words);
