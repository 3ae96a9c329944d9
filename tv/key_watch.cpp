// The watchers of the keys read, and the stop keys of a job.
#include "tv/key_watch.h"

#include <algorithm>

#include "tv/button.h"

namespace {

// In the order they were made. A watcher that goes while the others are told leaves a hole, closed
// once the telling is over.
std::vector<TKeyWatch*> watchers;
int telling = 0;

}  // namespace

TKeyWatch::TKeyWatch(TWatcher watcher) : watcher_(std::move(watcher))
{
    watchers.push_back(this);
}

TKeyWatch::~TKeyWatch()
{
    auto it = std::find(watchers.begin(), watchers.end(), this);
    if (it == watchers.end()) return;
    if (telling > 0)
        *it = nullptr;
    else
        watchers.erase(it);
}

bool NotifyKeyWatchers(const TEvent& event)
{
    if (!(event.What & (evKeyDown | evMouseDown)) || watchers.empty()) return false;
    bool stopped = false;
    ++telling;
    // a watcher made meanwhile hears of the next event, not of this one; each is called through a
    // copy, so that one may end its own watch while it runs
    for (size_t i = 0, n = watchers.size(); i < n; ++i) {
        if (!watchers[i]) continue;
        TKeyWatch::TWatcher w = watchers[i]->watcher_;
        if (w && w(event)) stopped = true;
    }
    if (--telling == 0) watchers.erase(std::remove(watchers.begin(), watchers.end(), nullptr), watchers.end());
    return stopped;
}

TStopKeys::TStopKeys(std::function<void()> stop, std::vector<const TButton*> buttons)
    : TKeyWatch([stop = std::move(stop), buttons = std::move(buttons)](const TEvent& e) {
          bool hit = e.What == evKeyDown && e.KeyCode == kbEsc;
          for (const TButton* b : buttons) hit = hit || (b && b->PressedBy(e));
          if (hit && stop) stop();
          return hit;
      })
{
}
