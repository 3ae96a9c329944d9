// The program's command codes (the framework's own are in tv/commands.h). Codes below 256 can be
// disabled by the idle rules; the condition codes 105..197 mean another condition in each game family
// and are named where their dispatchers are.
#pragma once

#include <cstdint>

#include "core/game.h"

enum : uint16_t {
    // --- information and settings
    cmAbout = 1000,
    cmSupport = 10200,
    cmUserHeading = 242,
    cmSettingsTotocalcio = 1002,
    cmSettingsTotip = 1003,
    cmSettingsEnalotto = 1004,
    cmSettingsTotogol = 1005,
    cmSettingsLotto = 1006,
    cmSettingsTris = 1007,
    cmColors = 1008,
    cmMouseOptions = 1009,
    cmToggleMenuStaysOpen = 1010,
    cmSaveConfig = 1011,
    cmLoadConfig = 1012,
    cmPrintFormats = 1013,
    cmDesktopSettings = 1014,
    cmProgramOptions = 1016,
    cmVideoMode = 101,
    cmChangeDirectory = 2107,

    // --- the games
    cmSelectTotocalcio = 3001,
    cmSelectTotip = 3002,
    cmSelectEnalotto = 3003,
    cmSelectTotogol = 3004,
    cmSelectTris = 3005,
    cmSelectLotto = 3006,
    cmMainMenu = 2108,

    // --- the desk
    cmNewReminder = 8004,
    cmScreenSaverSettings = 8005,
    cmSpoolerQueue = 8006,
    cmSpoolerSettings = 8007,

    // --- help (9101, 9102 and 9104 are taken by the event fetch)
    cmHelpGeneral = 9101,
    cmHelpKeys = 9102,
    cmHelpIndex = 9103,
    cmHelpTopics = 9104,

    // --- the current system
    cmOpenSystem = 2101,
    cmNewSystem = 2102,
    cmClearSystem = 2103,
    cmFileServices = 2104,
    cmSaveSystem = 2105,
    cmSaveSystemAs = 2106,
    cmRenameSystem = 2109,
    cmWeeklyData = 3201,
    cmSystemComment = 147,
    cmSystemSummary = 154,
    cmConditionSummary = 144,

    // --- the forecast of each family (the menu codes; the dispatchers also know a second code)
    cmForecast1X2 = 3205,
    cmForecastTotogol = 3208,
    cmForecastTris = 3209,
    cmForecastLottoEnalotto = 3210,

    // --- Links and recovery levels
    cmRecoveryLevels = 145,
    cmCrossedRecoveryLevels = 146,
    cmLinks = 224,
    cmCrossLinks = 225,

    // --- expansion
    cmExpand = 155,
    cmExpandAndSave = 156,
    cmExpandSaveClearLabels = 226,
    cmFastExpansion = 241,
    cmExpansionSettings = 157,
    cmReductionSettings = 158,
    cmCondensationSettings = 159,
    cmLastExpansionScreen = 204,
    cmExpansionsDone = 205,

    // --- checks and analysis
    cmErrorCheck = 212,
    cmQuickScrutiny = 211,
    cmErrorCheckMode3 = 213,
    cmHistoricalCheckSettings = 153,
    cmHistoricalCheck = 152,
    cmScrutinizeContest = 221,
    cmContestPlayStatistics = 222,
    cmScrutinizeColumnFile = 4002,
    cmScrutinizeReadySystem = 3116,
    cmAnalysisSettings = 199,
    cmSignPresenceDistribution = 160,
    cmConditionAnalysis = 203,
    cmPointsDistribution = 202,
    cmGuaranteedWins = 198,

    // --- reduction and ready-made systems
    cmNewMatrix1X2 = 9001,
    cmNewMatrixNumbers = 9002,
    cmLoadMatrix1X2 = 9003,
    cmLoadMatrixNumbers = 9004,
    cmMatrixToColumns = 9005,
    cmColumnsToMatrix = 9006,
    cmImmediateReduced = 3109,
    cmShowMatrixCatalogue = 3110,
    cmPrintMatrixCatalogue = 3111,
    cmCrosswordSystems = 200,
    cmReducedCrosswordSystems = 201,
    cmBankSystems = 217,
    cmBankSystemsConditioned = 218,
    cmReducedBankSystems = 219,
    cmReducedBankSystemsConditioned = 220,
    cmBankSystemsEnalotto5 = 227,

    // --- column files, listings, slips and printers
    cmViewColumnFile = 207,
    cmColumnListing = 208,
    cmColumnListingCompact = 209,
    cmPrintSlips = 210,
    cmPrintSystemReport = 206,
    cmViewReadySystem = 3112,
    cmReadySystemListing = 3113,
    cmReadySystemListingCompact = 3114,
    cmPrintReadySystemSlips = 3115,
    cmSplitColumnFile = 5009,
    cmConversionSettings = 5111,
    cmConfigurePrinters = 4001,
    cmPrivateCopies = 223,

    // --- archives and studies
    cmUpdateArchive = 6001,
    cmViewArchive = 6002,
    cmDeleteFromArchive = 6337,
    cmPrintDraws = 6501,
    cmStudyInterval = 6024,
    cmStudyPeriodLottoEnalotto = 6513,
    cmNumbersBoardLotto = 6514,
    cmNumbersSituation = 6515,
    cmNumberPairsSituation = 6516,
    cmNumberTriplesSituation = 6521,
    cmSearchNumberGroupsLotto = 6522,
    cmStudies1X2First = 6003,
    cmStudies1X2Last = 6037,
    cmStudiesTotogolFirst = 6301,
    cmStudiesTotogolLast = 6345,
    cmStudiesTrisFirst = 6401,
    cmStudiesTrisLast = 6414,
    cmStudiesLottoEnalottoFirst = 6502,
    cmStudiesLottoEnalottoLast = 6543,
    // tools of the number games, reached through their dispatcher
    cmStakeProgression = 245,
    cmDreamBook = 3211,
    cmColumnFileAsText = 5021,

    // --- companion programs and the BBS
    cmTerminalLink = 9201,
    cmDisplayProgram = 9202,
    cmLaunchSettings = 9205,
    cmBbsMessage1 = 9501,
    cmBbsMessage2 = 9502,
    cmBbsSettings = 9503,
    cmBbsMessage4 = 9504,

    // sent by the controls of a dialog when the user changes a value: its indicators redraw
    cmRedrawIndicators = 900,
    // clears every field of a dialog built in code
    cmClearDialog = 813,
};

// The command that selects game 1..6.
constexpr uint16_t SelectGameCommand(TGame game)
{
    return uint16_t(cmSelectTotocalcio - 1 + GameNumber(game));
}
