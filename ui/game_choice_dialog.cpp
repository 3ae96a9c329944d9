// The game-choice dialog.
#include "ui/game_choice_dialog.h"

#include "tv/program.h"
#include "ui/program_commands.h"
#include "ui/support_dialog.h"

// Turns a game or quit command into the dialog's result and queues it again for the application;
// the support command opens its box and leaves this dialog open.
void TGameChoiceDialog::HandleEvent(TEvent& event)
{
    if (event.What == evCommand) {
        const uint16_t command = event.Command;
        const bool game = command >= SelectGameCommand(TGame::Totocalcio) && command <= SelectGameCommand(TGame::Lotto);
        if (game || command == cmQuit) {
            // EndModal comes first, then PutEvent, and ClearEvent last because it wipes the event
            // being queued.
            EndModal(command);
            // the application receives it once the dialog has closed
            if (TProgram::Application) TProgram::Application->PutEvent(event);
            ClearEvent(event);
            return;
        }
        if (command == cmSupport) {
            ExecSupportDialog();
            ClearEvent(event);
            return;
        }
    }
    TDialog::HandleEvent(event);
}
