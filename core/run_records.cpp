// The one set of run records of the program.
#include "core/run_records.h"

#include <cassert>
#include <memory>

namespace {

std::unique_ptr<RunRecordSet> theRecords;

// The screen areas start at the 80 x 43 cells of the largest DOS text screen.
bool AllocateScreenArea(TableMemory& memory, ScreenArea& area)
{
    constexpr int width = 80;
    constexpr int height = 43;
    if (!memory.Grant(sizeof(TCell) * width * height))
        return false;
    try {
        area.Cells.assign(size_t(width) * height, TCell{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    area.Width = width;
    area.Height = height;
    return true;
}

}  // namespace

std::array<uint8_t, 18> BuiltInExpansionSettings()
{
    // the option word, then the block limit and the share count as string[7]
    std::array<uint8_t, 18> r{};
    r[2] = 3;
    r[3] = '1';
    r[4] = '0';
    r[5] = '0';
    r[10] = 1;
    r[11] = '1';
    return r;
}

void SetBuiltInExpansionDefaults(RunRecordSet& records, TGame game)
{
    records.ExpansionSettingsTable[size_t(game)] = BuiltInExpansionSettings();
    records.ReductionSettingsTable[size_t(game)] = {};
    records.AnalysisSelection[size_t(game)] = 0;
}

bool RunRecordsBuilt()
{
    return theRecords != nullptr;
}

RunRecordSet& RunRecords()
{
    assert(theRecords && "the run records are built at start");
    return *theRecords;
}

bool BuildRunRecords(TableMemory& memory)
{
    auto records = AllocateTable<RunRecordSet>(memory);
    if (!records)
        return false;
    if (!AllocateScreenArea(memory, records->ScreenSaveArea) ||
        !AllocateScreenArea(memory, records->ExpansionScreenArea))
        return false;
    try {
        // The collections' initial room: ten lines.
        for (auto& list : records->ExpansionsDoneLists)
            list.reserve(10);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (TGame game : AllGames) SetBuiltInExpansionDefaults(*records, game);
    records->CondensationOptionsTris = BuiltInCondensationOptionsTris;
    theRecords = std::move(records);
    return true;
}

void FreeRunRecords()
{
    theRecords.reset();
}
