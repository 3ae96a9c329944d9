// The classical groups of Lotto numbers (the cadenza, the decina, the figura, the symmetric groups...)
// turned from a kind and an index into numbers, and added to a list of numbers the user is editing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The list a group goes into: 90 numbers as decimal text without leading zero, "" for a free entry.
using TNumberList = std::array<std::string, 90>;

// The kinds of "DgGruppi", in the order of its buttons.
enum TNumberGroupKind : uint16_t {
    ngCadenza = 0,
    ngDecina,
    ngFigura,
    ngQuartinaRadicale,
    ngCinquinaPentagonale,
    ngSestinaEsagonale,
    ngTerzinaSimmetrica,
    ngQuartinaSimmetrica,
    ngSestinaSimmetrica,
    ngCifraPura,
    ngRepeatedDigits,
    ngEvenNumbers,
    ngOddNumbers,
    ngFirstHalf,
    ngSecondHalf,
};

// The numbers of the group in the order they are added; for a kind that takes an index, a text that is
// not a whole number or an index outside the kind's range gives no numbers and the kind's message
// followed by the text as typed in error. A kind above 14 gives nothing and no message.
struct TNumberGroup {
    std::vector<uint8_t> Numbers;
    std::string Error;
};
TNumberGroup NumberGroupNumbers(uint16_t kind, std::string_view text);

// AddGroupNumber: n into the first free entry of the list, unless it is listed already; dropped when
// the list is full.
void AddGroupNumber(TNumberList& list, int n);

// ExpandNumberGroup: the group's numbers added to the list, or the kind's message shown (through the
// archives' message boxes) and the list left as it was.
void ExpandNumberGroup(uint16_t kind, std::string_view text, TNumberList& list);

// The same on the data record of a number dialog: its first 90 fields are string[2] (a length byte and
// two characters), read before and written back after.
void ExpandNumberGroupRecord(uint16_t kind, const std::string& text, std::vector<uint8_t>& rows);
