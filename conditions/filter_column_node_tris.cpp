// The tests of a Tris filter-column node.
#include "conditions/filter_column_node_tris.h"

#include "conditions/short_string.h"

// Tells filled nodes from empty ones by their texts: the 30 horse fields lie 4 bytes apart, the
// last at byte 116, just below PresencesAt at 120.
bool IsFilterColumnUsedTris(std::span<const uint8_t> node)
{
    for (size_t h = 0; h < 30; ++h)
        if (!ShortTextAt(node, h * 4, 3).empty())
            return true;
    return false;
}

bool IsFilterColumnEmptyTris(std::span<const uint8_t> node)
{
    return !IsFilterColumnUsedTris(node) && ShortTextAt(node, FilterNodeTris::PresencesAt, 9).empty() &&
           ShortTextAt(node, FilterNodeTris::PresenceLevelsAt, 9).empty();
}
