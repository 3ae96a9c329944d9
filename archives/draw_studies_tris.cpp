// The studies of the Tris archive: the horses placed, their parities, order, sum, product and
// distances, tallied as the draw studies do.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "archives/archive_messages.h"
#include "archives/archive_state.h"
#include "archives/draw_studies.h"
#include "archives/study_settings.h"
#include "tv/program.h"
#include "core/run_records.h"

namespace {

// Studies the Tris contests: TrisStudyValues turns the three horses of a contest into one or more
// small integers, and StudyTrisArchive tallies them over the chosen contests and race types.
// TrisStudyLines turns the integers back into readable labels, so the encodings in TrisStudyValues
// and ValueLabel must change together. StudyArchiveTris runs the whole path for a command, from
// the interval check to the window shared with the draw studies.
const char* const Plain = "   N\xA7 :  Fre Rit NCic ( Max) Con(Max)";
const char* const Remainder = " Res  :  Fre Rit NCic ( Max) Con(Max)";
const char* const Distance = " Dis  :  Fre Rit NCic ( Max) Con(Max)";

// Entry kind - 1 belongs to the kind. With horses 1..30 the sum runs from 1+2+3 = 6 to 28+29+30 =
// 87, and the largest product, 24360, falls in hundred 244. The order heading is split into pieces
// so that the digit after each \x1A is not read as part of the escape.
const TTrisStudyKind Kinds[14] = {
    {"1\xF8 Arrivato", 1, 30, Plain, 663},
    {"2\xF8 Arrivato", 1, 30, Plain, 663},
    {"3\xF8 Arrivato", 1, 30, Plain, 663},
    {"Piazzato", 1, 30, Plain, 664},
    {"Pari-Dispari", 0, 7, "   1 2 3 :  Fre Rit NCic ( Max) Con(Max)", 665},
    {"Crescenti-Decrescenti", 0, 7, " 1\x1A" "22\x1A" "31\x1A" "3:  Fre Rit NCic ( Max) Con(Max)", 666},
    {"Somma numeri cavalli", 6, 87, "  Som : Fre Rit NCic ( Max) Con(Max)", 2660},
    {"Prodotto numeri cavalli", 1, 244, "  Prod     :  Fre Rit NCic ( Max) Con(Max)", 667},
    {"Resto a 3 Somma numeri cavalli", 0, 2, Remainder, 2661},
    {"Resto a 4 Somma numeri cavalli", 0, 3, Remainder, 2662},
    {"Resto a 10 Somma numeri cavalli", 0, 9, Remainder, 668},
    {"Distanza Minima", 1, 14, Distance, 2664},
    {"Distanza Media", 1, 29, Distance, 669},
    {"Distanza Massima", 2, 29, Distance, 2665},
};

// TallyTrisDistances: the three distances in ascending order.
std::array<int, 3> SortedDistances(int h1, int h2, int h3)
{
    // Horses 3, 10 and 5 give 7, 5 and 2, sorted to 2, 5, 7. Kind 13 takes the middle one, not an
    // average.
    std::array<int, 3> d = {std::abs(h1 - h2), std::abs(h2 - h3), std::abs(h1 - h3)};
    std::sort(d.begin(), d.end());
    return d;
}

// Undoes the encoding of TrisStudyValues: parity 5 is bits 4 and 1, so "D P D", and product group
// 3 reads 201-300.
std::string ValueLabel(int kind, int v)
{
    char b[32];  // room for any int, so nothing is cut
    switch (kind) {
    case 5:
        std::snprintf(b, sizeof b, "%s %s %s", v & 4 ? "D" : "P", v & 2 ? "D" : "P", v & 1 ? "D" : "P");
        return b;
    case 6:
        std::snprintf(b, sizeof b, "%s  %s  %s", v & 4 ? "D" : "C", v & 2 ? "D" : "C", v & 1 ? "D" : "C");
        return b;
    case 8: std::snprintf(b, sizeof b, "%3d-%3d ", 100 * v - 99, 100 * v); return b;
    default: std::snprintf(b, sizeof b, "%2d", v); return b;
    }
}

}  // namespace

const TTrisStudyKind& TrisStudyKind(int kind) { return Kinds[std::clamp(kind, 1, 14) - 1]; }

std::vector<int> TrisStudyValues(int kind, int h1, int h2, int h3)
{
    const int sum = h1 + h2 + h3;
    switch (kind) {
    case 1: return {h1};  // TallyTrisPlacing
    case 2: return {h2};
    case 3: return {h3};
    case 4: return {h1, h2, h3};                                          // TallyTrisPlaced
    case 5: return {4 * (h1 % 2) + 2 * (h2 % 2) + h3 % 2};                // TallyTrisParity
    // One bit per comparison, set when the earlier horse has the higher number: 3, 10, 5 gives 0 +
    // 2 + 0 = 2, labelled C D C. Values 1 and 6 would contradict themselves, so they cannot occur.
    case 6: return {4 * (h1 > h2) + 2 * (h2 > h3) + (h1 > h3)};           // TallyTrisOrder
    case 7: return {sum};                                                 // TallyTrisSum
    // Groups of a hundred that end on the round number: 100 gives 1 and 101 gives 2. A horse
    // numbered 0 gives 0, which lies below the range shown, so the contest counts as an event but
    // gets no line.
    case 8: return {h1 * h2 * h3 > 0 ? (h1 * h2 * h3 - 1) / 100 + 1 : 0};  // TallyTrisProduct
    case 9: return {sum % 3};                                             // TallyTrisSumRemainders
    case 10: return {sum % 4};
    case 11: return {sum % 10};
    case 12: return {SortedDistances(h1, h2, h3)[0]};  // TallyTrisDistances
    case 13: return {SortedDistances(h1, h2, h3)[1]};
    default: return {SortedDistances(h1, h2, h3)[2]};
    }
}

TDrawStudyTally StudyTrisArchive(const TArchive& archive, int first, int last, uint8_t raceTypes, int kind)
{
    const TTrisStudyKind& k = TrisStudyKind(kind);
    TDrawStudyTally tally;
    tally.Start(k.Low, k.High);
    size_t i = 0;
    while (i < archive.Count() && archive.Tris(i).Contest < first) ++i;
    for (; i < archive.Count(); ++i) {
        const TTrisArchiveRecord r = archive.Tris(i);
        // A contest past the last is skipped without ending the pass. The type is limited to 0..2
        // before it serves as a shift; a mask of 5 admits types 0 and 2.
        if (r.Contest > last || r.RaceType > 2 || !(raceTypes & (1u << r.RaceType))) continue;
        const std::vector<int> values = TrisStudyValues(kind, r.Horses[0], r.Horses[1], r.Horses[2]);
        tally.Tally(values.data(), int(values.size()));
    }
    tally.Close();
    // Set after Start, which would clear it. With 300 records and a frequency of 10 the mean gap
    // is 30 even if just 100 contests were tallied, while the delay still counts tallied contests.
    tally.GapEvents = uint32_t(archive.Count());
    return tally;
}

std::vector<std::string> TrisStudyLines(const TDrawStudyTally& t, int kind)
{
    std::vector<std::string> lines;
    for (int u = t.Low; u <= t.High; ++u) {
        const size_t i = size_t(u);
        if (t.Frequency[i] == 0) continue;
        const bool late = t.CycleRatio(u) > 1.0;
        // The order and product labels are wider, so their mark takes one column instead of two.
        const char* mark = kind == 6 || kind == 8 ? (late ? ">" : " ") : (late ? ">>" : "  ");
        char b[96];
        std::snprintf(b, sizeof b, "%s%s :  %3u %3u %4.1f (%4u)  %2u (%2u) ", mark, ValueLabel(kind, u).c_str(),
                      unsigned(t.Frequency[i]), unsigned(t.Delay[i]), t.CycleRatio(u), unsigned(t.MaxDelay[i]),
                      unsigned(t.Run[i]), unsigned(t.MaxRun[i]));
        lines.push_back(b);
    }
    return lines;
}

// The interval is parsed before its limits are read from ArchiveState; here the two season fields
// carry contest numbers.
void StudyArchiveTris(uint8_t kind)
{
    if (kind < 1 || kind > 14) return;
    if (!ParseStudyInterval()) {
        ReportInvalidInterval();
        return;
    }
    TArchive archive;
    if (LoadArchive(ArchivePath(TGame::Tris), TGame::Tris, archive) != TArchiveLoad::Loaded) {
        ArchiveMessages().Error(CannotLoadArchiveMessage);
        return;
    }
    if (!TProgram::Desktop) return;
    const TDrawStudyTally tally = StudyTrisArchive(archive, ArchiveState().StudyFirstSeason,
                                                   ArchiveState().StudyLastSeason,
                                                   uint8_t(RunRecords().TrisStudyRaceTypes), kind);
    const TTrisStudyKind& k = TrisStudyKind(kind);
    RunDrawStudyWindow("DgStudiaTris", k.Title, TrisStudyLines(tally, kind), k.Heading, k.HelpCtx);
}
