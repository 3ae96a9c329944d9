// The bounded queue of events that the program replays later: when it is full, a new event pushes the
// oldest one out.
#pragma once

#include "tv/collections.h"
#include "tv/events.h"

// Items are heap copies of TEvent that the queue owns.
class TPendingEventQueue : public TCollection {
public:
    explicit TPendingEventQueue(int maxCount);
    ~TPendingEventQueue() override;

    // Takes item (a TEvent allocated with new); when the queue is full the oldest event is freed first.
    bool Insert(void* item) override;
    // Puts a copy of the event at the end.
    void Enqueue(const TEvent& event);
    // Moves the oldest event into event and frees it; false (event unchanged) when the queue is empty.
    bool Dequeue(TEvent& event);
    const TEvent& EventAt(int index) const { return *static_cast<const TEvent*>(At(index)); }
    void FreeItem(void* item) override;

    int16_t MaxCount;
};
