// The tables of the system files.
#include "systems/system_file_layout.h"

#include <algorithm>

#include "conditions/filter_node_list.h"
#include "core/game_tables.h"

namespace {

using K = TConditionKind;
using R = TStateWordRole;

// Parallel to versionDigits: the same index gives a version and the last character of its
// signature. The digit is not the version number: version 5 is at index 4 and is written '6', so
// its text is "VLMR46". A new version needs an entry in both arrays.
constexpr int versions[] = {1, 2, 3, 4, 5, 6, 8};
constexpr char versionDigits[] = {'0', '1', '2', '3', '6', '7', '8'};

// A kind and the first version whose files carry its state word. The order of the rows is the file
// order of both the state words and the data blocks.
struct TVersionedKind {
    K Kind;
    int FromVersion;
};

// The part shared by Totocalcio and Totip, used for the state words and for the data blocks.
// Moving an entry shifts what follows in both and makes existing files unreadable.
constexpr K signsCommon[] = {
    K::Forecast1X2,          K::Presences1X2,          K::CPDFormula1X2,          K::Consecutiveness1X2,
    K::Interruptions1X2,     K::Symmetries1X2,         K::Parallels1X2,           K::SymmetriesPlusParallels1X2,
    K::CircularConvergence1X2, K::Repetitions1X2,      K::MonoSequenceCount1X2,   K::MonoSequenceLength1X2,
    K::PairSequences1X2,     K::TripleSequences1X2,    K::QuadSequences1X2,       K::FilterColumns1X2,
    K::SequenceFilters1X2,   K::PointsColumns1X2,      K::WeightColumns1X2,       K::PercentageSum1X2,
    K::LogarithmSum1X2,      K::BVSPresences1X2,       K::BVSCPDFormula1X2,       K::BVSConsecutiveness1X2,
    K::BVSInterruptions1X2,  K::FirstCategoryPayouts1X2, K::SecondCategoryPayouts1X2,
};
// The two advanced-limits kinds are left out here because their words come after the Link words,
// and only from version 3.
constexpr K totocalcioStates[] = {
    K::FuturoGroups,     K::FuturoAllowedSums,  K::FuturoAllowedProducts,  K::FuturoTotalProbability,
    K::SectionManualOrder, K::SectionGroups,    K::SectionAllowedSums,     K::SectionAllowedProducts,
    K::SectionTotalProbability,
};
// In the data blocks the advanced limits stand at the end of their own group, fifth and last, and
// not at the end of everything as in the state words. This is why the two orders need separate
// tables.
constexpr K totocalcioData[] = {
    K::FuturoGroups,       K::FuturoAllowedSums,      K::FuturoAllowedProducts, K::FuturoTotalProbability,
    K::FuturoAdvancedLimits, K::SectionManualOrder,   K::SectionGroups,         K::SectionAllowedSums,
    K::SectionAllowedProducts, K::SectionTotalProbability, K::SectionAdvancedLimits,
};

// Later kinds sit between older ones, so they cannot be treated as an appended tail. A version 1
// file has 21 of these 24 words, version 2 has 22, and version 6 has all of them.
constexpr TVersionedKind totogolKinds[] = {
    {K::ForecastTotogol, 1},
    {K::EvenOddTotogol, 1},
    {K::EvenOddPositionsTotogol, 1},
    {K::EvenOddInterruptionsTotogol, 1},
    {K::ConsecutiveEvenOddTotogol, 2},
    {K::CircularConvergenceTotogol, 6},
    {K::IntervalsTotogol, 1},
    {K::AllowedSumsTotogol, 1},
    {K::ExcludedSumsTotogol, 1},
    {K::RemaindersTotogol, 1},
    {K::MinDistanceTotogol, 1},
    {K::MaxDistanceTotogol, 1},
    {K::GlobalDistanceTotogol, 1},
    {K::ExactDistancesTotogol, 1},
    {K::ConsecutiveNumbersTotogol, 1},
    {K::ExactConsecutiveNumbersTotogol, 6},
    {K::InterruptionsTotogol, 1},
    {K::SymmetriesTotogol, 1},
    {K::ParallelsTotogol, 1},
    {K::SymmetriesPlusParallelsTotogol, 1},
    {K::PositionsTotogol, 1},
    {K::ExcludedCombinationsTotogol, 1},
    {K::FilterColumnsTotogol, 1},
    {K::PercentageSumTotogol, 1},
};

// Serves Enalotto and Lotto alike, so a Lotto file of version 6 also has the word of
// PositionsEnalotto. Files have 12 of these words up to version 4, 18 in version 5 and 19 from
// version 6.
constexpr TVersionedKind numberKinds[] = {
    {K::ForecastLottoEnalotto, 1},
    {K::EvenOddLottoEnalotto, 1},
    {K::WhiteBlackLottoEnalotto, 1},
    {K::IntervalsLottoEnalotto, 1},
    {K::AllowedSumsLottoEnalotto, 1},
    {K::RemaindersLottoEnalotto, 1},
    {K::MinDistanceLottoEnalotto, 1},
    {K::MaxDistanceLottoEnalotto, 1},
    {K::GlobalDistanceLottoEnalotto, 1},
    {K::ExcludedCombinationsLottoEnalotto, 1},
    {K::FilterColumnsLottoEnalotto, 1},
    {K::PercentageSumLottoEnalotto, 1},
    {K::ConsecutiveEvenOddLottoEnalotto, 5},
    {K::EvenOddInterruptionsLottoEnalotto, 5},
    {K::ConsecutiveNumbersLottoEnalotto, 5},
    {K::InterruptionsLottoEnalotto, 5},
    {K::SymmetriesLottoEnalotto, 5},
    {K::ParallelsLottoEnalotto, 5},
    {K::PositionsEnalotto, 6},
};

constexpr TVersionedKind trisKinds[] = {
    {K::ForecastTris, 1},     {K::EvenOddTris, 1},      {K::RisingFallingTris, 1},  {K::IntervalsTris, 1},
    {K::AllowedSumsTris, 1},  {K::ExcludedSumsTris, 1}, {K::AllowedProductsTris, 1}, {K::RemaindersTris, 1},
    {K::MinDistanceTris, 1},  {K::MaxDistanceTris, 1},  {K::MeanDistanceTris, 1},   {K::ExcludedTris, 1},
    {K::MultipleWinsTris, 1}, {K::FilterColumnsTris, 1}, {K::PercentageSumTris, 1},
};

// Drops the version column, because the data order needs none: a kind without a word in an older
// file is not set, and the reader passes over its block.
template <size_t N>
constexpr std::array<K, N> KindsOf(const TVersionedKind (&rows)[N])
{
    std::array<K, N> kinds{};
    for (size_t i = 0; i < N; ++i) kinds[i] = rows[i].Kind;
    return kinds;
}

// These arrays have static storage, which keeps the spans that DataOrderOf returns on them valid.
constexpr auto totogolData = KindsOf(totogolKinds);
constexpr auto numberData = KindsOf(numberKinds);
constexpr auto trisData = KindsOf(trisKinds);

std::vector<K> Joined(std::span<const K> a, std::span<const K> b)
{
    std::vector<K> v(a.begin(), a.end());
    v.insert(v.end(), b.begin(), b.end());
    return v;
}

// The role alone decides what these four words mean; the kind in them is only a filler.
void AddLinkWords(std::vector<TStateWord>& words)
{
    for (R role : {R::HighestRecoveryLevel, R::CrossedRecoveryLevelState, R::LinkUpperBound, R::CrossLinkState})
        words.push_back({role, K::Forecast1X2});
}

template <size_t N>
std::vector<TStateWord> VersionedWords(const TVersionedKind (&rows)[N], int version)
{
    std::vector<TStateWord> words;
    for (const TVersionedKind& row : rows)
        if (version >= row.FromVersion) words.push_back({R::Condition, row.Kind});
    AddLinkWords(words);
    return words;
}

}  // namespace

std::array<uint8_t, SystemFileSignatureBytes> SystemFileSignature(int version)
{
    // The text starts as that of version 1. A version missing from the table keeps the '0', so the
    // result identifies only the listed versions.
    std::array<uint8_t, SystemFileSignatureBytes> s{6, 'V', 'L', 'M', 'R', '4', '8', 0, 0};
    for (size_t i = 0; i < std::size(versions); ++i)
        if (versions[i] == version) s[6] = uint8_t(versionDigits[i]);
    return s;
}

int SystemFileVersion(std::span<const uint8_t> signature)
{
    // The length byte and the six characters are compared, and the two closing zeros are not.
    // Fewer than 7 bytes cannot match and give 0.
    if (signature.size() < 7) return 0;
    for (int version : versions) {
        const auto s = SystemFileSignature(version);
        if (std::equal(s.begin(), s.begin() + 7, signature.begin())) return version;
    }
    return 0;
}

std::span<const int> SystemFileVersions()
{
    return versions;
}

std::vector<TStateWord> StateWordsOf(TGame game, int version)
{
    std::vector<TStateWord> words;
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
        for (K kind : signsCommon) words.push_back({R::Condition, kind});
        if (game == TGame::Totocalcio)
            for (K kind : totocalcioStates) words.push_back({R::Condition, kind});
        else
            words.push_back({R::Condition, K::MatchPairsTotip});
        // The Link words must come before the version 3 words, so that files of every version
        // agree up to this point.
        AddLinkWords(words);
        // With these two words a Totocalcio file grows from 27 + 9 + 4 = 40 words to 42, and a
        // Totip file from 32 to 34.
        if (version >= 3) {
            if (game == TGame::Totocalcio) {
                words.push_back({R::Condition, K::FuturoAdvancedLimits});
                words.push_back({R::Condition, K::SectionAdvancedLimits});
            } else {
                // Totip has no such conditions, but the four bytes must still be passed over, or
                // they would be taken for the start of the first data block.
                words.push_back({R::Dropped, K::Forecast1X2});
                words.push_back({R::Dropped, K::Forecast1X2});
            }
        }
        return words;
    case TGame::Totogol: return VersionedWords(totogolKinds, version);
    case TGame::Tris: return VersionedWords(trisKinds, version);
    case TGame::Enalotto:
    case TGame::Lotto: return VersionedWords(numberKinds, version);
    default: return words;
    }
}

std::span<const TConditionKind> DataOrderOf(TGame game)
{
    // Built once and kept, because the returned span only points into the vector and a local one
    // would be gone on return.
    static const std::vector<K> totocalcio = Joined(signsCommon, totocalcioData);
    static const std::vector<K> totip = Joined(signsCommon, std::array{K::MatchPairsTotip});
    switch (game) {
    case TGame::Totocalcio: return totocalcio;
    case TGame::Totip: return totip;
    case TGame::Totogol: return totogolData;
    case TGame::Tris: return trisData;
    case TGame::Enalotto:
    case TGame::Lotto: return numberData;
    default: return {};
    }
}

size_t StoredRecordBytes(TConditionKind kind, int version)
{
    // This size holds in every version. The reader zeroes a record of the full DataBytes first, so
    // whatever lies beyond the stored bytes is zero.
    if (kind == K::ExcludedSumsTotogol) return 38;
    if ((kind == K::EvenOddLottoEnalotto || kind == K::WhiteBlackLottoEnalotto) && version < 5) return 56;
    return KindInfo(kind).DataBytes;
}

size_t StoredListNodeBytes(TConditionKind kind, int version)
{
    // A result of 0 says that the kind keeps a plain record and has no nodes.
    const TFilterListLayout* layout = FilterListLayout(kind);
    if (!layout) return 0;
    // The full node is 176 bytes; the 20 missing ones are at 140 to 159, which is why the reader
    // takes such a node in two pieces, 140 and 16.
    if (kind == K::FilterColumnsTris && version < 4) return 156;
    return layout->NodeBytes;
}

size_t ExpansionDataBytesOf(TGame game)
{
    // This gives 18 + 20 + 2 = 40 bytes, or 20 for Tris. The reader also uses the sum to tell the
    // two Totogol weekly records apart.
    return ExpansionSettingsBytes + (game == TGame::Tris ? 0 : ReductionSettingsBytes) + AnalysisSelectionBytes;
}

void ConvertOldTotogolBoxMasks(uint8_t* words)
{
    // Both words are put together from bytes, low byte first, so neither the alignment of the
    // record nor the byte order of the machine matters. The conversion must run once per mask, as
    // a second pass would shift word 2 again.
    uint16_t w1 = uint16_t(words[0] | words[1] << 8);
    uint16_t w2 = uint16_t(words[2] | words[3] << 8);
    // Box 16 moves from bit 0 of word 2 to bit 15 of word 1, and this must happen before the shift
    // discards it. Box 17 then goes from bit 1 of word 2 to bit 0, which is bit 16 of the 32-bit
    // set.
    if (w2 & 1) w1 |= 0x8000;
    w2 >>= 1;
    words[0] = uint8_t(w1);
    words[1] = uint8_t(w1 >> 8);
    words[2] = uint8_t(w2);
    words[3] = uint8_t(w2 >> 8);
}
