// Registration of the framework's stream types.
#include "tv/framework_types.h"

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/menus.h"
#include "tv/param_text.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/static_text.h"
#include "tv/statusline.h"
#include "tv/stream.h"
#include "tv/validators.h"
#include "tv/window.h"

// Each group registers once however often it is asked: the program and its tools share groups.

void RegisterViews()
{
    // The function itself is the template argument, which keeps one group's check apart from the
    // others. It has to come before the first RegisterType, or a second call would register the
    // same numbers again.
    if (AlreadyRegistered<RegisterViews>())
        return;
    // The number stands for the type in a stream, so changing it makes streams written earlier
    // unreadable.
    RegisterType<TView>(1);
    RegisterType<TFrame>(2);
    RegisterType<TScrollBar>(3);
    RegisterType<TScroller>(4);
    RegisterType<TListViewer>(5);
    // A group loads its subviews through the stream, so the types of everything inside it have to
    // be registered before it is read.
    RegisterType<TGroup>(6);
    RegisterType<TWindow>(7);
}

void RegisterMenus()
{
    if (AlreadyRegistered<RegisterMenus>())
        return;
    RegisterType<TMenuBar>(40);
    RegisterType<TMenuBox>(41);
    RegisterType<TStatusLine>(42);
    RegisterType<TMenuPopup>(43);
}

void RegisterDialogs()
{
    if (AlreadyRegistered<RegisterDialogs>())
        return;
    RegisterType<TDialog>(10);
    RegisterType<TInputLine>(11);
    RegisterType<TButton>(12);
    RegisterType<TCluster>(13);
    RegisterType<TRadioButtons>(14);
    RegisterType<TCheckBoxes>(15);
    RegisterType<TListBox>(16);
    RegisterType<TStaticText>(17);
    RegisterType<TLabel>(18);
    RegisterType<THistory>(19);
    RegisterType<TParamText>(20);
    RegisterType<TMultiCheckBoxes>(27);
}

void RegisterApp()
{
    if (AlreadyRegistered<RegisterApp>())
        return;
    RegisterType<TBackground>(30);
    RegisterType<TDeskTop>(31);
}

void RegisterValidate()
{
    if (AlreadyRegistered<RegisterValidate>())
        return;
    RegisterType<TPXPictureValidator>(80);
    RegisterType<TFilterValidator>(81);
    // Needs a number of its own: read as a plain filter, the Min and Max that follow the 32 bytes
    // would be left in the stream.
    RegisterType<TRangeValidator>(82);
    RegisterType<TStringLookupValidator>(83);
}
