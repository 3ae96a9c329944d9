// The program object: the group that is the whole screen, with the desktop, the menu bar and the
// status line; it reads events from the driver, runs the idle work and the modal dialogs.
#pragma once

#include <deque>
#include <string>

#include "tv/group.h"
#include "tv/palettes.h"

class TDeskTop;
class TMenuView;
class TStatusLine;
class TWindow;

class TProgram : public TGroup {
public:
    // The driver must be set (SetDriver) before the program is built.
    TProgram();
    ~TProgram() override;

    // Builds the screen, the desktop, the status line and the menu bar through the virtual
    // InitScreen, InitDesktop, InitStatusLine and InitMenuBar; derived programs call it first
    // from their own Init.
    virtual void Init();
    // Takes everything down and gives the terminal back; the destructor calls it when needed.
    virtual void Done();

    virtual void InitScreen();
    virtual TDeskTop* InitDesktop(const TRect& r);
    virtual TStatusLine* InitStatusLine(const TRect& r);
    virtual TMenuView* InitMenuBar(const TRect& r);

    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    void EventError(TEvent& event) override;
    const TPalette& GetPalette() const override;
    virtual void Idle();
    // How long the program may wait for input before its idle work is next due, in milliseconds
    // (-1: until input comes). The framework's own need: the next tick while a mouse button is
    // held, for its auto-repeat.
    virtual int IdleWaitMs();
    virtual void Run();
    virtual void OutOfMemory();

    // Gives p when it is usable, otherwise destroys it and gives null.
    TView* ValidView(TView* p);
    // Runs a dialog on the desktop with a data record (null for none): the record goes in before
    // and, unless the dialog was cancelled, comes back after; the dialog is destroyed.
    uint16_t ExecuteDialog(TView* dialog, void* data);
    TWindow* InsertWindow(TWindow* window);
    bool CanMoveFocus();
    virtual void SetScreenMode(uint16_t mode);
    // Runs the user's shell with the terminal handed back, then redraws.
    virtual void DosShell();
    virtual void WriteShellMsg();
    TRect GetTileRect();

    // Brings the screen up to date on the terminal (only what changed goes out).
    void Flush();
    // Reads what the user does for ms milliseconds (when the program's waits are off, only what is
    // there already) without handing it on: the events wait, in their order, for the next fetches,
    // while the key watchers hear of them at once. Ends early, true, when a watcher stopped its job.
    bool ReadAhead(unsigned ms);
    // An event that is there already (one put back, or one the driver holds), taken without waiting
    // and without the idle work: how a job that runs inside a command hears what the user did.
    bool TakeReadyEvent(TEvent& event);
    // Takes a new terminal size: the program and its views follow their grow modes.
    void ScreenResized();

    static TProgram* Application;
    static TDeskTop* Desktop;
    static TMenuView* MenuBar;
    static TStatusLine* StatusLine;
    static int AppPalette;
    // The user's colours: replaces the palette of a screen kind (apColor, apBlackWhite,
    // apMonochrome) until it is replaced again; an empty palette gives back the built-in one.
    static void SetUserPalette(int appPalette, const TPalette& palette);
    // Ticks within which a second press of the mouse button is a double click, and whether the
    // buttons are swapped (the user's mouse settings).
    static uint8_t DoubleDelay;
    static uint8_t RepeatDelay;
    static bool MouseReverse;

protected:
    TEvent Pending;

private:
    bool ReadInput(TEvent& event, int timeoutMs);
    // An event from the driver, told to the key watchers; stopped: whether one of them stopped its job.
    bool ReadDriver(TEvent& event, int timeoutMs, bool& stopped);
    std::deque<TEvent> readAhead_;
    bool initialized_ = false;
    bool done_ = false;
    // mouse state for double clicks and auto repeat
    uint8_t buttons_ = 0;
    TPoint lastWhere_;
    uint8_t lastDownButtons_ = 0;
    uint32_t lastDownTick_ = 0;
    TPoint lastDownWhere_;
    uint32_t autoTick_ = 0;
    uint32_t autoDelay_ = 0;
};

// Marks the fetch of a loop that only waits for what the user does next (a modal view's, a menu's):
// with nothing ready, the program then sleeps until input comes or its idle work is due. Any other
// fetch, made by a caller that does work of its own between events, waits a few milliseconds at
// most, as it always did.
class TUserWait {
public:
    TUserWait();
    ~TUserWait();
    TUserWait(const TUserWait&) = delete;
    TUserWait& operator=(const TUserWait&) = delete;
};

// The application adds the standard desktop commands (tile, cascade, shell) to the program.
class TApplication : public TProgram {
public:
    void HandleEvent(TEvent& event) override;
    void Tile();
    void Cascade();
};
