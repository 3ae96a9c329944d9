// The table of the condition kinds, family by family in the order of creation.
#include "conditions/condition_kinds.h"

#include <algorithm>

namespace {

using K = TConditionKind;
using F = TConditionFamily;
using I = TDataInit;

// Rows of the table: the kind's main facts, then what sets it apart.
struct R {
    // The braces matter: Kind, Family and Group have no default in TConditionKindInfo, and this
    // sets them to zero before the constructor assigns them, as constant evaluation may require.
    TConditionKindInfo i{};
    // Takes the facts that each row must state. What a row leaves out keeps its default:
    // zero-filled data, no side buffers, no second command or second key, and no restriction to
    // one game.
    constexpr R(K kind, F family, std::string_view slot, uint16_t command, std::string_view key, uint32_t bytes)
    {
        i.Kind = kind;
        i.Family = family;
        i.SlotName = slot;
        i.Command = command;
        i.DialogKey = key;
        i.DataBytes = bytes;
        // A kind starts as its own group, so IsSubKind is false unless In later names another
        // kind.
        i.Group = kind;
    }
    // Like the other chained setters, it changes the row in place and returns it, so calls can
    // follow in any order. The reference is to a temporary, which lives just long enough for the
    // row to be converted into its table entry. Forecast1X2 gets command 3205 from the constructor
    // and 3213 from here.
    constexpr R& Forecast(uint16_t second)
    {
        i.IsForecast = true;
        i.SecondCommand = second;
        return *this;
    }
    // Given just where the family's second game opens a different dialog; an empty key makes
    // DialogKeyFor fall back to DialogKey.
    constexpr R& SecondKey(std::string_view key)
    {
        i.SecondGameDialogKey = key;
        return *this;
    }
    // Overrides the Zero default. With FilterList it also decides what IsFilterList answers, so a
    // filter list row needs this call as well as its record size.
    constexpr R& Made(I init)
    {
        i.Init = init;
        return *this;
    }
    // Used by the filter list rows, whose DataBytes is 0 because their size is not that of a fixed
    // record.
    constexpr R& Records(uint16_t bytes)
    {
        i.CompiledRecordBytes = bytes;
        return *this;
    }
    constexpr R& Side(std::string_view name, uint32_t bytes)
    {
        // Slot 0 counts as free while its size is 0. For FuturoGroups the first call stores 29730
        // bytes in slot 0, and the second finds that slot taken and stores 1497 bytes in slot 1. A
        // third call would overwrite slot 1, so a row may have two buffers at most, and the first
        // must have a size above 0.
        i.SideBuffers[i.SideBuffers[0].Bytes == 0 ? 0 : 1] = TSideBufferInfo{name, bytes};
        return *this;
    }
    // Narrows the kind to one game of its family; GameHasKind then refuses it for the other game.
    constexpr R& Only(TGame game)
    {
        i.OnlyGame = game;
        return *this;
    }
    // Makes the row a sub-kind of the given group. The lists futuroSubKinds and sectionSubKinds
    // repeat this relation from the group's side, so a change here needs the same change there.
    constexpr R& In(K group)
    {
        i.Group = group;
        return *this;
    }
    // Left implicit on purpose of use: the table's elements are TConditionKindInfo, and this
    // conversion lets each R row initialise one directly.
    constexpr operator TConditionKindInfo() const { return i; }
};

// Position is the key: a row's index must equal its kind's enum value, and the rows of a family
// must stand together for KindsOfFamily. Commands are no guide to the order: FilterColumns1X2 has
// 120 and SequenceFilters1X2 after it has 119. Nor do they identify a kind alone, since 105 is
// Presences1X2, EvenOddTotogol, EvenOddTris and EvenOddLottoEnalotto, so a lookup by command needs
// the game or family too. Dialog keys can also be shared, as DgSommeAmm is by the Futuro and
// Section sums.
constexpr TConditionKindInfo kinds[] = {
    R(K::Forecast1X2, F::Signs1X2, "Forecast1X2", 3205, "DgPronosticoToto", 52).Forecast(3213)
        .SecondKey("DgPronosticoTotip"),
    R(K::Presences1X2, F::Signs1X2, "Presences1X2Slot", 105, "DgPresenze1X2", 262),
    R(K::CPDFormula1X2, F::Signs1X2, "CPDFormula1X2Slot", 106, "DgFormCPD1X213", 54).SecondKey("DgFormCPD1X212"),
    R(K::Consecutiveness1X2, F::Signs1X2, "Consecutiveness1X2Slot", 107, "DgConsecutivita1X2", 136),
    R(K::Interruptions1X2, F::Signs1X2, "Interruptions1X2Slot", 108, "DgInterruzioni1X2", 160),
    R(K::Symmetries1X2, F::Signs1X2, "Symmetries1X2Slot", 109, "DgSimmetrie1X2", 100),
    R(K::Parallels1X2, F::Signs1X2, "Parallels1X2Slot", 110, "DgParalleli1X2", 100),
    R(K::SymmetriesPlusParallels1X2, F::Signs1X2, "SymmetriesPlusParallels1X2Slot", 111, "DgSimPiuPar1X2", 64),
    R(K::CircularConvergence1X2, F::Signs1X2, "CircularConvergence1X2Slot", 112, "DgConvCir1X2", 136),
    R(K::Repetitions1X2, F::Signs1X2, "Repetitions1X2Slot", 113, "DgRipetizioni1X2", 68),
    R(K::MonoSequenceCount1X2, F::Signs1X2, "MonoSequenceCount1X2Slot", 114, "DgNumSeqMon1X2", 170),
    R(K::MonoSequenceLength1X2, F::Signs1X2, "MonoSequenceLength1X2Slot", 115, "DgLungSeqMon1X2", 238),
    R(K::PairSequences1X2, F::Signs1X2, "PairSequences1X2Slot", 116, "DgSequeleAcc1X2", 120),
    R(K::TripleSequences1X2, F::Signs1X2, "TripleSequences1X2Slot", 117, "DgSequeleTer1X2", 128),
    R(K::QuadSequences1X2, F::Signs1X2, "QuadSequences1X2Slot", 118, "DgSequeleQua1X2", 112),
    R(K::FilterColumns1X2, F::Signs1X2, "FilterColumns1X2Slot", 120, "DgColonneFiltro", 0)
        .SecondKey("DgColonneFiltroTotip").Made(I::FilterList).Records(55),
    R(K::SequenceFilters1X2, F::Signs1X2, "SequenceFilters1X2Slot", 119, "DgSequeleFiltro", 0)
        .Made(I::FilterList).Records(58),
    R(K::PointsColumns1X2, F::Signs1X2, "PointsColumns1X2Slot", 121, "DgColonnePunti", 0)
        .SecondKey("DgColonnePuntiTotip").Made(I::FilterList).Records(39),
    R(K::WeightColumns1X2, F::Signs1X2, "WeightColumns1X2Slot", 122, "DgColonnePesi", 0)
        .SecondKey("DgColonnePesiTotip").Made(I::FilterList).Records(46),
    R(K::PercentageSum1X2, F::Signs1X2, "PercentageSum1X2Slot", 134, "DgSommaPer", 75)
        .Side("PercentageSumTable1X2", 1753),
    R(K::LogarithmSum1X2, F::Signs1X2, "LogarithmSum1X2Slot", 135, "DgSommaLog", 85)
        .Side("LogarithmSumTable1X2", 1753),
    R(K::BVSPresences1X2, F::Signs1X2, "BVSPresences1X2Slot", 138, "DgPresenzeBVS", 262),
    R(K::BVSCPDFormula1X2, F::Signs1X2, "BVSCPDFormula1X2Slot", 141, "DgFormCPDBVS13", 54)
        .SecondKey("DgFormCPDBVS12"),
    R(K::BVSConsecutiveness1X2, F::Signs1X2, "BVSConsecutiveness1X2Slot", 139, "DgConsecutivitaBVS", 136),
    R(K::BVSInterruptions1X2, F::Signs1X2, "BVSInterruptions1X2Slot", 140, "DgInterruzioniBVS", 160),
    R(K::FirstCategoryPayouts1X2, F::Signs1X2, "FirstCategoryPayouts1X2Slot", 136, "DgQuote1a", 192)
        .Made(I::PayoutLinkTexts).Side("FirstCategoryPayoutTable", 7152),
    R(K::SecondCategoryPayouts1X2, F::Signs1X2, "SecondCategoryPayouts1X2Slot", 137, "DgQuote2a", 192)
        .Made(I::PayoutLinkTexts).Side("SecondCategoryPayoutTable", 21036),
    R(K::FuturoGroups, F::Signs1X2, "FuturoGroupsSlot", 123, "DgGrupCondFut", 63542).Made(I::BandCountOne)
        .Side("FuturoCompiledBands", 29730).Side("FuturoRanking", 1497).Only(TGame::Totocalcio),
    R(K::FuturoAllowedSums, F::Signs1X2, "FuturoAllowedSumsSlot", 124, "DgSommeAmm", 100)
        .Only(TGame::Totocalcio).In(K::FuturoGroups),
    R(K::FuturoAllowedProducts, F::Signs1X2, "FuturoAllowedProductsSlot", 125, "DgProdottiAmm", 320)
        .Side("FuturoProductsTable", 972).Only(TGame::Totocalcio).In(K::FuturoGroups),
    R(K::FuturoTotalProbability, F::Signs1X2, "FuturoTotalProbabilitySlot", 126, "DgProbabTotale", 100)
        .Side("FuturoCumulativeLogs", 648).Only(TGame::Totocalcio).In(K::FuturoGroups),
    R(K::FuturoAdvancedLimits, F::Signs1X2, "FuturoAdvancedLimitsSlot", 127, "DgEvoluti", 8).Only(TGame::Totocalcio)
        .In(K::FuturoGroups),
    R(K::SectionManualOrder, F::Signs1X2, "SectionManualOrderSlot", 128, "DgOrdinaManuSec", 39).Only(TGame::Totocalcio),
    R(K::SectionGroups, F::Signs1X2, "SectionGroupsSlot", 129, "DgGrupCondSec", 63542).Made(I::BandCountOne)
        .Side("SectionCompiledBands", 29730).Side("SectionRanking", 1497).Only(TGame::Totocalcio),
    R(K::SectionAllowedSums, F::Signs1X2, "SectionAllowedSumsSlot", 130, "DgSommeAmm", 100).Only(TGame::Totocalcio)
        .In(K::SectionGroups),
    R(K::SectionAllowedProducts, F::Signs1X2, "SectionAllowedProductsSlot", 131, "DgProdottiAmm", 320)
        .Side("SectionProductsTable", 972).Only(TGame::Totocalcio).In(K::SectionGroups),
    R(K::SectionTotalProbability, F::Signs1X2, "SectionTotalProbabilitySlot", 132, "DgProbabTotale", 100)
        .Side("SectionCumulativeLogs", 648).Only(TGame::Totocalcio).In(K::SectionGroups),
    R(K::SectionAdvancedLimits, F::Signs1X2, "SectionAdvancedLimitsSlot", 133, "DgEvoluti", 8).Only(TGame::Totocalcio)
        .In(K::SectionGroups),
    R(K::MatchPairsTotip, F::Signs1X2, "MatchPairsTotipSlot", 150, "DgAccoppiate", 13442).Made(I::BandCountOne)
        .Side("MatchPairCompiledBands", 10530).Only(TGame::Totip),
    R(K::ForecastTotogol, F::Totogol, "ForecastTotogol", 3208, "DgPronosticoTotogol", 4).Forecast(3214),
    R(K::EvenOddTotogol, F::Totogol, "EvenOddTotogolSlot", 105, "DgPariDispariTotogol", 40),
    R(K::EvenOddPositionsTotogol, F::Totogol, "EvenOddPositionsTotogolSlot", 122, "DgPosPariDispariTotogol", 38),
    R(K::EvenOddInterruptionsTotogol, F::Totogol, "EvenOddInterruptionsTotogolSlot", 123, 
        "DgIntPariDispariTotogol", 46),
    R(K::ConsecutiveEvenOddTotogol, F::Totogol, "ConsecutiveEvenOddTotogolSlot", 126, "DgConPariDispariTotogol", 50),
    R(K::CircularConvergenceTotogol, F::Totogol, "CircularConvergenceTotogolSlot", 131, "DgConvCirTTG", 80),
    R(K::IntervalsTotogol, F::Totogol, "IntervalsTotogolSlot", 106, "DgIntervalliTotogol", 110),
    R(K::AllowedSumsTotogol, F::Totogol, "AllowedSumsTotogolSlot", 107, "DgSommeAmmTotogol", 67),
    R(K::ExcludedSumsTotogol, F::Totogol, "ExcludedSumsTotogolSlot", 124, "DgSommeEscTotogol", 40)
        .Side("ExcludedSumsTableTotogol", 214),
    R(K::RemaindersTotogol, F::Totogol, "RemaindersTotogolSlot", 108, "DgRestiTotogol", 72),
    R(K::MinDistanceTotogol, F::Totogol, "MinDistanceTotogolSlot", 109, "DgDistMinTotogol", 57),
    R(K::MaxDistanceTotogol, F::Totogol, "MaxDistanceTotogolSlot", 110, "DgDistMaxTotogol", 57),
    R(K::GlobalDistanceTotogol, F::Totogol, "GlobalDistanceTotogolSlot", 111, "DgDistGloTotogol", 57),
    R(K::ExactDistancesTotogol, F::Totogol, "ExactDistancesTotogolSlot", 125, "DgDistEsatteTotogol", 178),
    R(K::ConsecutiveNumbersTotogol, F::Totogol, "ConsecutiveNumbersTotogolSlot", 112, "DgConsecutiviTotogol", 26),
    R(K::ExactConsecutiveNumbersTotogol, F::Totogol, "ExactConsecutiveNumbersTotogolSlot", 130, 
        "DgConsEsatteTotogol", 194),
    R(K::ExcludedCombinationsTotogol, F::Totogol, "ExcludedCombinationsTotogolSlot", 113, "DgCombEscluseTotogol", 
        112),
    R(K::SymmetriesTotogol, F::Totogol, "SymmetriesTotogolSlot", 114, "DgSimmetrieTotogol", 34),
    R(K::ParallelsTotogol, F::Totogol, "ParallelsTotogolSlot", 115, "DgParalleliTotogol", 34),
    R(K::SymmetriesPlusParallelsTotogol, F::Totogol, "SymmetriesPlusParallelsTotogolSlot", 116, 
        "DgSimParTotogol", 26),
    R(K::PositionsTotogol, F::Totogol, "PositionsTotogolSlot", 119, "DgPosizioniTotogol", 130),
    R(K::InterruptionsTotogol, F::Totogol, "InterruptionsTotogolSlot", 120, "DgInterruzioniTotogol", 46),
    R(K::FilterColumnsTotogol, F::Totogol, "FilterColumnsTotogolSlot", 117, "DgColonneFiltroTotogol", 0)
        .Made(I::FilterList).Records(27),
    R(K::PercentageSumTotogol, F::Totogol, "PercentageSumTotogolSlot", 118, "DgSommaPerTotogol", 132),
    R(K::ForecastTris, F::Tris, "ForecastTris", 3209, "DgPronosticoTris", 120).Forecast(3215),
    R(K::EvenOddTris, F::Tris, "EvenOddTrisSlot", 105, "DgPariDispariTris", 36),
    R(K::RisingFallingTris, F::Tris, "RisingFallingTrisSlot", 114, "DgCrescDecrescTris", 28),
    R(K::IntervalsTris, F::Tris, "IntervalsTrisSlot", 106, "DgIntervalliTris", 110),
    R(K::AllowedSumsTris, F::Tris, "AllowedSumsTrisSlot", 107, "DgSommeAmmTris", 67),
    R(K::ExcludedSumsTris, F::Tris, "ExcludedSumsTrisSlot", 124, "DgSommeEscTris", 14)
        .Side("ExcludedSumsTableTris", 87),
    R(K::AllowedProductsTris, F::Tris, "AllowedProductsTrisSlot", 125, "DgProdottiAmmTris", 87),
    R(K::RemaindersTris, F::Tris, "RemaindersTrisSlot", 108, "DgRestiTris", 76),
    R(K::MinDistanceTris, F::Tris, "MinDistanceTrisSlot", 109, "DgDistMinTris", 57),
    R(K::MaxDistanceTris, F::Tris, "MaxDistanceTrisSlot", 110, "DgDistMaxTris", 57),
    R(K::MeanDistanceTris, F::Tris, "MeanDistanceTrisSlot", 111, "DgDistMedTris", 57),
    R(K::ExcludedTris, F::Tris, "ExcludedTrisSlot", 115, "DgTrisEscluse", 197),
    R(K::MultipleWinsTris, F::Tris, "MultipleWinsTrisSlot", 112, "DgVincMultiple", 126),
    R(K::FilterColumnsTris, F::Tris, "FilterColumnsTrisSlot", 117, "DgColonneFiltroTris", 0).Made(I::FilterList)
        .Records(111),
    R(K::PercentageSumTris, F::Tris, "PercentageSumTrisSlot", 118, "DgSommaPerTris", 67),
    R(K::ForecastLottoEnalotto, F::LottoEnalotto, "ForecastLottoEnalotto", 3210, "DgPronosticoEnalotto", 274)
        .Forecast(3216).SecondKey("DgPronosticoLotto"),
    R(K::EvenOddLottoEnalotto, F::LottoEnalotto, "EvenOddLottoEnalottoSlot", 105, "DgPariDispariEnaLotto", 58),
    R(K::ConsecutiveEvenOddLottoEnalotto, F::LottoEnalotto, "ConsecutiveEvenOddLottoEnalottoSlot", 126, 
        "DgConPariDispariEnaLotto", 58),
    R(K::EvenOddInterruptionsLottoEnalotto, F::LottoEnalotto, "EvenOddInterruptionsLottoEnalottoSlot", 123, 
        "DgIntPariDispariEnaLotto", 54),
    R(K::WhiteBlackLottoEnalotto, F::LottoEnalotto, "WhiteBlackLottoEnalottoSlot", 114, "DgBianchiNeriEnaLotto", 58),
    R(K::IntervalsLottoEnalotto, F::LottoEnalotto, "IntervalsLottoEnalottoSlot", 106, "DgIntervalliEnaLotto", 126),
    R(K::AllowedSumsLottoEnalotto, F::LottoEnalotto, "AllowedSumsLottoEnalottoSlot", 107, "DgSommeAmmEnaLotto", 77),
    R(K::RemaindersLottoEnalotto, F::LottoEnalotto, "RemaindersLottoEnalottoSlot", 108, "DgRestiEnaLotto", 76),
    R(K::MinDistanceLottoEnalotto, F::LottoEnalotto, "MinDistanceLottoEnalottoSlot", 109, "DgDistMinEnaLotto", 57),
    R(K::MaxDistanceLottoEnalotto, F::LottoEnalotto, "MaxDistanceLottoEnalottoSlot", 110, "DgDistMaxEnaLotto", 57),
    R(K::GlobalDistanceLottoEnalotto, F::LottoEnalotto, "GlobalDistanceLottoEnalottoSlot", 111, 
        "DgDistGloEnaLotto", 57),
    R(K::ExcludedCombinationsLottoEnalotto, F::LottoEnalotto, "ExcludedCombinationsLottoEnalottoSlot", 115, 
        "DgCombEscluse", 222),
    R(K::FilterColumnsLottoEnalotto, F::LottoEnalotto, "FilterColumnsLottoEnalottoSlot", 117, 
        "DgColonneFiltroEnaLotto", 0).Made(I::FilterList).Records(118),
    R(K::PercentageSumLottoEnalotto, F::LottoEnalotto, "PercentageSumLottoEnalottoSlot", 118, 
        "DgSommaPerEnaLotto", 67),
    R(K::ConsecutiveNumbersLottoEnalotto, F::LottoEnalotto, "ConsecutiveNumbersLottoEnalottoSlot", 121, 
        "DgConsecutiviEnaLotto", 30),
    R(K::InterruptionsLottoEnalotto, F::LottoEnalotto, "InterruptionsLottoEnalottoSlot", 120, 
        "DgInterruzioniEnaLotto", 54),
    R(K::SymmetriesLottoEnalotto, F::LottoEnalotto, "SymmetriesLottoEnalottoSlot", 122, "DgSimmetrieEnaLotto", 38),
    R(K::ParallelsLottoEnalotto, F::LottoEnalotto, "ParallelsLottoEnalottoSlot", 124, "DgParalleliEnaLotto", 38),
    R(K::PositionsEnalotto, F::LottoEnalotto, "PositionsEnalottoSlot", 119, "DgPosizioniEnalotto", 98),
};
// Catches a forgotten or surplus row. ConditionKindCount is taken from PositionsEnalotto, so that
// kind must remain the last in the enum; one added behind it would not be counted.
static_assert(std::size(kinds) == ConditionKindCount);

// Runs at compile time for the assertion below, so a misplaced row stops the build instead of
// giving a kind another kind's facts.
constexpr bool InEnumOrder()
{
    // Two swapped rows fail at the first of them, and a repeated kind fails at its second place.
    // ForecastTotogol, for example, must stand at index 39, after the 39 sign kinds numbered 0 to
    // 38.
    for (size_t i = 0; i < std::size(kinds); ++i)
        if (KindIndex(kinds[i].Kind) != i) return false;
    return true;
}
// KindInfo relies on this when it indexes the table without searching.
static_assert(InEnumOrder(), "the table follows the order of TConditionKind");

// These arrays have static storage, so the spans that GamesOfFamily returns stay valid for the
// whole run. The game whose dialogs may use SecondGameDialogKey stands second.
constexpr TGame signGames[] = {TGame::Totocalcio, TGame::Totip};
constexpr TGame totogolGames[] = {TGame::Totogol};
constexpr TGame trisGames[] = {TGame::Tris};
constexpr TGame numberGames[] = {TGame::Enalotto, TGame::Lotto};

// The same four kinds whose rows say In(K::FuturoGroups); the group itself is not listed.
constexpr K futuroSubKinds[] = {K::FuturoAllowedSums, K::FuturoAllowedProducts, K::FuturoTotalProbability,
                                K::FuturoAdvancedLimits};
// SectionManualOrder is absent because its row names no group: it is a kind of its own and not
// part of SectionGroups.
constexpr K sectionSubKinds[] = {K::SectionAllowedSums, K::SectionAllowedProducts, K::SectionTotalProbability,
                                 K::SectionAdvancedLimits};

}  // namespace

// Translates the family recorded in the game's facts into the condition family.
TConditionFamily FamilyOfGame(TGame game)
{
    switch (GameFacts(game).Family) {
    case TGameFamily::Totogol: return F::Totogol;
    case TGameFamily::Tris: return F::Tris;
    case TGameFamily::NumberGames: return F::LottoEnalotto;
    // Takes the sign games and also any family value not named above, so a Signs1X2 result does
    // not prove that the game is valid. GameHasKind therefore tests IsGame first.
    default: return F::Signs1X2;
    }
}

// The inverse of FamilyOfGame; the span points at the constant lists above and owns nothing.
std::span<const TGame> GamesOfFamily(TConditionFamily family)
{
    switch (family) {
    case F::Signs1X2: return signGames;
    case F::Totogol: return totogolGames;
    case F::Tris: return trisGames;
    case F::LottoEnalotto: return numberGames;
    }
    // Reached just for a value outside the enum, such as one cast from a bad number; the caller
    // then gets an empty span to loop over.
    return {};
}

// Picks the dialog for the game without checking that the game has the kind; GameHasKind answers
// that.
std::string_view TConditionKindInfo::DialogKeyFor(TGame game) const
{
    // Totip is the second sign game and Lotto the second number game. Totogol and Tris are alone
    // in their families and so use the main key.
    const bool secondGame = game == TGame::Totip || game == TGame::Lotto;
    // Both conditions are needed. Forecast1X2 gives DgPronosticoTotip for Totip, while
    // Presences1X2 has no second key and gives DgPresenze1X2 for both sign games.
    return secondGame && !SecondGameDialogKey.empty() ? SecondGameDialogKey : DialogKey;
}

// Constant-time lookup; the reference is to the static table and never expires.
const TConditionKindInfo& KindInfo(TConditionKind kind)
{
    // There is no range check, so the kind must be a real enum value; a number read from elsewhere
    // has to be tested against ConditionKindCount before it is cast.
    return kinds[KindIndex(kind)];
}

// The whole table, all families in a row. Position in the span equals KindIndex of the kind.
std::span<const TConditionKindInfo> ConditionKinds()
{
    return kinds;
}

// Returns a window on the table, without copying, by finding where the family's run of rows begins
// and ends.
std::span<const TConditionKindInfo> KindsOfFamily(TConditionFamily family)
{
    // For Totogol this stops at index 39, the row of ForecastTotogol.
    const auto first = std::find_if(std::begin(kinds), std::end(kinds),
                                    [family](const TConditionKindInfo& k) { return k.Family == family; });
    // Searches on from the first hit to the first row of another family, index 63 for Totogol,
    // which makes 24 kinds. A family's row placed after that point would be lost, hence the need
    // for unbroken runs. The last family runs to the table's end.
    const auto last = std::find_if(first, std::end(kinds),
                                   [family](const TConditionKindInfo& k) { return k.Family != family; });
    // If no row matched, both ends are the table's end and the span is empty.
    return {first, last};
}

bool GameHasKind(TGame game, TConditionKind kind)
{
    // Must come before FamilyOfGame, whose default case could otherwise match an invalid game with
    // the sign kinds.
    if (!IsGame(game)) return false;
    const TConditionKindInfo& info = KindInfo(kind);
    // The family alone is not enough: MatchPairsTotip belongs to Signs1X2, as Totocalcio does, but
    // its OnlyGame is Totip, so Totocalcio gets false. TGame::None in OnlyGame admits every game
    // of the family.
    return info.Family == FamilyOfGame(game) && (info.OnlyGame == TGame::None || info.OnlyGame == game);
}

// The four kinds named here are the rows marked with Forecast, each the first row of its family.
// Both games of a family share the kind, so Enalotto and Lotto give ForecastLottoEnalotto.
TConditionKind ForecastKindOf(TGame game)
{
    switch (FamilyOfGame(game)) {
    case F::Totogol: return K::ForecastTotogol;
    case F::Tris: return K::ForecastTris;
    case F::LottoEnalotto: return K::ForecastLottoEnalotto;
    // Covers the sign games and inherits the fallback of FamilyOfGame, so a result is no sign of a
    // valid game.
    default: return K::Forecast1X2;
    }
}

// Reads the fixed lists instead of scanning the Group fields of the table.
std::span<const TConditionKind> SubKindsOf(TConditionKind group)
{
    if (group == K::FuturoGroups) return futuroSubKinds;
    if (group == K::SectionGroups) return sectionSubKinds;
    // An ordinary kind has no sub-kinds, and neither has a sub-kind itself: FuturoAllowedSums
    // gives an empty span, so groups go one level deep.
    return {};
}

