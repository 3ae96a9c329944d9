// Writing a system in the current layout (version 8).
#pragma once

#include "systems/system_image.h"
#include "tv/stream.h"

// Writes the whole file: signature "VLMR48", the state words, the blocks of the set kinds, the Link
// section, the comment, the weekly data and the expansion data. Errors stay in the stream's status.
void WriteSystemImage(TStream& s, const TSystemImage& image);
