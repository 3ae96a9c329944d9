// The desktop's views of the program.
#include "app/desktop_views.h"

#include "app/main_system_window.h"
#include "ui/tool_bar.h"

TDesktopViews& DesktopViews()
{
    // Built on the first call and shared by all callers; its three pointers start out null.
    static TDesktopViews views;
    return views;
}

TView* MainSystemWindow()
{
    return DesktopViews().MainSystemWindow;
}

TView* ToolBar()
{
    return DesktopViews().ToolBar;
}
