// Each game's pair of conversion format codes (source and target), kept only by the configuration
// file and edited by the conversion settings dialog.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "tv/stream.h"

struct TConversionFormatRecord {
    uint16_t Source = 0;
    uint16_t Target = 0;

    void Read(TStream& s)
    {
        Source = s.ReadU16();
        Target = s.ReadU16();
    }
    void Write(TStream& s) const
    {
        s.WriteU16(Source);
        s.WriteU16(Target);
    }
    friend bool operator==(const TConversionFormatRecord&, const TConversionFormatRecord&) = default;
};
static_assert(sizeof(TConversionFormatRecord) == 4);

// The pair of game 1..6 (any other number reaches a record of no game).
TConversionFormatRecord& ConversionFormats(TGame game);
void ClearConversionFormats();
