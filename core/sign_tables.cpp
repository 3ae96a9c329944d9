// Filling the sign-mask tables, and the program's one set of them.
#include "core/sign_tables.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <memory>

#include "core/sign_mask_lookups.h"

namespace {

// Computes counts for each sign mask into one heap-held set of tables that the accessors share.
// BuildSignTables must succeed before SignTables or a function that goes through it is called. The
// fixed tables are filled during that build; the pattern tables stay zero until they are filled
// for 12 or 13 positions, and the number stored with them tells which came last.
std::unique_ptr<SignPatternTables> theTables;

bool Bit(unsigned m, int j)
{
    return ((m >> j) & 1u) != 0;
}

// Counts set bits 0..lastJ whose next bit is clear, so a run ending at lastJ + 1 is left out. For
// bits 1, 2 and 4 with lastJ 3 the answer is 1: the step after bit 2.
uint8_t SetToClearSteps(unsigned m, int lastJ)
{
    int count = 0;
    for (int j = 0; j <= lastJ; ++j)
        if (Bit(m, j) && !Bit(m, j + 1))
            ++count;
    return uint8_t(count);
}

// Pairs and triples of positions for n positions: symmetric partner n-1-j, parallel partner
// j + (n+1)/2 (7 for 13 positions, 6 for 12), j = 0..5.
void FillPatterns(SignPatternTables& t, int positions, unsigned entries)
{
    const int parallel = positions == 13 ? 7 : 6;
    for (unsigned m = 0; m < entries; ++m) {
        int symmetric = 0, parallels = 0, triples = 0;
        // With 13 positions, j = 0 pairs with bits 12 and 7, so mask 0x1081 scores one symmetric
        // pair, one parallel pair and one triple. The middle bit 6 belongs to no pair.
        for (int j = 0; j <= 5; ++j) {
            const bool a = Bit(m, j);
            const bool s = Bit(m, positions - 1 - j);
            const bool p = Bit(m, j + parallel);
            symmetric += a && s;
            parallels += a && p;
            triples += a && s && p;
        }
        t.PatternSymmetricPairs[m] = uint8_t(symmetric);
        t.PatternParallelPairs[m] = uint8_t(parallels);
        t.PatternTriples[m] = uint8_t(triples);
        t.PatternRunEnds[m] = SetToClearSteps(m, positions - 2);
    }
    t.PatternTablesMatchCount = positions;
}

}  // namespace

// The run counts are added to what the tables hold, so they must be zero on entry, as in a new
// SignPatternTables.
void FillFixedSignTables(SignPatternTables& t)
{
    t.LongestRunTable = SignMaskLookups::LongestRun;
    for (unsigned m = 0; m < SignMaskEntries; ++m) {
        t.SetBitCount13[m] = uint8_t(std::popcount(m));
        int c = 0;
        for (int j = 0; j <= 13; ++j) {
            // Position 13 (j = 13) is never set, so the run that reaches bit 12 ends there.
            if (j <= 12 && Bit(m, j)) {
                ++c;
                continue;
            }
            if (c > 0) {
                // Runs of 8 to 13 bits have no table of their own and show only in the even or odd
                // count. Mask 0b1100111 has runs of 3 and 2: one odd, one even.
                if (c <= 7)
                    ++t.RunsOfLength[size_t(c - 1)][m];
                if (c % 2 == 0)
                    ++t.EvenLengthRunsTable[m];
                else
                    ++t.OddLengthRunsTable[m];
            }
            c = 0;
        }
    }
    for (unsigned m = 0; m < 256; ++m)
        t.Transitions8Table[m] = SetToClearSteps(m, 6);
    for (unsigned m = 0; m < 32; ++m)
        t.Transitions5Table[m] = SetToClearSteps(m, 3);
    for (unsigned m = 0; m < 16; ++m)
        t.Transitions4Table[m] = SetToClearSteps(m, 2);
}

void FillPatternTables12(SignPatternTables& tables)
{
    FillPatterns(tables, 12, 4096);
}

void FillPatternTables13(SignPatternTables& tables)
{
    FillPatterns(tables, 13, SignMaskEntries);
}

bool SignTablesBuilt()
{
    return theTables != nullptr;
}

SignPatternTables& SignTables()
{
    assert(theTables && "the game tables are built at start");
    return *theTables;
}

void BuildPatternTables12()
{
    FillPatternTables12(SignTables());
}

void BuildPatternTables13()
{
    FillPatternTables13(SignTables());
}

void EnsurePatternTables(int positions)
{
    SignPatternTables& t = SignTables();
    // The stored number is 0 in a new set, so the first call always fills the tables.
    if (t.PatternTablesMatchCount == positions)
        return;
    if (positions == 13)
        FillPatternTables13(t);
    else
        FillPatternTables12(t);
}

bool BuildSignTables(TableMemory& memory)
{
    auto tables = AllocateTable<SignPatternTables>(memory);
    if (!tables)
        return false;
    FillFixedSignTables(*tables);
    // The set is complete before it is published, and a refused allocation returns earlier with
    // the previous set still in place. Replacing a set frees it, so references taken from
    // SignTables() before this no longer hold.
    theTables = std::move(tables);
    return true;
}

void FreeSignTables()
{
    theTables.reset();
}
