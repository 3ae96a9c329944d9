// Registration of the framework's stream types.
#include "tv/framework_types.h"

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/menus.h"
#include "tv/static_text.h"
#include "tv/statusline.h"
#include "tv/stream.h"
#include "tv/validators.h"
#include "tv/window.h"

// Each group registers once however often it is asked: the program and its tools share groups.

void RegisterViews()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<TView>(1);
    RegisterType<TFrame>(2);
    RegisterType<TGroup>(6);
    RegisterType<TWindow>(7);
}

void RegisterMenus()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<TMenuBar>(40);
    RegisterType<TMenuBox>(41);
    RegisterType<TStatusLine>(42);
    RegisterType<TMenuPopup>(43);
}

void RegisterDialogs()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<TDialog>(10);
    RegisterType<TButton>(12);
    RegisterType<TStaticText>(17);
}

void RegisterApp()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<TBackground>(30);
    RegisterType<TDeskTop>(31);
}

void RegisterValidate()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<TPXPictureValidator>(80);
    RegisterType<TFilterValidator>(81);
    RegisterType<TRangeValidator>(82);
    RegisterType<TStringLookupValidator>(83);
}
