// The studies dialog.
#include "ui/studies_dialog.h"

#include <array>
#include <utility>

// Commands that reach the dialog are tested against a fixed list of study ranges; a match goes to
// the RunStudy hook, all else to the change-tracking base. The function-local static gives the
// code that fills the hook and the dialog that calls it one shared table.
TStudiesDialogHooks& StudiesDialogHooks()
{
    static TStudiesDialogHooks hooks;
    return hooks;
}

bool IsDialogStudyCommand(uint16_t command)
{
    // Both ends count: 6011 matches, 6012 falls in a gap and does not, and 6525 is a range of one.
    static constexpr std::array<std::pair<uint16_t, uint16_t>, 11> ranges = {{
        {6003, 6005}, {6007, 6011}, {6013, 6023}, {6025, 6035},  // Totocalcio and Totip
        {6301, 6302}, {6304, 6315}, {6324, 6328},                // Totogol
        {6401, 6414},                                            // Tris
        {6502, 6512}, {6525, 6525}, {6531, 6537},                // Lotto and Enalotto
    }};
    for (const auto& [first, last] : ranges)
        if (command >= first && command <= last) return true;
    return false;
}

void TStudiesDialog::HandleEvent(TEvent& event)
{
    if (event.What == evCommand && IsDialogStudyCommand(event.Command)) {
        // Copied before ClearEvent, so the call does not depend on what clearing leaves in the
        // event.
        const uint16_t command = event.Command;
        ClearEvent(event);
        StudiesDialogHooks().RunStudy(command);
        return;
    }
    TChangeTrackingDialog::HandleEvent(event);
}
