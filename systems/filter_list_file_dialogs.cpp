// The filter lists' file dialogs.
#include "systems/filter_list_file_dialogs.h"

#include <filesystem>

#include "conditions/filter_list_files.h"
#include "systems/column_file_choice.h"
#include "systems/column_file_dialog.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "tv/codepage.h"
#include "ui/message_box.h"

namespace {

// Runs the dialog of request in the kind's directory, which is left again afterwards.
bool ChooseIn(uint16_t kind, TColumnFileRequest& request, std::string& full)
{
    // Column files are picked in the columns directory, lists of the other kinds in the systems
    // directory. The same flag selects the Enter here and the Leave below, so the two belong to
    // one pair.
    const bool columns = kind == FilterListKindColumnFile;
    // A failed Enter has told the user already and changed no directory, so there is nothing to
    // leave.
    if (!(columns ? EnterColumnsDir() : EnterSystemsDir()))
        return false;
    // Read only after the Enter, when the current directory is the kind's own.
    request.Dir = CurrentDirectory();
    const bool chosen = ChooseColumnFileIn(request, full);
    // Reached after a choice and after a cancel alike, so the earlier directory comes back either
    // way.
    if (columns)
        LeaveColumnsDir();
    else
        LeaveSystemsDir();
    return chosen;
}

}  // namespace

bool CreateFilterListFileDialog(TGame game, uint16_t kind, std::string& path)
{
    // The extension carries its leading dot: "*" goes in front of it for the mask, and substr(1)
    // drops the dot for WithExtension.
    const std::string extension = FilterListExtension(game, kind);
    TColumnFileRequest request;
    request.Mask = "*" + extension;
    request.Title = "Registra Filtri";
    request.HelpCtx = {1514, 1515, 1516};
    request.Options = fdSaveButton | fdHelpButton;
    std::string full;
    if (!ChooseIn(kind, request, full))
        return false;
    // the kind's extension, whatever was typed
    path = WithExtension(full, extension.substr(1));
    // The error_code form of exists does not throw; a check that cannot be made counts as no file
    // there. By the time the user refuses the overwrite, path already holds the new name, so
    // callers must go by the result and not by path.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        AppMessageBox("Esiste già un file "_cp + NamePart(path) + " : confermi la sua sovrascrittura ?",
                      mfWarning | mfYesButton | mfNoButton) != cmYes)
        return false;
    return true;
}

bool OpenFilterListFileDialog(TGame game, uint16_t kind, std::string& path)
{
    TColumnFileRequest request;
    request.Mask = "*" + FilterListExtension(game, kind);
    request.Title = "Scegli il file";
    return ChooseIn(kind, request, path);
}
