// Loading and saving the settings and the weekly data of the program.
#include "systems/settings_files.h"

#include <memory>

#include "core/game_settings.h"
#include "core/run_records.h"
#include "systems/config_apply.h"
#include "systems/results_archive.h"
#include "systems/settings_file_io.h"
#include "systems/weekly_data_saving.h"
#include "tv/program.h"
#include "tv/statusline.h"
#include "ui/file_dialogs.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

namespace {

// Connects the file routines to the running program: it takes the directory, the current game and
// the weekly data from shared state, passes them on as explicit arguments, and reports load and
// configuration-save failures in dialogs. Configuration travels in a snapshot, captured from the
// program before a load or a save and applied back only after a good load. The user options handed
// to the weekly saves are 0 until the run records are built.
uint16_t UserOptions()
{
    return RunRecordsBuilt() ? RunRecords().UserOptions : 0;
}

// The archive's column file goes to the game's columns directory, or beside the archive when none
// is set.
std::string ArchiveColumnsDir(TGame game)
{
    std::string dir = GameColumnsDir(game);
    return dir.empty() ? Shell().ProgramDir : dir;
}

}  // namespace

bool LoadConfigFile(bool atStart)
{
    const std::string& dir = Shell().ProgramDir;
    TFileDialogs& dialogs = FileDialogs();
    // Starts from the settings in force, because the whole record is applied below, including
    // blocks that a shorter file did not fill.
    auto settings = std::make_unique<TConfigSettings>(CaptureConfigSettings());
    dialogs.ShowProgress(LoadingMessage(dir + ConfigFileName));
    TLoadResult result = ReadConfigFile(dir + ConfigFileName, *settings);
    // Stands before the switch so that it runs for every result, early returns included.
    dialogs.RestoreProgress();
    switch (result) {
    case TLoadResult::Missing:
        // Once the program is running, a missing file gets the same message as one that cannot be
        // opened.
        if (atStart) return false;
        [[fallthrough]];
    case TLoadResult::OpenFailed: dialogs.Error(CannotOpenMessage(dir, ConfigFileName)); return false;
    case TLoadResult::ReadFailed: dialogs.Error(ReadErrorMessage(dir, ConfigFileName)); return false;
    case TLoadResult::Loaded: break;
    }
    ApplyConfigSettings(*settings);
    ApplyConfigScreen(*settings);
    // the prices follow the texts just read
    if (!atStart) DeriveGamePrices();
    return true;
}

bool SaveConfigFile()
{
    const std::string& dir = Shell().ProgramDir;
    TFileDialogs& dialogs = FileDialogs();
    auto settings = std::make_unique<TConfigSettings>(CaptureConfigSettings());
    dialogs.ShowProgress(SavingMessage(dir + ConfigFileName));
    TSaveResult result = WriteConfigFile(dir + ConfigFileName, *settings);
    dialogs.RestoreProgress();
    // A failed creation and a failed write share one message.
    if (result != TSaveResult::Saved) {
        dialogs.Error(CannotCreateMessage(dir, ConfigFileName));
        return false;
    }
    return true;
}

bool LoadWeeklyDataFile()
{
    const std::string& dir = Shell().ProgramDir;
    TFileDialogs& dialogs = FileDialogs();
    dialogs.ShowProgress(LoadingMessage(dir + WeeklyDataFileName));
    // The shared record can be passed directly, since the reader works on its own scratch copy and
    // a failure leaves this one as it was.
    TLoadResult result = ReadWeeklyDataFileAt(dir + WeeklyDataFileName, WeeklyData());
    dialogs.RestoreProgress();
    switch (result) {
    case TLoadResult::Loaded: return true;
    case TLoadResult::Missing: return false;
    case TLoadResult::OpenFailed:
        dialogs.Error("Non posso aprire il file " + dir + WeeklyDataFileName + ".");
        return false;
    case TLoadResult::ReadFailed: dialogs.Error(ReadErrorMessage(dir, WeeklyDataFileName)); return false;
    }
    return false;
}

bool SaveWeeklyData()
{
    TGame game = Shell().CurrentGame;
    return SaveWeeklyDataIn(Shell().ProgramDir, ArchiveColumnsDir(game), game, WeeklyData(), UserOptions());
}

std::optional<std::string> SaveContestFile(TGame game)
{
    return SaveContestFileIn(Shell().ProgramDir, ArchiveColumnsDir(game), game, WeeklyData(), UserOptions());
}

TArchiveUpdate UpdateResultsArchive(uint16_t a, uint16_t b, uint16_t c)
{
    TGame game = Shell().CurrentGame;
    // Five arguments select the overload that takes the directories, so this does not call itself;
    // a, b and c become the key's elements in that order.
    return UpdateResultsArchive(Shell().ProgramDir, ArchiveColumnsDir(game), game, WeeklyData(), {a, b, c});
}
