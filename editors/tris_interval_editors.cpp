// The interval conditions of Tris.
#include "editors/tris_interval_editors.h"

#include <algorithm>
#include <string>

#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/percentage_tables.h"
#include "expand/tris_conditions.h"
#include "tv/codepage.h"

namespace {

// Turns rows of "min..max" texts into numeric intervals, with limits that depend on the kind. Six
// kinds share one check, driven by the constants here, and differ in their limits, the wording of
// their messages and the list they fill. The horse intervals have a check of their own, because
// their rows also carry allowed presences with levels. Errors are gathered row by row, so one pass
// can report several, and the registration pairs each check with a counter that reads the compiled
// lists.
const TrisIntervalKindInfo sums{8, 6, 87, "la somma dei cavalli"};
// The limits are the products of the three lowest and the three highest horses: 1 x 2 x 3 = 6 and
// 28 x 29 x 30 = 24360. Twelve characters hold two five-digit bounds and the two dots.
const TrisIntervalKindInfo products{12, 6, 24360, "il prodotto dei cavalli"};
// Neighbouring horses give 1; the widest even spacing among 30 horses, such as 1, 15 and 29, gives
// 14.
const TrisIntervalKindInfo minDistance{6, 1, 14, "la distanza minima dei cavalli"};
const TrisIntervalKindInfo meanDistance{6, 1, 28, "la distanza Media dei cavalli"};
// Horses 1, 2 and 3 span 2, the least for three different horses; 1 and 30 span 29.
const TrisIntervalKindInfo maxDistance{6, 2, 29, "la distanza Massima dei cavalli"};
const TrisIntervalKindInfo percentageSum{8, 0, 297, "la somma delle % Tecniche"};

// A range of 7 bytes and two texts of 10, length bytes included: 7 + 10 + 10 = 27.
constexpr size_t HorseRowBytes = 27;

// The two bounds of "min..max": the text before the first dot, and the text from two characters
// after it (none without a dot).
void SplitInterval(const std::string& text, std::string& low, std::string& high)
{
    const size_t dot = text.find('.');
    low = text.substr(0, dot);
    // For "10..25" the dot is at 2, so the upper bound starts at 4 and is "25". For "10." that
    // start lies past the end, where substr would throw, so the bound is empty.
    high = dot == std::string::npos || dot + 2 > text.size() ? std::string() : text.substr(dot + 2);
}

std::string RowMessage(int row, const std::string& body, const std::string& text)
{
    return "Intervallo " + std::to_string(row) + body + text + " !";
}

void CountIntervalLevels(const TrisIntervalList& list, TLinkUsage& usage)
{
    for (int i = 0; i < list.Count; ++i)
        usage.OnceLevel(list.Intervals[size_t(i)].Level);
}

// The list is a template argument, so each one gets a plain function of its own that can be handed
// to RegisterTrisKind without an object to carry the choice.
template <TrisIntervalList CompiledConditionsTris::*List>
void CountListUsage(const CompiledConditionsTris& c, TLinkUsage& usage)
{
    CountIntervalLevels(c.*List, usage);
}

void CountHorseIntervalUsage(const CompiledConditionsTris& c, TLinkUsage& usage)
{
    // These levels sit inside verdict codes, as level plus one, so they are counted as codes and
    // not as the plain levels of the other lists.
    for (int i = 0; i < c.HorseIntervalCount; ++i)
        usage.OnceFormulaCodes(c.HorseIntervals[size_t(i)].Verdicts);
}

}  // namespace

const TrisIntervalKindInfo& IntervalKindInfoTris(TConditionKind kind)
{
    // The allowed sums have no case of their own: they, and any kind not named here, get the
    // limits of the sums.
    switch (kind) {
    case TConditionKind::AllowedProductsTris: return products;
    case TConditionKind::MinDistanceTris: return minDistance;
    case TConditionKind::MeanDistanceTris: return meanDistance;
    case TConditionKind::MaxDistanceTris: return maxDistance;
    case TConditionKind::PercentageSumTris: return percentageSum;
    default: return sums;
    }
}

size_t IntervalRecordSizeTris(size_t width)
{
    // For a width of 8, a row is 8 + 1 + 4 = 13 bytes, and five rows with the 2-byte flag make 67.
    return 5 * (width + 1 + 4) + 2;
}

TrisCheckResult CheckIntervalListTris(std::span<const uint8_t> record, const TrisIntervalKindInfo& info,
                                      TrisIntervalList& out)
{
    TrisCheckResult r;
    r.State = ConditionNotSet;
    // Clears the entries as well as the count, so bounds left unset by an error read as fresh
    // values and not as those of an earlier check.
    out = TrisIntervalList{};
    const size_t rowBytes = info.Width + 1 + 4;
    const std::string minBody = " : il limite minimo inserito per "_cp + info.Subject + " non è valido o completo : "_cp;
    const std::string maxBody = " : il limite massimo inserito per "_cp + info.Subject + " non è valido o completo : "_cp;
    for (int row = 1; row <= 5; ++row) {
        const size_t at = size_t(row - 1) * rowBytes;
        const std::string text = ShortTextAt(record, at, info.Width);
        if (text.empty())
            continue;
        // Entries are packed while messages keep the dialog's row: if row 3 alone is filled, it
        // becomes entry 0 but is reported as interval 3. A faulty row takes an entry too.
        TrisInterval& in = out.Intervals[out.Count++];
        std::string lowText, highText;
        SplitInterval(text, lowText, highText);
        long low = 0, high = 0;
        const bool lowOk = ReadWholeNumber(lowText, low) && low >= info.LowestMin && low <= info.HighestMax;
        if (!lowOk)
            r.Error(RowMessage(row, minBody, text));
        else
            in.Low = uint16_t(low);
        // The bounds are compared only when the lower one is good, so a bad minimum does not bring
        // a second message about the maximum. "40..20" passes the first test in the sums and fails
        // here, as 20 is below 40.
        if (!ReadWholeNumber(highText, high) || (lowOk && high < low) || high > info.HighestMax)
            r.Error(RowMessage(row, maxBody, text));
        else
            in.High = uint16_t(high);
        in.Level = RecoveryFieldLevel(ShortTextAt(record, at + info.Width + 1, 3));
    }
    if (r.Accepted && out.Count > 0)
        r.State = ConditionActive;
    return r;
}

TrisCheckResult CheckAllowedSumsTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    // Like the wrappers after it, this one pairs the limits of a kind with that kind's list; a
    // mismatch would compile but check against the wrong range.
    return CheckIntervalListTris(record, sums, out.AllowedSums);
}

TrisCheckResult CheckAllowedProductsTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    return CheckIntervalListTris(record, products, out.AllowedProducts);
}

TrisCheckResult CheckMinDistanceTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    return CheckIntervalListTris(record, minDistance, out.MinDistance);
}

TrisCheckResult CheckMeanDistanceTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    return CheckIntervalListTris(record, meanDistance, out.MeanDistance);
}

TrisCheckResult CheckMaxDistanceTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    return CheckIntervalListTris(record, maxDistance, out.MaxDistance);
}

TrisCheckResult CheckPercentageSumTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    // The percentages are assigned below whatever this result says, even for a refused or empty
    // list.
    TrisCheckResult r = CheckIntervalListTris(record, percentageSum, out.PercentageSum);
    // The test reads the race's technical percentages as they were converted last.
    out.TechnicalPercent = PercentageTableTris().TechnicalPercent;
    return r;
}

TrisCheckResult CheckIntervalsTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    TrisCheckResult r;
    out.HorseIntervalCount = 0;
    // Stays set for the rows that follow: after the first error later rows still have their limits
    // checked, but their presences are no longer compiled, since the record is refused already.
    bool fault = false;
    for (int row = 1; row <= 4; ++row) {
        const size_t at = size_t(row - 1) * HorseRowBytes;
        const std::string text = ShortTextAt(record, at, 6);
        if (text.empty())
            continue;
        TrisHorseInterval& in = out.HorseIntervals[out.HorseIntervalCount++];
        std::string lowText, highText;
        SplitInterval(text, lowText, highText);
        long low = 0, high = 0;
        const bool lowOk = ReadWholeNumber(lowText, low) && low >= 1 && low <= 30;
        if (!lowOk) {
            r.Error(RowMessage(row, " : il limite minimo inserito per i cavalli non è valido o completo : "_cp, text));
            fault = true;
        }
        if (!ReadWholeNumber(highText, high) || (lowOk && high < low) || high > 30) {
            r.Error(RowMessage(row, " : il limite massimo inserito per i cavalli non è valido o completo : "_cp, text));
            fault = true;
        }
        if (fault)
            continue;
        in.Low = uint8_t(low);
        in.High = uint8_t(high);
        // The presences follow the 7 bytes of the range, and the levels follow the 10 bytes of the
        // presences; in row 2 they start at 27 + 7 = 34 and 27 + 17 = 44.
        const std::string presences = ShortTextAt(record, at + 7, 9);
        const std::string levels = ShortTextAt(record, at + 17, 9);
        if (presences.empty()) {
            r.Error("Intervallo " + std::to_string(row) + " : non hai indicato alcuna presenza ammessa !");
            fault = true;
            continue;
        }
        // Cleared per row because only the count was reset at the start, so the entry can still
        // hold verdicts of an earlier check.
        in.Verdicts.fill(0);
        for (size_t k = 0; k < presences.size(); ++k) {
            const uint8_t v = DigitCharValue(presences[k]);
            // a character past the digits 0..8 names no count of the row
            if (v > 8)
                continue;
            const bool level = k < levels.size() && levels[k] != ' ';
            // With presences "02" and levels " 3", count 0 gets 1 and count 2 gets the level of
            // "3" plus one. Counts not named keep 0.
            in.Verdicts[v] = uint8_t(level ? RecoveryFieldLevel(levels.substr(k, 1)) + 1 : 1);
        }
    }
    if (!r.Accepted)
        return r;
    r.State = out.HorseIntervalCount > 0 ? ConditionActive : ConditionNotSet;
    return r;
}

void RegisterTrisIntervalEditors()
{
    RegisterTrisKind<CheckIntervalsTris, CountHorseIntervalUsage>(TConditionKind::IntervalsTris);
    RegisterTrisKind<CheckAllowedSumsTris, CountListUsage<&CompiledConditionsTris::AllowedSums>>(
        TConditionKind::AllowedSumsTris);
    RegisterTrisKind<CheckAllowedProductsTris, CountListUsage<&CompiledConditionsTris::AllowedProducts>>(
        TConditionKind::AllowedProductsTris);
    RegisterTrisKind<CheckMinDistanceTris, CountListUsage<&CompiledConditionsTris::MinDistance>>(
        TConditionKind::MinDistanceTris);
    RegisterTrisKind<CheckMeanDistanceTris, CountListUsage<&CompiledConditionsTris::MeanDistance>>(
        TConditionKind::MeanDistanceTris);
    RegisterTrisKind<CheckMaxDistanceTris, CountListUsage<&CompiledConditionsTris::MaxDistance>>(
        TConditionKind::MaxDistanceTris);
    RegisterTrisKind<CheckPercentageSumTris, CountListUsage<&CompiledConditionsTris::PercentageSum>>(
        TConditionKind::PercentageSumTris);
}
