// The Link counts.
#include "conditions/link_counts.h"

TLinkCounts& LinkCounts()
{
    static TLinkCounts counts;
    return counts;
}
