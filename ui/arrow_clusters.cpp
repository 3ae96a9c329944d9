// The arrow-driven clusters.
#include "ui/arrow_clusters.h"

#include "tv/group.h"

namespace {

// Left and Right of a selected cluster move the focus, as Shift-Tab and Tab.
void ArrowsLeave(const TView& cluster, TEvent& event)
{
    if (event.What != evKeyDown || !(cluster.State & sfSelected)) return;
    if (event.KeyCode == kbLeft)
        event.KeyCode = kbShiftTab;
    else if (event.KeyCode == kbRight)
        event.KeyCode = kbTab;
}

// After a blank on the current item, the next key moves on: Down to the next item while the current
// one stands before lastDown, Right (which leaves the cluster) from there on.
void QueueStep(TView& cluster, int16_t sel, int lastDown, const TEvent& event)
{
    if (event.What != evKeyDown || event.CharCode() != ' ' || !(cluster.State & sfFocused)) return;
    TEvent step;
    step.What = evKeyDown;
    step.KeyCode = sel < lastDown ? kbDown : kbRight;
    cluster.PutEvent(step);
}

}  // namespace

TArrowRadioButtons::TArrowRadioButtons(const TRect& bounds, std::vector<std::string> strings)
    : TRadioButtons(bounds, std::move(strings))
{
    Options |= ofFramed;
}

void TArrowRadioButtons::HandleEvent(TEvent& event)
{
    ArrowsLeave(*this, event);
    TRadioButtons::HandleEvent(event);
}

TArrowCheckBoxes::TArrowCheckBoxes(const TRect& bounds, std::vector<std::string> strings)
    : TCheckBoxes(bounds, std::move(strings))
{
    Options |= ofFramed;
}

void TArrowCheckBoxes::HandleEvent(TEvent& event)
{
    ArrowsLeave(*this, event);
    TCheckBoxes::HandleEvent(event);
}

void TSpaceStepCheckBoxes::HandleEvent(TEvent& event)
{
    QueueStep(*this, Sel, 15, event);
    TArrowCheckBoxes::HandleEvent(event);
}

TArrowMultiCheckBoxes::TArrowMultiCheckBoxes(const TRect& bounds, std::vector<std::string> strings, uint8_t selRange,
                                             uint16_t flags, std::string_view states)
    : TMultiCheckBoxes(bounds, std::move(strings), selRange, flags, states)
{
    Options |= ofFramed;
}

void TArrowMultiCheckBoxes::HandleEvent(TEvent& event)
{
    ArrowsLeave(*this, event);
    QueueStep(*this, Sel, 14, event);
    TEvent before = event;
    TMultiCheckBoxes::HandleEvent(event);
    if (before.What == evMouseDown) Message(Owner, evBroadcast, cmRedrawIndicators, nullptr);
}
