// The merge of single Tris tickets exactly as it reads, shared by the tests and the benchmark as
// the reference the condensation's indexed merge must equal: from the first ticket every later one
// equal on two placings and disjoint on the third merged in, again from the first after a ticket
// that merged, until a whole scan merges nothing.
#pragma once

#include <bit>
#include <vector>

#include "core/tris_tickets.h"

inline void PlainMergeTris(std::vector<TTrisTicketRecord>& t)
{
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < t.size() && !again; ++i) {
            if (t[i].BetType != 1)
                continue;
            for (size_t j = i + 1; j < t.size(); ++j) {
                if (t[j].BetType != 1)
                    continue;
                int equal = 0, overlap = 0;
                for (size_t p = 0; p < 3; ++p) {
                    const TTrisPlacing &a = t[i].Placings[p], &b = t[j].Placings[p];
                    equal += a == b;
                    overlap += !(a == b) && ((a.Low & b.Low) || (a.High & b.High));
                }
                if (equal != 2 || overlap)
                    continue;
                t[j].BetType = 0;
                int size = 1;
                for (size_t p = 0; p < 3; ++p) {
                    TTrisPlacing& a = t[i].Placings[p];
                    a.Low |= t[j].Placings[p].Low;
                    a.High |= t[j].Placings[p].High;
                    size *= std::popcount(unsigned(a.Low)) + std::popcount(unsigned(a.High));
                }
                t[i].Multiplier = uint16_t(size);
                again = true;
            }
        }
    }
}
