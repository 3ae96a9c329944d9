// The blank graphic columns the drivers that take a slip across send after every mark cell: asked
// before a print by some, set by others, kept for the rest of the run (0 at start, never saved).
#pragma once

#include <cstdint>

uint8_t& MarkSpacing();
