// The program's boxes and dialogs behind the system commands.
#include "systems/system_dialogs.h"

#include <memory>

#include "conditions/condition_store.h"
#include "systems/column_file_dialog.h"
#include "systems/game_directory_pairs.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/base_dialogs.h"
#include "ui/message_box.h"
#include "ui/resources.h"

namespace {

uint16_t Box(const std::string& message, uint16_t options)
{
    return AppMessageBoxText(message, options);
}

}  // namespace

TSystemDialogs ProgramSystemDialogs()
{
    TSystemDialogs d;
    d.AskYesNoCancel = [](const std::string& question) {
        const uint16_t answer = Box(question, mfWarning | mfYesButton | mfNoButton | mfCancelButton);
        // Whatever is neither Yes nor No, such as a box closed without a choice, counts as Cancel,
        // the answer that makes the calling command stop.
        return answer == cmYes ? TAnswer::Yes : answer == cmNo ? TAnswer::No : TAnswer::Cancel;
    };
    d.AskWarning = [](const std::string& question) {
        return Box(question, mfWarning | mfYesButton | mfNoButton) == cmYes;
    };
    d.Confirm = [](const std::string& question) {
        return Box(question, mfConfirmation | mfYesButton | mfNoButton) == cmYes;
    };
    d.AskSystemName = [](const std::string& title, uint16_t lineHelpCtx, uint16_t buttonHelpCtx, std::string& name) {
        // The 8 limits the name without its extension; a result other than cmCancel counts as
        // acceptance.
        return InputFileNameBox(TRect(22, 8, 62, 15), title, "Nome sistema", name, 8, lineHelpCtx, buttonHelpCtx) !=
               cmCancel;
    };
    d.ChooseFile = ChooseSystemFile;
    d.EditComment = ExecCommentDialogOf;
    return d;
}

TSystemDialogs& SystemDialogs()
{
    // Built on the first call and returned by reference, so a replacement put in by a test stays
    // in force for later callers.
    static TSystemDialogs dialogs = ProgramSystemDialogs();
    return dialogs;
}

std::optional<std::string> ChooseSystemFile(const TSystemFileChoice& choice)
{
    TProgram* app = TProgram::Application;
    // Checked before the directory is entered, so this return owes no LeaveSystemsDir.
    if (!app || !TProgram::Desktop) return std::nullopt;
    // the dialog opens on the game's systems directory; one that cannot be entered has been told
    if (!EnterSystemsDir()) return std::nullopt;
    const uint16_t buttons = uint16_t((choice.Save ? fdSaveButton : fdOpenButton) | fdHelpButton);
    std::optional<std::string> chosen;
    // ValidView gives null when the dialog could not be built; the block is then skipped, but the
    // directory must still be left below.
    if (TView* v = app->ValidView(new TColumnFileDialog(choice.WildCard, choice.Title, "~N~ome", buttons, 100,
                                                         choice.NameHelpCtx, choice.ListHelpCtx,
                                                         choice.HelpButtonHelpCtx, 0))) {
        auto* d = static_cast<TColumnFileDialog*>(v);
        // The name is copied out while the dialog still exists, since the delete follows.
        if (TProgram::Desktop->ExecView(d) != cmCancel) chosen = d->GetFileName();
        delete d;
    }
    LeaveSystemsDir();
    return chosen;
}

TCommentEdit ExecCommentDialogOf(TBetSystemComment& comment)
{
    // Both flags start false, so each early return reports a comment that was not accepted.
    TCommentEdit edit;
    std::unique_ptr<TChangeTrackingDialog> d = LoadResource<TChangeTrackingDialog>("DgCommento");
    // a dialog whose data is not the comment's 244 bytes is not run on them
    if (!d || !TProgram::Desktop || d->DataSize() != comment.Bytes.size()) return edit;
    d->SetData(comment.Bytes.data());
    // Cancel returns before GetData, which keeps the old bytes of the comment as they were.
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return edit;
    d->GetData(comment.Bytes.data());
    edit.Accepted = true;
    edit.Modified = d->Modified;
    return edit;
}
