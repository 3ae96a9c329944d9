// The bounded queue of pending events.
#include "ui/pending_event_queue.h"

// The growth step of 0 keeps the limit at maxCount, which Insert relies on to tell when the queue
// is full.
TPendingEventQueue::TPendingEventQueue(int maxCount) : TCollection(maxCount, 0), MaxCount(int16_t(maxCount)) {}

TPendingEventQueue::~TPendingEventQueue()
{
    // Freed here because FreeItem is virtual: in the base destructor this class's version would no
    // longer be called.
    FreeAll();
}

bool TPendingEventQueue::Insert(void* item)
{
    if (Count() > 0 && Count() == Limit()) AtFree(0);
    return TCollection::Insert(item);
}

void TPendingEventQueue::Enqueue(const TEvent& event)
{
    Insert(new TEvent(event));
}

bool TPendingEventQueue::Dequeue(TEvent& event)
{
    if (Count() == 0) return false;
    // Copied out before AtFree deletes the item.
    event = EventAt(0);
    AtFree(0);
    return true;
}

void TPendingEventQueue::FreeItem(void* item)
{
    delete static_cast<TEvent*>(item);
}
