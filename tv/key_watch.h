// Key watchers: a job that runs for long hears of each key and mouse press the moment the program
// reads it from the driver, before any view sees it and before any button shows its press.
#pragma once

#include <functional>
#include <vector>

#include "tv/events.h"

class TButton;

// While it lives, the watcher is told of every key and mouse press the program reads (on the thread
// that runs the program, which is also where it must be made and destroyed). It answers true when the
// event made it stop its job: a button's press feedback then ends its pause at once.
class TKeyWatch {
public:
    using TWatcher = std::function<bool(const TEvent&)>;
    explicit TKeyWatch(TWatcher watcher);
    ~TKeyWatch();
    TKeyWatch(const TKeyWatch&) = delete;
    TKeyWatch& operator=(const TKeyWatch&) = delete;

private:
    friend bool NotifyKeyWatchers(const TEvent& event);
    TWatcher watcher_;
};

// The usual watch of a job that can be stopped: stop runs on Esc and on whatever presses one of the
// buttons (their hot keys, a click on them), each time such an event is read.
class TStopKeys : public TKeyWatch {
public:
    explicit TStopKeys(std::function<void()> stop, std::vector<const TButton*> buttons = {});
};

// Tells every watcher of an event just read; true when one of them stopped its job.
bool NotifyKeyWatchers(const TEvent& event);
