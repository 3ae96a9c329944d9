// A small application on the memory driver, for the tests of the framework.
#pragma once

#include <memory>

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/memory_driver.h"
#include "tv/menus.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "tv/statusline.h"

// Runs a whole TApplication on a TMemoryDriver, so a test can queue input and check what comes of
// it. TTestScreen owns both: it installs the driver before it creates the application, and its
// RunQueued drives the event loop until the input is used up. Test commands that the framework
// leaves unhandled end up in TTestApp::received, in order of arrival.
enum : uint16_t { cmTestOne = 1001, cmTestTwo = 1002, cmTestThree = 1003, cmTestLow = 200 };

class TTestApp : public TApplication {
public:
    TMenuView* InitMenuBar(const TRect& r) override
    {
        TRect b = r;
        b.b.y = b.a.y + 1;
        return new TMenuBar(
            b, NewMenu(NewSubMenu("~\xF0~", 0, NewMenu(NewItem("~I~nformazioni", "", kbNoKey, cmTestThree, 11)),
                                  NewSubMenu("~F~ile", 20,
                                             NewMenu(NewItem("~U~no", "F2", kbF2, cmTestOne, 21,
                                                             NewLine(NewItem("~D~ue", "", kbNoKey, cmTestTwo, 22,
                                                                             NewItem("~B~asso", "", kbNoKey, cmTestLow, 23))))),
                                             NewSubMenu("~A~ltro", 30,
                                                        NewMenu(NewItem("~E~sci", "Alt-X", kbAltX, cmQuit, 31)))))));
    }
    TStatusLine* InitStatusLine(const TRect& r) override
    {
        TRect b = r;
        // The end row is exclusive: for rows 0 to 25 the status line gets 24 to 25, the last row.
        b.a.y = b.b.y - 1;
        return new TStatusLine(b, new TStatusDef(0, 0xFFFF,
                                                 new TStatusItem("~Alt-X~ Esci", kbAltX, cmQuit,
                                                                 new TStatusItem("~F10~ Menu", kbF10, cmMenu))));
    }
    void HandleEvent(TEvent& event) override
    {
        TApplication::HandleEvent(event);
        // The base class goes first, so only commands still unconsumed are recorded; those below
        // 200 and cmQuit stay in the event.
        if (event.What == evCommand && event.Command >= cmTestLow && event.Command != cmQuit) {
            received.push_back(event.Command);
            ClearEvent(event);
        }
    }
    std::vector<uint16_t> received;
};

struct TTestScreen {
    explicit TTestScreen(int w = 80, int h = 25) : driver(w, h)
    {
        SetDelaysEnabled(false);
        SetDriver(&driver);
        // The command set is static, so commands disabled by an earlier test would otherwise stay
        // disabled here.
        TView::CurCommandSet.SetAll();
        app = std::make_unique<TTestApp>();
        app->Init();
        app->Flush();
    }
    ~TTestScreen()
    {
        // The application must go while its driver is still installed.
        app.reset();
        SetDriver(nullptr);
    }
    // Runs the event loop over what the test queued (and what its onIdle queues); once nothing
    // more comes, Alt-X ends it.
    void RunQueued()
    {
        auto testIdle = driver.onIdle;
        // The test's own idle step runs first, so input it queues holds back Alt-X. It is captured
        // by value because the lambda stays in the driver after this returns.
        driver.onIdle = [this, testIdle] {
            if (testIdle) testIdle();
            if (driver.Pending() == 0) driver.PushKey(kbAltX);
        };
        app->Run();
        app->Flush();
    }
    TMemoryDriver driver;
    std::unique_ptr<TTestApp> app;
};
