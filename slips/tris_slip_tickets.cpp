// The Tris tickets of the slip just read, their bet kinds and the slip's heading.
#include "slips/tris_slip_tickets.h"

#include "slips/slip_print_state.h"

namespace {

// Answers questions about a slip's tickets straight from the packed bytes in SlipPrint(), keeping
// no copy. Ticket() checks nothing; the public queries pass TicketThere first, so a ticket out of
// range gives false or tbNone instead of a read outside the buffer.
uint16_t Word(const uint8_t* at)
{
    return uint16_t(at[0] | at[1] << 8);
}

const uint8_t* Ticket(int ticket)
{
    return SlipPrint().TrisSlipColumnBuffer.data() + size_t(ticket - 1) * TrisTicketBytes;
}

bool TicketThere(int ticket)
{
    return ticket >= 1 && ticket <= TrisSlipTickets();
}

}  // namespace

TTrisBetBox BetTypeGroup(uint16_t betType)
{
    if (betType == 1) return tbT3;
    if (betType >= 2 && betType <= 29) return tbP1;
    if (betType >= 30 && betType <= 57) return tbP2;
    if (betType >= 58 && betType <= 79) return tbN;
    if (betType >= 80 && betType <= 107) return tbA;
    if (betType >= 108 && betType <= 135) return tbV;
    return tbNone;
}

int TrisSlipTickets()
{
    // A column count above the buffer's capacity is cut, so loops over tickets stay inside it.
    return std::min<int>(SlipPrint().SlipColumnCount, int(TrisSlipBufferTickets));
}

bool TrisHorsePlayed(int ticket, int placing, int horse)
{
    if (!TicketThere(ticket) || placing < 1 || placing > TrisPlacings || horse < 1 || horse > TrisHorses) return false;
    // two words a placing: horses 1..15, then 16..30
    const uint8_t* words = Ticket(ticket) + size_t(placing - 1) * 4;
    // Horse 18 is bit 18 - 16 = 2 of the second word.
    return horse <= 15 ? (Word(words) >> (horse - 1) & 1) != 0 : (Word(words + 2) >> (horse - 16) & 1) != 0;
}

TTrisBetBox TrisTicketBetBox(int ticket)
{
    // The bet code follows the placings' 3 x 4 = 12 bytes.
    return TicketThere(ticket) ? BetTypeGroup(Word(Ticket(ticket) + 12)) : tbNone;
}

std::string SlipHeadingTextTris(int32_t slip)
{
    const TSlipPrintState& p = SlipPrint();
    return p.ColumnFileBaseName + "/" + std::to_string(slip) + "/" + std::to_string(p.SlipCost);
}

char TrisLabelChar(const std::string& heading, int ticket, int line)
{
    const size_t place = size_t(ticket - 1) * 11 + size_t(line);
    return place >= 1 && place <= heading.size() ? heading[place - 1] : ' ';
}
