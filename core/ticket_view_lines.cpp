// The lines of the ticket and slip view.
#include "core/ticket_view_lines.h"

#include "core/formatting.h"

namespace {

// Turns number columns and Tris tickets into text lines appended to one list. Both kinds raise the
// same counter, which decides where a heading goes and what number it bears, so Clear resets it
// together with the lines.
const std::string& DashedLine()
{
    static const std::string line(39, '-');
    return line;
}

const std::string& DottedLine()
{
    static const std::string line = "- - - - - - - - - - - - - - - - - - - -";
    return line;
}

// Placings shown for a bet type: three for a single tris, one for the "N" plays, two otherwise.
int PlacingsShown(uint8_t betType)
{
    if (betType == 1) return 3;
    if (betType >= 58 && betType <= 79) return 1;
    return 2;
}

}  // namespace

std::string NumberColumnLine(TGame game, uint32_t counter, const NumberSetWords& words)
{
    std::string line;
    // A Lotto column has its own heading number; the other columns go five to a heading. Counters
    // 1 and 6 open headings 1 and 2 (6 / 5 + 1), and 2 to 5 get a blank margin.
    if (game == TGame::Lotto)
        line = "Sch. " + RightAligned(counter, 4) + " : ";
    else if ((counter - 1) % 5 == 0)
        line = "Sch. " + RightAligned(counter / 5 + 1, 4) + " : ";
    else
        line = "          : ";
    for (int n = 1; n <= HighestNumber; ++n)
        if (NumberInSet(words, n)) line += RightAligned(uint32_t(n), 2) + "/";
    return line;
}

bool TTicketViewLines::AddNumberColumn(TGame game, const NumberSetWords& words, std::string& message)
{
    // Raised first because the line writer counts columns from 1.
    ++Counter;
    if (Lines.size() >= MaxLines) {
        message = "Troppe colonne da visualizzare.";
        return false;
    }
    Lines.push_back(NumberColumnLine(game, Counter, words));
    return true;
}

bool TTicketViewLines::AddTrisTicket(const TTrisTicketRecord& ticket, uint16_t costPerColumn, std::string& message)
{
    bool more = true;
    // This limit only changes the answer and the ticket still goes in; the line limit below
    // returns before adding.
    if (Counter >= MaxTrisTickets) {
        message = "Troppe schede da visualizzare !";
        more = false;
    }
    if (ticket.BetType == 0) return more;
    const int placings = PlacingsShown(ticket.BetType);
    // a ticket takes at most 16 lines; the list never grows beyond what the window can hold
    if (Lines.size() + 16 > MaxLines) {
        message = "Troppe schede da visualizzare !";
        return false;
    }
    // Two tickets share a heading, and the counter is tested before it is raised: 0 opens number
    // 1, 1 adds none, 2 opens number 2.
    if (Counter % 2 == 0) {
        Lines.push_back("Scheda nr. " + std::to_string(Counter / 2 + 1));
        Lines.push_back(DashedLine());
    }
    ++Counter;
    Lines.push_back(FormatTrisBetCost(ticket.BetType, ticket.Multiplier, costPerColumn));
    // Four lines a placing: with three placings, the heading, cost and closing lines make 2 + 1 +
    // 12 + 1 = 16, the room checked above.
    for (int p = 1; p <= placings; ++p) {
        Lines.push_back(FormatHorses1To10(ticket, p));
        Lines.push_back(FormatHorses11To20(ticket, p));
        Lines.push_back(FormatHorses21To30(ticket, p));
        Lines.push_back(DottedLine());
    }
    Lines.push_back(DashedLine());
    return more;
}

void TTicketViewLines::Clear()
{
    Lines.clear();
    Counter = 0;
}
