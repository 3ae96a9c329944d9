// The Totogol studies: one pass over the interval, one tally routine for each family of kinds.
#include "archives/season_studies_totogol.h"

#include <algorithm>
#include <array>

#include "archives/season_studies_tally.h"
#include "archives/season_studies_totogol_measures.h"
#include "core/formatting.h"
#include "tv/codepage.h"

// Measures each known result of an interval and keeps, for every value in a range, its frequency,
// delay and runs. TotogolStudyResult finds the row of the kind in KindRows, sizes the tally by
// that row's range and passes the records in archive order to the row's routine. The routine
// reports outings and absences through Occur, Miss or Single, and Advance then counts the record.
// Finish must close the open delays and runs before the entries become list lines. The order of
// the records matters, because delays and runs carry over from one to the next.
TTotogolStudyTally::TTotogolStudyTally(int low, int high)
    : low_(low), high_(high), entries_(size_t(high - low + 1))
{
}

// Delay still holds the absence that ends here, so it is read for the maximum and for the run
// before it is cleared.
void TTotogolStudyTally::Occur(int value, bool lastSeason)
{
    if (value < low_ || value > high_) return;
    TTotogolTallyEntry& e = entries_[size_t(value - low_)];
    ++e.Frequency;
    if (lastSeason) ++e.SeasonFrequency;
    // every absence enters the longest one, however long
    e.MaxDelay = std::max(e.MaxDelay, e.Delay);
    // A delay of 0 means that no absence came in between, so the run goes on. After an absence
    // Miss has already set the run to 1, which stands for this outing.
    if (e.Delay == 0) ++e.CurrentRun;
    e.Delay = 0;
}

// Ends the current run and lengthens the absence. The delay enters the maximum later, when the
// value comes out again or in Finish.
void TTotogolStudyTally::Miss(int value)
{
    if (value < low_ || value > high_) return;
    TTotogolTallyEntry& e = entries_[size_t(value - low_)];
    ++e.Delay;
    e.MaxRun = std::max(e.MaxRun, e.CurrentRun);
    // Prepares the next run, whose first outing does not add to it: miss, out, out gives 1, 1, 2.
    e.CurrentRun = 1;
}

// For measures that give one value a contest: that value comes out and the rest of the range
// misses. A value outside the range is a miss for all of it. Calling this twice for one record
// would count its absences twice.
void TTotogolStudyTally::Single(int value, bool lastSeason)
{
    for (int v = low_; v <= high_; ++v) {
        if (v == value)
            Occur(v, lastSeason);
        else
            Miss(v);
    }
}

// Closes what is still open after the last record: an absence or a run that reaches the end has
// not yet been compared with its maximum.
void TTotogolStudyTally::Finish()
{
    for (TTotogolTallyEntry& e : entries_) {
        // Miss leaves a run of 1 even for a value that never came out, so both runs are cleared
        // before the maximum is taken.
        if (e.Frequency == 0) e.CurrentRun = e.MaxRun = 0;
        e.MaxDelay = std::max(e.MaxDelay, e.Delay);
        e.MaxRun = std::max(e.MaxRun, e.CurrentRun);
    }
}

namespace {

// Holds references, so it is valid only while the caller's record and box list exist. It is built
// anew for each record and not kept by the routines.
struct TRecordView {
    const TSeasonArchiveRecord& R;
    const std::vector<uint8_t>& Boxes;  // the winning boxes, ascending
    bool LastSeason;
};

bool Even(int box)
{
    return box % 2 == 0;
}

// Kind 1: every box, out when it is a winning box.
void TallyBoxesTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    // Goes through the 32 boxes, not just the winning ones, because the others must have their
    // delay increased.
    for (int b = 1; b <= 32; ++b) {
        if (std::find(r.Boxes.begin(), r.Boxes.end(), uint8_t(b)) != r.Boxes.end())
            t.Occur(b, r.LastSeason);
        else
            t.Miss(b);
    }
}

// Kind 2: the even winning boxes.
void TallyEvenCountTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    t.Single(int(std::count_if(r.Boxes.begin(), r.Boxes.end(), Even)), r.LastSeason);
}

// Kinds 3 and 4: each position of the winning boxes, out when its box is even (3) or odd (4); only
// the positions the record has.
void TallyParityPositions(const TRecordView& r, bool even, TTotogolStudyTally& t)
{
    // A position that the record lacks gets neither an outing nor a miss, so its delay and run
    // stand still. The limit of 8 matches the range of the two rows.
    for (size_t p = 0; p < r.Boxes.size() && p < 8; ++p) {
        if (Even(r.Boxes[p]) == even)
            t.Occur(int(p) + 1, r.LastSeason);
        else
            t.Miss(int(p) + 1);
    }
}

// This wrapper and the next fix the parity, because a table row holds a plain function pointer. A
// position present in the record comes out in one of the two studies and misses in the other.
void TallyEvenPositionsTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    TallyParityPositions(r, true, t);
}

void TallyOddPositionsTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    TallyParityPositions(r, false, t);
}

// Kind 5: neighbouring winning boxes of different parity.
void TallyParityChangesTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    // Boxes 2, 5, 7, 8 change parity twice: from 2 to 5 and from 7 to 8. Eight boxes have seven
    // neighbouring pairs, hence the row's upper limit of 7.
    int changes = 0;
    for (size_t k = 1; k < r.Boxes.size(); ++k)
        if (Even(r.Boxes[k]) != Even(r.Boxes[k - 1])) ++changes;
    t.Single(changes, r.LastSeason);
}

// Kind 6: the longest stretch of parity changes in a row.
void TallyLongestAlternationTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    // Boxes 2, 5, 8, 9, 11, 14 give three changes, a break between 9 and 11, then one more: the
    // result is 3.
    int count = 0, best = 0;
    for (size_t k = 1; k < r.Boxes.size(); ++k) {
        if (Even(r.Boxes[k]) != Even(r.Boxes[k - 1])) {
            ++count;
        } else {
            best = std::max(best, count);
            count = 0;
        }
    }
    // The last stretch may reach the final box without a break, so it is compared here.
    t.Single(std::max(best, count), r.LastSeason);
}

// Kind 7.
void TallySumTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    t.Single(ResultSumTotogol(r.R), r.LastSeason);
}

// Kinds 8, 9, 10: the sum modulo 3, 4 and 9.
void TallySumRemainderTotogol(const TRecordView& r, int kind, TTotogolStudyTally& t)
{
    // Indexed by kind - 8, so the order must follow kinds 8, 9 and 10. The ranges of their rows
    // end at the divisor less one.
    static constexpr std::array<int, 3> divisors = {3, 4, 9};
    t.Single(ResultSumTotogol(r.R) % divisors[size_t(kind - 8)], r.LastSeason);
}

// Kinds 11, 12, 13: the smallest, largest and global distance.
void TallyDistanceTotogol(const TRecordView& r, int kind, TTotogolStudyTally& t)
{
    // The last branch takes whatever is neither 11 nor 12, which in the table is kind 13 alone.
    const int value = kind == 11   ? ResultMinDistanceTotogol(r.R)
                      : kind == 12 ? ResultMaxDistanceTotogol(r.R)
                                   : ResultGlobalDistanceTotogol(r.R);
    t.Single(value, r.LastSeason);
}

// Kinds 14..21: neighbouring winning boxes exactly kind - 13 apart.
void TallyExactDistanceTotogol(const TRecordView& r, int kind, TTotogolStudyTally& t)
{
    // Kind 15 looks for a distance of 2: boxes 3, 5, 6, 8 have it twice, from 3 to 5 and from 6 to
    // 8.
    const int d = kind - 13;
    int count = 0;
    for (size_t k = 1; k < r.Boxes.size(); ++k)
        if (r.Boxes[k] - r.Boxes[k - 1] == d) ++count;
    t.Single(count, r.LastSeason);
}

void TallyLongestRunTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    t.Single(ResultLongestRunTotogol(r.R), r.LastSeason);
}

void TallySymmetriesTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    t.Single(ResultSymmetriesTotogol(r.R), r.LastSeason);
}

void TallyParallelsTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    t.Single(ResultParallelsTotogol(r.R), r.LastSeason);
}

// Adds the two measures within one contest. Their separate tallies could not be combined
// afterwards, since they do not tell which values came out together.
void TallySymmetriesParallelsTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    t.Single(ResultSymmetriesTotogol(r.R) + ResultParallelsTotogol(r.R), r.LastSeason);
}

// Kinds 26..33: every box, out when it is the winning box at position kind - 25.
void TallyPositionBoxesTotogol(const TRecordView& r, int kind, TTotogolStudyTally& t)
{
    const size_t p = size_t(kind - 26);
    // 0 stands for a position that the record lacks. It equals no box from 1 to 32, so all of them
    // miss.
    const int box = p < r.Boxes.size() ? r.Boxes[p] : 0;
    for (int b = 1; b <= 32; ++b) {
        if (b == box)
            t.Occur(b, r.LastSeason);
        else
            t.Miss(b);
    }
}

void TallyInterruptionsTotogol(const TRecordView& r, int, TTotogolStudyTally& t)
{
    t.Single(ResultInterruptionsTotogol(r.R), r.LastSeason);
}

// Kinds 35 and 36: the longest run of neighbouring winning boxes all even (35) or all odd (36); 0
// when no winning box has the parity.
void TallyParityRunTotogol(const TRecordView& r, int kind, TTotogolStudyTally& t)
{
    const bool even = kind == 35;
    const auto& w = r.Boxes;
    // Tested first because the count below starts at 1 and would report a run of one box even when
    // none has the parity.
    if (std::none_of(w.begin(), w.end(), [even](uint8_t b) { return Even(b) == even; })) {
        t.Single(0, r.LastSeason);
        return;
    }
    // Counts boxes, not pairs: 2, 4, 7, 10 for the even kind give a run of 2, then a break at 7,
    // so the result is 2. A lone even box gives 1.
    int current = 1, best = 0;
    for (size_t k = 1; k < w.size(); ++k) {
        if (Even(w[k]) == even && Even(w[k - 1]) == even) {
            ++current;
        } else {
            best = std::max(best, current);
            current = 1;
        }
    }
    t.Single(std::max(best, current), r.LastSeason);
}

// Kinds 37..44: the maximal runs of adjacent winning boxes of exactly kind - 36 boxes.
void TallyRunsOfLengthTotogol(const TRecordView& r, int kind, TTotogolStudyTally& t)
{
    // Kind 38 looks for runs of exactly 2: boxes 3, 4, 7, 9, 10 form runs of 2, 1 and 2, so the
    // count is 2. A longer run does not count as several shorter ones.
    const size_t d = size_t(kind - 36);
    int count = 0;
    // Starts at 0 so that the first box, which has no run before it to close, adds nothing: the
    // length sought is at least 1.
    size_t run = 0;
    for (size_t k = 0; k < r.Boxes.size(); ++k) {
        if (k > 0 && r.Boxes[k] == r.Boxes[k - 1] + 1) {
            ++run;
            continue;
        }
        if (run == d) ++count;
        run = 1;
    }
    // The final run has no following box to close it, so it is checked after the loop.
    if (run == d) ++count;
    t.Single(count, r.LastSeason);
}

using TTally = void (*)(const TRecordView&, int kind, TTotogolStudyTally&);

// One row serves a stretch of kinds that share a routine, a range and a heading; the routine gets
// the kind to tell them apart. Low and High size the tally, and a value outside them is not
// counted as an outing.
struct TKindRow {
    uint8_t FirstKind, LastKind;
    uint16_t FirstCommand;
    int Low, High;
    const char* Heading;
    uint16_t HelpCtx;  // of the list; 0 keeps the list box's own
    TTally Tally;
};

constexpr const char* BoxHeading = "  N\xA7 :  Fre (Att)  Rit NCic (Max)  CMax";
constexpr const char* RunHeading = " Con :  Fre (Att)  Rit NCic (Max)  CMax";

// The rows cover kinds 1 to 44 without gaps or overlaps. A range must hold every result its
// routine can give: for the sum, eight different boxes from 1 to 32 give at least 1 + ... + 8 = 36
// and at most 25 + ... + 32 = 228.
const std::array<TKindRow, 23> KindRows = {{
    {1, 1, 6303, 1, 32, BoxHeading, 2654, TallyBoxesTotogol},
    {2, 2, 6304, 0, 8, " P-D :  Fre (Att)  Rit NCic (Max)  CMax", 2655, TallyEvenCountTotogol},
    {3, 3, 6325, 1, 8, "Pos. :  Fre (Att)  Rit NCic (Max)  CMax", 2656, TallyEvenPositionsTotogol},
    {4, 4, 6326, 1, 8, "Pos. :  Fre (Att)  Rit NCic (Max)  CMax", 2657, TallyOddPositionsTotogol},
    {5, 5, 6327, 0, 7, "Int  :  Fre (Att)  Rit NCic (Max)  CMax", 2658, TallyParityChangesTotogol},
    {6, 6, 6328, 0, 7, "Int  :  Fre (Att)  Rit NCic (Max)  CMax", 2659, TallyLongestAlternationTotogol},
    {7, 7, 6305, 36, 228, " Som :  Fre (Att)  Rit NCic (Max)  CMax", 2660, TallySumTotogol},
    {8, 8, 6306, 0, 2, " Res :  Fre (Att)  Rit NCic (Max)  CMax", 2661, TallySumRemainderTotogol},
    {9, 9, 6307, 0, 3, " Res :  Fre (Att)  Rit NCic (Max)  CMax", 2662, TallySumRemainderTotogol},
    {10, 10, 6308, 0, 8, " Res :  Fre (Att)  Rit NCic (Max)  CMax", 2663, TallySumRemainderTotogol},
    {11, 11, 6309, 1, 4, " Dis :  Fre (Att)  Rit NCic (Max)  CMax", 2664, TallyDistanceTotogol},
    {12, 12, 6310, 1, 25, " Dis :  Fre (Att)  Rit NCic (Max)  CMax", 2665, TallyDistanceTotogol},
    {13, 13, 6311, 7, 31, " Dis :  Fre (Att)  Rit NCic (Max)  CMax", 2666, TallyDistanceTotogol},
    {14, 21, 6329, 0, 7, BoxHeading, 2667, TallyExactDistanceTotogol},
    {22, 22, 6312, 1, 8, RunHeading, 2668, TallyLongestRunTotogol},
    {23, 23, 6313, 0, 4, " Sim :  Fre (Att)  Rit NCic (Max)  CMax", 2669, TallySymmetriesTotogol},
    {24, 24, 6314, 0, 4, " Par :  Fre (Att)  Rit NCic (Max)  CMax", 2670, TallyParallelsTotogol},
    {25, 25, 6315, 0, 8, " S+P :  Fre (Att)  Rit NCic (Max)  CMax", 2671, TallySymmetriesParallelsTotogol},
    {26, 33, 6316, 1, 32, BoxHeading, 2672, TallyPositionBoxesTotogol},
    // 0 interruptions is a result too: eight boxes in a row
    {34, 34, 6324, 0, 7, " Int :  Fre (Att)  Rit NCic (Max)  CMax", 2673, TallyInterruptionsTotogol},
    {35, 35, 6301, 0, 8, RunHeading, 2674, TallyParityRunTotogol},
    {36, 36, 6302, 0, 8, RunHeading, 2675, TallyParityRunTotogol},
    {37, 44, 6338, 0, 8, BoxHeading, 0, TallyRunsOfLengthTotogol},
}};

// Gives a pointer into the constant table, or null for kind 0 and for kinds above 44; both callers
// test it before going on.
const TKindRow* RowOf(uint8_t kind)
{
    for (const TKindRow& row : KindRows)
        if (kind >= row.FirstKind && kind <= row.LastKind) return &row;
    return nullptr;
}

// The label of a value: kind 2 "3-5" (the even and the odd boxes), kinds 3 and 4 "1a ", the others
// the value in 3.
std::string ValueLabel(uint8_t kind, int v)
{
    // The second number supposes eight winning boxes. The three label forms are three characters
    // wide, which keeps the list columns aligned.
    if (kind == 2) return std::to_string(v) + "-" + std::to_string(8 - v);
    if (kind == 3 || kind == 4) return std::to_string(v) + "a ";
    return RightAligned(v, 3);
}

}  // namespace

std::string TotogolStudyTitle(uint8_t kind)
{
    // Indexed by kind - 1, so the titles must stay in the order of the kinds.
    static const std::array<const char*, 13> firsts = {
        "Le 32 Caselle",          "Formule Pari e Dispari",     "Pari per Posizioni",
        "Dispari per Posizioni",  "Interruzioni Pari-Dispari",  "Interruzioni Consecutive Pari-Dispari",
        "Somma Risultati",        "Resto a 3 Somma Risultati",  "Resto a 4 Somma Risultati",
        "Resto a 9 Somma Risultati", "Distanza Minima Risultati", "Distanza Massima Risultati",
        "Distanza Globale Risultati"};
    if (kind >= 1 && kind <= 13) return firsts[size_t(kind - 1)];
    // The numbered families count from 1: kind 14 is "Distanza 1", kind 26 "1a Posizione" and kind
    // 37 ends in 1.
    if (kind >= 14 && kind <= 21) return "Distanza " + std::to_string(kind - 13);
    if (kind >= 26 && kind <= 33) return std::to_string(kind - 25) + "a Posizione";
    if (kind >= 37 && kind <= 44) return "Consecutività "_cp + std::to_string(kind - 36);
    switch (kind) {
    case 22: return "Risultati Consecutivi";
    case 23: return "Simmetrie Risultati";
    case 24: return "Risultati Paralleli";
    case 25: return "Simmetrie+Paralleli";
    case 34: return "Interruzioni";
    case 35: return "Consecutività Pari"_cp;
    case 36: return "Consecutività Dispari"_cp;
    default: return "";
    }
}

// Makes one pass over the interval and then writes one line for each value that came out. An
// unknown kind, another game or an interval without known results returns NothingStudied, with no
// title or list.
TStudyResult TotogolStudyResult(uint8_t kind, const TSeasonStudyInput& in)
{
    TStudyResult result;
    const TKindRow* row = RowOf(kind);
    if (!row || in.Game != TGame::Totogol) {
        result.NothingStudied = true;
        return result;
    }
    const TStudyPass pass = StudyPassOf(in.Archive, in.Interval);
    TTotogolStudyTally tally(row->Low, row->High);
    for (size_t i = pass.First; i < pass.End; ++i) {
        const TSeasonArchiveRecord r = in.Archive.Season(i);
        // First and End only bound the walk; each record must still pass this test.
        if (!pass.Studied(r, in.Interval)) continue;
        const std::vector<uint8_t> boxes = TotogolBoxes(r);
        if (boxes.empty()) continue;  // a contest whose result is not known yet
        row->Tally({r, boxes, pass.InLastSeason(r)}, kind, tally);
        // Called once for each measured record, since this number is the divisor of the cycle
        // ratio. A skipped contest adds neither to it nor to the delays.
        tally.Advance();
    }
    if (tally.Tallied() == 0) {
        result.NothingStudied = true;
        return result;
    }
    tally.Finish();
    TStudyList list;
    for (int v = tally.Low(); v <= tally.High(); ++v) {
        const TTotogolTallyEntry& e = tally.Entry(v);
        // Values never out get no line, so a wide range such as the sum's does not fill the list
        // with zeros.
        if (e.Frequency == 0) continue;
        // the mean gap over the contests studied, not over the whole archive
        const uint64_t overdue = uint64_t(e.Delay) * e.Frequency;
        list.Lines.push_back(ValueLabel(kind, v) + " :  " + RightAligned(e.Frequency, 3) + " (" +
                             RightAligned(e.SeasonFrequency, 3) + ")  " + RightAligned(int64_t(e.Delay), 3) + " " +
                             TenthsText(overdue, tally.Tallied(), 4) + " (" + RightAligned(int64_t(e.MaxDelay), 3) +
                             ")  " + RightAligned(int64_t(e.MaxRun), 3) +
                             (RatioAboveOne(overdue, tally.Tallied()) ? "<<" : "  "));
    }
    // The bar begins at column 46, where the list box ends, and both span the same rows.
    list.Bar = TRect(46, 3, 47, 12);
    list.Box = TRect(6, 3, 46, 12);
    list.Label = TRect(4, 2, 45, 3);
    list.Heading = std::string(" ") + row->Heading;
    list.HelpCtx = row->HelpCtx;
    result.Title = TotogolStudyTitle(kind);
    result.List = std::move(list);
    return result;
}

void StudyArchiveTotogol(uint8_t kind)
{
    // An unknown kind is turned away here, before the study is started.
    if (!RowOf(kind)) return;
    // The lambda holds its own copy of kind, so it does not depend on this function's parameter.
    RunSeasonStudy("DgStudiaTotogol", {TGame::Totogol},
                   [kind](const TSeasonStudyInput& in) { return TotogolStudyResult(kind, in); });
}
