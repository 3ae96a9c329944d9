// The program object and the event loop over the driver.
#include "tv/program.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "tv/clock.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/key_watch.h"
#include "tv/menus.h"
#include "tv/sound.h"
#include "tv/statusline.h"
#include "tv/window.h"

// Runs the application as the root of the view tree: takes raw input from the driver, turns it
// into events for the views and sends the drawn screen back through the same driver. GetEvent
// looks first in the slot filled by PutEvent, then in the queue of ReadAhead, then at the driver;
// only when all are empty does it do idle work, flush and wait. Driver input passes through
// ReadDriver, which keeps the button and click state. Init has to come before Run.
TProgram* TProgram::Application = nullptr;
TDeskTop* TProgram::Desktop = nullptr;
TMenuView* TProgram::MenuBar = nullptr;
TStatusLine* TProgram::StatusLine = nullptr;
int TProgram::AppPalette = apColor;
uint8_t TProgram::DoubleDelay = 8;
uint8_t TProgram::RepeatDelay = 8;
bool TProgram::MouseReverse = false;

namespace {

// The wait of a fetch that a caller makes between work of its own (a running job that keeps its
// window alive): short, so that the caller gets back to its work at once.
constexpr int kPumpWaitMs = 5;

// Set by a loop that waits for the user, for the fetch it makes; taken by the first fetch that
// reaches the driver.
bool userWaitFetch = false;

}  // namespace

TUserWait::TUserWait()
{
    userWaitFetch = true;
}

TUserWait::~TUserWait()
{
    // For the case that no fetch took the mark: a later one must not inherit the long wait.
    userWaitFetch = false;
}

TProgram::TProgram() : TGroup(TRect(0, 0, TScreen::MinWidth, TScreen::MinHeight))
{
    Application = this;
    ScreenRoot = this;
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
}

TProgram::~TProgram()
{
    Done();
}

void TProgram::Init()
{
    if (initialized_) return;
    initialized_ = true;
    if (TDriver* d = CurrentDriver()) d->Start();
    InitScreen();
    TRect r(0, 0, Screen().Width(), Screen().Height());
    SetBounds(r);
    if ((Desktop = InitDesktop(GetExtent())) != nullptr) {
        Desktop->InsertBackground();
        Insert(Desktop);
    }
    if ((StatusLine = InitStatusLine(GetExtent())) != nullptr) Insert(StatusLine);
    if ((MenuBar = InitMenuBar(GetExtent())) != nullptr) Insert(MenuBar);
    DrawView();
}

void TProgram::Done()
{
    if (done_) return;
    done_ = true;
    DeleteAll();
    Desktop = nullptr;
    StatusLine = nullptr;
    MenuBar = nullptr;
    // Pairs with Start: a program that never ran Init must not stop the driver.
    if (initialized_) {
        if (TDriver* d = CurrentDriver()) d->Stop();
    }
    if (ScreenRoot == this) ScreenRoot = nullptr;
    if (Application == this) Application = nullptr;
}

void TProgram::InitScreen()
{
    TDriver* d = CurrentDriver();
    TPoint size = d ? d->Size() : TPoint{TScreen::MinWidth, TScreen::MinHeight};
    Screen().Resize(size.x, size.y);
    if (d && !d->HasColors()) {
        AppPalette = apMonochrome;
        Screen().ScreenMode = smMono;
    }
    ShadowSize = {Screen().Height() > 30 ? 1 : 2, 1};
    ShowMarkers = AppPalette == apMonochrome;
}

TDeskTop* TProgram::InitDesktop(const TRect& r)
{
    TRect d = r;
    d.a.y++;
    d.b.y--;
    return new TDeskTop(d);
}

TStatusLine* TProgram::InitStatusLine(const TRect&)
{
    return nullptr;
}

TMenuView* TProgram::InitMenuBar(const TRect&)
{
    return nullptr;
}

// ---------------------------------------------------------------- events

bool TProgram::ReadInput(TEvent& event, int timeoutMs)
{
    TDriver* d = CurrentDriver();
    if (!d) return false;
    if (d->TakeResize()) ScreenResized();
    // These have been through ReadDriver already and are older than what the driver holds, so they
    // go out first and unchanged.
    if (!readAhead_.empty()) {
        event = readAhead_.front();
        readAhead_.pop_front();
        return true;
    }
    bool stopped;
    if (ReadDriver(event, timeoutMs, stopped)) return true;
    // a button held down without news repeats as evMouseAuto
    if (buttons_ != 0 && BiosTicks() - autoTick_ >= autoDelay_) {
        // The first repeat waits RepeatDelay ticks, later ones a single tick: with 8, a button
        // pressed at tick 100 repeats from 108 on, at most once per tick.
        autoTick_ = BiosTicks();
        autoDelay_ = 1;
        event = TEvent();
        event.What = evMouseAuto;
        event.Buttons = buttons_;
        event.Where = lastWhere_;
        return true;
    }
    return false;
}

bool TProgram::ReadDriver(TEvent& event, int timeoutMs, bool& stopped)
{
    stopped = false;
    TDriver* d = CurrentDriver();
    TEvent raw;
    if (!d || !d->PollEvent(raw, timeoutMs)) return false;
    event = raw;
    if (event.What & evMouse) {
        // Swaps left and right only when exactly one of them is down; the exclusive or would turn
        // both into neither.
        if (MouseReverse && (event.Buttons & (mbLeftButton | mbRightButton)) &&
            (event.Buttons & (mbLeftButton | mbRightButton)) != (mbLeftButton | mbRightButton))
            event.Buttons ^= mbLeftButton | mbRightButton;
        lastWhere_ = event.Where;
        switch (event.What) {
        case evMouseDown: {
            uint32_t now = BiosTicks();
            // The same buttons at the same place within DoubleDelay ticks. After a double click
            // the stored tick is set DoubleDelay + 1 back, so with 8 a press at once afterwards is
            // 9 ticks away and counts as single.
            event.Double = event.Buttons == lastDownButtons_ && event.Where == lastDownWhere_ &&
                           now - lastDownTick_ <= DoubleDelay;
            // a third press is no second double click
            lastDownTick_ = event.Double ? now - DoubleDelay - 1 : now;
            lastDownButtons_ = event.Buttons;
            lastDownWhere_ = event.Where;
            buttons_ = event.Buttons;
            autoTick_ = now;
            autoDelay_ = RepeatDelay;
            break;
        }
        case evMouseUp:
            buttons_ = 0;
            break;
        default:
            event.Buttons = buttons_;
            break;
        }
    }
    // a job that runs meanwhile hears of the event before any view takes it
    stopped = NotifyKeyWatchers(event);
    return true;
}

// Collects input during a pause without handing it to the views, and returns true as soon as a
// watcher asks to stop.
bool TProgram::ReadAhead(unsigned ms)
{
    uint64_t end = ClockMs() + (DelaysEnabled() ? ms : 0);
    for (;;) {
        uint64_t before = ClockMs();
        int wait = before < end ? int(end - before) : 0;
        TEvent e;
        bool stopped;
        if (ReadDriver(e, wait, stopped)) {
            // Queued before the test, so the event that stops the pause still reaches the views.
            readAhead_.push_back(e);
            if (stopped) return true;
            continue;
        }
        uint64_t after = ClockMs();
        if (after >= end) return false;
        // a driver that came back at once with nothing (no terminal behind it): the rest of the
        // pause is a plain wait
        if (after == before) {
            Delay(unsigned(end - after));
            return false;
        }
    }
}

bool TProgram::TakeReadyEvent(TEvent& event)
{
    if (Pending.What != evNothing) {
        event = Pending;
        Pending.What = evNothing;
        return true;
    }
    return ReadInput(event, 0);
}

void TProgram::GetEvent(TEvent& event)
{
    // Taken on entry, even if the event is then found in Pending, so that a fetch made inside Idle
    // does not wait for the user.
    bool userWait = std::exchange(userWaitFetch, false);
    if (Pending.What != evNothing) {
        event = Pending;
        Pending.What = evNothing;
    } else if (!ReadInput(event, 0)) {
        // Reached only when nothing is waiting, so a run of quick keys is not drawn one by one.
        // Flush has to come before the wait, or the last changes would stay unseen until the next
        // event.
        Idle();
        Flush();
        // a quiet program sleeps until the user does something or its idle work is due
        if (!ReadInput(event, userWait ? IdleWaitMs() : kPumpWaitMs)) event = TEvent();
    }
    // The status line gets keys before the caller sees them and may change or clear the event; a
    // mouse press counts only if it is the first view under the mouse.
    if (StatusLine) {
        TView* s = StatusLine;
        if ((event.What & evKeyDown) ||
            ((event.What & evMouseDown) && FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == s))
            s->HandleEvent(event);
    }
}

void TProgram::PutEvent(const TEvent& event)
{
    // One slot: a second event put back before the next fetch replaces the first.
    Pending = event;
}

void TProgram::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        char c = GetAltChar(event.KeyCode);
        if (c >= '1' && c <= '9' && Desktop) {
            // Alt with a digit picks a window by number. When none answers, the event stays and
            // goes on to the group.
            if (Message(Desktop, evBroadcast, cmSelectWindowNum, int32_t(c - '0')))
                ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    if (event.What == evCommand && event.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::EventError(TEvent&) {}

namespace {

// Per screen kind the palette the user chose, empty for the built-in one.
TPalette userPalettes[3];

}  // namespace

void TProgram::SetUserPalette(int appPalette, const TPalette& palette)
{
    if (appPalette >= apColor && appPalette <= apMonochrome) userPalettes[appPalette] = palette;
}

const TPalette& TProgram::GetPalette() const
{
    if (AppPalette >= apColor && AppPalette <= apMonochrome && !userPalettes[AppPalette].empty())
        return userPalettes[AppPalette];
    switch (AppPalette) {
    case apBlackWhite: return AppPaletteBlackWhite();
    case apMonochrome: return AppPaletteMonochrome();
    default: return AppPaletteColor();
    }
}

void TProgram::Idle()
{
    if (StatusLine) StatusLine->Update();
    if (CommandSetChanged) {
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
        CommandSetChanged = false;
    }
}

int TProgram::IdleWaitMs()
{
    // A held button must wake the loop at the next tick, or evMouseAuto would not come while the
    // mouse rests.
    return buttons_ != 0 ? MsToNextTick() : -1;
}

void TProgram::Run()
{
    Execute();
}

void TProgram::OutOfMemory() {}

TView* TProgram::ValidView(TView* p)
{
    if (!p) return nullptr;
    // The caller hands the view over: a refused one is deleted here, and its pointer must not be
    // used after a null.
    if (!p->Valid(cmValid)) {
        delete p;
        return nullptr;
    }
    return p;
}

uint16_t TProgram::ExecuteDialog(TView* dialog, void* data)
{
    uint16_t c = cmCancel;
    TView* d = ValidView(dialog);
    if (!d) return c;
    if (data) d->SetData(data);
    try {
        // The dialog belongs to this method, so on an exception it is deleted too before the
        // exception goes on.
        c = Desktop->ExecView(d);
    } catch (...) {
        delete d;
        throw;
    }
    // Read before the dialog goes, and not after cmCancel, so that a cancelled dialog leaves the
    // caller's data as it was.
    if (c != cmCancel && data) d->GetData(data);
    delete d;
    return c;
}

bool TProgram::CanMoveFocus()
{
    return !Desktop || Desktop->Valid(cmReleasedFocus);
}

TWindow* TProgram::InsertWindow(TWindow* window)
{
    TView* v = ValidView(window);
    if (!v) return nullptr;
    if (!CanMoveFocus()) {
        delete v;
        return nullptr;
    }
    Desktop->Insert(v);
    return window;
}

void TProgram::SetScreenMode(uint16_t mode)
{
    Screen().ScreenMode = mode;
    // Only the low byte picks the palette; smFont8x8 is tested apart and narrows the shadow to one
    // column even on 30 rows or fewer.
    if ((mode & 0xFF) == smMono)
        AppPalette = apMonochrome;
    else if ((mode & 0xFF) == smBW80)
        AppPalette = apBlackWhite;
    else
        AppPalette = apColor;
    ShowMarkers = AppPalette == apMonochrome;
    ShadowSize = {(mode & smFont8x8) || Screen().Height() > 30 ? 1 : 2, 1};
    if (TDriver* d = CurrentDriver()) d->Invalidate();
    Redraw();
}

void TProgram::WriteShellMsg()
{
    std::printf("Digita exit per ritornare al programma.\n");
    std::fflush(stdout);
}

void TProgram::DosShell()
{
    TDriver* d = CurrentDriver();
    if (d) d->Suspend();
    WriteShellMsg();
    // the user's own shell when it names an executable file, otherwise the system's
    const char* shell = std::getenv("SHELL");
    std::string path = shell && shell[0] == '/' && access(shell, X_OK) == 0 ? shell : "/bin/sh";
    pid_t pid = fork();
    if (pid == 0) {
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        execv(path.c_str(), argv);
        // _exit, so that a child whose shell could not start runs none of the program's exit
        // handlers and does not write its buffers a second time.
        _exit(127);
    }
    if (pid > 0) {
        int status;
        // A signal can interrupt the wait, which then starts again, so the driver does not resume
        // while the shell is still running.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (d) {
        d->Resume();
        d->Invalidate();
    }
    ScreenResized();
    // ScreenResized returns early when the size is unchanged, so the picture under the shell's
    // output needs its own redraw.
    Redraw();
}

TRect TProgram::GetTileRect()
{
    return Desktop ? Desktop->GetExtent() : GetExtent();
}

void TProgram::Flush()
{
    TDriver* d = CurrentDriver();
    if (!d) return;
    TScreen& screen = Screen();
    // the cursor follows the focused view down the chain of current views
    screen.CursorVisible = false;
    TView* v = this;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->Current) break;
        v = g->Current;
    }
    if (v != this && (v->State & sfFocused) && (v->State & sfCursorVis)) {
        TPoint pos;
        if (CursorExposed(v, pos)) {
            screen.Cursor = pos;
            screen.CursorVisible = true;
            screen.CursorInsert = (v->State & sfCursorIns) != 0;
        }
    }
    d->Flush(screen);
}

void TProgram::ScreenResized()
{
    TDriver* d = CurrentDriver();
    if (!d) return;
    TPoint size = d->Size();
    Screen().Resize(size.x, size.y);
    TRect r(0, 0, Screen().Width(), Screen().Height());
    if (r == GetBounds()) return;
    ChangeBounds(r);
    d->Invalidate();
    Redraw();
}

// ---------------------------------------------------------------- application

void TApplication::HandleEvent(TEvent& event)
{
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Command) {
    case cmTile: Tile(); break;
    case cmCascade: Cascade(); break;
    case cmDosShell: DosShell(); break;
    default: return;
    }
    // Reached only by the three commands above; others return uncleared and stay for the caller.
    ClearEvent(event);
}

void TApplication::Tile()
{
    if (Desktop) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade()
{
    if (Desktop) Desktop->Cascade(GetTileRect());
}
