// The archive summary.
#include "archives/season_studies_summary.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "archives/archive_messages.h"
#include "archives/archive_upkeep.h"
#include "archives/archive_viewers.h"
#include "archives/season_results.h"
#include "archives/season_studies_1x2.h"
#include "archives/season_studies_tally.h"
#include "archives/season_studies_totogol_measures.h"
#include "core/column_metrics_1x2.h"
#include "core/formatting.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

namespace {

// Turns archive records into fixed-column text lines and shows them in a list dialog.
// ShowArchiveSummary loads the current game's archive, asks for a season unless the game is Tris,
// and passes the archive to SeasonSummaryLines or TrisSummaryLines. These call the line builder of
// the game and then Sorted, and ShowSummary puts the result under the headings of SummaryHeadings.
// Lines and headings are laid out separately, so a column changed in one must be changed in the
// other. The 1X2 lines read sign pattern tables, which must be ready for the game's positions
// beforehand.
constexpr char Bar = '\xB3';

// Keeps a count to one character so that the columns stay aligned: 7 gives "7", 12 gives "C".
char C(int value)
{
    return StudyValueChar(value);
}

// A sign's mask is itself the index into the table, so the total over the three signs takes three
// look-ups.
int Sum(const SignMaskTable& t, const SignMasks& m)
{
    return t[m[0]] + t[m[1]] + t[m[2]];
}

// Three characters in mask order: table values 7, 4 and 3 give "743".
std::string PerSign(const SignMaskTable& t, const SignMasks& m)
{
    return {C(t[m[0]]), C(t[m[1]]), C(t[m[2]])};
}

// C when the first count is the smaller, P when they are equal, D when it is the larger.
char CPD(int a, int b)
{
    return a < b ? 'C' : a == b ? 'P' : 'D';
}

// The season as the lists show it: its two digits ("98", "00").
std::string SeasonDigits(const TSeasonArchiveRecord& r)
{
    // The zero is put back because the number alone would give "0" for season 00 and shift the
    // columns after it.
    return r.Season < 10 ? "0" + std::to_string(r.Season) : std::to_string(r.Season);
}

constexpr size_t TrisSummaryContests = 100;

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    // one line each, in the order of their contests (right-aligned, so 9 comes before 10)
    std::sort(lines.begin(), lines.end());
    // unique drops only neighbouring duplicates, so it relies on the sort above; two records with
    // the same text leave one line.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

}  // namespace

// Builds the line from left to right, one group of columns for each heading. The masks are worked
// out once and then serve as indexes into the tables. With a two-digit contest the groups add up
// to 76 characters, and the final padding brings them to 78.
std::string SummaryLine1X2(TGame game, const TSeasonArchiveRecord& r, const TSeasonArchiveRecord* previous,
                           const SignPatternTables& t)
{
    const int n = GameFacts(game).Positions;
    const SignMasks m = StudyMasks(r, n);
    const SignMaskTable& count = t.BitCountTable();
    std::string s = RightAligned(r.Contest, 2) + "-" + SeasonDigits(r) + " :" + Bar;
    s += PerSign(count, m) + Bar + " ";
    // The pairs are first with second, first with third, second with third. Counts of 5, 5 and 4
    // give "PDD".
    s += std::string{CPD(count[m[0]], count[m[1]]), CPD(count[m[0]], count[m[2]]), CPD(count[m[1]], count[m[2]])} +
         " " + Bar;
    s += PerSign(t.LongestRunTable, m) + " " + C(Sum(t.LongestRunTable, m)) + Bar;
    // This group and the next two share one layout: the total, the longest stretch, a blank, then
    // the three signs.
    s += std::string{C(Sum(t.PatternRunEnds, m)), C(LongestChangeRun1X2(m, n))} + " " + PerSign(t.PatternRunEnds, m) +
         Bar;
    s += std::string{C(Sum(t.PatternSymmetricPairs, m)), C(LongestSymmetryRun1X2(m, n))} + " " +
         PerSign(t.PatternSymmetricPairs, m) + Bar;
    s += std::string{C(Sum(t.PatternParallelPairs, m)), C(LongestParallelRun1X2(m, n))} + " " +
         PerSign(t.PatternParallelPairs, m) + Bar + " ";
    s += std::string(1, C(Sum(t.PatternSymmetricPairs, m) + Sum(t.PatternParallelPairs, m))) + " " + Bar + " ";
    // Lengths 1 to 6 have a column each; a longer run appears in none of them.
    for (int length = 1; length <= 6; ++length) s += C(Sum(t.RunsOfLengthTable(length), m));
    s += std::string(" ") + Bar;
    s += std::string{C(Sum(t.EvenLengthRunsTable, m)), ' ', C(Sum(t.OddLengthRunsTable, m))} + Bar;
    // A run has either an even or an odd length, so the two tables together give the number of
    // runs of the sign.
    for (size_t k = 0; k < 3; ++k) s += C(t.OddLengthRunsTable[m[k]] + t.EvenLengthRunsTable[m[k]]);
    s += Bar;
    // Both branches add seven characters, so the last column stays in place whether or not the
    // convergence can be measured.
    if (StudyMasksComplete(m, n))
        s += std::string{C(ConvergenceCentreDirect1X2(m, n)), C(ConvergenceCentreInverse1X2(m, n)), ' ',
                         C(ConvergenceArmsDirect1X2(m, n)), C(ConvergenceArmsInverse1X2(m, n)), Bar, ' '};
    else
        s += std::string("-- --") + Bar + " ";
    if (previous) {
        const SignMasks p = StudyMasks(*previous, n);
        // A bit left by the AND is a match with the same sign in both contests. Masks 0110 and
        // 0011 leave 0010, which is one repetition; the three signs are then added up.
        s += std::string(1, C(count[m[0] & p[0]] + count[m[1] & p[1]] + count[m[2] & p[2]])) + " " + Bar;
    } else {
        s += std::string("  ") + Bar;
    }
    return PadRight(s, 78);
}

std::string SummaryLineTotogol(const TSeasonArchiveRecord& r)
{
    std::string s = RightAligned(r.Contest, 2) + "-" + SeasonDigits(r) + " :" + Bar;
    const std::vector<uint8_t> boxes = TotogolBoxes(r);
    // a contest whose result is not known yet has nothing to measure
    if (boxes.empty()) return s + " risultato non inserito";
    // The odd boxes are not counted separately: they are the size less this number.
    const int even = int(std::count_if(boxes.begin(), boxes.end(), [](uint8_t b) { return b % 2 == 0; }));
    const int sum = ResultSumTotogol(r);
    const int symmetries = ResultSymmetriesTotogol(r), parallels = ResultParallelsTotogol(r);
    s += std::to_string(even) + "-" + std::to_string(int(boxes.size()) - even) + Bar + " ";
    s += RightAligned(sum, 3) + " " + Bar;
    // The remainders are below 10, so each takes one character. A sum of 130 gives 1, 2 and 4,
    // shown as "124".
    s += std::to_string(sum % 3) + std::to_string(sum % 4) + std::to_string(sum % 9) + Bar;
    s += RightAligned(ResultMinDistanceTotogol(r), 2) + " " + RightAligned(ResultMaxDistanceTotogol(r), 2) + " " +
         RightAligned(ResultGlobalDistanceTotogol(r), 2) + Bar + " ";
    s += std::to_string(ResultLongestRunTotogol(r)) + " " + Bar + " ";
    s += std::to_string(symmetries) + " " + Bar + " ";
    s += std::to_string(parallels) + " " + Bar + " ";
    s += std::to_string(symmetries + parallels) + " " + Bar + " ";
    s += std::to_string(ResultInterruptionsTotogol(r)) + " " + Bar;
    return s;
}

// Horses 5, 2 and 9 give parities "D-P-D", order "D - C - C", sum 16, product 90, remainders "106"
// and distances 3, 4 and 7. Sorting the distances puts the smallest first, whichever pair it comes
// from.
std::string SummaryLineTris(const TTrisArchiveRecord& r)
{
    const int h1 = r.Horses[0], h2 = r.Horses[1], h3 = r.Horses[2];
    // D is odd and P even here; in the order columns below, D means that the first number is not
    // lower than the second.
    auto parity = [](int h) { return h % 2 ? 'D' : 'P'; };
    const int sum = h1 + h2 + h3;
    std::array<int, 3> distances = {std::abs(h1 - h2), std::abs(h2 - h3), std::abs(h1 - h3)};
    std::sort(distances.begin(), distances.end());
    std::string s = RightAligned(r.Contest, 4) + " :" + Bar + " ";
    s += RightAligned(h1, 2) + " " + RightAligned(h2, 2) + " " + RightAligned(h3, 2) + " " + Bar + " ";
    s += std::string{parity(h1), '-', parity(h2), '-', parity(h3)} + " " + Bar;
    s += std::string(h1 < h2 ? " C - " : " D - ") + (h2 < h3 ? "C - " : "D - ") + (h1 < h3 ? "C" : "D") + " " + Bar;
    s += RightAligned(sum, 2) + " " + Bar + " ";
    s += RightAligned(h1 * h2 * h3, 4) + " " + Bar;
    s += std::to_string(sum % 3) + std::to_string(sum % 4) + std::to_string(sum % 10) + Bar + " ";
    s += RightAligned(distances[0], 2) + " " + RightAligned(distances[1], 2) + " " + RightAligned(distances[2], 2) + " " +
         Bar;
    return s;
}

// Walks the whole archive and keeps the records of the wanted year. Totogol makes no use of
// tables; for the other season games a null pointer means that no line is made.
std::vector<std::string> SeasonSummaryLines(const TArchive& archive, int seasonYear, const SignPatternTables* tables)
{
    std::vector<std::string> lines;
    const TGame game = archive.Game();
    for (size_t i = 0; i < archive.Count(); ++i) {
        const TSeasonArchiveRecord r = archive.Season(i);
        // Skipped records still serve as predecessors: the first contest of a season is compared
        // with the last one of the season before.
        if (SeasonYear(r) != seasonYear) continue;
        if (game == TGame::Totogol) {
            lines.push_back(SummaryLineTotogol(r));
        } else if (tables) {
            // a contest is compared with the contest before it in the archive
            const TSeasonArchiveRecord before = i > 0 ? archive.Season(i - 1) : r;
            // The local copy keeps the address valid during the call. At index 0 it merely holds
            // r, and null is passed instead.
            lines.push_back(SummaryLine1X2(game, r, i > 0 ? &before : nullptr, *tables));
        }
    }
    return Sorted(std::move(lines));
}

std::vector<std::string> TrisSummaryLines(const TArchive& archive)
{
    std::vector<std::string> lines;
    // Subtracts only when there are more than 100 records, since an unsigned difference would wrap
    // round: 250 records start at 150, 40 start at 0.
    const size_t first = archive.Count() > TrisSummaryContests ? archive.Count() - TrisSummaryContests : 0;
    for (size_t i = first; i < archive.Count(); ++i) lines.push_back(SummaryLineTris(archive.Tris(i)));
    return Sorted(std::move(lines));
}

// A game without a summary gets an empty vector. ShowSummary reads elements 0 and 1 unchecked, so
// it must be called for the four games listed here.
std::vector<std::string> SummaryHeadings(TGame game)
{
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
        return {" CN-ST :│Num│Form.│Cons.│Inter.│Simme.│Paral.│S+P│LungGru.│PaD│NuP│Ce Br│Rip│"_cp,
                "        │1X2│\"CPD\"│1X2 G│NC 1X2│NC 1X2│NC 1X2│   │ 123456 │P D│1X2│DI DI│   │"_cp};
    case TGame::Totogol:
        return {" CN-ST :│PaD│Somma│Res│Distanza│Con│Sim│Par│S+P│Int│"_cp,
                "        │P-D│     │349│Mi Ma Gl│   │   │   │   │   │"_cp};
    case TGame::Tris:
        return {" Conc :│  T R I S │ 1 2 3 │1>2 2>3 1>3│Som│ Pro. │Res│ Distanza │"_cp,
                "       │          │       │           │   │      │34A│ Mi Me Mx │"_cp};
    default: return {};
    }
}

namespace {

std::string EmptyArchiveMessage()
{
    return "L'archivio non ha ancora nessun risultato.";
}

// The views go into the dialog, while the collection stays owned by this function. The list box
// gets a bare pointer to it, so the collection must live until ExecView returns.
void ShowSummary(TGame game, const std::vector<std::string>& lines)
{
    std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgVediRiepilogo");
    if (!dialog) return;
    const std::vector<std::string> headings = SummaryHeadings(game);
    const int right = game == TGame::Tris ? 66 : game == TGame::Totogol ? 76 : 79;
    dialog->Insert(new TStaticText(TRect(1, 2, right, 3), headings[0]));
    dialog->Insert(new TStaticText(TRect(1, 3, game == TGame::Totocalcio || game == TGame::Totip ? 78 : right, 4),
                                   headings[1]));
    // An unsorted collection keeps the order that Sorted has already given the lines.
    auto list = std::make_unique<TUnsortedStringCollection>(std::max<int>(10, int(lines.size())), 10);
    for (const std::string& line : lines)
        if (!list->InsertStr(line)) break;
    // Created before the list box, whose constructor takes it.
    auto* bar = new TScrollBar(TRect(78, 4, 79, 16));
    dialog->Insert(bar);
    // the list ends where its scroll bar begins
    auto* box = new TListBox(TRect(1, 4, 78, 16), 1, bar);
    box->HelpCtx = 3006;
    box->NewList(list.get());
    dialog->Insert(box);
    box->Select();
    TProgram::Desktop->ExecView(dialog.get());
}

}  // namespace

// Each stage returns early when it cannot go on, so the later ones can count on a loaded archive
// with at least one record.
void ShowArchiveSummary()
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip && game != TGame::Totogol && game != TGame::Tris) return;
    TArchive archive;
    if (LoadArchive(ArchivePath(game), game, archive) != TArchiveLoad::Loaded) {
        ArchiveMessages().Error(CannotLoadArchiveMessage);
        return;
    }
    // Must come before the season prompt, where Count() - 1 would wrap round on an empty archive.
    if (archive.Empty()) {
        ArchiveMessages().Inform(EmptyArchiveMessage());
        return;
    }
    if (game == TGame::Tris) {
        ShowSummary(game, TrisSummaryLines(archive));
        return;
    }
    std::unique_ptr<TDialog> ask = LoadArchiveDialog("DgVedi1");
    if (!ask) return;
    ask->Title = "Riepilogo dell'Archivio";
    std::array<uint8_t, SeasonViewRecordSize> record{};
    // Proposes the season of the newest record, as four characters at the start of the dialog's
    // data.
    SetRecordText(record, 0, 4, std::to_string(SeasonYear(archive.Season(archive.Count() - 1))));
    if (!RunArchiveDialog(*ask, record)) return;
    const std::optional<int> year = SeasonYearOfText(RecordText(record, 0, 4));
    if (!year) {
        ArchiveMessages().Error("Numero di stagione non valido.");
        return;
    }
    const SignPatternTables* tables = nullptr;
    if (game != TGame::Totogol && SignTablesBuilt()) {
        // The pattern tables depend on the number of positions, so they are brought to this game's
        // number before the lines read them.
        EnsurePatternTables(GameFacts(game).Positions);
        tables = &SignTables();
    }
    const std::vector<std::string> lines = SeasonSummaryLines(archive, *year, tables);
    if (lines.empty()) {
        ArchiveMessages().Error("La Stagione indicata non esiste.");
        return;
    }
    ShowSummary(game, lines);
}
