// The mark spacing of the run.
#include "slips/mark_spacing.h"

uint8_t& MarkSpacing()
{
    static uint8_t spacing = 0;
    return spacing;
}
