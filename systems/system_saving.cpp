// The save of a system: the question about a file of the same name, the write into a temporary file
// and its rename over the old one.
#include "systems/system_saving.h"

#include <filesystem>
#include <system_error>

#include "core/system_state.h"
#include "systems/system_commands.h"
#include "systems/system_dialogs.h"
#include "systems/system_file_writer.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "ui/file_dialogs.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

const char* const CannotSaveSystemMessage = "Non posso salvare il sistema.";
const char* const SaveSystemErrorMessage = "Errore salvando il sistema.";

namespace {

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string OverwriteQuestion(const std::string& fileName)
{
    return "Esiste già un file "_cp + fileName + " : confermi la sua sovrascrittura ?";
}

bool SaveBetSystemIn(TGame game, const std::string& dir)
{
    TSystemState& systems = SystemState();
    const std::string& name = systems.SystemFileNames[size_t(game)];
    const std::string path = WithSlash(dir.empty() ? Shell().ProgramDir : dir) + name;
    // the file DOS would replace, whatever the case of its name
    const std::string target = FindCaseInsensitive(path);
    std::error_code ec;
    if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found && !ec &&
        !SystemDialogs().AskWarning(OverwriteQuestion(name)))
        return false;

    TFileDialogs& dialogs = FileDialogs();
    TBufStream s(target, stCreateSafe, 1024);
    if (s.Status != stOk) {
        dialogs.Error(CannotSaveSystemMessage);
        return false;
    }
    dialogs.ShowProgress(SavingMessage(path));
    WriteSystemImage(s, *CaptureSystemImage(game));
    const bool ok = s.Commit();
    dialogs.RestoreProgress();
    if (!ok) {
        // the file of that name, if there was one, is still the one saved before
        dialogs.Error(SaveSystemErrorMessage);
        return false;
    }
    systems.SystemSavedFlags[size_t(game)] = true;
    return true;
}

bool SaveBetSystem(TGame game)
{
    return SaveBetSystemIn(game, GameSystemsDir(game));
}

bool SaveBetSystemAs(TGame game, const std::string& wildCard)
{
    TSystemFileChoice choice;
    choice.Title = "Salva il sistema con Nome";
    choice.WildCard = wildCard;
    choice.Dir = GameSystemsDir(game);
    choice.NameHelpCtx = 1514;
    choice.ListHelpCtx = 1515;
    choice.HelpButtonHelpCtx = 1516;
    choice.Save = true;
    std::filesystem::path full;
    std::string name;
    // a name that cannot be a file's is told, and the dialog comes back for another
    for (;;) {
        const std::optional<std::string> chosen = SystemDialogs().ChooseFile(choice);
        if (!chosen) return false;
        full = *chosen;
        name = full.filename().string();
        if (IsValidSystemFileName(name)) break;
        FileDialogs().Error(InvalidSystemNameMessage(name));
    }
    SystemState().SystemFileNames[size_t(game)] = name;
    RefreshFileNameIndicator();
    return SaveBetSystemIn(game, full.parent_path().string());
}
