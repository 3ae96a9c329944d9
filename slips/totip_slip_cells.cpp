// The Totip slip cells, the Corsa+ pick and the heading.
#include "slips/totip_slip_cells.h"

#include "core/forecast_1x2.h"
#include "slips/print_services.h"
#include "slips/slip_print_state.h"

TTotipPlusRaces& TotipPlusRaces()
{
    static TTotipPlusRaces races;
    return races;
}

void PickPlusRacesTotip()
{
    TTotipPlusRaces& r = TotipPlusRaces();
    r.PlusRaceFlags.fill(0);
    r.PlusRaceCursor = 0;
    const TSlipPrintState& p = SlipPrint();
    if (p.Game != TGame::Totip) return;
    const uint16_t mask = p.PlusRace.RaceMask;
    for (int picked = 0; picked < SignForecastTables().PlusRaceCount; ++picked) {
        // a uniform draw among the races still free, so every race of the mask can come up and the
        // pick always ends (the print dialog admits no count above the races of the mask)
        std::vector<uint8_t> free;
        for (int race = 1; race <= PlusRaceBoxCount; ++race)
            if ((mask >> (race - 1) & 1) && !r.PlusRaceFlags[size_t(race)]) free.push_back(uint8_t(race));
        if (free.empty()) break;
        r.PlusRaceFlags[free[PrintServices().RandomBelow(uint32_t(free.size()))]] = 1;
    }
}

bool NextPlusRaceBoxMarked()
{
    TTotipPlusRaces& r = TotipPlusRaces();
    ++r.PlusRaceCursor;
    return r.PlusRaceCursor <= PlusRaceBoxCount && r.PlusRaceFlags[r.PlusRaceCursor] == 1;
}

std::vector<uint8_t> PickedPlusRaces()
{
    std::vector<uint8_t> races;
    for (int race = 1; race <= PlusRaceBoxCount; ++race)
        if (TotipPlusRaces().PlusRaceFlags[size_t(race)]) races.push_back(uint8_t(race));
    return races;
}

uint8_t TotipBoxSet(int column, int box)
{
    const TSlipPrintState& p = SlipPrint();
    if (column < 1 || column > p.SlipColumnCount || column > TotipSlipColumns || box < 1 || box > TotipBoxCount) return 0;
    return p.Cell(column, box) & 7;
}

bool TotipCellMarked(int column, int box, int sign)
{
    return (TotipBoxSet(column, box) >> sign & 1) != 0;
}

std::string SlipHeadingTextTotip(int32_t slip)
{
    const TSlipPrintState& p = SlipPrint();
    return p.ColumnFileBaseName + "/" + std::to_string(slip) + "/" + std::to_string(p.SlipCost);
}
