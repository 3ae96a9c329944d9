// The tunes of the text saver with music: 37 strings of the tune notation played one a drawing, the
// first melody at tempo 195, a pause, the second at tempo 150. The terminal has no speaker: a phrase
// rings the terminal's bell once when the program's options ask for it, and is silent otherwise.
#pragma once

#include <cstdint>
#include <string_view>

// The string of index 1..37; empty for 0 and above 37.
std::string_view ScreenSaverTune(uint8_t index);
// Whether a string of the notation sounds a note (and is not only a setting or a pause).
bool TuneHasNotes(std::string_view tune);
// Plays one string through the music player: the bell at its first note when the option is chosen;
// nothing waits.
void PlayScreenSaverTune(uint8_t index);
