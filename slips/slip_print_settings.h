// The records of the slip printing that the configuration keeps: the settings of one print for each
// (settings variant, printer model), which are also the data of "DgStampaSchedine"; each game's printer
// choice as numbers and as the texts of "Configura Stampe"; the slip printer models of each game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

// 39 bytes: FirstSlip, LastSlip string[6], ColumnsPerSlip string[1], LeftOffset, TopOffset,
// RowPitch string[6], PrintMode (0 the calibration page, 1 the slips).
constexpr size_t SlipPrintSettingsSize = 39;
using TSlipPrintSettingsBytes = std::array<uint8_t, SlipPrintSettingsSize>;

struct TSlipPrintSettingsRecord {
    std::string FirstSlip;
    std::string LastSlip;
    std::string ColumnsPerSlip;
    std::string LeftOffset;
    std::string TopOffset;
    std::string RowPitch;
    uint16_t PrintMode = 0;

    static TSlipPrintSettingsRecord Decode(const TSlipPrintSettingsBytes& bytes);
    // Texts longer than their field are cut.
    TSlipPrintSettingsBytes Encode() const;
};

// Settings variants 1..7: the game, or 7 for Enalotto's slip form 6; printer models 0..23.
constexpr int SlipSettingsVariants = 7;
constexpr int SlipSettingsModels = 24;
constexpr int EnalottoForm6Variant = 7;
// The configuration's bytes of a variant and model (the run records must be built).
TSlipPrintSettingsBytes& SlipPrintSettingsBytes(int variant, int model);

// 16 bytes a game: the ports of the report and of the listing (0..2 = LPT1..LPT3), the slip printer
// model (its index in the game's list) and the slip printer's port (0..2 LPT1..LPT3, 3..5 COM1..COM3).
struct TGamePrinterRecord {
    uint16_t ReportPort = 0;
    uint16_t ListingPort = 0;
    uint16_t SlipModel = 0;
    uint16_t SlipPort = 0;
};
TGamePrinterRecord GamePrinter(TGame game);
void SetGamePrinter(TGame game, const TGamePrinterRecord& record);

// 180 bytes a game, the data of "Configura Stampe": six string[29], the slip printer model and its
// port, the report printer kind and its port, the listing printer kind and its port.
constexpr size_t PrinterDialogRecordSize = 180;
constexpr size_t PrinterDialogTextLength = 29;
using TPrinterDialogBytes = std::array<uint8_t, PrinterDialogRecordSize>;
struct TPrinterDialogRecord {
    std::array<std::string, 6> Texts;

    static TPrinterDialogRecord Decode(const TPrinterDialogBytes& bytes);
    TPrinterDialogBytes Encode() const;
};
enum : int {
    pdSlipModel = 0,
    pdSlipPort = 1,
    pdReportKind = 2,
    pdReportPort = 3,
    pdListingKind = 4,
    pdListingPort = 5,
};
TPrinterDialogRecord PrinterDialogData(TGame game);
void SetPrinterDialogData(TGame game, const TPrinterDialogRecord& record);

// The slip printer models of a game in their order (the index is SlipModel), each as it stands in
// the list (not padded).
const std::vector<std::string_view>& PrinterModelNames(TGame game);
// The index of the game's serial slip terminal ("Velox II/III").
int SerialSlipTerminalModel(TGame game);
// The ports the choices name: "Porta LPT1:" .. "Porta COM3:" (0..5), and the report kinds.
extern const std::array<std::string_view, 6> PrinterPortTexts;
extern const std::array<std::string_view, 2> ReportPrinterKinds;
// A text padded with blanks to the 29 characters of a list item.
std::string PaddedPrinterText(std::string_view text);
