// The filter of a Tris ticket file: each ticket that is a tris of the forecast goes through the Tris
// loop as the only horse of each placing's list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/forecast_tris.h"
#include "core/tris_tickets.h"
#include "expand/tris_expansion.h"

// The tris of a ticket: one horse in each placing, each in the forecast of that placing.
std::optional<std::array<uint8_t, 3>> ForecastTrisOf(const ForecastTablesTris& forecast, const TTrisTicketRecord& ticket);

// The records in order; false once the run stops.
bool FilterTicketsTris(const TrisExpansionJob& job, const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TrisOutputs& outputs);
