// The four enter/leave pairs of the games' directories.
#include "systems/game_directory_pairs.h"

#include <array>

#include "core/game_tables.h"
#include "systems/current_directory.h"
#include "systems/dos_files.h"
#include "tv/codepage.h"
#include "ui/game_directories.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// The values index both TPairState::entered and the texts of DirectoryNotSetMessage, and they are
// the kind numbers of the header, so their order is fixed.
enum TKind : int { kSystems = 0, kColumns = 1, kReadySystems = 2, kMatrices = 3 };

// There are four entered slots but one savedDir. Entering the columns directory C from P saves P;
// entering the systems directory before leaving saves C over it, and after that both Leaves end in
// C.
struct TPairState {
    // what the last Enter of each pair made current, empty after a failed one
    std::array<std::string, 4> entered;
    // the directory current before the last Enter of any pair
    std::string savedDir;
};

TPairState& State()
{
    static TPairState state;
    return state;
}

void Tell(const std::string& message)
{
    AppMessageBoxText(message, mfError | mfOKButton);
}

// Does the work of the four Enter functions. The slot is cleared first, so that after a failure
// the matching Leave does nothing; savedDir is written only once the change has succeeded, so a
// failed Enter keeps the older one.
bool Enter(int kind, const std::string& dir, TDirReport report)
{
    TPairState& s = State();
    s.entered[size_t(kind)].clear();
    if (dir.empty()) {
        if (report == TDirReport::Tell) Tell(DirectoryNotSetMessage(kind, Shell().CurrentGame));
        return false;
    }
    // A relative setting is resolved against the directory current now, so this must come before
    // the change.
    std::string full = ExpandPath(dir, CurrentDirectory());
    std::string before = CurrentDirectory();
    if (!SetCurrentDirectory(full)) {
        if (report == TDirReport::Tell) Tell(DirectoryNotUsableMessage(full));
        return false;
    }
    s.savedDir = before;
    // Read back instead of copying full: the slot holds the directory as CurrentDirectory reports
    // it, and being non-empty it marks the pair as entered.
    s.entered[size_t(kind)] = CurrentDirectory();
    return true;
}

void Leave(int kind)
{
    TPairState& s = State();
    if (s.entered[size_t(kind)].empty()) return;
    // a directory removed meanwhile leaves the current one as it is
    SetCurrentDirectory(s.savedDir);
}

}  // namespace

std::string DirectoryNotSetMessage(int kind, TGame game)
{
    static const std::array<const char*, 4> what = {"dei sistemi", "dei file colonne", "dei file colonne generati",
                                                    "delle matrici"};
    // The mask keeps the index within the four texts whatever kind is passed.
    std::string text = std::string("La directory ") + what[size_t(kind & 3)];
    // Without a valid game the name is left out and the sentence still reads whole.
    if (IsGame(game)) text += " di " + std::string(GameFacts(game).Name);
    text += " non è impostata: indicala tra le impostazioni del gioco.";
    // The sentence is put together as UTF-8 and converted once at the end, the game's name with
    // it.
    return Utf8ToCp437(text);
}

std::string DirectoryNotUsableMessage(const std::string& dir)
{
    // Only the fixed pieces are converted; dir goes in as it is, unlike the text of
    // DirectoryNotSetMessage.
    return "La directory "_cp + WithoutTrailingSlash(dir) + " non esiste o non è accessibile."_cp;
}

bool EnterColumnsDir(const std::string& path, TDirReport report)
{
    return Enter(kColumns, path.empty() ? GameColumnsDir(Shell().CurrentGame) : path, report);
}

void LeaveColumnsDir()
{
    Leave(kColumns);
}

bool EnterSystemsDir(TDirReport report)
{
    return Enter(kSystems, GameSystemsDir(Shell().CurrentGame), report);
}

void LeaveSystemsDir()
{
    Leave(kSystems);
}

bool EnterReadySystemsDir(TDirReport report)
{
    return Enter(kReadySystems, GameReadySystemsDir(Shell().CurrentGame), report);
}

void LeaveReadySystemsDir()
{
    Leave(kReadySystems);
}

bool EnterMatricesDir(TDirReport report)
{
    return Enter(kMatrices, GameMatricesDir(Shell().CurrentGame), report);
}

void LeaveMatricesDir()
{
    Leave(kMatrices);
}
