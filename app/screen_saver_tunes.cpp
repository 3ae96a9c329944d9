// The saver's tunes.
#include "app/screen_saver_tunes.h"

#include <array>
#include <cctype>
#include <string>

#include "app/settings_dialogs.h"
#include "core/run_records.h"
#include "gadgets/music_player.h"

namespace {

// The phrases of the two melodies, in the notation: octave o, notes a..g with # for a sharp and a dot
// that lengthens, length l, pause p, articulation ml (legato), mn (normal), ms (staccato).
constexpr std::string_view PhraseA = "o3c4e4g4e4";
constexpr std::string_view PhraseB = "o3f4a4g2";
constexpr std::string_view PhraseC = "o3e4d4c2";
constexpr std::string_view PhraseD = "o3g4g4a4g4";
constexpr std::string_view PhraseE = "l4mlo4cedcmn";
constexpr std::string_view PhraseF = "o3c2p2";
constexpr std::string_view PhraseG = "o2a4o3c4e4";
constexpr std::string_view PhraseH = "o3d4c4o2b4";
constexpr std::string_view PhraseI = "o2a2p4";
constexpr std::string_view PhraseJ = "o3e4e4d#4e4.";
constexpr std::string_view PhraseK = "o3c4o2b4a4g4";
constexpr std::string_view PhraseL = "l8mso3abo4cdmnl8";
constexpr std::string_view PhraseM = "o2a1";

const std::string& PhraseJEnd()
{
    // phrase J without its last two characters, then ". "
    static const std::string end = std::string(PhraseJ.substr(0, PhraseJ.size() - 2)) + ". ";
    return end;
}

}  // namespace

std::string_view ScreenSaverTune(uint8_t index)
{
    static const std::array<std::string_view, 38> tunes = {
        "",
        "mbmnt195l8", PhraseA, PhraseB, PhraseA, PhraseC, PhraseA, PhraseB, PhraseA, PhraseC, PhraseD,
        PhraseE, PhraseA, PhraseB, PhraseA, PhraseF,
        "p1p1p1",
        "mbmnt150l8", PhraseG, PhraseH, PhraseI, PhraseG, PhraseH, PhraseJ, PhraseG, PhraseH, PhraseK,
        PhraseG, PhraseH, PhraseJ, PhraseL, PhraseM, PhraseG, PhraseH, PhraseI, PhraseG, PhraseH,
        PhraseJEnd(),
    };
    return index < tunes.size() ? tunes[index] : std::string_view();
}

bool TuneHasNotes(std::string_view tune)
{
    for (size_t i = 0; i < tune.size(); ++i) {
        const char c = char(std::tolower(uint8_t(tune[i])));
        if (c == 'm') {
            ++i;  // the articulation or the background letter that follows
        } else if (c >= 'a' && c <= 'g') {
            return true;
        }
    }
    return false;
}

void PlayScreenSaverTune(uint8_t index)
{
    const bool bell = RunRecordsBuilt() && (RunRecords().UserOptions & UserOptionTunesOnBell);
    TTerminalToneSink sink(bell);
    PlayMusic(ScreenSaverTune(index), sink);
}
