// Placeholder until the game switch builds the main system window and the tool bar.
#include "app/desktop_views.h"

TView* MainSystemWindow()
{
    return nullptr;
}

TView* ToolBar()
{
    return nullptr;
}
