// Filling the Totogol box-word tables, and their lifetime with the current game.
#include "core/totogol_tables.h"

#include <bit>
#include <cassert>
#include <memory>

namespace {

// Keeps one program-wide set of bit-count tables, built on demand and freed as a whole. Callers
// build first, check the result and then fetch the reference, which dangles once the tables are
// freed.
std::unique_ptr<TotogolBitTables> theTables;

}  // namespace

void FillTotogolTables(TotogolBitTables& tables)
{
    for (unsigned w = 0; w < BoxWordEntries; ++w) {
        tables.SetBitCount15Table[w] = uint8_t(std::popcount(w & 0x7FFFu));
        // The mask 0x2AAA has bits 1, 3, ..., 13 set, so w = 0x000E counts 3 above and 2 here.
        tables.OddBitCount15Table[w] = uint8_t(std::popcount(w & 0x2AAAu));
    }
}

bool BuildTotogolTables(TableMemory& memory)
{
    if (theTables)
        return true;
    auto tables = AllocateTable<TotogolBitTables>(memory);
    if (!tables)
        return false;
    FillTotogolTables(*tables);
    theTables = std::move(tables);
    return true;
}

void FreeTotogolTables()
{
    theTables.reset();
}

bool TotogolTablesPresent()
{
    return theTables != nullptr;
}

TotogolBitTables& TotogolTables()
{
    assert(theTables && "the Totogol tables exist while Totogol is the current game");
    return *theTables;
}
