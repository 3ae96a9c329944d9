// The column-file chooser of the reading commands.
#include "systems/column_file_choice.h"

#include <memory>

#include "systems/column_file_chooser.h"
#include "systems/column_file_dialog.h"
#include "systems/current_directory.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/program.h"

namespace {

// Sends a request for a column file to one of two modal dialogs, chosen by its title: the default
// title goes to ChooseColumnFile, whose pick is read back from ChosenColumnFileName, and another
// title builds a TColumnFileDialog from the request's fields. ChooseColumnFileIn calls whatever
// ColumnFileChooser holds at that moment. fullName is written only on success.
bool ProgramChooser(const TColumnFileRequest& request, std::string& fullName)
{
    if (request.Title == "Scegli un File Colonne") {
        if (!ChooseColumnFile(request.Mask)) return false;
        fullName = ChosenColumnFileName();
        return true;
    }
    TProgram* app = TProgram::Application;
    if (!app || !TProgram::Desktop) return false;
    // the mask whole: the eight characters belong to the column-file chooser's own mask line
    TView* v = app->ValidView(new TColumnFileDialog(request.Mask, request.Title, request.InputLabel,
                                                    request.Options ? request.Options
                                                                    : uint16_t(fdOpenButton | fdHelpButton | fdZoomButton),
                                                    request.HistoryId,
                                                    request.HelpCtx[0], request.HelpCtx[1], request.HelpCtx[2], 104));
    if (!v) return false;
    std::unique_ptr<TColumnFileDialog> dialog(static_cast<TColumnFileDialog*>(v));
    // The unique_ptr keeps ownership while ExecView gets the raw pointer, so both returns below
    // delete the dialog.
    if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel) return false;
    fullName = dialog->GetFileName();
    return true;
}

}  // namespace

TColumnFileChooser& ColumnFileChooser()
{
    // A single static handed out by reference: assigning to the result replaces the chooser for
    // later calls.
    static TColumnFileChooser chooser = ProgramChooser;
    return chooser;
}

bool ChooseColumnFileIn(const TColumnFileRequest& request, std::string& fullName)
{
    const TColumnFileChooser& chooser = ColumnFileChooser();
    // Calling an empty std::function would throw, so an emptied chooser counts as a cancelled
    // choice.
    return chooser && chooser(request, fullName);
}

std::string DirectoryPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithExtension(const std::string& path, const std::string& extension)
{
    const std::string name = NamePart(path);
    // The dot is sought in the name alone: "/a.b/FILE" with "TXT" gives "/a.b/FILE.TXT".
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return DirectoryPart(path) + stem + "." + extension;
}
