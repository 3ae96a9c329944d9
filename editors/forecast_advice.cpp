// The forecast advice of the sign games' condition fields.
#include "editors/forecast_advice.h"

#include <algorithm>
#include <cmath>

#include "archives/archive_commands.h"
#include "archives/previous_contest.h"
#include "core/column_metrics_1x2.h"
#include "core/forecast_1x2.h"
#include "core/formatting.h"
#include "core/percentage_table_1x2.h"
#include "core/run_records.h"
#include "core/sign_tables.h"
#include "tv/input_line.h"
#include "tv/random.h"
#include "tv/sound.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// The sign of u (1..100) in a row: 0 sign 1, 1 X, 2 sign 2.
int SignOfDraw(uint32_t u, const std::array<uint8_t, 3>& pct)
{
    // With percentages 50, 30 and 20, draws 1 to 50 give sign 1, 81 to 100 sign 2 and 51 to 80 X.
    // The X share is not read: X takes what the other two leave, and sign 1 wins if they overlap.
    if (u <= pct[0])
        return 0;
    if (int(u) > 100 - int(pct[2]))
        return 2;
    return 1;
}

// Whether some draw gives one of the row's allowed signs.
bool RowCanBeDrawn(uint8_t allowed, const std::array<uint8_t, 3>& pct)
{
    // Tries the 100 possible draws. For a row that allows X alone with percentages 60, 0 and 40,
    // no draw fits and the result is false.
    for (uint32_t u = 1; u <= 100; ++u)
        if (allowed & (1u << SignOfDraw(u, pct)))
            return true;
    return false;
}

// Counts how often measure gives each value over AdviceTrials random columns. The row check comes
// first because the redraw loop below would never end for a row whose allowed signs cannot be
// drawn.
template <class Measure>
std::optional<std::array<uint32_t, AdviceValueCount>> Trials(const TAdviceInputs& in, Measure measure)
{
    for (int r = 0; r < in.Rows; ++r)
        if (!RowCanBeDrawn(in.RowSigns[size_t(r)], in.Percent[size_t(r)]))
            return std::nullopt;
    std::array<uint32_t, AdviceValueCount> counts{};
    TRandom& random = RunTimeRandom();
    // The fixed seed makes equal inputs give equal counts. It also restarts the shared run-time
    // generator for whoever draws next.
    random.Seed = 1;
    for (int t = 0; t < AdviceTrials; ++t) {
        SignMasks m{};
        for (int r = 0; r < in.Rows; ++r) {
            int sign = 0;
            // Draws again until the sign is allowed, which keeps the proportions among the allowed
            // signs: with 50, 30, 20 and X barred, sign 1 comes in about 50 of 70 cases.
            do
                sign = SignOfDraw(random.Below(100) + 1, in.Percent[size_t(r)]);
            while (!(in.RowSigns[size_t(r)] & (1u << sign)));
            m[size_t(sign)] = uint16_t(m[size_t(sign)] | (1u << r));
        }
        // Values outside the table are dropped, so the counts can add up to less than
        // AdviceTrials.
        const int v = measure(m);
        if (v >= 0 && v < AdviceValueCount)
            ++counts[size_t(v)];
    }
    return counts;
}

int Sum(const SignMaskTable& table, const SignMasks& m)
{
    return table[m[0]] + table[m[1]] + table[m[2]];
}

TAdviceInputs CurrentInputs()
{
    TAdviceInputs in;
    const TGame game = Shell().CurrentGame;
    in.Rows = GameFacts(game).Positions;
    const ForecastTables1X2& forecast = SignForecastTables();
    for (int r = 0; r < in.Rows; ++r)
        in.RowSigns[size_t(r)] = forecast.ForecastRowSets[size_t(r)];
    in.Percent = PercentageTable1X2().TechnicalValue;
    return in;
}

// The coverage asked (1..100), none after a bell.
std::optional<int> AskCoverage()
{
    // A reference into the run records: a number outside 1..100 is refused but still stored and
    // offered next time, while a cancel or an empty text leaves the setting alone.
    uint16_t& coverage = RunRecords().ForecastAdviceSetting;
    std::string text = std::to_string(coverage);
    if (InputNumberBox(TRect(22, 8, 62, 15), "Consiglio", "Probab. Coperta ", text, 3, 1795, 1796) == cmCancel ||
        text.empty()) {
        Beep();
        return std::nullopt;
    }
    // a text that is not a whole number is stored as 0, and offered so the next time
    int value = 0;
    // -1 marks a bad character and sticks, since value >= 0 then fails for the rest: "7x5" goes 7,
    // -1, -1. The cap at 9999 keeps long digit strings from overflowing and fits the 16-bit
    // setting.
    for (char c : text)
        value = c >= '0' && c <= '9' && value >= 0 ? std::min(value * 10 + (c - '0'), 9999) : -1;
    value = std::max(value, 0);
    coverage = uint16_t(value);
    if (value < 1 || value > 100) {
        Beep();
        return std::nullopt;
    }
    return value;
}

void PutText(TInputLine& line, const std::string& text)
{
    line.Data = text.substr(0, size_t(std::max<int>(line.MaxLen, 0)));
    line.SelectAll(true);
    line.DrawView();
}

}  // namespace

int AdviceThreshold(int coverage)
{
    return int(std::lround(coverage / 100.0 * AdviceTrials));
}

// Takes values from the most frequent down until their counts exceed threshold. Counts 10, 40, 30,
// 20 with highest 3 and threshold 70 take 1 (sum 40), 2 (70, not yet above) and 3 (90). highest
// must lie in 0..AdviceValueCount - 1.
std::string ChooseAdviceValues(const std::array<uint32_t, AdviceValueCount>& counts, int highest, int threshold)
{
    std::string text;
    std::array<bool, AdviceValueCount> chosen{};
    int64_t sum = 0;
    int left = highest + 1;
    do {
        int best = -1;
        // The strict comparison gives ties to the smaller value.
        for (int v = 0; v <= highest; ++v)
            if (!chosen[size_t(v)] && (best < 0 || counts[size_t(v)] > counts[size_t(best)]))
                best = v;
        chosen[size_t(best)] = true;
        --left;
        // Once the best value left has count zero, the other unchosen ones are zero too; they are
        // used up without being written. Values from 10 on become letters, 12 giving C.
        if (counts[size_t(best)] != 0)
            InsertSortedChar(text, char(best <= 9 ? '0' + best : 'A' + best - 10));
        sum += counts[size_t(best)];
    } while (left > 0 && sum <= threshold);
    return text;
}

// In the groups with one context per sign, the context minus the group's first number is the mask
// index: 1802 - 1801 = 1 picks X. The pattern tables must have been built for in.Rows, as
// ForecastAdviceCounts does.
int AdviceMeasure(uint16_t helpCtx, const SignMasks& m, const TAdviceInputs& in)
{
    const SignPatternTables& t = SignTables();
    const int n = in.Rows;
    const SignMasks& p = in.Previous;
    switch (helpCtx) {
    case 1801: case 1802: case 1803: return t.SetBitCount13[m[size_t(helpCtx - 1801)]];
    case 1820: case 1821: case 1822: return t.LongestRunTable[m[size_t(helpCtx - 1820)]];
    case 1823: return Sum(t.LongestRunTable, m);
    case 1825: return Sum(t.PatternRunEnds, m);
    case 1826: return LongestChangeRun1X2(m, n);
    case 1827: case 1828: case 1829: return t.PatternRunEnds[m[size_t(helpCtx - 1827)]];
    case 1831: return Sum(t.PatternSymmetricPairs, m);
    case 1832: return LongestSymmetryRun1X2(m, n);
    case 1833: case 1834: case 1835: return t.PatternSymmetricPairs[m[size_t(helpCtx - 1833)]];
    case 1837: return Sum(t.PatternParallelPairs, m);
    case 1838: return LongestParallelRun1X2(m, n);
    case 1839: case 1840: case 1841: return t.PatternParallelPairs[m[size_t(helpCtx - 1839)]];
    case 1843: return Sum(t.PatternSymmetricPairs, m) + Sum(t.PatternParallelPairs, m);
    case 1844: return Sum(t.PatternTriples, m);
    case 1846: return ConvergenceCentreDirect1X2(m, n);
    case 1847: return ConvergenceCentreInverse1X2(m, n);
    case 1848: return ConvergenceArmsDirect1X2(m, n);
    case 1849: return ConvergenceArmsInverse1X2(m, n);
    case 1851:
        return t.SetBitCount13[m[0] & p[0]] + t.SetBitCount13[m[1] & p[1]] + t.SetBitCount13[m[2] & p[2]];
    case 1852:
        return t.LongestRunTable[m[0] & p[0]] + t.LongestRunTable[m[1] & p[1]] + t.LongestRunTable[m[2] & p[2]];
    case 1854: case 1855: case 1856: case 1857: case 1858: case 1859: case 1860:
        return Sum(t.RunsOfLength[size_t(helpCtx - 1854)], m);
    case 1862: return Sum(t.EvenLengthRunsTable, m);
    case 1863: return Sum(t.OddLengthRunsTable, m);
    case 1864: case 1865: case 1866: {
        const uint16_t mask = m[size_t(helpCtx - 1864)];
        return t.OddLengthRunsTable[mask] + t.EvenLengthRunsTable[mask];
    }
    case 1869: return CountUniformPairsAligned(m, n);
    case 1870: return CountUniformPairsSliding(m, n);
    case 1871: return CountTwoSignPairsAligned(m, n);
    case 1872: return CountTwoSignPairsSliding(m, n);
    case 1873: return MaxEqualPairsAligned(m, n);
    case 1874: return MaxEqualPairsSliding(m, n);
    case 1876: return CountUniformTriplesAligned(m, n);
    case 1877: return CountUniformTriplesSliding(m, n);
    case 1878: return CountTwoSignTriplesAligned(m, n);
    case 1879: return CountTwoSignTriplesSliding(m, n);
    case 1880: return CountThreeSignTriplesAligned(m, n);
    case 1881: return CountThreeSignTriplesSliding(m, n);
    case 1882: return MaxEqualTriplesAligned(m, n);
    case 1883: return MaxEqualTriplesSliding(m, n);
    case 1885: return CountUniformQuadsAligned(m, n);
    case 1886: return CountUniformQuadsSliding(m, n);
    case 1887: return CountTwoSignQuadsAligned(m, n);
    case 1888: return CountTwoSignQuadsSliding(m, n);
    case 1889: return CountThreeSignQuadsAligned(m, n);
    case 1890: return CountThreeSignQuadsSliding(m, n);
    case 1891: return MaxEqualQuadsAligned(m, n);
    case 1892: return MaxEqualQuadsSliding(m, n);
    case 1920: {
        // A row coded 1 scores 2 for sign 1 and 1 for X; code 4 mirrors this for sign 2. Other
        // codes score nothing.
        int points = 0;
        for (int r = 0; r < n; ++r) {
            const uint8_t code = in.RowCodes[size_t(r)];
            const uint16_t bit = uint16_t(1u << r);
            if ((code == 1 && (m[0] & bit)) || (code == 4 && (m[2] & bit)))
                points += 2;
            else if ((code == 1 || code == 4) && (m[1] & bit))
                points += 1;
        }
        return points;
    }
    default: {
        // Contexts not listed above, 1894 among them, count the rows whose sign is in the row's
        // code, a set of sign bits: code 3 matches 1 and X.
        int rows = 0;
        for (int r = 0; r < n; ++r)
            for (int s = 0; s < 3; ++s)
                if ((m[size_t(s)] >> r & 1) && (in.RowCodes[size_t(r)] >> s & 1))
                    ++rows;
        return rows;
    }
    }
}

std::optional<std::array<uint32_t, AdviceValueCount>> ForecastAdviceCounts(uint16_t helpCtx, const TAdviceInputs& in)
{
    EnsurePatternTables(in.Rows);
    return Trials(in, [&](const SignMasks& m) { return AdviceMeasure(helpCtx, m, in); });
}

std::optional<std::array<uint32_t, AdviceValueCount>> SignAdviceCounts(const TAdviceInputs& in,
                                                                       const TAdviceRowLetters& letters)
{
    // Table rows are letter codes, columns the signs 1, X and 2: code 3 scores 2, 1, 2. Codes
    // above 4 are read as 4 to stay inside the table.
    static constexpr uint8_t points[5][3] = {{0, 0, 0}, {2, 1, 0}, {1, 2, 1}, {2, 1, 2}, {0, 1, 2}};
    return Trials(in, [&](const SignMasks& m) {
        int v = 0;
        for (int r = 0; r < in.Rows; ++r)
            for (int s = 0; s < 3; ++s)
                if (m[size_t(s)] >> r & 1)
                    v += points[std::min<uint8_t>(letters[size_t(r)], 4)][s];
        return v;
    });
}

void RunForecastAdvice(TInputLine& line)
{
    const std::optional<int> coverage = AskCoverage();
    if (!coverage)
        return;
    TAdviceInputs in = CurrentInputs();
    const uint16_t helpCtx = line.GetHelpCtx();
    if (helpCtx == 1894 && AdviceRowSources().FilterColumnCodes)
        in.RowCodes = AdviceRowSources().FilterColumnCodes();
    // These two measures compare against the previous result, which must be loaded before it is
    // read.
    if (helpCtx == 1851 || helpCtx == 1852) {
        ArchiveCommands().LoadPreviousContestResult(Shell().CurrentGame);
        in.Previous = PreviousWinningColumn();
    }
    const auto counts = ForecastAdviceCounts(helpCtx, in);
    // a row whose allowed signs its percentages never give: no advice can be drawn
    if (!counts) {
        Beep();
        return;
    }
    PutText(line, ChooseAdviceValues(*counts, in.Rows, AdviceThreshold(*coverage)));
}

void RunSignAdvice(TInputLine& line)
{
    const std::optional<int> coverage = AskCoverage();
    if (!coverage)
        return;
    const TAdviceInputs in = CurrentInputs();
    TAdviceRowLetters letters{};
    if (AdviceRowSources().PointsColumnLetters)
        letters = AdviceRowSources().PointsColumnLetters();
    const auto counts = SignAdviceCounts(in, letters);
    if (!counts) {
        Beep();
        return;
    }
    // A row can bring 2 points, so totals reach twice the rows; the cap keeps the highest value
    // inside the counts table.
    PutText(line, ChooseAdviceValues(*counts, std::min(2 * in.Rows, AdviceValueCount - 1), AdviceThreshold(*coverage)));
}

// One object for the whole program, made on first use. Its callbacks may be unset, so both advice
// routines test them before the call.
TAdviceRowSources& AdviceRowSources()
{
    static TAdviceRowSources sources;
    return sources;
}
