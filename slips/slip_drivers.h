// The slip drivers by game and printer model: which driver (and which variant of its family) prints
// each model of each game's list, which models always print directly, and the drivers themselves,
// which each game's own file binds to their names. A model whose driver is not there says "Driver di
// stampa non disponibile" and prints nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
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

// What a printer takes of the settings of a print: the range of each offset as its driver sends it
// (a byte, a top move split above 255, a count of steps), none for an offset it does not use, and the
// most columns a slip of it holds (0: any number). The print dialog refuses what falls outside, so
// that no mark lands where a byte that wrapped puts it and no column is paid for and not printed.
struct TSlipSettingRange {
    int32_t Min = 0;
    int32_t Max = 0;
};
struct TSlipSettingLimits {
    std::optional<TSlipSettingRange> LeftOffset;
    std::optional<TSlipSettingRange> TopOffset;
    std::optional<TSlipSettingRange> RowPitch;
    int32_t MaxColumnsPerSlip = 0;
};
using TSlipLimitsRoutine = TSlipSettingLimits (*)(int variant);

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
    // What the driver's printers take (by variant); false when the table has no such name.
    bool BindLimits(std::string_view name, TSlipLimitsRoutine limits);
    // Null when the driver takes any settings.
    TSlipLimitsRoutine Limits(std::string_view name) const;
    void Clear()
    {
        routines_.clear();
        limits_.clear();
    }

private:
    std::map<std::string, TSlipDriverRoutine, std::less<>> routines_;
    std::map<std::string, TSlipLimitsRoutine, std::less<>> limits_;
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
// "Driver di stampa non disponibile", and for a model that has no layout for the game's slips, why.
std::string NoSlipDriverMessage(TGame game, int model);
// Whether a driver is there for the model.
bool SlipDriverAvailable(TGame game, int model, uint16_t slipType);

struct TSlipPrintSettingsRecord;
// The field of the record a problem is in, by its place among the record's texts.
enum class TSlipSettingField : int {
    None = -1,
    ColumnsPerSlip = 2,
    LeftOffset = 3,
    TopOffset = 4,
    RowPitch = 5,
};
// What the game's model cannot print of the record, in the words of the print dialog ("Con la
// stampante Sprint 900 lo spostamento a sinistra va da 45 a 255."), or "" when it prints it: an
// offset outside its range, or more columns per slip than its slips hold when slips are printed (not
// for the calibration page, nor for a batch of receipts).
std::string SlipSettingsProblem(TGame game, int model, uint16_t slipType, const TSlipPrintSettingsRecord& record,
                                bool receiptsOnly, TSlipSettingField* field = nullptr);
