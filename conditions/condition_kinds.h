// The condition kinds of the four game families: for each its command code, its dialog, the size of
// its data record, how its data object is made and the work tables that come with it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/game.h"

// The state of a condition kind in a game (and of the crossed recovery levels), as the system file
// stores it and as a kind's check leaves it.
enum : uint16_t {
    ConditionNotSet = 0,
    ConditionActive = 1,
    ConditionSuspended = 2,  // kept in the system, ignored by the expansion
};

enum class TConditionFamily : uint8_t { Signs1X2, Totogol, Tris, LottoEnalotto };

// The family of game 1..6 (Totocalcio and Totip the sign games, Enalotto and Lotto the number games).
TConditionFamily FamilyOfGame(TGame game);
// The games of a family.
std::span<const TGame> GamesOfFamily(TConditionFamily family);

enum class TConditionKind : uint8_t {
    // 1X2
    Forecast1X2,
    Presences1X2,
    CPDFormula1X2,
    Consecutiveness1X2,
    Interruptions1X2,
    Symmetries1X2,
    Parallels1X2,
    SymmetriesPlusParallels1X2,
    CircularConvergence1X2,
    Repetitions1X2,
    MonoSequenceCount1X2,
    MonoSequenceLength1X2,
    PairSequences1X2,
    TripleSequences1X2,
    QuadSequences1X2,
    FilterColumns1X2,
    SequenceFilters1X2,
    PointsColumns1X2,
    WeightColumns1X2,
    PercentageSum1X2,
    LogarithmSum1X2,
    BVSPresences1X2,
    BVSCPDFormula1X2,
    BVSConsecutiveness1X2,
    BVSInterruptions1X2,
    FirstCategoryPayouts1X2,
    SecondCategoryPayouts1X2,
    // Totocalcio only
    FuturoGroups,
    FuturoAllowedSums,
    FuturoAllowedProducts,
    FuturoTotalProbability,
    FuturoAdvancedLimits,
    SectionManualOrder,
    SectionGroups,
    SectionAllowedSums,
    SectionAllowedProducts,
    SectionTotalProbability,
    SectionAdvancedLimits,
    // Totip only
    MatchPairsTotip,
    // Totogol
    ForecastTotogol,
    EvenOddTotogol,
    EvenOddPositionsTotogol,
    EvenOddInterruptionsTotogol,
    ConsecutiveEvenOddTotogol,
    CircularConvergenceTotogol,
    IntervalsTotogol,
    AllowedSumsTotogol,
    ExcludedSumsTotogol,
    RemaindersTotogol,
    MinDistanceTotogol,
    MaxDistanceTotogol,
    GlobalDistanceTotogol,
    ExactDistancesTotogol,
    ConsecutiveNumbersTotogol,
    ExactConsecutiveNumbersTotogol,
    ExcludedCombinationsTotogol,
    SymmetriesTotogol,
    ParallelsTotogol,
    SymmetriesPlusParallelsTotogol,
    PositionsTotogol,
    InterruptionsTotogol,
    FilterColumnsTotogol,
    PercentageSumTotogol,
    // Tris
    ForecastTris,
    EvenOddTris,
    RisingFallingTris,
    IntervalsTris,
    AllowedSumsTris,
    ExcludedSumsTris,
    AllowedProductsTris,
    RemaindersTris,
    MinDistanceTris,
    MaxDistanceTris,
    MeanDistanceTris,
    ExcludedTris,
    MultipleWinsTris,
    FilterColumnsTris,
    PercentageSumTris,
    // Enalotto and Lotto
    ForecastLottoEnalotto,
    EvenOddLottoEnalotto,
    ConsecutiveEvenOddLottoEnalotto,
    EvenOddInterruptionsLottoEnalotto,
    WhiteBlackLottoEnalotto,
    IntervalsLottoEnalotto,
    AllowedSumsLottoEnalotto,
    RemaindersLottoEnalotto,
    MinDistanceLottoEnalotto,
    MaxDistanceLottoEnalotto,
    GlobalDistanceLottoEnalotto,
    ExcludedCombinationsLottoEnalotto,
    FilterColumnsLottoEnalotto,
    PercentageSumLottoEnalotto,
    ConsecutiveNumbersLottoEnalotto,
    InterruptionsLottoEnalotto,
    SymmetriesLottoEnalotto,
    ParallelsLottoEnalotto,
    PositionsEnalotto,
};
constexpr int ConditionKindCount = int(TConditionKind::PositionsEnalotto) + 1;

constexpr size_t KindIndex(TConditionKind kind)
{
    return size_t(kind);
}

// How a new data object is filled (all start zero-filled).
enum class TDataInit : uint8_t {
    Zero,
    BandCountOne,      // the band count, the record's last 16-bit word, := 1
    PayoutLinkTexts,   // the three Link texts (string[3] at 60, 124 and 188) := "0"
    FilterList,        // a filter list with its own constructor
};

struct TSideBufferInfo {
    std::string_view Name;
    uint32_t Bytes = 0;
};

struct TConditionKindInfo {
    TConditionKind Kind;
    TConditionFamily Family;
    std::string_view SlotName;
    // The menu command, and for the forecast the second code.
    uint16_t Command = 0;
    uint16_t SecondCommand = 0;
    // The dialog key, and the key used in the family's second game when it differs (Totip, Lotto).
    std::string_view DialogKey;
    std::string_view SecondGameDialogKey;
    // The data bytes after the object's type link; 0 for a filter list.
    uint32_t DataBytes = 0;
    TDataInit Init = TDataInit::Zero;
    // Work tables of the kind, one for the whole family.
    std::array<TSideBufferInfo, 2> SideBuffers{};
    // Filter lists: the size of their compiled records (500 to a block).
    uint16_t CompiledRecordBytes = 0;
    // 0 every game of the family; else the one game that has the kind.
    TGame OnlyGame = TGame::None;
    // A sub-kind's group (its object comes and goes with the group's); the kind itself otherwise.
    TConditionKind Group;
    bool IsForecast = false;

    bool IsSubKind() const { return Group != Kind; }
    bool IsFilterList() const { return Init == TDataInit::FilterList; }
    std::string_view DialogKeyFor(TGame game) const;
};

const TConditionKindInfo& KindInfo(TConditionKind kind);
// Every kind, in the order of the family tables (the order of creation and disposal).
std::span<const TConditionKindInfo> ConditionKinds();
// The kinds of a family in table order.
std::span<const TConditionKindInfo> KindsOfFamily(TConditionFamily family);
// Whether the game has the kind (its family's, and the right game for the single-game kinds).
bool GameHasKind(TGame game, TConditionKind kind);
// The forecast kind of the game's family.
TConditionKind ForecastKindOf(TGame game);
// The sub-kinds of a group (Futuro 124-127, Section 130-133), empty for other kinds.
std::span<const TConditionKind> SubKindsOf(TConditionKind group);

constexpr size_t CompiledRecordsPerBlock = 500;
