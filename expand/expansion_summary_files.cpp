// The summary files of a completed run.
#include "expand/expansion_summary_files.h"

#include <filesystem>

#include "core/system_state.h"
#include "expand/expansion_hooks.h"
#include "tv/safe_save.h"
#include "ui/game_directories.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

// Builds the names of a run's two summary files and saves under them the texts that ExpansionHooks
// fills in, one pass per file.
std::string SummaryFileName(TGame game, bool printerCodes)
{
    std::string name = IsGame(game) ? SystemState().SystemFileNames[size_t(game)] : std::string();
    name = name.substr(0, name.find('.'));
    // Reached without a valid game, with an empty system name, or with one that starts with a dot.
    if (name.empty())
        name = "SENZANOM";
    return name + (printerCodes ? ".ST" : ".SV") + char('0' + GameNumber(game));
}

bool ExpansionSummaryFile(TGame game)
{
    if (!IsGame(game))
        return false;
    std::string dir = GameSystemsDir(game);
    if (dir.empty())
        dir = Shell().ProgramDir;
    // The error code keeps create_directories from throwing; a directory that could not be made
    // shows up below as a failed save.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool written = true;
    for (bool printerCodes : {false, true}) {
        std::string text;
        ExpansionHooks().WriteSystemSummary(text, printerCodes, printerCodes);
        const std::string name = SummaryFileName(game, printerCodes);
        // The two strings are joined as they stand, so dir has to end in its separator.
        const bool saved = SafeSave(dir + name, [&text](TStream& s) { s.Write(text.data(), text.size()); });
        if (!saved) {
            AppMessageBox("Non posso creare il file " + name, mfError | mfOKButton);
            written = false;
        }
    }
    return written;
}
