// The scrambling of column records: a column file whose trailer carries a key in bits 7-11 of its
// flags word holds every 16-bit word of its records raised by a draw of the run time's generator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "tv/random.h"

// The key of a trailer's flags word for a game: bits 7-11, 0 for plain records. A Lotto file keeps
// its wheel set in those bits, so it is always plain.
uint16_t ColumnFileKeyOf(TGame game, uint16_t flags);
// The flags word with the key put in bits 7-11 (the key is cut to 0..31).
uint16_t WithColumnFileKey(uint16_t flags, uint16_t key);

// The sequence of draws of one key. The choices, made once and shared by every reader and writer:
// - the generator starts from Seed = 564C4D52h + key x 9E3779B9h (mod 2^32);
// - each word takes the next draw below 65536 (the generator's Below(65536));
// - the words are taken in file order: word w of record r takes draw r x (words a record) + w + 1,
//   so a reader that moves to record r can take the sequence from there (SeekToWord).
// A scrambled word is the plain word plus its draw, modulo 2^16. This hides the columns from a casual
// look; it protects nothing.
class TColumnScrambler {
public:
    static constexpr uint32_t SeedBase = 0x564C4D52u;
    static constexpr uint32_t SeedFactor = 0x9E3779B9u;
    static constexpr uint32_t DrawBound = 65536u;

    TColumnScrambler() = default;
    explicit TColumnScrambler(uint16_t key) { Restart(key); }

    // Back to the first draw of the key; key 0 makes the scrambler do nothing.
    void Restart(uint16_t key);
    // Puts the sequence at the draw of word index (0 = the first word of the file), wherever it was.
    void SeekToWord(uint64_t index);

    uint16_t NextDraw() { return uint16_t(generator_.Below(DrawBound)); }
    // The words of count bytes (an even count; little-endian), taken from the sequence in order.
    void Unscramble(uint8_t* bytes, size_t count);
    void Scramble(uint8_t* bytes, size_t count);

    uint16_t Key() const { return key_; }
    bool Active() const { return key_ != 0; }

private:
    uint16_t key_ = 0;
    TRandom generator_;
};
