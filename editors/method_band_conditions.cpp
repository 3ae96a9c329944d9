// The band conditions of the methods and the Totip match pairs: check and compile.
#include "editors/method_band_conditions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/method_band_records.h"
#include "core/char_values.h"
#include "expand/method_band_tests.h"
#include "expand/method_ranking.h"
#include "tv/codepage.h"

namespace {

// Moves the bands after 'band' up by one and clears the last: the cells and chosen bytes, and the
// band records.
void DropBand(std::span<uint8_t> record, int band, int count, size_t bandBytes, size_t recordsAt, size_t recordBytes)
{
    // Bands are numbered from 1, so b is also the zero-based index of the band after it. Dropping
    // band 2 of 4 copies 3 onto 2 and 4 onto 3, in both areas of the record, before 4 is cleared.
    // Dropping the last band skips the loop and only clears.
    for (int b = band; b < count; ++b) {
        std::memcpy(record.data() + size_t(b - 1) * bandBytes, record.data() + size_t(b) * bandBytes, bandBytes);
        std::memcpy(record.data() + recordsAt + size_t(b - 1) * recordBytes,
                    record.data() + recordsAt + size_t(b) * recordBytes, recordBytes);
    }
    std::memset(record.data() + size_t(count - 1) * bandBytes, 0, bandBytes);
    std::memset(record.data() + recordsAt + size_t(count - 1) * recordBytes, 0, recordBytes);
}

std::string BandFault(const char* name, int band, const std::string& ending)
{
    return "Condizioni sbagliate, " + std::string(name) + std::to_string(band) + ending;
}

const std::string MissingPresences = ", manca la scelta delle presenze !";

// Each cell of the band's groups 0..groups-1 (ranks(g) cells in group g, from 1) chosen when its text
// is marked; the groups with a chosen cell counted.
template <class Record, class Ranks>
int ChooseMarkedCells(Record& record, int band, int first, int groups, Ranks ranks)
{
    int chosen = 0;
    for (int g = first; g < first + groups; ++g) {
        bool any = false;
        for (int k = 1; k <= ranks(g); ++k) {
            const bool marked = record.CellMarked(band, g, k);
            // Written for unmarked cells too, so removing a mark also removes the earlier choice.
            record.Chosen(band, g, k) = marked ? 1 : 0;
            any = any || marked;
        }
        chosen += any ? 1 : 0;
    }
    return chosen;
}

// The band count left and the state the bands leave: refused with a fault, not set without a band.
template <class Record, class Compiled>
TBandsPrepareResult& FinishBands(TBandsPrepareResult& r, Record& record, Compiled& compiled, int count, int faults)
{
    // The count goes to both sides because empty bands may have been dropped on the way. Without
    // faults and with at least one band, Accepted and State keep the values the result started
    // with.
    record.SetBandCount(count);
    compiled.BandCount = count;
    if (faults != 0) {
        r.Accepted = false;
        r.State = ConditionSuspended;
    } else if (count == 0) {
        r.State = ConditionNotSet;
    }
    return r;
}

void Show(const TBandsPrepareResult& r)
{
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
}

}  // namespace

// Pairs each presence digit with the level character at the same index. A digit without a level,
// or past the end of levels, gets value 1; one with a level gets that level plus 1. Presences
// "023" with levels " B" give 1 for 0, the value of B plus 1 for 2, and 1 for 3, with Lowest 0 and
// Highest 3.
TPresenceValues ReadPresenceValues(const std::string& presences, const std::string& levels, int groups)
{
    TPresenceValues v;
    for (size_t i = 0; i < presences.size(); ++i) {
        const char c = presences[i];
        // A character outside 0..groups is skipped but still uses up its index, which keeps the
        // later levels aligned with their digits.
        if (c < '0' || c - '0' > groups)
            continue;
        const int count = c - '0';
        // a lower-case level letter names the same level as its capital
        const char level = i < levels.size() ? char(std::toupper(uint8_t(levels[i]))) : ' ';
        const uint8_t value = LinkCharValue(level);
        v.Value[size_t(count)] = uint8_t(level == ' ' || value == 0 ? 1 : value + 1);
        v.Highest = std::max(v.Highest, count);
        // A negative bound means no digit has been read yet; callers test Highest < 0 to find a
        // band without presences.
        v.Lowest = v.Lowest < 0 ? count : std::min(v.Lowest, count);
    }
    return v;
}

// Compiles the bands and also rewrites the record: chosen bytes, band count and the place of bands
// that follow an empty one. The rank masks in compiled must be filled beforehand, since the band
// entries are copied from them. Every band is examined even after a fault, so one run reports the
// faults of all of them.
TBandsPrepareResult CompileMethodBands(std::span<uint8_t> bytes, bool section, TCompiledMethod& compiled,
                                       TMethodRanking& ranking)
{
    TBandsPrepareResult r;
    TMethodBandsRecord record(bytes);
    const char* name = section ? "Fascia Section N. " : "Fascia Futuro N. ";
    int count = std::clamp(record.BandCount(), 0, MethodBandsMax);
    int faults = 0;
    int b = 1;
    while (b <= count) {
        const int groups = ChooseMarkedCells(record, b, 0, 4, [](int g) { return TMethodBandsRecord::RanksOf(g); });
        if (groups == 0) {
            DropBand(bytes, b, count, TMethodBandsRecord::BandBytes, TMethodBandsRecord::BandRecordsAt,
                     TMethodBandsRecord::BandRecordBytes);
            // b stays where it is, because the next band has just moved into this place.
            --count;
            continue;
        }
        TCompiledMethodBand& band = compiled.Bands[size_t(b - 1)];
        band = TCompiledMethodBand{};
        std::array<int, 4> lowest{}, highest{};
        for (int g = 0; g < 4; ++g) {
            for (int k = 1; k <= TMethodBandsRecord::RanksOf(g); ++k) {
                if (!record.Chosen(b, g, k))
                    continue;
                // Ranks start at 1, so 0 means nothing chosen yet. A group without choices keeps 0
                // and adds nothing to the sums below.
                if (lowest[size_t(g)] == 0)
                    lowest[size_t(g)] = k;
                // k ascends, so the last chosen rank is the highest.
                highest[size_t(g)] = k;
                // Groups 0 to 2 are the trios and group 3 is the quartet, which has its own entry
                // list and masks.
                if (g < 3)
                    band.TrioEntries[size_t(g)][band.TrioChosenCount[size_t(g)]++] =
                        compiled.TrioRankMasks[size_t(g)][size_t(k - 1)];
                else
                    band.QuartetEntries[band.QuartetChosenCount++] = compiled.QuartetRankMasks[size_t(k - 1)];
            }
        }
        const size_t i = size_t(b - 1);
        // The lowest and highest rank sums a column can have when it hits every group with a
        // choice. Trio ranks 2..5, 1..3 and 4..4 give 7..12; quartet ranks 1..2 widen the total to
        // 8..14.
        ranking.BandTrioMinSum[i] = uint8_t(lowest[0] + lowest[1] + lowest[2]);
        ranking.BandTrioMaxSum[i] = uint8_t(highest[0] + highest[1] + highest[2]);
        ranking.BandTotalMinSum[i] = uint8_t(ranking.BandTrioMinSum[i] + lowest[3]);
        ranking.BandTotalMaxSum[i] = uint8_t(ranking.BandTrioMaxSum[i] + highest[3]);

        const TPresenceValues values = ReadPresenceValues(record.Presences(b), record.Levels(b), 4);
        // The band stays in the record and in the count, so the user can complete it; only the
        // rest of its compile is skipped.
        if (values.Highest < 0) {
            r.Messages.push_back({MessageErrorOk, BandFault(name, b, MissingPresences)});
            ++faults;
            ++b;
            continue;
        }
        std::copy_n(values.Value.begin(), 5, band.PresenceValue.begin());
        // groups counts the groups with a chosen cell: with cells in only two of them, a presence
        // of 3 can never occur.
        if (values.Highest > groups) {
            r.Messages.push_back({MessageErrorOk, BandFault(name, b, ", in gioco più presenze di quelle possibili !"_cp)});
            ++faults;
        }
        band.MaxPresence = uint8_t(values.Highest);
        // At least Lowest of the four groups must be hit, so at most 4 - Lowest may miss:
        // presences "23" give MaxPresence 3 and MaxAbsence 2.
        band.MaxAbsence = uint8_t(4 - values.Lowest);
        ++b;
    }
    return FinishBands(r, record, compiled, count, faults);
}

// Walks the bands as CompileMethodBands does, over six pairs of nine cells, but builds each cell's
// masks itself instead of copying them from a ranking. Pairs are numbered from 1 in the record and
// from 0 in the compiled band.
TBandsPrepareResult CompileMatchPairBands(std::span<uint8_t> bytes, TCompiledMatchPairs& compiled)
{
    TBandsPrepareResult r;
    TMatchPairBandsRecord record(bytes);
    int count = std::clamp(record.BandCount(), 0, MethodBandsMax);
    int faults = 0;
    int b = 1;
    while (b <= count) {
        const int pairs = ChooseMarkedCells(record, b, 1, 6, [](int) { return 9; });
        if (pairs == 0) {
            DropBand(bytes, b, count, TMatchPairBandsRecord::BandBytes, TMatchPairBandsRecord::BandRecordsAt,
                     TMatchPairBandsRecord::BandRecordBytes);
            --count;
            continue;
        }
        TCompiledMatchPairBand& band = compiled.Bands[size_t(b - 1)];
        band = TCompiledMatchPairBand{};
        for (int q = 1; q <= 6; ++q)
            for (int k = 1; k <= 9; ++k) {
                if (!record.Chosen(b, q, k))
                    continue;
                SignMasks m{};
                // Cell k - 1 read in base 3 gives the signs of the pair's two matches: k = 6 gives
                // 1 and 2. For pair q = 2 the matches are bits 2 and 3, so m[1] becomes 4 and m[2]
                // becomes 8. When both signs are equal, both bits land in the same mask.
                const int s1 = (k - 1) / 3, s2 = (k - 1) % 3;
                m[size_t(s1)] = uint16_t(m[size_t(s1)] | (1u << (2 * q - 2)));
                m[size_t(s2)] = uint16_t(m[size_t(s2)] | (1u << (2 * q - 1)));
                band.PairEntries[size_t(q - 1)][band.PairChosenCount[size_t(q - 1)]++] = m;
            }
        const TPresenceValues values = ReadPresenceValues(record.Presences(b), record.Levels(b), 6);
        band.PresenceValue = values.Value;
        if (values.Highest < 0) {
            r.Messages.push_back({MessageErrorOk, BandFault("Fascia Accoppiate N. ", b, MissingPresences)});
            ++faults;
        } else {
            band.MaxPresence = uint8_t(values.Highest);
            band.MaxAbsence = uint8_t(6 - values.Lowest);
        }
        ++b;
    }
    return FinishBands(r, record, compiled, count, faults);
}

// Rebuilds the cell texts from the chosen bytes in every band, including those beyond the band
// count. The chosen bytes must be current, because ChooseMarkedCells later takes the marks back
// from the cells.
void FillMatchPairSignLabels(std::span<uint8_t> bytes)
{
    TMatchPairBandsRecord record(bytes);
    for (int b = 1; b <= MethodBandsMax; ++b)
        for (int q = 1; q <= 6; ++q)
            for (int k = 1; k <= 9; ++k)
                record.SetCell(b, q, k, MatchPairCellText(k, record.Chosen(b, q, k) != 0));
}

namespace {

// section selects the compiled tables and the ranking together; they must match, as the compile
// reads rank masks from one and writes the band sums into the other.
bool PrepareMethod(bool section, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    TCompiledMethod& compiled = section ? CompiledSection() : CompiledFuturo();
    const TBandsPrepareResult r =
        CompileMethodBands(data.Record(), section, compiled, section ? SectionRanking() : FuturoRanking());
    Show(r);
    state = r.State;
    return r.Accepted;
}

}  // namespace

bool PrepareFuturoBands(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    return PrepareMethod(false, data, state);
}

bool PrepareSectionBands(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    return PrepareMethod(true, data, state);
}

bool PrepareMatchPairBandsTotip(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    const TBandsPrepareResult r = CompileMatchPairBands(data.Record(), CompiledMatchPairsTotip());
    Show(r);
    state = r.State;
    return r.Accepted;
}

// Reads presences and levels straight from the record without compiling, so neither the record nor
// the rankings change. A band without marked cells is counted too.
void CountMethodBandsUsage(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    TMethodBandsRecord record(slot.Data->Record());
    // The stored count is clamped so that a damaged record cannot lead past the last band.
    const int count = std::clamp(record.BandCount(), 0, MethodBandsMax);
    for (int b = 1; b <= count; ++b) {
        const TPresenceValues v = ReadPresenceValues(record.Presences(b), record.Levels(b), 4);
        // Five values cover presences 0 to 4 of the four groups.
        usage.Row(std::span<const uint8_t>(v.Value.data(), 5), 0);
    }
}

void CountMatchPairBandsUsage(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    TMatchPairBandsRecord record(slot.Data->Record());
    const int count = std::clamp(record.BandCount(), 0, MethodBandsMax);
    for (int b = 1; b <= count; ++b) {
        const TPresenceValues v = ReadPresenceValues(record.Presences(b), record.Levels(b), 6);
        // Seven values here, for presences 0 to 6 of the six pairs.
        usage.Row(std::span<const uint8_t>(v.Value.data(), 7), 0);
    }
}
