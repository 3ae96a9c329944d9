// The records every subsystem keeps for the whole run, allocated together at start and freed at
// the end: the work buffers of the expansion and the viewer, the list of expansions done, and the
// settings, percentage, link and analysis records of the other subsystems. The games' settings and
// weekly data have their own records in systems/.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/table_memory.h"
#include "tv/screen.h"

// A record whose layout belongs to another subsystem, held here as its bytes until that subsystem
// gives its own type. Every use of this template is a placeholder.
template <size_t Bytes>
using OpaqueRecord = std::array<uint8_t, Bytes>;

// A screen image: width x height cells, row by row, in the layout of the screen buffer.
struct ScreenArea {
    int Width = 0;
    int Height = 0;
    std::vector<TCell> Cells;
};

// 3-byte entries of a split sign column: the masks of signs 1, X and 2 over one part.
struct PartColumnEntry {
    uint8_t Masks[3];
};

// Per Link 0..255: the expansion's per-column counters of the filters scoring i points (0..13), then
// the minimum and the maximum of each counter, as the Link check compiles them.
struct LinkSinglePointRecord {
    std::array<uint16_t, 14> Counters{};
    std::array<uint16_t, 14> Min{};
    std::array<uint16_t, 14> Max{};
};
static_assert(sizeof(LinkSinglePointRecord) == 84);

struct RunRecordSet {
    static constexpr int GameSlots = 7;  // indexed by game 1..6; entry 0 unused

    // Work buffers of the expansion (filled by the forecast preparation) and of the column viewer.
    std::array<PartColumnEntry, 6561> FirstPartColumns{};   // matches 1..8, up to 3^8 entries
    std::array<PartColumnEntry, 243> SecondPartColumns{};   // matches 9..13, up to 3^5 entries
    std::array<std::array<uint8_t, 13>, 24> ViewPageBuffer{};  // 24 unpacked columns
    // Placeholder sizes for the screen-save code, which sizes them from the screen it saves.
    ScreenArea ScreenSaveArea;       // the F9 image
    ScreenArea ExpansionScreenArea;  // the screen kept from the last expansion

    // Per game one line for each expansion done, newest first.
    std::array<std::vector<std::string>, GameSlots> ExpansionsDoneLists;

    // Placeholders for the application settings dialogs, kept by the configuration file.
    OpaqueRecord<117> UserData{};
    uint16_t UserOptions = 0;
    OpaqueRecord<6> SpoolerSettings{};
    OpaqueRecord<1088> FormatSettings{};         // "DgPersonFormati"
    OpaqueRecord<272> FormatSettingsTotogol{};   // "DgPersonFormatiTotogol"
    // The expansion and reduction settings of each game in their stored form, the 18 and 20 bytes
    // that the configuration file keeps (expand/expansion_settings.h reads and writes them field by
    // field), with the condensation option words of Totogol and Tris.
    std::array<std::array<uint8_t, 18>, GameSlots> ExpansionSettingsTable{};
    std::array<std::array<uint8_t, 20>, GameSlots> ReductionSettingsTable{};
    uint16_t CondensationOptionsTotogol = 0;
    uint16_t CondensationOptionsTris = 0;
    // Placeholder for the forecast advice's setting word.
    uint16_t ForecastAdviceSetting = 0;
    // Placeholder for the analysis: per game the selection word of the collectors.
    std::array<uint16_t, GameSlots> AnalysisSelection{};
    // Placeholders for slip printing: per game the printer choice and print dialog records; seven
    // sets (games 1..6 and Enalotto's second slip) of 24 printer models of slip settings.
    std::array<OpaqueRecord<16>, GameSlots> GamePrinters{};
    std::array<OpaqueRecord<180>, GameSlots> PrinterDialogData{};
    std::array<std::array<OpaqueRecord<39>, 24>, 7> SlipPrintSettings{};
    std::array<uint8_t, 2> SlipDriverOptionBytes{};
    // Placeholders for the desktop gadgets and companion programs.
    OpaqueRecord<136> CompanionLaunchSettings{};
    OpaqueRecord<103> BbsSettings{};
    // Placeholders for the winnings check and the archive studies: per game a range record; the
    // periods of Enalotto ([0]) and Lotto ([1]).
    std::array<OpaqueRecord<12>, GameSlots> HistoricalCheckRange{};
    std::array<OpaqueRecord<32>, 2> HistoricalCheckPeriod{};
    std::array<OpaqueRecord<12>, GameSlots> StudyInterval{};
    std::array<OpaqueRecord<34>, 2> StudyPeriod{};
    uint8_t TrisStudyRaceTypes = 7;  // all three race kinds
    // Placeholder for the ready-made shop systems: the four settings blocks.
    OpaqueRecord<210> ShopSystemSettings1{};
    OpaqueRecord<150> ShopSystemSettings2{};
    OpaqueRecord<165> ShopSystemSettings3{};
    OpaqueRecord<225> ShopSystemSettings4{};

    // Placeholders for the percentage converters of the condition editors.
    OpaqueRecord<2179> PercentageTable1X2{};
    OpaqueRecord<328> PercentageTableTotogol{};
    OpaqueRecord<458> PercentageTableTris{};
    OpaqueRecord<458> PercentageTableLottoEnalotto{};

    // The single-point limits of the Links 0..255.
    std::array<LinkSinglePointRecord, 256> LinkSinglePointLimits{};

    // Placeholders for the analysis counters of the winnings check (contents not initialised
    // there; their records and sizes come with that subsystem), and for the reduction's work
    // buffers, which come with the reduction.
    struct AnalysisPlaceholder {};
    AnalysisPlaceholder Analysis1X2;
    AnalysisPlaceholder AnalysisTris;
    AnalysisPlaceholder AnalysisLottoEnalotto;
};

// What a fresh install starts with where no configuration file says otherwise: an expansion record
// (option word 0, a block limit of 100, one share), an empty reduction record and analysis word, and
// every compound ticket type of Tris. Set when the records are built.
std::array<uint8_t, 18> BuiltInExpansionSettings();
constexpr uint16_t BuiltInCondensationOptionsTris = 0x001F;
// The game's expansion, reduction and analysis settings back to the built-in ones.
void SetBuiltInExpansionDefaults(RunRecordSet& records, TGame game);

// Present from BuildGameTables to FreeGameTables.
bool RunRecordsBuilt();
RunRecordSet& RunRecords();

// Used by BuildGameTables and FreeGameTables.
bool BuildRunRecords(TableMemory& memory);
void FreeRunRecords();
