// The load of a system file.
#include "systems/system_loading.h"

#include <sys/stat.h>

#include <bit>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "conditions/condition_mark_hooks.h"
#include "core/forecast_1x2.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "systems/system_commands.h"
#include "systems/system_dialogs.h"
#include "systems/system_file_layout.h"
#include "systems/system_file_reader.h"
#include "systems/system_preparation.h"
#include "systems/system_saving.h"
#include "tv/buf_stream.h"
#include "tv/dos_path.h"
#include "tv/program.h"
#include "ui/file_dialogs.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

// Loads in two stages: the file is read whole into a separate image, and the live system is
// touched only once that read has succeeded. The menu path first has a file chosen and unsaved
// changes settled, then hands the path to the loader, which asks what to take, applies the image,
// sets name and flags and prepares the conditions. The plus-race lookup stands apart and reads a
// few bytes straight from a Totip file, with no image.
const char* const CannotLoadFileMessage = "Non posso caricare il file scelto.";
const char* const IncompatibleFileMessage = "File non in un formato compatibile con Velmar 4";
const char* const LoadErrorMessage = "Errore caricando il file scelto.";

namespace {

// A clear bit means yes without a question. With options 0x0001 only the weekly data are asked
// about; without run records nothing is asked and both parts are taken.
bool Wanted(uint16_t bit, const char* question)
{
    const uint16_t options = RunRecordsBuilt() ? RunRecords().UserOptions : 0;
    return !(options & bit) || SystemDialogs().AskWarning(question);
}

// The date rule of the Totogol files, on the file's modification date in local time.
bool ForcesLatestVersion(TGame game, const std::string& path)
{
    struct stat st{};
    // A file whose date cannot be had is read by its signature.
    if (game != TGame::Totogol || ::stat(path.c_str(), &st) != 0) return false;
    std::tm local{};
    if (!::localtime_r(&st.st_mtime, &local)) return false;
    // The fields count years from 1900 and months from 0, so 98, 10, 24 becomes 24 November 1998.
    return TotogolDateForcesLatestVersion(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

bool LoadBetSystemFile(TGame game, const std::string& path)
{
    TFileDialogs& dialogs = FileDialogs();
    const std::string found = FindCaseInsensitive(path);
    TBufStream s(found, stOpenRead, 1024);
    if (s.Status != stOk) {
        dialogs.Error(CannotLoadFileMessage);
        return false;
    }
    dialogs.ShowProgress(LoadingMessage(path));
    auto image = std::make_unique<TSystemImage>();
    const TSystemReadResult result = ReadSystemImage(s, game, *image, ForcesLatestVersion(game, found));
    if (result != TSystemReadResult::Read) {
        // An incompatible file gives two messages, a damaged one only the second.
        if (result == TSystemReadResult::Incompatible) dialogs.Error(IncompatibleFileMessage);
        dialogs.Error(LoadErrorMessage);
        dialogs.RestoreProgress();
        return false;
    }
    TApplyChoice choice;
    // Both answers are needed before the apply, which is where they take effect.
    choice.WeeklyData = Wanted(UserOptionAskWeeklyDataOnLoad, "Vuoi caricare anche i Dati Settimanali ?");
    choice.ExpansionData = Wanted(UserOptionAskExpansionDataOnLoad, "Vuoi caricare anche i Dati dello Sviluppo ?");
    ApplySystemImage(*image, choice);

    TSystemState& systems = SystemState();
    // The name is kept as it was given, not in the case found on disk.
    systems.SystemFileNames[size_t(game)] = std::filesystem::path(path).filename().string();
    RefreshFileNameIndicator();
    // The flags are set before the preparation, so whatever it does to them is not overwritten
    // here.
    systems.SystemSavedFlags[size_t(game)] = true;
    systems.ConditionsPreparedFlags[size_t(game)] = false;
    Shell().GuaranteedWinsAvailable = false;

    PrepareLoadedSystem(game);
    ConditionMarks().UpdateConditionMarks();
    // the commands follow the new system at once
    if (TProgram::Application) TProgram::Application->Idle();
    QueueForecastEditor(game);
    dialogs.RestoreProgress();
    return true;
}

void LoadBetSystem(const std::string& wildCard)
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game)) return;
    TSystemFileChoice choice;
    choice.Title = "Carica un Sistema";
    choice.WildCard = wildCard;
    choice.Dir = GameSystemsDir(game);
    choice.NameHelpCtx = 489;
    choice.ListHelpCtx = 490;
    choice.HelpButtonHelpCtx = 491;
    const std::optional<std::string> chosen = SystemDialogs().ChooseFile(choice);
    if (!chosen) return;
    // Asked after the choice, so leaving the file dialog raises no question about changes.
    if (!AskToSaveChanges(game, ChangedSystemQuestionOnLoad(SystemState().SystemFileNames[size_t(game)]))) return;
    LoadBetSystemFile(game, *chosen);
}

bool ReadPlusRacesTotip(const std::string& name)
{
    TPlusRaceSelection selection;
    return ReadPlusRacesTotip(name, selection);
}

bool ReadPlusRacesTotip(const std::string& name, TPlusRaceSelection& chosen)
{
    TBufStream s(FindCaseInsensitive(GameSystemsDir(TGame::Totip) + name + ".TTP"), stOpenRead, 1024);
    if (s.Status != stOk) return false;
    uint8_t head[11] = {};
    // Nine signature bytes and the first state word, which is zero when there is no forecast.
    s.Read(head, sizeof(head));
    // the record stands at 129 only in a Totip file of version 3 or later with a forecast
    if (s.Status != stOk || SystemFileVersion(std::span(head, 9)) < 3 || (head[9] | head[10]) == 0) return false;
    s.Seek(77 + 52);
    std::array<uint8_t, PlusRaceRecordBytes> record{};
    s.Read(record.data(), record.size());
    if (s.Status != stOk) return false;
    const TPlusRaceSelection selection = PlusRaceSelectionOf(record);
    // Handed over before the count is checked, so the caller may hold a selection even when the
    // result is false.
    chosen = selection;
    const int races = std::popcount(selection.RaceMask);
    if (selection.CountText.empty()) return false;
    char* end = nullptr;
    const long count = std::strtol(selection.CountText.c_str(), &end, 10);
    // The whole text must be a number: "1x" stops at the x and is refused.
    if (*end != '\0' || count < 0) return false;
    SignForecastTables().PlusRaceCount = uint16_t(count);
    // Three marked races (mask 0x0007) with count 2 pass; count 4 exceeds the races and fails, as
    // does a single race or a count of 1. PlusRaceCount has been set in each of these cases.
    return races != 1 && count != 1 && count <= races;
}
