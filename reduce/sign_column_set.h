// A set of single sign columns that takes whole neighbourhoods at once: a bit for each column, the 27
// columns that differ only on the first three matches in one word, so that the columns within a
// number of differences of a column are added a word at a time over the rest of the matches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "reduce/sign_column_codes.h"

class SignColumnSet {
public:
    // Empty, for columns of the game's matches (at least three).
    void Clear(int matches);
    bool Contains(uint32_t code) const { return (words_[code / 27] >> (code % 27)) & 1; }
    // Adds every column within radius differences of the column.
    void AddWithin(uint32_t code, int radius);

private:
    int matches_ = 13;
    std::vector<uint32_t> words_;  // by the number of matches 4.. of a column
};
