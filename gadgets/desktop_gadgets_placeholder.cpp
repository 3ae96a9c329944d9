// Placeholder until the gadgets are built: the desk has no clock, memory views, calculator or agenda.
#include "gadgets/desktop_gadgets.h"

TView* NewClockView(const TRect&)
{
    return nullptr;
}

TView* NewHeapView(const TRect&)
{
    return nullptr;
}

TView* NewFreeBytesView(const TRect&)
{
    return nullptr;
}

TView* NewCalculatorWindow()
{
    return nullptr;
}

TView* FindAgendaWindow()
{
    return nullptr;
}
