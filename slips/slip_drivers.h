// The slip drivers by game and printer model: which driver (and which variant of its family) prints
// each model of each game's list, which models always print directly, and the drivers themselves,
// which each game's own file binds to their names. A model whose driver is not there says "Driver di
// stampa non disponibile" and prints nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

// What a driver is called with: the game and model of the print, the variant of its family, the
// Enalotto slip type (the standard Enalotto drivers read it) and the settings variant of its record.
struct TSlipDriverCall {
    TGame Game = TGame::None;
    int Model = 0;
    int Variant = 0;
    uint16_t SlipType = 0;
    int SettingsVariant = 0;
};
using TSlipDriverRoutine = void (*)(const TSlipDriverCall& call);

// One cell of the table: the driver's name (empty: no driver for the model), its variant, and whether
// the model prints directly even with the spooler on.
struct TSlipDriverChoice {
    std::string_view Name;
    int Variant = 0;
    bool Direct = false;
};
// The cell of the game's model; for Enalotto slip type 6 chooses the form-6 drivers.
TSlipDriverChoice SlipDriverChoice(TGame game, int model, uint16_t slipType);
// Every driver name the table holds, once each.
std::vector<std::string_view> SlipDriverNames();

class TSlipDriverTable {
public:
    // The routine that prints for name; false (nothing bound) when the table has no such name.
    bool Bind(std::string_view name, TSlipDriverRoutine routine);
    // Null when the name is unbound.
    TSlipDriverRoutine Routine(std::string_view name) const;
    void Clear() { routines_.clear(); }

private:
    std::map<std::string, TSlipDriverRoutine, std::less<>> routines_;
};

// The program's drivers, bound by each game's file the first time they are asked for.
TSlipDriverTable& SlipDrivers();

// Each game's drivers, one file each (slips/<game>_slip_drivers.cpp).
void FillTotocalcioSlipDrivers(TSlipDriverTable& table);
void FillTotipSlipDrivers(TSlipDriverTable& table);
void FillEnalottoSlipDrivers(TSlipDriverTable& table);
void FillTotogolSlipDrivers(TSlipDriverTable& table);
void FillTrisSlipDrivers(TSlipDriverTable& table);
void FillLottoSlipDrivers(TSlipDriverTable& table);

// The driver of the call's game and model with the call's variant; false, after "Driver di stampa non
// disponibile" (a warning with O~K~), when there is none.
bool RunSlipDriver(TSlipDriverCall call);
// Whether a driver is there for the model.
bool SlipDriverAvailable(TGame game, int model, uint16_t slipType);
