// The note language and its timing.
#include "gadgets/music_player.h"

#include <cctype>
#include <cmath>

#include "tv/sound.h"

namespace {

// Plays tunes written in the note language. The frequency table is built from the lowest A
// upwards, and PlayMusic walks the string with one position that the number and dot readers also
// advance, turning each note into a tone and a silence on the sink. Octave, length, tempo and
// articulation live in one shared state, so a setting made in one tune holds for the next until
// InitMusicUnit resets it.
std::array<uint16_t, 120> BuildTable()
{
    std::array<uint16_t, 120> table{};
    const double s = 1.0594630943597;
    // the steps from each natural to the next: A-B a whole tone, B-C a half, and so on
    constexpr int steps[7] = {0, 2, 1, 2, 2, 1, 2};
    double a = 27.5;
    for (int k = 0; k < 8; ++k) {
        double natural = a;
        for (int j = 0; j < 7; ++j) {
            for (int step = 0; step < steps[j]; ++step) natural *= s;
            table[size_t(7 * k + j)] = uint16_t(std::lround(natural));
            table[size_t(60 + 7 * k + j)] = uint16_t(std::lround(natural * s));
        }
        a *= 2;
    }
    return table;
}

std::array<uint16_t, 120>& Table()
{
    static std::array<uint16_t, 120> table = BuildTable();
    return table;
}

// The digits at pos, consumed; 0 when there are none.
unsigned ReadNumber(std::string_view tune, size_t& pos)
{
    unsigned value = 0;
    while (pos < tune.size() && std::isdigit(uint8_t(tune[pos]))) {
        // The cap after every digit keeps a long run of digits from overflowing: 99999 followed by
        // a 9 becomes 100000.
        value = std::min(value * 10 + unsigned(tune[pos] - '0'), 100000u);
        ++pos;
    }
    return value;
}

// The dots at pos, consumed: each makes the note half as long again.
unsigned ReadDots(std::string_view tune, size_t& pos)
{
    unsigned k = 1000;
    while (pos < tune.size() && tune[pos] == '.') {
        // Counted in thousandths of the plain length: one dot gives 1500, two 2250, three 3375.
        k += k / 2;
        ++pos;
    }
    return k;
}

long RoundHalfAway(double v)
{
    return std::lround(v);
}

}  // namespace

void TTerminalToneSink::Tone(uint16_t hertz, unsigned)
{
    // A frequency of 0 does not use up the single ring; the first sounding note still gets it.
    if (bell_ && hertz != 0 && !rung_) {
        Beep();
        rung_ = true;
    }
}

TMusicState& MusicState()
{
    static TMusicState state;
    return state;
}

const std::array<uint16_t, 120>& NoteFrequencyTable()
{
    return Table();
}

void InitMusicUnit()
{
    Table() = BuildTable();
    MusicState() = TMusicState();
}

bool PlayMusic(std::string_view tune, TToneSink& sink)
{
    TMusicState& m = MusicState();
    tune = tune.substr(0, 255);
    size_t pos = 0;
    while (pos < tune.size()) {
        const char c = char(std::toupper(uint8_t(tune[pos++])));
        if (c >= 'A' && c <= 'G') {
            // The index counts from 1: C in octave 3 is 21 + 2 + 1 = 24, so entry 23, which holds
            // 262 Hz.
            int index = 7 * m.Octave + (c - 'A') + 1;
            // the language's octave runs from C to the B above
            if (c == 'A' || c == 'B') index += 7;
            if (pos < tune.size() && (tune[pos] == '#' || tune[pos] == '+')) {
                index += 60;
                ++pos;
            } else if (pos < tune.size() && tune[pos] == '-') {
                // A flat is the sharp of the natural before it, hence 60 - 1: D flat in octave 3
                // is 25 + 59 = 84, entry 83, the C sharp.
                index += 59;
                ++pos;
            }
            unsigned n = ReadNumber(tune, pos);
            // a length of 0 written after a note would last for ever: the default length instead
            if (n == 0) n = m.DefaultLength;
            const unsigned k = ReadDots(tune, pos);
            // In milliseconds: tempo 120, length 4 and no dots give 1000 / 120 / 4 * 240 = 500.
            // Normal articulation then sounds 438 of them and leaves 62 silent.
            const long t = RoundHalfAway(double(k) / m.Tempo / n * 240);
            const long on = RoundHalfAway(double(m.Articulation) * double(t) / 8);
            const long off = t - on;
            // A and B of octave 7 fall on entries that are 0 (7 * 7 + 0 + 1 + 7 = 57 for A), so
            // they start no new tone but keep their time.
            const uint16_t hertz = index >= 1 && index <= 120 ? Table()[size_t(index - 1)] : 0;
            sink.Tone(hertz, unsigned(on));
            if (off != 0) sink.Silence(unsigned(off));
            if (sink.TakeKey() == 0x03) {
                sink.Silence(0);
                return false;
            }
        } else if (c == 'L') {
            const unsigned n = ReadNumber(tune, pos);
            m.DefaultLength = uint16_t(n >= 1 && n <= 64 ? n : 4);
        } else if (c == 'O') {
            const unsigned n = ReadNumber(tune, pos);
            m.Octave = uint16_t(n > 7 ? 3 : n);
        } else if (c == 'T') {
            const unsigned n = ReadNumber(tune, pos);
            m.Tempo = uint16_t(n >= 32 && n <= 255 ? n : 120);
        } else if (c == 'M') {
            if (pos < tune.size()) {
                const char a = char(std::toupper(uint8_t(tune[pos++])));
                if (a == 'S') m.Articulation = 6;
                else if (a == 'N') m.Articulation = 7;
                else if (a == 'L') m.Articulation = 8;
            }
        } else if (c == 'P') {
            unsigned n = ReadNumber(tune, pos);
            if (n < 1 || n > 64) n = m.DefaultLength;
            const unsigned k = ReadDots(tune, pos);
            sink.Silence((240 / n) * (k / m.Tempo));
        }
    }
    sink.Silence(0);
    return true;
}
