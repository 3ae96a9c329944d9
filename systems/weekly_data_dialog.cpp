// The weekly-data dialog and its contest commands.
#include "systems/weekly_data_dialog.h"

#include <algorithm>
#include <vector>

#include <cstring>
#include <memory>
#include <string>

#include "core/game_tables.h"
#include "systems/column_file_dialog.h"
#include "systems/contest_estimates.h"
#include "systems/contest_files.h"
#include "systems/current_directory.h"
#include "systems/system_hooks.h"
#include "systems/weekly_data_dialogs.h"
#include "tv/buf_stream.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/stream.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"

namespace {

// Turns the keys and button commands of an open weekly-data dialog into moves, file loads and
// calculations for the game in Shell().CurrentGame. HandleEvent offers an event first to
// MovedInHeading, then to the four button commands, then to the base dialog. What is typed sits in
// the dialog's views: ShowExpectedPayouts and ScrutinizeResult copy it through DialogRecord into
// the shared WeeklyData() before they call other modules, while LoadContest goes the other way,
// from a file through a temporary record into the views.
constexpr uint16_t hcContestName = 489;
constexpr uint16_t hcContestList = 490;
constexpr uint16_t hcContestHelp = 491;
constexpr uint16_t hiContests = 100;

// The dialog's record of the current game as the weekly data hold it.
template <class R>
R DialogRecord(TDialog& d)
{
    // A dialog whose record has another size yields this blank record. The size test matters
    // because GetData writes DataSize() bytes, and a larger record would run past the end of r.
    R r = R();
    if (d.DataSize() == sizeof(R)) d.GetData(&r);
    return r;
}

}  // namespace

std::string ContestFileMask(TGame game)
{
    return "*" + std::string(ContestFileExtension(game));
}

std::array<TText1, 13>& WinningSignTexts()
{
    static std::array<TText1, 13> signs{};
    return signs;
}

TGroup* TWeeklyDataDialog::Heading() const
{
    // The panel is recognised by the help context of its contest number field, so a dialog read
    // from a stream is searched the same way as one built in code.
    for (TView* v : Subviews())
        if (auto* g = dynamic_cast<TGroup*>(v))
            for (TView* field : g->Subviews())
                if (field->HelpCtx == hcContestNumber) return g;
    return nullptr;
}

// True means the event is used up and HandleEvent must stop. False leaves it to the ordinary
// dispatch, which is how Tab on the last field and Shift-Tab on the first leave the heading.
bool TWeeklyDataDialog::MovedInHeading(TEvent& event)
{
    TGroup* heading = Heading();
    if (!heading || Current != heading) {
        handedTo_ = nullptr;
        return false;
    }
    std::vector<TView*> fields;
    for (TView* v : heading->Subviews())
        if ((v->Options & ofSelectable) && !(v->State & sfDisabled)) fields.push_back(v);
    const auto at = std::find(fields.begin(), fields.end(), heading->Current);
    if (fields.empty() || at == fields.end()) return false;
    const bool tab = event.What == evKeyDown && event.KeyCode == kbTab;
    const bool backTab = event.What == evKeyDown && event.KeyCode == kbShiftTab;
    // Read before it is cleared below, since the memory lasts for one key press. With 12 typed in
    // the number field the date becomes current: a Tab right after is swallowed and the date
    // stays, while a Shift-Tab goes back to the number.
    const bool handed = handedTo_ == heading->Current;
    const bool fromLast = handedFromLast_;
    if (event.What == evKeyDown) handedTo_ = nullptr;
    if (tab && handed) {
        // the field filled up has moved on already: from the last one the Tab leaves the heading
        if (fromLast) return false;
        ClearEvent(event);
        return true;
    }
    if (tab && at + 1 != fields.end()) {
        heading->SelectNext(false);
        ClearEvent(event);
        return true;
    }
    if (backTab && at != fields.begin()) {
        heading->SelectNext(true);
        ClearEvent(event);
        return true;
    }
    if (tab || backTab || event.What != evKeyDown) return false;
    // any other key: it may fill the field, which then hands on
    TView* before = heading->Current;
    // The base class gets the key here so that the current field can be compared before and after.
    // The true returned below keeps HandleEvent from passing the key on a second time.
    TClearableDialog::HandleEvent(event);
    if (heading->Current != before) {
        handedTo_ = heading->Current;
        // When 98/99 fills the season, the first field becomes current; without this flag the next
        // Tab would be swallowed there instead of leaving the heading.
        handedFromLast_ = before == fields.back();
    }
    return true;
}

void TWeeklyDataDialog::HandleEvent(TEvent& event)
{
    if (MovedInHeading(event)) return;
    if (event.What == evCommand) {
        bool handled = true;
        switch (event.Command) {
        case cmLoadContest: LoadContest(ContestFileMask(Shell().CurrentGame)); break;
        case cmExpectedPayouts: ShowExpectedPayouts(); break;
        case cmScrutinizeResult: ScrutinizeResult(); break;
        case cmEstimateLindoret: EstimateLindoret(); break;
        default: handled = false; break;
        }
        if (handled) ClearEvent(event);
    }
    TClearableDialog::HandleEvent(event);
}

void TWeeklyDataDialog::LoadContest(std::string_view mask)
{
    TGame game = Shell().CurrentGame;
    if (!IsGame(game)) return;
    const std::string remembered = CurrentDirectory();
    SetCurrentDirectory(Shell().ProgramDir + std::string(ContestDirName));
    auto files = std::make_unique<TColumnFileDialog>(mask, "Carica un Concorso", "~N~ome", fdOKButton | fdHelpButton,
                                                     hiContests, hcContestName, hcContestList, hcContestHelp, 0);
    // ExecView gets a plain pointer and files keeps ownership, so the chosen name can still be
    // read after the dialog closes. With no desktop the load counts as cancelled.
    uint16_t result = TProgram::Desktop ? TProgram::Desktop->ExecView(files.get()) : uint16_t(cmCancel);
    if (result != cmCancel) {
        const std::string path = files->GetFileName();
        TBufStream s(path, stOpenRead, 1024);
        if (s.Status != stOk) {
            FileDialogs().Error("Non posso caricare il file scelto.");
        } else {
            FileDialogs().ShowProgress(LoadingMessage(path));
            int32_t size = s.GetSize();
            TWeeklyData copy{};
            const size_t recordSize = WeeklyDataRecordSize(game);
            // A file shorter than the record is refused before it is read. Totogol files are not
            // judged by length here: their size goes to ReadContestRecord and the stream's status
            // decides. Reading into a copy leaves the fields as they were when a load fails.
            bool fits = game == TGame::Totogol || size >= int32_t(recordSize);
            if (fits) ReadContestRecord(s, size, game, copy);
            if (!fits || s.Status != stOk) {
                FileDialogs().Error("Errore caricando il file scelto.");
            } else {
                // The Lindoret values lie outside the record that SetData hands to the dialog, so
                // they have to be stored here.
                if (game == TGame::Totogol) WeeklyData().Lindoret = copy.Lindoret;
                if (DataSize() == recordSize) SetData(WeeklyDataRecordOf(copy, game));
                DrawView();
            }
            FileDialogs().RestoreProgress();
        }
    }
    files.reset();
    SetCurrentDirectory(remembered);
}

void TWeeklyDataDialog::ShowExpectedPayouts()
{
    // What is copied below stays in the weekly data even if the dialog is then cancelled, since
    // EditWeeklyData keeps no earlier copy to put back.
    TWeeklyData& data = WeeklyData();
    std::array<TText1, 13>& signs = WinningSignTexts();
    switch (Shell().CurrentGame) {
    case TGame::Totocalcio: {
        auto r = DialogRecord<TWeeklyDataTotocalcioRecord>(*this);
        signs = r.Result;
        data.Totocalcio.Result = r.Result;
        data.Totocalcio.TechnicalPercent = r.TechnicalPercent;
        data.Totocalcio.PlayedPercent = r.PlayedPercent;
        break;
    }
    case TGame::Totip: {
        auto r = DialogRecord<TWeeklyDataTotipRecord>(*this);
        for (size_t i = 0; i < r.Result.size(); ++i) signs[i] = r.Result[i];
        data.Totip.Result = r.Result;
        data.Totip.TechnicalPercent = r.TechnicalPercent;
        data.Totip.PlayedPercent = r.PlayedPercent;
        break;
    }
    default: return;
    }
    ContestEstimates().ShowExpectedPayoutsDialog();
}

void TWeeklyDataDialog::ScrutinizeResult()
{
    TWeeklyData& data = WeeklyData();
    switch (Shell().CurrentGame) {
    case TGame::Totocalcio: {
        auto r = DialogRecord<TWeeklyDataTotocalcioRecord>(*this);
        data.Totocalcio.Result = r.Result;
        data.Totocalcio.ContestNumber = r.ContestNumber;
        data.Totocalcio.Season = r.Season;
        break;
    }
    case TGame::Totip: {
        auto r = DialogRecord<TWeeklyDataTotipRecord>(*this);
        data.Totip.Result = r.Result;
        data.Totip.ContestNumber = r.ContestNumber;
        data.Totip.Year = r.Year;
        break;
    }
    case TGame::Tris: {
        auto r = DialogRecord<TWeeklyDataTrisRecord>(*this);
        data.Tris.Result = r.Result;
        data.Tris.ContestNumber = r.ContestNumber;
        data.Tris.ContestDate = r.ContestDate;
        break;
    }
    case TGame::Lotto: {
        auto r = DialogRecord<TWeeklyDataLottoRecord>(*this);
        data.Lotto.Drawn = r.Drawn;
        data.Lotto.DrawDate = r.DrawDate;
        break;
    }
    case TGame::Enalotto: {
        auto r = DialogRecord<TWeeklyDataEnalottoRecord>(*this);
        data.Enalotto.Drawn = r.Drawn;
        data.Enalotto.DrawDate = r.DrawDate;
        break;
    }
    // For Totogol nothing is copied from the dialog, yet the scrutiny hook is still called.
    default: break;
    }
    SystemHooks().ScrutinizeContest();
}

void TWeeklyDataDialog::EstimateLindoret()
{
    // In another game the command is used up without effect.
    if (Shell().CurrentGame == TGame::Totogol) ContestEstimates().EstimateLindoretPercentages(*this);
}

void RegisterWeeklyDataDialogTypes()
{
    if (AlreadyRegistered<RegisterWeeklyDataDialogTypes>())
        return;
    // The number marks the type in streams, so a dialog stored under 1120 can be read back only
    // while it stays the same.
    RegisterType<TWeeklyDataDialog>(1120);
}
