// The conversion format pairs.
#include "systems/conversion_formats.h"

#include <array>

#include "core/game_tables.h"

namespace {

// Keeps one pair per game in a static array indexed by game number; slot 0 serves every other
// number, so callers always get a valid reference.
std::array<TConversionFormatRecord, GameCount + 1>& AllFormats()
{
    static std::array<TConversionFormatRecord, GameCount + 1> formats{};
    return formats;
}

}  // namespace

TConversionFormatRecord& ConversionFormats(TGame game)
{
    return AllFormats()[IsGame(game) ? size_t(game) : 0];
}

void ClearConversionFormats()
{
    AllFormats().fill(TConversionFormatRecord{});
}
