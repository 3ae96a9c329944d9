// New, clear, rename, comment and the save and load commands of the current game's system.
#include "systems/system_commands.h"

#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/condition_store_services.h"
#include "conditions/link_checks.h"
#include "core/game_tables.h"
#include "core/product.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "systems/scrambled_stream.h"
#include "systems/settings_file_io.h"
#include "systems/system_dialogs.h"
#include "systems/system_hooks.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "tv/program.h"
#include "tv/view.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"

namespace {

// Carries out the commands that start, reset, rename and comment a game's system, with the checks
// and questions they share with loading and saving. File names, saved and prepared flags and
// default settings live in shared tables indexed by game. A new system is made in a fixed order:
// ask the name, offer to save the old one, rebuild the conditions, load the defaults, then queue
// the command for the forecast editor. Giving up at either question leaves the present system in
// place. The overloads without a game do nothing when no real game is current.
std::string Extension(TGame game)
{
    return std::string(GameFacts(game).Extension);
}

// game receives the current game even when the answer is false.
bool InGame(TGame& game)
{
    game = Shell().CurrentGame;
    return IsGame(game);
}

// A typed system name with the game's extension, or nothing (told) when it cannot name a file.
std::optional<std::string> AskedName(TGame game, const char* title, uint16_t lineHelpCtx, uint16_t buttonHelpCtx)
{
    std::string name;
    // A cancelled dialog and an empty name both end without a message.
    if (!SystemDialogs().AskSystemName(title, lineHelpCtx, buttonHelpCtx, name) || name.empty()) return std::nullopt;
    if (name.size() > 8 || !IsValidSystemFileName(name + Extension(game))) {
        FileDialogs().Error(InvalidSystemNameMessage(name));
        return std::nullopt;
    }
    return name + Extension(game);
}

}  // namespace

bool IsValidSystemFileName(const std::string& fileName)
{
    // Splits at the last dot; without a dot, substr takes the whole text as the stem.
    const size_t dot = fileName.rfind('.');
    const std::string stem = fileName.substr(0, dot);
    if (stem.empty() || stem.size() > 8) return false;
    // For AB.CFG the dot is at 2 and the length 6, so 6 - 2 - 1 = 3 passes; AB.CFGX gives 4 and is
    // refused.
    if (dot != std::string::npos && fileName.size() - dot - 1 > 3) return false;
    for (size_t i = 0; i < fileName.size(); ++i) {
        // Read as unsigned, so that accented letters above 0x7F do not turn negative and fall
        // under the 0x21 limit, which refuses blanks and control characters. A dot other than the
        // last is refused too, as the first one in A.B.CFG.
        const unsigned char c = uint8_t(fileName[i]);
        if (c < 0x21 || (c == '.' && i != dot) || std::string_view("/\\:*?\"<>|+=;,[]").find(char(c)) !=
                                                        std::string_view::npos)
            return false;
    }
    return true;
}

std::string InvalidSystemNameMessage(const std::string& name)
{
    // a long name is cut, so that the reason after it fits in the message box
    const std::string shown = name.size() > 16 ? name.substr(0, 16) + "..." : name;
    return "Il nome "_cp + shown + " non può essere il nome di un file : usa al massimo 8 lettere o cifre."_cp;
}

std::string ChangedSystemQuestionOnLoad(const std::string& fileName)
{
    return "Il sistema " + fileName + " puo essere stato cambiato e non e` stato salvato, lo vuoi fare ora ? ";
}

std::string ChangedSystemQuestionOnNew(const std::string& fileName)
{
    return "Il sistema "_cp + fileName + " probabilmente è cambiato e non è stato salvato, lo vuoi fare ora ? "_cp;
}

// True means that the caller may go on and replace the system: it was already saved, it has just
// been saved, or the user chose not to save it. A cancel or a failed save gives false, so that
// unsaved work is not dropped.
bool AskToSaveChanges(TGame game, const std::string& question)
{
    if (SystemState().SystemSavedFlags[size_t(game)]) return true;
    switch (SystemDialogs().AskYesNoCancel(question)) {
    case TAnswer::Yes: return SaveBetSystem(game);
    case TAnswer::No: return true;
    case TAnswer::Cancel: return false;
    }
    return false;
}

void RefreshFileNameIndicator()
{
    SystemHooks().RefreshFileNameIndicator();
}

void QueueForecastEditor(TGame game)
{
    if (!TProgram::Application) return;
    TEvent event;
    event.What = evCommand;
    event.Command = KindInfo(ForecastKindOf(game)).Command;
    event.InfoPtr = nullptr;
    // Queued instead of run here, so the editor opens from the event loop after the present
    // command has finished.
    TProgram::Application->PutEvent(event);
}

void ResetBetSystem(TGame game)
{
    // The order matters: the old objects go first, then the states are cleared, so that the new
    // objects are created over clean states and not those of the former system. The file name and
    // the saved flag are not set here; NewBetSystem does that itself.
    DisposeConditionObjects(game);
    ClearConditionStates(game);
    CreateConditionObjects(game);
    SystemState().ConditionsPreparedFlags[size_t(game)] = false;
    Shell().GuaranteedWinsAvailable = false;
}

void ResetBetSystem()
{
    TGame game = TGame::None;
    if (InGame(game)) ResetBetSystem(game);
}

void SaveBetSystemAs(const std::string& wildCard)
{
    TGame game = TGame::None;
    if (InGame(game)) SaveBetSystemAs(game, wildCard);
}

bool LoadExpansionDefaults(const std::string& name, TGame game)
{
    const std::string dir = Shell().ProgramDir;
    const std::string fileName = name + ".CFG";
    // The name is looked up without regard to case, so a file stored in lower case is found too.
    const std::string path = FindCaseInsensitive(dir + fileName);
    uint8_t key = 0;
    switch (ConfigFileKey(path, key)) {
    case TLoadResult::Loaded: break;
    // a first start has no file yet: the system takes the built-in settings
    case TLoadResult::Missing:
        if (RunRecordsBuilt()) SetBuiltInExpansionDefaults(RunRecords(), game);
        return false;
    case TLoadResult::OpenFailed: FileDialogs().Error(CannotOpenMessage(dir, fileName)); return false;
    case TLoadResult::ReadFailed: FileDialogs().Error(ReadErrorMessage(dir, fileName)); return false;
    }
    TScrambledStream s(path, stOpenRead, 1024, key);
    if (s.Status != stOk) {
        FileDialogs().Error(CannotOpenMessage(dir, fileName));
        return false;
    }
    OpaqueRecord<18> expansion{};
    OpaqueRecord<20> reduction{};
    uint8_t analysis[2] = {};
    bool ok = true;
    // Each block has a fixed place, so only these three are read. For game number 2 they start at
    // 3545 + 18 = 3563, 3653 + 20 = 3673 and 3775 + 2 = 3777.
    auto readAt = [&](int32_t offset, void* to, size_t bytes) {
        s.Seek(offset);
        s.Read(to, bytes);
        ok = ok && s.Status == stOk;
        return s.Status == stOk;
    };
    // The reads form a chain: after one fails, the later ones are not tried. Blocks read before
    // the failure are still stored below, while the function reports the error and returns false.
    const bool haveExpansion = readAt(ConfigExpansionSettingsOffset(game), expansion.data(), expansion.size());
    const bool haveReduction =
        haveExpansion && readAt(ConfigReductionSettingsOffset(game), reduction.data(), reduction.size());
    const bool haveAnalysis = haveReduction && readAt(ConfigAnalysisSelectionOffset(game), analysis, 2);
    if (RunRecordsBuilt()) {
        RunRecordSet& run = RunRecords();
        if (haveExpansion) run.ExpansionSettingsTable[size_t(game)] = expansion;
        if (haveReduction) run.ReductionSettingsTable[size_t(game)] = reduction;
        // The low byte comes first in the file: 0x34, 0x12 gives 0x1234, whatever the byte order
        // of the machine.
        if (haveAnalysis) run.AnalysisSelection[size_t(game)] = uint16_t(analysis[0] | analysis[1] << 8);
    }
    if (!ok) FileDialogs().Error(ReadErrorMessage(dir, fileName));
    return ok;
}


void NewBetSystem()
{
    TGame game = TGame::None;
    if (!InGame(game)) return;
    const std::optional<std::string> name = AskedName(game, "Nuovo Sistema", 492, 493);
    if (!name) return;
    TSystemState& systems = SystemState();
    if (!AskToSaveChanges(game, ChangedSystemQuestionOnNew(systems.SystemFileNames[size_t(game)]))) return;
    ResetBetSystem(game);
    // Stored only now, because the question above still has to name the old file.
    systems.SystemFileNames[size_t(game)] = *name;
    CountLinks();
    // The result is not needed: a failed read has already been reported, and the new system goes
    // on with the settings then in the tables.
    LoadExpansionDefaults(ProductStem, game);
    RefreshFileNameIndicator();
    ConditionMarks().UpdateConditionMarks();
    // A fresh system counts as saved, so AskToSaveChanges asks nothing until a change is marked.
    systems.SystemSavedFlags[size_t(game)] = true;
    systems.ConditionsPreparedFlags[size_t(game)] = false;
    Shell().GuaranteedWinsAvailable = false;
    QueueForecastEditor(game);
}


void RenameBetSystem()
{
    TGame game = TGame::None;
    if (!InGame(game)) return;
    const std::optional<std::string> name = AskedName(game, "Nuovo Nome", 494, 495);
    if (!name) return;
    // Only the name in memory changes here; a file saved under the old name is not renamed, and
    // the saved flag keeps its value.
    SystemState().SystemFileNames[size_t(game)] = *name;
    RefreshFileNameIndicator();
}

void ExecCommentDialog(TGame game)
{
    if (!IsGame(game)) return;
    TBetSystemComment* comment = GameConditions(game).Comment.get();
    if (!comment) return;
    const TCommentEdit edit = SystemDialogs().EditComment(*comment);
    // Accepting the dialog without altering the text does not mark the system as changed.
    if (edit.Accepted && edit.Modified) MarkSystemChanged(game);
    ConditionMarks().MarkCommentItem();
}


