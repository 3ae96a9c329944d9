// Conversions and texts of the Tris tickets.
#include "core/tris_tickets.h"

#include "core/formatting.h"
#include "tv/codepage.h"

namespace {

// Converts Tris tickets between their 16-byte record, the bit form of three placings and the flat
// horse list, and formats them as text. HorseInPlacing and AddHorseToPlacing hold the mapping from
// horse number to bit, and the list and text functions go through them, so the two must change
// together. Conversions start from a blank ticket or list, so whatever they do not set comes out
// zero. Words are stored low byte first, whatever the byte order of the machine.
void WriteWord(std::span<uint8_t> out, size_t at, uint16_t w)
{
    out[at] = uint8_t(w & 0xFF);
    out[at + 1] = uint8_t(w >> 8);
}

uint16_t ReadWord(std::span<const uint8_t> in, size_t at)
{
    return uint16_t(in[at] | (in[at + 1] << 8));
}

// Appends the placing's horses in ascending order, up to the list's horse entries.
void ListPlacing(const TTrisPlacing& placing, THorseList& list, int& next)
{
    // The caller's next runs on from one placing to the following one, so the 29 places are
    // shared. With 20 horses in the first and 15 in the second, only the lowest 9 of the second
    // fit.
    for (int h = 1; h <= HighestHorse && next < THorseList::HorseEntries; ++h)
        if (HorseInPlacing(placing, h))
            list.Entries[next++] = uint8_t(h);
}

bool PlacingEmpty(const TTrisPlacing& p)
{
    // Bit 15 stands for no horse, so a placing with nothing but that bit set counts as empty.
    return (p.Low & 0x7FFF) == 0 && (p.High & 0x7FFF) == 0;
}

// The listed horses, read until an entry 0 and at most 29 of them, into the placing.
void PlaceListedHorses(const THorseList& list, TTrisPlacing& placing)
{
    // A number above 30 is skipped without ending the list, and a repeated horse sets the same bit
    // again.
    for (int i = 0; i < THorseList::HorseEntries && list.Entries[i] != 0; ++i)
        AddHorseToPlacing(placing, list.Entries[i]);
}

std::string FormatHorseRange(const TTrisTicketRecord& ticket, int placing, int first)
{
    std::string text;
    if (placing < 1 || placing > 3)
        return text;
    const TTrisPlacing& p = ticket.Placings[size_t(placing - 1)];
    text.reserve(30);
    // Every item takes three characters, so the text is always 30 long and the columns line up.
    // Horse 7 gives a blank and "7", horse 20 gives "20".
    for (int h = first; h < first + 10; ++h) {
        if (HorseInPlacing(p, h)) {
            text.push_back(h < 10 ? ' ' : char('0' + h / 10));
            text.push_back(char('0' + h % 10));
        } else {
            text.append("..");
        }
        text.push_back(' ');
    }
    return text;
}

}  // namespace

void WriteTrisTicketRecord(const TTrisTicketRecord& ticket, std::span<uint8_t, TrisTicketRecordSize> out)
{
    // Placing i takes bytes 4i to 4i+3, low word first, so the third ends at byte 11 and the bet
    // type follows at 12.
    for (size_t i = 0; i < 3; ++i) {
        WriteWord(out, 4 * i, ticket.Placings[i].Low);
        WriteWord(out, 4 * i + 2, ticket.Placings[i].High);
    }
    out[12] = ticket.BetType;
    out[13] = ticket.Spare;
    WriteWord(out, 14, ticket.Multiplier);
}

TTrisTicketRecord ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize> in)
{
    TTrisTicketRecord ticket;
    for (size_t i = 0; i < 3; ++i) {
        ticket.Placings[i].Low = ReadWord(in, 4 * i);
        ticket.Placings[i].High = ReadWord(in, 4 * i + 2);
    }
    ticket.BetType = in[12];
    ticket.Spare = in[13];
    ticket.Multiplier = ReadWord(in, 14);
    return ticket;
}

bool HorseInPlacing(const TTrisPlacing& placing, int horse)
{
    // Horse 15 is bit 14 of Low and horse 16 starts again at bit 0 of High; bit 15 of Low is not
    // used.
    if (horse >= 1 && horse <= 15)
        return (placing.Low >> (horse - 1)) & 1;
    if (horse >= 16 && horse <= HighestHorse)
        return (placing.High >> (horse - 16)) & 1;
    return false;
}

void AddHorseToPlacing(TTrisPlacing& placing, int horse)
{
    if (horse >= 1 && horse <= 15)
        placing.Low |= uint16_t(1u << (horse - 1));
    else if (horse >= 16 && horse <= HighestHorse)
        placing.High |= uint16_t(1u << (horse - 16));
}

THorseList HorseBitsToList(const TTrisTicketRecord& ticket)
{
    THorseList list;
    int next = 0;
    ListPlacing(ticket.Placings[0], list, next);
    // The list has no mark between placings, so a reader cannot tell from it where one ends and
    // the next begins.
    if (!PlacingEmpty(ticket.Placings[1])) {
        ListPlacing(ticket.Placings[1], list, next);
        ListPlacing(ticket.Placings[2], list, next);
    }
    list.TicketBetType() = ticket.BetType;
    return list;
}

TTrisTicketRecord FixedFirstToHorseBits(const FixedHorsePair& fixed, const THorseList& list)
{
    TTrisTicketRecord ticket;
    AddHorseToPlacing(ticket.Placings[0], fixed[0]);
    PlaceListedHorses(list, ticket.Placings[1]);
    return ticket;
}

TTrisTicketRecord FixedPairToHorseBits(const FixedHorsePair& fixed, const THorseList& list)
{
    TTrisTicketRecord ticket;
    AddHorseToPlacing(ticket.Placings[0], fixed[0]);
    AddHorseToPlacing(ticket.Placings[0], fixed[1]);
    PlaceListedHorses(list, ticket.Placings[1]);
    return ticket;
}

TTrisTicketRecord HorseListToFirstBits(const THorseList& list)
{
    TTrisTicketRecord ticket;
    PlaceListedHorses(list, ticket.Placings[0]);
    return ticket;
}

TTrisTicketRecord HorseTripleToBits(const THorseList& list)
{
    TTrisTicketRecord ticket;
    // An entry 0 leaves its placing empty, yet the ticket still gets bet type 1.
    for (size_t i = 0; i < 3; ++i)
        AddHorseToPlacing(ticket.Placings[i], list.Entries[i]);
    ticket.BetType = 1;
    ticket.Multiplier = 1;
    return ticket;
}

std::string FormatHorses1To10(const TTrisTicketRecord& ticket, int placing)
{
    return FormatHorseRange(ticket, placing, 1);
}

std::string FormatHorses11To20(const TTrisTicketRecord& ticket, int placing)
{
    return FormatHorseRange(ticket, placing, 11);
}

std::string FormatHorses21To30(const TTrisTicketRecord& ticket, int placing)
{
    return FormatHorseRange(ticket, placing, 21);
}

std::string_view TrisBetTypeName(uint8_t betType)
{
    if (betType == 1)
        return "T3";
    if (betType >= 2 && betType <= 29)
        return "P1";
    if (betType >= 30 && betType <= 57)
        return "P2";
    if (betType >= 58 && betType <= 79)
        return "N";
    if (betType >= 80 && betType <= 107)
        return "A";
    if (betType >= 108 && betType <= 135)
        return "V";
    return {};
}

std::string FormatTrisBetCost(uint8_t betType, uint16_t multiplier, uint16_t costPerColumn)
{
    const std::string_view name = TrisBetTypeName(betType);
    if (name.empty())
        return {};
    // The product of two words can pass the signed 32-bit range; it is shown as it is.
    const int64_t price = int64_t(multiplier) * int64_t(costPerColumn);
    static const std::string lire = " £."_cp;
    // Bet type 5 with multiplier 4 and a column cost of 3000 gives the name "P1" and the price
    // 12000.
    return "Gioco \"" + std::string(name) + "\" : " + FormatThousands(price) + lire;
}
