// What every Tris driver shares: the tickets of the slip just read as the drivers see them (the
// horses played for each placing, the kind of bet), the slip's heading and its label down the edge.
#pragma once

#include <cstdint>
#include <string>

constexpr int TrisHorses = 30;
constexpr int TrisPlacings = 3;

// The six kinds of bet in the order of their boxes on the slip (box 1..6), and the code each kind
// has on the Velox terminal: 1 "T3", 2 "N", 3 "V", 4 "P1", 5 "P2", 6 "A".
enum TTrisBetBox : int { tbNone = 0, tbT3 = 1, tbN = 2, tbV = 3, tbP1 = 4, tbP2 = 5, tbA = 6 };
// BetTypeGroup: the box of a bet-type code (1 T3, 2..29 P1, 30..57 P2, 58..79 N, 80..107 A,
// 108..135 V); none for a code outside them.
TTrisBetBox BetTypeGroup(uint16_t betType);

// Ticket t (1..) of the slip just read: whether horse h (1..30) is played for placing 1..3, and the
// box of its bet.
bool TrisHorsePlayed(int ticket, int placing, int horse);
TTrisBetBox TrisTicketBetBox(int ticket);
// The tickets of the slip just read.
int TrisSlipTickets();

// The heading of slip n: the file's name, "/", n, "/", the slip's cost.
std::string SlipHeadingTextTris(int32_t slip);
// The label read down the right edge of the ticket blocks: the heading with blanks to 22 characters
// at least; ticket t's line m (1..11) carries its character (t - 1) x 11 + m, a blank past its end.
char TrisLabelChar(const std::string& heading, int ticket, int line);
