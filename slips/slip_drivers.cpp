// The table of the slip drivers by game and model, and the call of a driver.
#include "slips/slip_drivers.h"

#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "slips/print_services.h"
#include "slips/slip_print_settings.h"
#include "tv/codepage.h"
#include "tv/message_box.h"

namespace {

// Finds the routine that prints a game's slips on a printer model, in two stages. Constant tables,
// indexed by model number, give a driver name and a family variant; a map filled at first use then
// turns that name into a routine and, where bound, a routine for its setting limits. The same name
// links both stages, so binding refuses names that stand in no table. SlipSettingsProblem and
// RunSlipDriver each go through both stages, and a gap in either counts as no driver or no limits.
struct TCell {
    std::string_view Name;
    int Variant;
};
// An empty name marks a model without a driver. It holds its place in a table, since a cell's
// position is the model number and removing one would shift the models after it.
constexpr TCell None{"", 0};

// Models 0..16 of Totocalcio; 0..14 of Totip, Totogol, Tris and Enalotto (standard and form 6);
// the variant a family driver is called with in brackets in the names' comments.
constexpr std::array<TCell, 17> Totocalcio = {{
    {"PrintSlipsSpeedy1100Totocalcio", 0},
    {"PrintSlipsCanonBJTotocalcio", 0},
    {"PrintSlipsHorizontalTotocalcio", 1},
    {"PrintSlipsHorizontalTotocalcio", 2},
    {"PrintSlipsHorizontalTotocalcio", 3},
    {"PrintSlipsHorizontalTotocalcio", 4},
    {"PrintSlipsVerticalTotocalcio", 1},
    {"PrintSlipsVerticalTotocalcio", 2},
    {"PrintSlipsVerticalTotocalcio", 3},
    {"PrintSlipsVerticalTotocalcio", 4},
    {"PrintSlipsMael301Totocalcio", 1},
    {"PrintSlipsMael301Totocalcio", 2},
    {"PrintSlipsVeloxTotocalcio", 0},
    {"PrintSlipsSprint900Totocalcio", 0},
    {"PrintSlipsHPVerticalTotocalcio", 0},
    {"PrintSlipsHPHorizontalTotocalcio", 0},
    {"PrintSlipsJet2000Totocalcio", 0},
}};

// Model 13 has no driver here, and model 14 prints with the same driver and variant as model 5.
constexpr std::array<TCell, 15> Totip = {{
    {"PrintSlipsSpeedy1100Totip", 0},
    {"PrintSlipsCanonBJTotip", 0},
    {"PrintSlipsHorizontalTotip", 1},
    {"PrintSlipsHorizontalTotip", 2},
    {"PrintSlipsHorizontalTotip", 3},
    {"PrintSlipsHorizontalTotip", 4},
    {"PrintSlipsVerticalTotip", 1},
    {"PrintSlipsVerticalTotip", 2},
    {"PrintSlipsVerticalTotip", 3},
    {"PrintSlipsVerticalTotip", 4},
    {"PrintSlipsVeloxTotip", 0},
    {"PrintSlipsSprint900Totip", 0},
    {"PrintSlipsHPVerticalTotip", 0},
    None,
    {"PrintSlipsHorizontalTotip", 4},
}};

// Model 14 has a variant of its own, 5, unlike in Totip and Tris, where it reuses variant 4.
constexpr std::array<TCell, 15> Totogol = {{
    {"PrintSlipsSpeedy1100Totogol", 0},
    {"PrintSlipsCanonBJTotogol", 0},
    {"PrintSlipsHorizontalTotogol", 1},
    {"PrintSlipsHorizontalTotogol", 2},
    {"PrintSlipsHorizontalTotogol", 3},
    {"PrintSlipsHorizontalTotogol", 4},
    {"PrintSlipsVerticalTotogol", 1},
    {"PrintSlipsVerticalTotogol", 2},
    {"PrintSlipsVerticalTotogol", 3},
    {"PrintSlipsVerticalTotogol", 4},
    {"PrintSlipsVeloxTotogol", 0},
    {"PrintSlipsSprint900Totogol", 0},
    {"PrintSlipsHPVerticalTotogol", 0},
    {"PrintSlipsHPHorizontalTotogol", 0},
    {"PrintSlipsHorizontalTotogol", 5},
}};

// Models 0 and 13 have no driver.
constexpr std::array<TCell, 15> Tris = {{
    None,
    {"PrintSlipsCanonBJTris", 0},
    {"PrintSlipsHorizontalTris", 1},
    {"PrintSlipsHorizontalTris", 2},
    {"PrintSlipsHorizontalTris", 3},
    {"PrintSlipsHorizontalTris", 4},
    {"PrintSlipsVerticalTris", 1},
    {"PrintSlipsVerticalTris", 2},
    {"PrintSlipsVerticalTris", 3},
    {"PrintSlipsVerticalTris", 4},
    {"PrintSlipsVeloxTris", 0},
    {"PrintSlipsSprint900Tris", 0},
    {"PrintSlipsHPVerticalTris", 0},
    None,
    {"PrintSlipsHorizontalTris", 4},
}};

// Model 14 belongs to the vertical family here, while in Totip, Totogol and Tris it is a
// horizontal one.
constexpr std::array<TCell, 15> Enalotto = {{
    None,
    {"PrintSlipsCanonBJEnalotto", 0},
    {"PrintSlipsHorizontalEnalotto", 1},
    {"PrintSlipsHorizontalEnalotto", 2},
    {"PrintSlipsHorizontalEnalotto", 3},
    {"PrintSlipsHorizontalEnalotto", 4},
    {"PrintSlipsVerticalEnalotto", 1},
    {"PrintSlipsVerticalEnalotto", 2},
    {"PrintSlipsVerticalEnalotto", 3},
    {"PrintSlipsVerticalEnalotto", 4},
    {"PrintSlipsVeloxEnalotto", 0},
    {"PrintSlipsSprint900Enalotto", 0},
    {"PrintSlipsHPVerticalEnalotto", 0},
    {"PrintSlipsHPHorizontalEnalotto", 0},
    {"PrintSlipsVerticalEnalotto", 5},
}};

// Keeps the same model order as the standard Enalotto table, because the slip type alone switches
// between the two for one model number.
constexpr std::array<TCell, 15> EnalottoForm6 = {{
    None,
    {"PrintSlipsCanonBJForm6Enalotto", 0},
    {"PrintSlipsHorizontalForm6Enalotto", 1},
    {"PrintSlipsHorizontalForm6Enalotto", 2},
    {"PrintSlipsHorizontalForm6Enalotto", 3},
    {"PrintSlipsHorizontalForm6Enalotto", 4},
    {"PrintSlipsVerticalForm6Enalotto", 1},
    {"PrintSlipsVerticalForm6Enalotto", 2},
    {"PrintSlipsVerticalForm6Enalotto", 3},
    {"PrintSlipsVerticalForm6Enalotto", 4},
    {"PrintSlipsVeloxForm6Enalotto", 0},
    {"PrintSlipsSprint900Form6Enalotto", 0},
    {"PrintSlipsHPVerticalForm6Enalotto", 0},
    {"PrintSlipsHPHorizontalForm6Enalotto", 0},
    {"PrintSlipsVerticalForm6Enalotto", 5},
}};

// Lotto's own models: no Velox II/III (3) and no Sprint 900 (4) coupons.
constexpr std::array<TCell, 7> Lotto = {{
    {"PrintCouponsCanonBJLotto", 0},
    {"PrintCouponsGenericHorizontalLotto", 0},
    {"PrintCouponsGenericVerticalLotto", 0},
    None,
    None,
    {"PrintCouponsHPVerticalLotto", 0},
    {"PrintCouponsHPHorizontalLotto", 0},
}};

// The models that always print directly, never through the spooler.
bool DirectModel(TGame game, int model)
{
    // The numbers are positions in the tables above and must move with them. Totocalcio has two
    // Mael 301 rows before its Velox, so that driver is model 12 there and model 10 in the other
    // four lists.
    switch (game) {
    case TGame::Totocalcio: return model == 0 || model == 11 || model == 12;
    case TGame::Totip:
    case TGame::Tris: return model == 10;
    case TGame::Totogol:
    case TGame::Enalotto: return model == 0 || model == 10;
    default: return false;
    }
}

template <size_t N>
TCell CellOf(const std::array<TCell, N>& cells, int model)
{
    // A model below 0 or past the table's end gives None, so callers meet an empty name and need
    // no range check.
    return model >= 0 && size_t(model) < N ? cells[size_t(model)] : None;
}

}  // namespace

TSlipDriverChoice SlipDriverChoice(TGame game, int model, uint16_t slipType)
{
    TCell cell = None;
    switch (game) {
    case TGame::Totocalcio: cell = CellOf(Totocalcio, model); break;
    case TGame::Totip: cell = CellOf(Totip, model); break;
    case TGame::Totogol: cell = CellOf(Totogol, model); break;
    case TGame::Tris: cell = CellOf(Tris, model); break;
    case TGame::Enalotto: cell = slipType == 6 ? CellOf(EnalottoForm6, model) : CellOf(Enalotto, model); break;
    case TGame::Lotto: cell = CellOf(Lotto, model); break;
    default: break;
    }
    // Direct needs a driver as well: Enalotto model 0 is in DirectModel, but its cell is empty, so
    // the answer is false.
    return {cell.Name, cell.Variant, !cell.Name.empty() && DirectModel(game, model)};
}

std::vector<std::string_view> SlipDriverNames()
{
    std::vector<std::string_view> names;
    auto add = [&names](const auto& cells) {
        // A family fills several cells: PrintSlipsHorizontalTotip stands in five of them and
        // enters the list once.
        for (const TCell& c : cells)
            if (!c.Name.empty() && std::find(names.begin(), names.end(), c.Name) == names.end()) names.push_back(c.Name);
    };
    add(Totocalcio);
    add(Totip);
    add(Totogol);
    add(Tris);
    add(Enalotto);
    add(EnalottoForm6);
    add(Lotto);
    return names;
}

bool TSlipDriverTable::Bind(std::string_view name, TSlipDriverRoutine routine)
{
    // A misspelt name is refused here; stored, it would never be found, because lookups start from
    // the names in the tables.
    const std::vector<std::string_view> names = SlipDriverNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    // Binding a name again replaces its earlier routine.
    routines_[std::string(name)] = routine;
    return true;
}

TSlipDriverRoutine TSlipDriverTable::Routine(std::string_view name) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = routines_.find(name);
    return it == routines_.end() ? nullptr : it->second;
}

bool TSlipDriverTable::BindLimits(std::string_view name, TSlipLimitsRoutine limits)
{
    const std::vector<std::string_view> names = SlipDriverNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    // Limits are kept apart from routines, so a driver can be bound without them and then takes
    // any settings.
    limits_[std::string(name)] = limits;
    return true;
}

TSlipLimitsRoutine TSlipDriverTable::Limits(std::string_view name) const
{
    auto it = limits_.find(name);
    return it == limits_.end() ? nullptr : it->second;
}

TSlipDriverTable& SlipDrivers()
{
    // The fill runs once, at the first call, and Clear is not followed by another. The Fill
    // functions must work on the table they are given: calling SlipDrivers() from inside them
    // would re-enter this initialization.
    static TSlipDriverTable table = [] {
        TSlipDriverTable t;
        FillTotocalcioSlipDrivers(t);
        FillTotipSlipDrivers(t);
        FillEnalottoSlipDrivers(t);
        FillTotogolSlipDrivers(t);
        FillTrisSlipDrivers(t);
        FillLottoSlipDrivers(t);
        return t;
    }();
    return table;
}

std::string NoSlipDriverMessage(TGame game, int model)
{
    // The longer text indexes the model names only for Lotto models 3 and 4, so other model
    // numbers, even out of range, are harmless here.
    std::string message = "Driver di stampa non disponibile";
    // the Lotto's coupon has no layout for the slip terminal nor for the Sprint 900
    if (game == TGame::Lotto && (model == 3 || model == 4))
        message += ": la " + std::string(PrinterModelNames(game)[size_t(model)]) +
                   " non stampa le bollette del Lotto. Scegli in Configura Stampe una stampante in verticale o in "
                   "orizzontale.";
    return message;
}

bool SlipDriverAvailable(TGame game, int model, uint16_t slipType)
{
    const TSlipDriverChoice choice = SlipDriverChoice(game, model, slipType);
    // A name in the table is not enough; its routine must also be bound.
    return !choice.Name.empty() && SlipDrivers().Routine(choice.Name) != nullptr;
}

std::string SlipSettingsProblem(TGame game, int model, uint16_t slipType, const TSlipPrintSettingsRecord& record,
                                bool receiptsOnly, TSlipSettingField* field)
{
    // Reset first, so that each early return leaves None and not the field of an earlier check.
    if (field) *field = TSlipSettingField::None;
    const TSlipDriverChoice choice = SlipDriverChoice(game, model, slipType);
    const TSlipLimitsRoutine routine = choice.Name.empty() ? nullptr : SlipDrivers().Limits(choice.Name);
    // No driver and no bound limits both end here as no problem; a missing driver is reported by
    // RunSlipDriver.
    if (!routine) return {};
    // Limits depend on the variant, since one driver name serves several models.
    const TSlipSettingLimits limits = routine(choice.Variant);
    const std::vector<std::string_view>& models = PrinterModelNames(game);
    const std::string printer = model >= 0 && size_t(model) < models.size() ? std::string(models[size_t(model)]) : std::string();
    auto outside = [&](const std::optional<TSlipSettingRange>& range, const std::string& text, const char* what) {
        if (!range) return std::string();
        // A text that is not a number counts as 0 and passes only when the range includes 0.
        const int32_t value = NumberTextOrZero(text);
        // Both ends belong to the range: with 45 to 255, 44 is refused while 45 and 255 pass.
        if (value >= range->Min && value <= range->Max) return std::string();
        return "Con la stampante " + printer + " " + what + " va da " + std::to_string(range->Min) + " a " +
               std::to_string(range->Max) + ".";
    };
    // The order decides which problem is told when several offsets are wrong: left, then top, then
    // row pitch.
    const std::pair<TSlipSettingField, std::string> offsets[] = {
        {TSlipSettingField::LeftOffset, outside(limits.LeftOffset, record.LeftOffset, "lo spostamento a sinistra")},
        {TSlipSettingField::TopOffset, outside(limits.TopOffset, record.TopOffset, "lo spostamento in alto")},
        {TSlipSettingField::RowPitch, outside(limits.RowPitch, record.RowPitch, "la distanza tra le righe")},
    };
    for (const auto& [where, problem] : offsets)
        if (!problem.empty()) {
            if (field) *field = where;
            return problem;
        }
    // Offsets are checked in every print mode, the column count only when slips are really
    // printed.
    const bool slips = record.PrintMode == 1 && !receiptsOnly;
    // A limit of 0 means any number. With a limit of 2, a record of 2 columns passes and one of 3
    // goes on to the message.
    if (!slips || limits.MaxColumnsPerSlip <= 0 || NumberTextOrZero(record.ColumnsPerSlip) <= limits.MaxColumnsPerSlip)
        return {};
    if (field) *field = TSlipSettingField::ColumnsPerSlip;
    if (limits.MaxColumnsPerSlip == 1) return "La stampante " + printer + " stampa una sola colonna per schedina.";
    return "La stampante " + printer + " stampa al più "_cp + std::to_string(limits.MaxColumnsPerSlip) +
               " colonne per schedina.";
}

bool RunSlipDriver(TSlipDriverCall call)
{
    const TSlipDriverChoice choice = SlipDriverChoice(call.Game, call.Model, call.SlipType);
    const TSlipDriverRoutine routine = choice.Name.empty() ? nullptr : SlipDrivers().Routine(choice.Name);
    if (!routine) {
        PrintMessage(NoSlipDriverMessage(call.Game, call.Model), mfWarning | mfOKButton);
        return false;
    }
    // The table's variant replaces whatever the caller put in; call is a copy, so the caller's own
    // stays as it was.
    call.Variant = choice.Variant;
    routine(call);
    // True means that a driver was found and called, not that it printed: routines return nothing,
    // and one may end early on refused settings.
    return true;
}
