// The program's boxes and dialogs behind the system commands.
#include "systems/system_dialogs.h"

#include <array>
#include <memory>

#include "app/base_dialogs.h"
#include "app/message_box.h"
#include "app/resources.h"
#include "conditions/condition_store.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/program.h"

namespace {

uint16_t Box(const std::string& message, uint16_t options)
{
    // the message in one text field, so that a "%" of a name is shown as it is
    const std::array<TFormatParam, 1> params = {TFormatParam(message)};
    return AppMessageBox("%s", params, options);
}

// The extension of a wildcard such as "*.TTC" or "SENZANOM.TTC", with its dot; empty without one.
std::string ExtensionOf(const std::string& wildCard)
{
    const size_t dot = wildCard.rfind('.');
    return dot == std::string::npos ? std::string() : wildCard.substr(dot);
}

}  // namespace

TSystemDialogs ProgramSystemDialogs()
{
    TSystemDialogs d;
    d.AskYesNoCancel = [](const std::string& question) {
        const uint16_t answer = Box(question, mfWarning | mfYesButton | mfNoButton | mfCancelButton);
        return answer == cmYes ? TAnswer::Yes : answer == cmNo ? TAnswer::No : TAnswer::Cancel;
    };
    d.AskWarning = [](const std::string& question) {
        return Box(question, mfWarning | mfYesButton | mfNoButton) == cmYes;
    };
    d.Confirm = [](const std::string& question) {
        return Box(question, mfConfirmation | mfYesButton | mfNoButton) == cmYes;
    };
    d.AskSystemName = [](const std::string& title, uint16_t lineHelpCtx, uint16_t buttonHelpCtx, std::string& name) {
        return InputFileNameBox(TRect(22, 8, 62, 15), title, "Nome sistema", name, 8, lineHelpCtx, buttonHelpCtx) !=
               cmCancel;
    };
    d.ChooseFile = ChooseSystemFileName;
    d.EditComment = ExecCommentDialogOf;
    return d;
}

TSystemDialogs& SystemDialogs()
{
    static TSystemDialogs dialogs = ProgramSystemDialogs();
    return dialogs;
}

std::optional<std::string> ChooseSystemFileName(const TSystemFileChoice& choice)
{
    const std::string extension = ExtensionOf(choice.WildCard);
    std::string name = choice.WildCard.substr(0, choice.WildCard.size() - extension.size());
    if (name.find_first_of("*?") != std::string::npos) name.clear();
    if (InputFileNameBox(TRect(22, 8, 62, 15), choice.Title, "~N~ome", name, 8, choice.NameHelpCtx,
                         choice.HelpButtonHelpCtx) == cmCancel ||
        name.empty())
        return std::nullopt;
    if (name.find('.') == std::string::npos) name += extension;
    return choice.Dir + name;
}

TCommentEdit ExecCommentDialogOf(TBetSystemComment& comment)
{
    TCommentEdit edit;
    std::unique_ptr<TChangeTrackingDialog> d = LoadResource<TChangeTrackingDialog>("DgCommento");
    // a dialog whose data is not the comment's 244 bytes is not run on them
    if (!d || !TProgram::Desktop || d->DataSize() != comment.Bytes.size()) return edit;
    d->SetData(comment.Bytes.data());
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return edit;
    d->GetData(comment.Bytes.data());
    edit.Accepted = true;
    edit.Modified = d->Modified;
    return edit;
}
