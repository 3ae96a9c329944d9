// Everything the configuration file (VELMAR.CFG) holds, block by block, as one record: what the load
// reads before anything in the program changes, and what the save writes. The blocks have fixed sizes
// and no header, length or signature.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "core/game_settings.h"
#include "core/run_records.h"
#include "core/short_text.h"
#include "systems/conversion_formats.h"

constexpr int32_t ConfigFileSize = 15969;
// Files of older layouts end after block 59 or after block 64; the blocks after the end keep what
// they held.
constexpr int32_t ConfigFileSizeOld59 = 14752;
constexpr int32_t ConfigFileSizeOld64 = 15912;

constexpr int ConfigGames = 6;
constexpr int SlipPrinterModels = 24;
// Slip kinds: games 1..6, then Enalotto's second slip.
constexpr int SlipKinds = 7;

using TSlipPrintSettings = OpaqueRecord<39>;

// The 6-byte spooler settings: Mode (0 on, 1 paused, 2 off) and the idle calls between two polls.
struct TSpoolerSettingsRecord {
    uint16_t Mode = 0;
    TShortText<3> PollInterval;
};

// Blocks only the configuration file knows: read and written back as they are.
struct TConfigReservedBlocks {
    std::array<OpaqueRecord<42>, ConfigGames> PerGame{};  // block 23, with game 5's copy in block 47
    OpaqueRecord<168> Block34{};
    OpaqueRecord<156> Block35{};
    OpaqueRecord<108> Block36{};
    OpaqueRecord<45> Block38{};
    std::array<OpaqueRecord<45>, 3> Block40{};
    OpaqueRecord<45> Block63{};
    OpaqueRecord<45> Block65{};
    friend bool operator==(const TConfigReservedBlocks&, const TConfigReservedBlocks&) = default;
};

// Indexes of the per-game arrays run 0..5 for games 1..6.
struct TConfigSettings {
    std::array<uint8_t, 256> Palette{};  // the palette string: a length byte and the entries
    uint16_t DoubleDelay = 0;
    uint8_t MouseReverse = 0;
    // The screen mode in bits 0-3 and 8-11; bit 4 when the decorative font is loaded.
    uint16_t ScreenModeWord = 0;
    uint8_t MenuStaysOpen = 0;
    OpaqueRecord<117> UserData{};
    OpaqueRecord<1088> FormatSettings{};
    uint32_t SaverDelay = 0;  // hundredths of a second
    std::array<TShortText<60>, 9> SaverLines{};
    uint16_t SaverKind = 0;
    std::array<uint8_t, 2> SlipDriverOptionBytes{};  // blocks 11 and 29
    OpaqueRecord<136> CompanionLaunchSettings{};
    uint16_t DesktopOptions = 0;
    TSpoolerSettingsRecord SpoolerSettings;
    uint16_t UserOptions = 0;
    std::array<TGameSettingsRecord, ConfigGames> GameSettings{};
    uint16_t ForecastAdviceSetting = 0;
    std::array<OpaqueRecord<18>, ConfigGames> ExpansionSettings{};
    std::array<OpaqueRecord<20>, ConfigGames> ReductionSettings{};
    uint16_t CondensationOptionsTotogol = 0;
    std::array<uint16_t, ConfigGames> AnalysisSelection{};
    std::array<OpaqueRecord<16>, ConfigGames> GamePrinters{};
    std::array<TConversionFormatRecord, ConfigGames> ConversionFormats{};
    std::array<OpaqueRecord<12>, ConfigGames> HistoricalCheckRange{};
    std::array<OpaqueRecord<12>, ConfigGames> StudyInterval{};
    std::array<OpaqueRecord<180>, ConfigGames> PrinterDialogData{};
    std::array<std::array<TSlipPrintSettings, SlipPrinterModels>, SlipKinds> SlipPrintSettings{};
    OpaqueRecord<210> ShopSystemSettings1{};
    OpaqueRecord<150> ShopSystemSettings2{};
    OpaqueRecord<165> ShopSystemSettings3{};
    OpaqueRecord<225> ShopSystemSettings4{};
    OpaqueRecord<103> BbsSettings{};
    OpaqueRecord<272> FormatSettingsTotogol{};
    // [0] Enalotto, [1] Lotto.
    std::array<OpaqueRecord<32>, 2> HistoricalCheckPeriod{};
    std::array<OpaqueRecord<34>, 2> StudyPeriod{};
    uint16_t CondensationOptionsTris = 0;
    TConfigReservedBlocks Reserved;

    // Reads the blocks in file order. A file that ends exactly after block 59 or block 64 stops
    // there and the later blocks keep what they held; any other shortfall leaves the stream in
    // error. The later copy of a repeated Tris block is the one kept.
    void Read(TStream& s);
    // Writes every block (15,969 bytes); the Tris blocks twice, filler as zeros.
    void Write(TStream& s) const;
};

// The reserved blocks of the running program.
TConfigReservedBlocks& ConfigReserved();
