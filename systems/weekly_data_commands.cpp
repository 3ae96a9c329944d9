// The weekly-data command of every game: the dialog on the game's record, the check of the contest
// heading, the conversion of the percentages, the save and the offer to empty the directory of the
// generated column files, which belong to the previous contest.
#include "systems/weekly_data_commands.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archives/draw_archive_commands.h"
#include "core/dates.h"
#include "core/game_tables.h"
#include "core/percentage_conversions.h"
#include "core/system_state.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "systems/settings_files.h"
#include "systems/weekly_data_dialogs.h"
#include "tv/dos_path.h"
#include "tv/program.h"
#include "ui/file_dialogs.h"
#include "ui/game_directories.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

TDialog* LoadFromResources(TGame game)
{
    const char* key = nullptr;
    switch (game) {
    case TGame::Totip: key = "DgDatiSettTotip"; break;
    case TGame::Enalotto: key = "DgDatiSettEnalo"; break;
    case TGame::Tris: key = "DgDatiTris"; break;
    case TGame::Lotto: key = "DgDatiLotto"; break;
    default: return nullptr;
    }
    return LoadResource<TDialog>(key).release();
}

TWeeklyDialogLoader dialogLoader = LoadFromResources;

bool DirectoryExists(const std::string& dir)
{
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir, ec);
}

void OfferToEmptyReadyDirectory(TGame game)
{
    const std::string remembered = CurrentDirectory();
    const std::string dir = GameReadySystemsDir(game);
    if (DirectoryExists(dir) && FileDialogs().Ask(ReadyColumnFilesQuestion(dir))) DeleteReadyColumnFiles();
    SetCurrentDirectory(remembered);
}

// Runs the game's dialog until its heading is whole or the user cancels.
void EditWeeklyData(TGame game)
{
    if (Shell().CurrentGame != game) return;
    void* record = WeeklyDataRecordOf(WeeklyData(), game);
    for (;;) {
        TBuiltWeeklyDataDialog built;
        std::unique_ptr<TDialog> dialog;
        if (game == TGame::Totocalcio) {
            built = BuildWeeklyDataDialogTotocalcio();
            dialog = std::move(built.Dialog);
        } else if (game == TGame::Totogol) {
            built = BuildWeeklyDataDialogTotogol();
            dialog = std::move(built.Dialog);
        } else {
            dialog.reset(dialogLoader(game));
        }
        // a dialog missing from the resources, or one whose fields do not make the game's record,
        // ends the command as if cancelled
        if (!dialog || !TProgram::Application || dialog->DataSize() != WeeklyDataRecordSize(game)) return;
        if (TProgram::Application->ExecuteDialog(dialog.release(), record) == cmCancel) return;
        std::string message = IncompleteHeadingMessage(game);
        if (message.empty()) message = InvalidDateMessage(game);
        if (message.empty()) message = InvalidDrawnNumbersMessage(game);
        if (!message.empty()) {
            FileDialogs().Error(message);
            continue;
        }
        break;
    }
    ConvertGamePercentages(game);
    // The conditions compiled from the percentages (the sums, the BVS ranks, the payouts) follow them
    // at the next run.
    SystemState().ConditionsPreparedFlags[size_t(game)] = false;
    // a week that was not saved goes no further: the user has been told why
    if (!SaveWeeklyData()) return;
    OfferToEmptyReadyDirectory(game);
}

}  // namespace

void SetWeeklyDialogLoader(TWeeklyDialogLoader loader)
{
    dialogLoader = loader ? loader : LoadFromResources;
}

std::string IncompleteHeadingMessage(TGame game)
{
    const TWeeklyData& data = WeeklyData();
    bool whole = true;
    switch (game) {
    case TGame::Totocalcio:
        whole = data.Totocalcio.ContestNumber.Size() >= 2 && data.Totocalcio.ContestDate.Size() >= 10 &&
                data.Totocalcio.Season.Size() >= 5;
        break;
    case TGame::Totogol:
        whole = data.Totogol.ContestNumber.Size() >= 2 && data.Totogol.ContestDate.Size() >= 10 &&
                data.Totogol.Season.Size() >= 5;
        break;
    case TGame::Totip:
        whole = data.Totip.ContestNumber.Size() >= 2 && data.Totip.ContestDate.Size() >= 10 &&
                data.Totip.Year.Size() >= 4;
        break;
    case TGame::Tris:
        whole = data.Tris.ContestNumber.Size() >= 2 && data.Tris.ContestDate.Size() >= 10;
        break;
    case TGame::Enalotto:
        return data.Enalotto.DrawDate.Size() >= 10 ? std::string() : "Data del Concorso incompleta.";
    case TGame::Lotto:
        return data.Lotto.DrawDate.Size() >= 10 ? std::string() : "Data del Concorso incompleta.";
    default: return {};
    }
    return whole ? std::string() : "Numero e/o data del Concorso incompleti.";
}

std::string InvalidDateMessage(TGame game)
{
    const TWeeklyData& data = WeeklyData();
    std::string date;
    switch (game) {
    case TGame::Totocalcio: date = data.Totocalcio.ContestDate.Text(); break;
    case TGame::Totip: date = data.Totip.ContestDate.Text(); break;
    case TGame::Totogol: date = data.Totogol.ContestDate.Text(); break;
    case TGame::Tris: date = data.Tris.ContestDate.Text(); break;
    case TGame::Enalotto: date = data.Enalotto.DrawDate.Text(); break;
    case TGame::Lotto: date = data.Lotto.DrawDate.Text(); break;
    default: return {};
    }
    uint8_t day = 0, month = 0;
    uint16_t year = 0;
    if (ParseDate(date, day, month, year) && IsValidDate(day, month, year)) return {};
    return "Data del Concorso non valida: " + date + " non esiste.";
}

std::string InvalidDrawnNumbersMessage(TGame game)
{
    const TWeeklyData& data = WeeklyData();
    std::vector<std::string> texts;
    if (game == TGame::Enalotto) {
        for (const TText2& t : data.Enalotto.Drawn)
            texts.push_back(t.Text());
        // the week's data come before the draw: its numbers are typed once it is made
        if (std::all_of(texts.begin(), texts.end(),
                        [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }))
            return {};
    } else if (game == TGame::Lotto) {
        for (const auto& wheel : data.Lotto.Drawn)
            for (const TText2& t : wheel)
                texts.push_back(t.Text());
    } else {
        return {};
    }
    return CheckDrawNumbers(game, texts).Message;
}

std::string ReadyColumnFilesQuestion(const std::string& dir)
{
    return "Vuoi cancellare tutti i file colonne ridotti e da banco presenti nella directory " + dir + " ? ";
}

void DeleteReadyColumnFiles()
{
    if (!EnterReadySystemsDir()) return;
    const std::string dir = CurrentDirectory();
    std::error_code ec;
    std::vector<std::filesystem::path> doomed;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (MatchDosMask("*.SCH", it->path().filename().string())) doomed.push_back(it->path());
    // a column file that cannot be deleted is left as it is
    for (const std::filesystem::path& p : doomed) std::filesystem::remove(p, ec);
    LeaveReadySystemsDir();
}

void EditWeeklyDataTotocalcio()
{
    EditWeeklyData(TGame::Totocalcio);
}

void EditWeeklyDataTotip()
{
    EditWeeklyData(TGame::Totip);
}

void EditWeeklyDataEnalotto()
{
    EditWeeklyData(TGame::Enalotto);
}

void EditWeeklyDataTotogol()
{
    EditWeeklyData(TGame::Totogol);
}

void EditWeeklyDataTris()
{
    EditWeeklyData(TGame::Tris);
}

void EditWeeklyDataLotto()
{
    EditWeeklyData(TGame::Lotto);
}
