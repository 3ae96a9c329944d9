// The Lotto tools' dialogs.
#include "ui/lotto_tool_dialogs.h"

namespace {

// Ends the dialog with any command from first to last, both included.
void EndOn(TDialog& d, TEvent& event, uint16_t first, uint16_t last)
{
    if (event.What == evCommand && event.Command >= first && event.Command <= last) {
        // Kept before the event is cleared, as EndModal still needs it.
        const uint16_t command = event.Command;
        d.ClearEvent(event);
        d.EndModal(command);
    }
}

}  // namespace

void TStakeProgressionDialog::HandleEvent(TEvent& event)
{
    // Runs before the inherited handler, which then finds a matching command already cleared.
    EndOn(*this, event, cmShowStakeProgression, cmPrintStakeProgression);
    TDialog::HandleEvent(event);
}

void TDreamBookDialog::HandleEvent(TEvent& event)
{
    EndOn(*this, event, cmSearchDreamBook, cmSearchDreamBook);
    TDialog::HandleEvent(event);
}
