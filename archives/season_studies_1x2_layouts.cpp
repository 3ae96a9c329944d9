// The sign games' studies that show their results their own way: the sign boxes (a row a position,
// with the delays counted back from the interval's end), the formulas as a list, the C-P-D formulas
// one row each, and the grid of the group lengths.
#include <array>
#include <vector>

#include "archives/season_studies_1x2.h"
#include "archives/season_studies_tally.h"
#include "core/formatting.h"

namespace {

TStudyResult Nothing()
{
    TStudyResult r;
    r.NothingStudied = true;
    return r;
}

// The sign at position p (0-based): the first of 1, X, 2 whose mask holds it; -1 for none.
int SignAt(const SignMasks& m, int p)
{
    for (int s = 0; s < 3; ++s)
        if ((m[size_t(s)] >> p) & 1u) return s;
    return -1;
}

// The count of positions of each sign.
std::array<int, 3> SignCounts(const TSeasonStudyInput& in, const SignMasks& m)
{
    return {in.Tables->BitCountTable()[m[0]], in.Tables->BitCountTable()[m[1]], in.Tables->BitCountTable()[m[2]]};
}

// The scan back over the latest contests up to the interval's last season.
constexpr int SignBoxDelayScan = 100;

// The percentage of part in whole, halves upwards, in 2; "--" for a position that never had a sign.
std::string PercentText(uint32_t part, uint32_t whole)
{
    if (whole == 0) return "--";
    return RightAligned(int64_t((200 * uint64_t(part) + whole) / (2 * uint64_t(whole))), 2);
}

// The C-P-D letter of the comparison of two counts: 1 "C" smaller, 2 "P" equal, 3 "D" larger.
int CompareCounts(int a, int b)
{
    return a < b ? 1 : a == b ? 2 : 3;
}

constexpr char CPDLetters[] = " CPD";

// Every record of the pass that holds at least a sign and is of a season within the interval, with
// its masks and whether it is of the archive's last season.
template <class Take>
void ForEachSignedRecord(const TSeasonStudyInput& in, Take&& take)
{
    const int n = GameFacts(in.Game).Positions;
    const TStudyPass pass = StudyPassOf(in.Archive, in.Interval);
    for (size_t i = pass.First; i < pass.End; ++i) {
        const TSeasonArchiveRecord r = in.Archive.Season(i);
        if (!pass.Studied(r, in.Interval)) continue;
        const SignMasks m = StudyMasks(r, n);
        if ((m[0] | m[1] | m[2]) != 0) take(m, pass.InLastSeason(r));
    }
}

}  // namespace

TStudyResult SignBoxesStudy(const TSeasonStudyInput& in)
{
    const int n = GameFacts(in.Game).Positions;
    const TStudyPass pass = StudyPassOf(in.Archive, in.Interval);
    std::array<std::array<uint32_t, 3>, 13> frequency{}, seasonFrequency{};
    size_t studied = 0;
    for (size_t i = pass.First; i < pass.End; ++i) {
        const TSeasonArchiveRecord r = in.Archive.Season(i);
        if (!pass.Studied(r, in.Interval)) continue;
        ++studied;
        const SignMasks m = StudyMasks(r, n);
        for (int p = 0; p < n; ++p) {
            const int s = SignAt(m, p);
            if (s < 0) continue;
            ++frequency[size_t(p)][size_t(s)];
            if (pass.InLastSeason(r)) ++seasonFrequency[size_t(p)][size_t(s)];
        }
    }
    if (studied == 0) return Nothing();
    // back from the interval's last contest: how many contests came after each sign's latest win
    std::array<std::array<int, 3>, 13> delay{};
    std::array<std::array<bool, 3>, 13> met{};
    int scanned = 0;
    for (size_t i = in.Archive.Count(); i-- > 0 && scanned < SignBoxDelayScan;) {
        const TSeasonArchiveRecord r = in.Archive.Season(i);
        if (SeasonYear(r) > in.Interval.Last) continue;
        const SignMasks m = StudyMasks(r, n);
        for (int p = 0; p < n; ++p) {
            const int s = SignAt(m, p);
            if (s < 0 || met[size_t(p)][size_t(s)]) continue;
            met[size_t(p)][size_t(s)] = true;
            delay[size_t(p)][size_t(s)] = scanned;
        }
        ++scanned;
    }
    TStudyResult result;
    for (int p = 0; p < n; ++p) {
        const auto& f = frequency[size_t(p)];
        const uint32_t total = f[0] + f[1] + f[2];
        std::string row = RightAligned(p + 1, 2) + ") ";
        for (int s = 0; s < 3; ++s) row += RightAligned(f[size_t(s)], 4) + " ";
        row += " ";
        for (int s = 0; s < 3; ++s) row += PercentText(f[size_t(s)], total) + " ";
        row += " ";
        for (int s = 0; s < 3; ++s) row += RightAligned(seasonFrequency[size_t(p)][size_t(s)], 2) + " ";
        row += " ";
        // a sign not met in the contests scanned has no delay to show
        for (int s = 0; s < 3; ++s)
            row += (met[size_t(p)][size_t(s)] ? RightAligned(delay[size_t(p)][size_t(s)], 2) : std::string("--")) + " ";
        // Totip: the first, third and fifth race; Totocalcio: matches 1-3 and 7-9
        const int q = p + 1;
        const bool block = in.Game == TGame::Totip ? (q <= 2 || (q >= 5 && q <= 6) || (q >= 9 && q <= 10))
                                                   : (q <= 3 || (q >= 7 && q <= 9));
        result.Pieces.push_back({TRect(2, q + 3, 2 + int(row.size()), q + 4), row, block});
    }
    return result;
}

TStudyResult SignFormulasStudy(const TSeasonStudyInput& in)
{
    const int n = GameFacts(in.Game).Positions;
    // one value a formula: (ones x 14 + Xs) x 14 + twos
    TStudyTally tally(1, 14 * 14 * 14);
    ForEachSignedRecord(in, [&](const SignMasks& m, bool lastSeason) {
        const std::array<int, 3> c = SignCounts(in, m);
        tally.Count(0, (c[0] * 14 + c[1]) * 14 + c[2], lastSeason);
        tally.Advance();
    });
    if (tally.Tallied() == 0) return Nothing();
    tally.Close();
    TStudyList list;
    // in the order of the ones, the Xs and the twos, which is the lines' own order
    for (int one = 0; one <= n; ++one)
        for (int x = 0; one + x <= n; ++x) {
            const int two = n - one - x;
            const int v = (one * 14 + x) * 14 + two;
            const TStudyTallyEntry& e = tally.Entry(0, v);
            if (e.Frequency == 0) continue;
            std::string line = {StudyValueChar(one), '-', StudyValueChar(x), '-', StudyValueChar(two)};
            line += " : " + RightAligned(e.Frequency, 3) + " (" + RightAligned(e.SeasonFrequency, 3) + ") " +
                    RightAligned(int64_t(tally.Delay(0, v)), 4) + " " + RightAligned(int64_t(e.MaxGap), 4) + " " +
                    TenthsText(uint64_t(tally.Delay(0, v)) * e.Frequency, tally.Tallied(), 4);
            line.resize(38, tally.Overdue(0, v) ? '<' : ' ');
            list.Lines.push_back(line);
        }
    list.Bar = TRect(41, 3, 42, 15);
    list.Box = TRect(6, 3, 41, 15);
    list.Label = TRect(4, 2, 40, 3);
    list.Heading = " Formula  Fre (Att)  Rit  Max NCic";
    list.HelpCtx = 3010;
    TStudyResult result;
    result.List = std::move(list);
    return result;
}

TStudyResult FormulasCPDStudy(const TSeasonStudyInput& in)
{
    // (a, b, c) at (a-1) x 9 + (b-1) x 3 + c-1
    TStudyTally tally(1, 27);
    ForEachSignedRecord(in, [&](const SignMasks& m, bool lastSeason) {
        const std::array<int, 3> c = SignCounts(in, m);
        const int a = CompareCounts(c[0], c[1]), b = CompareCounts(c[0], c[2]), d = CompareCounts(c[1], c[2]);
        tally.Count(0, (a - 1) * 9 + (b - 1) * 3 + (d - 1), lastSeason);
        tally.Advance();
    });
    if (tally.Tallied() == 0) return Nothing();
    tally.Close();
    TStudyResult result;
    int shown = 0;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            for (int c = 1; c <= 3; ++c) {
                const int v = (a - 1) * 9 + (b - 1) * 3 + (c - 1);
                if (tally.Entry(0, v).Frequency == 0) continue;
                // thirteen matches cannot share out evenly: P-P-P only from a column without every sign
                if (in.Game == TGame::Totocalcio && a == 2 && b == 2 && c == 2) continue;
                ++shown;
                const std::string text = std::string{CPDLetters[a], '-', CPDLetters[b], '-', CPDLetters[c]} + ": " +
                                         tally.CellText(0, v) + " ";
                result.Pieces.push_back({TRect(10, shown + 3, 42, shown + 4), text, tally.Overdue(0, v)});
            }
    return result;
}

TStudyResult GroupLengthsStudy(const TSeasonStudyInput& in)
{
    const int n = GameFacts(in.Game).Positions;
    // column L-1 for the groups of L signs, L = 1..7
    TStudyTally tally(7, 14);
    ForEachSignedRecord(in, [&](const SignMasks& m, bool) {
        for (int length = 1; length <= 7; ++length) {
            const SignMaskTable& runs = in.Tables->RunsOfLengthTable(length);
            tally.Count(length - 1, runs[m[0]] + runs[m[1]] + runs[m[2]], false);
        }
        tally.Advance();
    });
    if (tally.Tallied() == 0) return Nothing();
    tally.Close();
    // the highest count of groups of each length that the column can hold (L = 1 any row)
    static constexpr std::array<int, 7> highest = {13, 6, 4, 3, 2, 2, 1};
    TStudyResult result;
    for (int v = 0; v <= n; ++v) {
        std::string row = std::string(1, StudyValueChar(v)) + ":\xB3";
        for (int length = 1; length <= 7; ++length) {
            const int c = length - 1;
            if (v > highest[size_t(c)]) {
                row += std::string(9, ' ') + "\xB3";
                continue;
            }
            row += RightAligned(tally.Entry(c, v).Frequency, 4) + (tally.Overdue(c, v) ? "*" : " ") +
                   RightAligned(int64_t(tally.Delay(c, v)), 4) + "\xB3";
        }
        result.Pieces.push_back({TRect(2, v + 3, 75, v + 4), row, false});
    }
    return result;
}
