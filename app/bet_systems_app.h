// The program's application object: it builds the run-time state, feeds the command table, keeps the
// enabled commands in step with the current game and protects unsaved work when the program ends.
#pragma once

#include <array>
#include <string>

#include "app/desk_application.h"
#include "core/game.h"
#include "core/product.h"

class TPendingEventQueue;
class TStringList;

class TBetSystemsApp : public TDeskApplication {
public:
    TBetSystemsApp();
    ~TBetSystemsApp() override;

    // Builds everything; false when the program cannot run (the reason is in StartError, for the
    // standard output).
    bool Start();
    void Init() override;
    void Done() override;

    TMenuView* InitMenuBar(const TRect& r) override;
    TStatusLine* InitStatusLine(const TRect& r) override;
    TDeskTop* InitDesktop(const TRect& r) override;

    void GetEvent(TEvent& event) override;
    // F9 keeps a copy of the screen, Shift-F9 shows it, Ctrl-F4 runs the fast expansion, wherever no
    // view took the key.
    void TakeUntakenEvent(const TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    // The desk layer's, and the return of the system window and the tool bar when it is due.
    int IdleWaitMs() override;
    bool Valid(uint16_t command) override;
    void ShowScreenSaver() override;

    // The queue of events to replay (at most 20; the oldest goes first when it is full).
    TPendingEventQueue* PendingEvents = nullptr;
    // The view of the current system's file name at the top right (in a game).
    TView* FileNameIndicator = nullptr;
    std::string StartError;
    // Where the files that come with the program are read from instead of beside the executable
    // (the tests, whose executables stand elsewhere).
    static std::string ShippedDirOverride;

protected:
    // The commands of the table; false for a code the table does not know.
    virtual bool HandleTableCommand(uint16_t command);

private:
    // Handles the framework's pending events until none is left.
    void HandlePendingEvents();
    // Whether the idle rule that brings back the system window and the tool bar would change what
    // shows.
    bool SystemWindowsToShow() const;
    bool started_ = false;
    TPollClock systemWindowPolls_;
};

TBetSystemsApp* MainApp();

// Puts a copy of the event at the end of the queue; takes the first one out into event (which stays
// as it was when the queue is empty).
void EnqueuePendingEvent(const TEvent& event, TPendingEventQueue* queue);
void DequeuePendingEvent(TPendingEventQueue* queue, TEvent& event);
// Queues the command and the keys that reopen the menu bar where the last command was chosen.
void QueueMenuReopen(TMenuView* menuBar, TPendingEventQueue* queue);

// The first line of the start: the program's name and version.
std::string BannerLine();
