// The program's entry: the framework's application on the terminal.
#include <cstdio>

#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/menus.h"
#include "tv/program.h"
#include "tv/statusline.h"
#include "tv/terminal_driver.h"

namespace {

class TVelmarApp : public TApplication {
public:
    TMenuView* InitMenuBar(const TRect& r) override
    {
        TRect b = r;
        b.b.y = b.a.y + 1;
        return new TMenuBar(
            b, NewMenu(NewSubMenu("~≡~"_cp, 0, NewMenu(NewItem("~S~hell"_cp, "", kbNoKey, cmDosShell, 0,
                                                                NewLine(NewItem("~E~sci"_cp, "Alt-X", kbAltX, cmQuit, 0)))))));
    }
    TStatusLine* InitStatusLine(const TRect& r) override
    {
        TRect b = r;
        b.a.y = b.b.y - 1;
        return new TStatusLine(b, new TStatusDef(0, 0xFFFF, new TStatusItem("~Alt-X~ Esci"_cp, kbAltX, cmQuit,
                                                                            new TStatusItem("~F10~ Menu"_cp, kbF10, cmMenu))));
    }
};

}  // namespace

int main()
{
    std::printf("%s\r\n", "Velmar (r) v. 4.81.06");
    std::fflush(stdout);
    TTerminalDriver driver;
    SetDriver(&driver);
    {
        TVelmarApp app;
        app.Init();
        app.Run();
        app.Done();
    }
    SetDriver(nullptr);
    return 0;
}
