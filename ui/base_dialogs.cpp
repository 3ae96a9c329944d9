// The bases of the program's dialogs.
#include "ui/base_dialogs.h"

#include <vector>

#include "tv/stream.h"

// Clears a dialog by loading an all-zero data record, and flags edits by watching keys on their
// way to the controls. Both handlers act first and then pass the event to their base.
void TClearableDialog::HandleEvent(TEvent& event)
{
    if (event.What == evCommand && event.Command == cmClearDialog) {
        // The extra byte keeps the buffer non-empty when DataSize is 0.
        std::vector<uint8_t> zeros(size_t(DataSize()) + 1, 0);
        SetData(zeros.data());
        ClearEvent(event);
    }
    TDialog::HandleEvent(event);
}

TChangeTrackingDialog::TChangeTrackingDialog(StreamableInit, TStream& s) : TClearableDialog(streamableInit, s)
{
    Modified = s.ReadBool();
}

void TChangeTrackingDialog::Store(TStream& s) const
{
    TClearableDialog::Store(s);
    s.WriteBool(Modified);
}

void TChangeTrackingDialog::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        uint8_t c = event.CharCode();
        if (c == 8 || c >= 0x20 || event.KeyCode == kbDel) Modified = true;
    }
    TClearableDialog::HandleEvent(event);
}

TChangeTrackingDialog* OwningChangeTrackingDialog(TView* v)
{
    // The search starts at the owner, so v itself is not considered.
    for (TGroup* g = v ? v->Owner : nullptr; g; g = g->Owner)
        if (auto* d = dynamic_cast<TChangeTrackingDialog*>(g)) return d;
    return nullptr;
}
