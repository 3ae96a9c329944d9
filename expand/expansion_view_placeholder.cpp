// Placeholder until the on-screen view is built: nothing is shown.
#include "expand/expansion_view.h"

bool InitExpansionView(int, uint16_t)
{
    return false;
}

void AddColumnToView(int, const SignMasks&) {}

void ShowViewPage(int, ExpansionRunState&) {}

void ShowExpandedTicketsWindow(int) {}
