// The saves after the weekly-data dialog.
#include "systems/weekly_data_saving.h"

#include <filesystem>
#include <system_error>

#include "core/game_tables.h"
#include "systems/contest_files.h"
#include "systems/results_archive.h"
#include "systems/settings_file_io.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "ui/file_dialogs.h"

namespace {

// The directory of the contest files, found without regard to case and made when missing.
std::string ContestDirectory(const std::string& programDir)
{
    // An existing directory whose name differs only in case is reused, so a second one is not made
    // beside it.
    std::string dir = FindCaseInsensitive(programDir + std::string(ContestDirName));
    std::error_code ec;
    // The error code overload keeps a failure from throwing. The path is returned all the same,
    // and a directory that could not be made shows up when the contest file cannot be created in
    // it.
    std::filesystem::create_directories(dir, ec);
    return dir + "/";
}

// The default prefix stands unless the game is Totocalcio, the option bit is set and the user
// gives an answer that is not empty.
std::string ContestPrefix(TGame game, uint16_t userOptions)
{
    std::string prefix(DefaultContestPrefix);
    if (game != TGame::Totocalcio || !(userOptions & UserOptionAskContestPrefix)) return prefix;
    // The dialog works on a copy, so a cancelled question still returns the default prefix even if
    // the text was edited.
    std::string answer = prefix;
    TFileDialogs& dialogs = FileDialogs();
    if (!dialogs.AskContestPrefix || !dialogs.AskContestPrefix(answer) || answer.empty()) return prefix;
    // A longer answer is cut, so "ABCDEF" gives "ABCD".
    if (answer.size() > 4) answer.resize(4);
    return answer;
}

}  // namespace

std::string ContestNameRefusedMessage()
{
    return "Non posso salvare il concorso: il numero o la data contengono caratteri che non possono stare in un nome di file."_cp;
}

// The path comes back only after a good commit. The archive step has a wider condition: it also
// runs when the file could not be created, but not after a refused name or a failed commit.
std::optional<std::string> SaveContestFileIn(const std::string& programDir, const std::string& columnsDir, TGame game,
                                             const TWeeklyData& data, uint16_t userOptions)
{
    if (!IsGame(game)) return std::nullopt;
    TFileDialogs& dialogs = FileDialogs();
    std::optional<std::string> stem = ContestFileStem(game, data, ContestPrefix(game, userOptions));
    if (!stem) {
        dialogs.Error(ContestNameRefusedMessage());
        return std::nullopt;
    }
    // Messages show the standard directory name, while the path that is opened uses the name found
    // on disk. programDir is joined without a separator, so it must end with one.
    std::string shownPath = programDir + std::string(ContestDirName) + "/" + *stem + std::string(ContestFileExtension(game));
    std::string path = ContestDirectory(programDir) + *stem + std::string(ContestFileExtension(game));
    std::optional<std::string> written;
    {
        // The inner block ends the stream's life before the archive is updated.
        TBufStream s(path, stCreateSafe, 1024);
        if (s.Status != stOk) {
            // nothing was written, but the result may still go to the archive
            dialogs.Error("Non posso creare " + shownPath + ".");
        } else {
            dialogs.ShowProgress(SavingMessage(shownPath));
            WriteContestRecord(s, game, data);
            bool ok = s.Commit();
            // The progress display is taken down before the result is examined, so an error box
            // does not appear over it.
            dialogs.RestoreProgress();
            if (!ok) {
                dialogs.Error("Non posso creare " + shownPath + ".");
                return std::nullopt;
            }
            written = path;
        }
    }
    UpdateResultsArchive(programDir, columnsDir, game, data, ArchiveKeyOfWeeklyData(game, data));
    return written;
}

bool SaveWeeklyDataIn(const std::string& programDir, const std::string& columnsDir, TGame game,
                      const TWeeklyData& data, uint16_t userOptions)
{
    TFileDialogs& dialogs = FileDialogs();
    std::string path = programDir + WeeklyDataFileName;
    dialogs.ShowProgress(SavingMessage(path));
    TSaveResult result = WriteWeeklyDataFileAt(path, data);
    dialogs.RestoreProgress();
    if (result != TSaveResult::Saved) dialogs.Error(CannotCreateMessage(programDir, WeeklyDataFileName));
    // a file that could not even be made leaves the contest file to be tried; a write that failed
    // half way stops here
    if (result == TSaveResult::WriteFailed) return false;
    // Without a game there is no contest file, so the weekly data file alone decides the result.
    if (!IsGame(game)) return result == TSaveResult::Saved;
    // The contest file is tried even when the weekly file could not be created. The result is
    // still false then, because both saves must succeed.
    bool contest = SaveContestFileIn(programDir, columnsDir, game, data, userOptions).has_value();
    return contest && result == TSaveResult::Saved;
}
