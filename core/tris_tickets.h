// Tris tickets: three placings of horses 1..30 as pairs of 15-bit words, the bet type and the
// multiplier, in the 16-byte layout of the Tris column record; the horse list of a selection.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr int HighestHorse = 30;

struct TTrisPlacing {
    uint16_t Low = 0;   // horses 1..15 in bits 0..14
    uint16_t High = 0;  // horses 16..30 in bits 0..14
    friend bool operator==(const TTrisPlacing&, const TTrisPlacing&) = default;
};

struct TTrisTicketRecord {
    std::array<TTrisPlacing, 3> Placings{};
    // 1 "T3"; 2..29 "P1"; 30..57 "P2"; 58..79 "N"; 80..107 "A"; 108..135 "V".
    uint8_t BetType = 0;
    uint8_t Spare = 0;
    uint16_t Multiplier = 0;  // how many times the column cost is paid for this ticket
    friend bool operator==(const TTrisTicketRecord&, const TTrisTicketRecord&) = default;
};

constexpr size_t TrisTicketRecordSize = 16;
void WriteTrisTicketRecord(const TTrisTicketRecord& ticket, std::span<uint8_t, TrisTicketRecordSize> out);
TTrisTicketRecord ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize> in);

// The horses of a selection from entry 1 on, ended by the first 0; entry 30 is the bet type.
struct THorseList {
    static constexpr int HorseEntries = 29;
    std::array<uint8_t, 54> Entries{};  // Entries[i] is entry i+1
    uint8_t& TicketBetType() { return Entries[29]; }
    uint8_t TicketBetType() const { return Entries[29]; }
    friend bool operator==(const THorseList&, const THorseList&) = default;
};

// The first and second fixed horse of a condensation.
using FixedHorsePair = std::array<uint8_t, 2>;

// Horse h of a placing; numbers outside 1..30 are never in it, and adding one does nothing.
bool HorseInPlacing(const TTrisPlacing& placing, int horse);
void AddHorseToPlacing(TTrisPlacing& placing, int horse);

// Placing 1's horses from entry 1 in ascending order; then placing 2's when it has any; then
// placing 3's only when placing 2 had some; the bet type into entry 30. At most 29 horses are
// listed, so the bet type entry is never overwritten.
THorseList HorseBitsToList(const TTrisTicketRecord& ticket);

// A condensation ticket: the first fixed horse (or both) in placing 1, the listed horses in
// placing 2; the rest of the ticket cleared.
TTrisTicketRecord FixedFirstToHorseBits(const FixedHorsePair& fixed, const THorseList& list);
TTrisTicketRecord FixedPairToHorseBits(const FixedHorsePair& fixed, const THorseList& list);
// The listed horses in placing 1.
TTrisTicketRecord HorseListToFirstBits(const THorseList& list);
// Entries 1..3 as the single horse of placings 1..3: a "T3" ticket with multiplier 1.
TTrisTicketRecord HorseTripleToBits(const THorseList& list);

// Ten items of one placing (1..3), each the horse number in two characters or "..", and a blank.
std::string FormatHorses1To10(const TTrisTicketRecord& ticket, int placing);
std::string FormatHorses11To20(const TTrisTicketRecord& ticket, int placing);
std::string FormatHorses21To30(const TTrisTicketRecord& ticket, int placing);

// "T3", "P1", "P2", "N", "A" or "V"; empty for a code outside 1..135.
std::string_view TrisBetTypeName(uint8_t betType);

// 'Gioco "P1" : 12.000 £.' - the play of the selection's bet type and the price of the ticket,
// multiplier times the Tris cost per column; empty for an unknown bet type.
std::string FormatTrisBetCost(uint8_t betType, uint16_t multiplier, uint16_t costPerColumn);
