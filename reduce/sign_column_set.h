// Sets of single sign columns that take whole neighbourhoods at once: a bit for each column, the 27
// columns that differ only on the first three matches in one word, so that the columns within a
// number of differences of a column are reached a word at a time over the rest of the matches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "reduce/sign_column_codes.h"

// The columns of the first three matches (the word bits): for each of them, those within 0..3
// differences of it as a mask, the differences to each of the others, and the steps that lead to
// each other (numbered as SignSteps numbers them, at most three, five bits each, the first lowest).
struct SignLowColumns {
    std::array<std::array<uint32_t, 4>, 27> Within{};
    std::array<std::array<uint8_t, 27>, 27> Differences{};
    std::array<std::array<uint16_t, 27>, 27> Steps{};
    constexpr SignLowColumns()
    {
        for (uint32_t a = 0; a < 27; ++a)
            for (uint32_t b = 0; b < 27; ++b) {
                int differences = 0;
                uint32_t steps = 0;
                for (uint32_t x = a, y = b, j = 0; j < 3; ++j, x /= 3, y /= 3)
                    if (x % 3 != y % 3) {
                        // The lower of the two other signs is the first step on a match.
                        const uint32_t step = 2 * j + (y % 3 > x % 3 ? y % 3 - 1 : y % 3);
                        steps |= step << (5 * differences);
                        ++differences;
                    }
                Differences[a][b] = uint8_t(differences);
                Steps[a][b] = uint16_t(steps);
                for (int r = differences; r < 4; ++r)
                    Within[a][size_t(r)] |= uint32_t(1) << b;
            }
    }
};

inline constexpr SignLowColumns SignLow{};

// Calls visit(word, differences, path) for every word of columns whose matches 4.. lie within radius
// differences of the column's (the path: the steps of those matches, numbered as SignSteps numbers
// the steps of a column of the matches from the fourth on).
template <class F>
void ForEachSignWordWithin(uint32_t code, int matches, int radius, F&& visit)
{
    const uint32_t word = code / 27;
    ForEachSignColumnWithin(SignSteps(word, matches - 3), word, radius, visit);
}

class SignColumnSet {
public:
    // Empty, for columns of the game's matches (at least three).
    void Clear(int matches);
    bool Contains(uint32_t code) const { return (words_[code / 27] >> (code % 27)) & 1; }
    void Add(uint32_t code) { words_[code / 27] |= uint32_t(1) << (code % 27); }
    // Adds every column within radius differences of the column.
    void AddWithin(uint32_t code, int radius);
    // The words, by the number of a column's matches from the fourth on.
    uint32_t* Words() { return words_.data(); }
    const uint32_t* Words() const { return words_.data(); }

private:
    int matches_ = 13;
    std::vector<uint32_t> words_;
};
