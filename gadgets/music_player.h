// The music player: a tune written in a small note language (notes A..G with sharps and flats,
// lengths, dots, pauses, octave, tempo and articulation) played note by note through a tone sink.
// The player's settings are kept from one tune to the next.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Where the notes go: a tone of a frequency for ms milliseconds (a frequency of 0 is no new tone), a
// silence; and the key pressed meanwhile, if any, which the player takes and drops (Ctrl-C, 03h,
// ends the tune).
class TToneSink {
public:
    virtual ~TToneSink() = default;
    virtual void Tone(uint16_t hertz, unsigned ms) = 0;
    virtual void Silence(unsigned ms) = 0;
    // The character of a key waiting (read and gone), 0 when none is; a key without a character
    // answers 1.
    virtual uint8_t TakeKey() { return 0; }
};

// The terminal has no speaker: a tune is silent and takes no time, or rings the bell once at its
// first note when the program's options ask for it.
class TTerminalToneSink : public TToneSink {
public:
    explicit TTerminalToneSink(bool bell) : bell_(bell) {}
    void Tone(uint16_t hertz, unsigned ms) override;
    void Silence(unsigned) override {}

private:
    bool bell_;
    bool rung_ = false;
};

struct TMusicState {
    uint16_t Octave = 3;         // 0..7
    uint16_t DefaultLength = 4;  // 1..64, a quarter note
    uint16_t Tempo = 120;        // 32..255 quarter notes a minute
    uint8_t Articulation = 7;    // eighths of a note that sound: 6 staccato, 7 normal, 8 legato
};

TMusicState& MusicState();

// 120 frequencies in hertz: entry 7k + j the natural j (A, B, C, D, E, F, G) of table octave k
// (0..7), entry 60 + 7k + j its sharp; entries 56..59 and 116..119 are 0.
const std::array<uint16_t, 120>& NoteFrequencyTable();

// Builds the table and sets octave 3, length 4, tempo 120, normal articulation.
void InitMusicUnit();

// Plays the tune (at most 255 characters are read) on the sink, then silence. False when Ctrl-C
// ended it: only the tune ends, the program goes on.
bool PlayMusic(std::string_view tune, TToneSink& sink);
