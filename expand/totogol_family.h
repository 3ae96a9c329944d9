// The row of Totogol in the table of the expansion's families.
#pragma once

#include <array>
#include <cstdint>

#include "expand/expansion_family.h"

const TExpansionFamily& TotogolFamily();

extern const char* const TotogolNoPlayTypeMessage;

// The messages after an analysed run: each box in play that no accepted column holds (carried: the
// accepted columns of each box, box b at index b-1).
void ReportLostBoxesTotogol(const std::array<uint32_t, 32>& carried);
