// The studies of the sign games that tally one to three small values of every winning column and
// show them one row a value, and the entries of all thirty studies.
#include "archives/season_studies_1x2.h"

#include <array>

#include "archives/season_studies_tally.h"
#include "core/column_metrics_1x2.h"
#include "core/formatting.h"

namespace {

// Which records of the interval a study tallies.
enum class TFilter : uint8_t {
    SeasonOnly,         // every one
    NonEmpty,           // one holding at least a sign
    Complete,           // one with a sign at every position
    FirstValueNotZero,  // one whose first value is not 0
    AfterFirstRecord,   // every one but the archive's first, which has no record before it
};

// Where the rows of a table stand: label and cells from the left edge, indented, or one column.
enum class TLayout : uint8_t { Left, Indented, Single };

// The record as the Values functions receive it. M holds one mask a sign in the order 1, X, 2,
// with bit p set for position p. It holds references and a pointer, so it must not be kept past
// the call. Previous is null for record 0 of the archive, so only a study filtered by
// AfterFirstRecord may dereference it.
struct TRecordView {
    const SignMasks& M;
    int N;
    const SignPatternTables& T;
    const SignMasks* Previous;  // the record before this one in the archive
};

using TValues = std::array<int, 3>;
using TValuesOf = TValues (*)(const TRecordView&);

// One study described as data, which RunTallyStudy carries out. The rows of TallyStudies fill the
// fields by position, so a field added or moved here shifts every row. Values always returns three
// numbers, but only the first Columns of them are tallied.
struct TTallyStudy {
    uint16_t Command;
    const char* Key;
    int Columns;
    TValuesOf Values;
    TFilter Filter;
    TLayout Layout;
    bool ColonSpace;  // labels "0: " instead of "0:│"
    int FirstRow;
    // The last row: LastRow when not negative, else the positions less BelowPositions.
    int LastRow;
    int BelowPositions;
    // FirstRow + RowOffset is 3 in every entry, so each table starts on the same dialog row: 0 + 3
    // for most, 2 + 1 for 6009 and 6018, 1 + 2 for 6019.
    int RowOffset;  // value v stands on row v + RowOffset
};

// Each mask is itself the index into the table, so the three lookups give the total over the signs
// without walking the positions.
int Sum(const SignMaskTable& t, const SignMasks& m)
{
    return t[m[0]] + t[m[1]] + t[m[2]];
}

TValues PerSign(const SignMaskTable& t, const SignMasks& m)
{
    return {t[m[0]], t[m[1]], t[m[2]]};
}

// kind: 1 one sign, 2 two signs, 3 three signs, 4 the largest number of equal groups.
TValues GroupValues(const TRecordView& r, int g, int kind)
{
    // The first value counts with aligned steps and the second with sliding ones, which become the
    // two columns of the study. The third is a filler that is never tallied, because these studies
    // have two columns.
    if (kind == 4) return {MaxEqualGroups1X2(r.M, r.N, g, GroupStep::Aligned), MaxEqualGroups1X2(r.M, r.N, g, GroupStep::Sliding), 0};
    const GroupKind k = kind == 1 ? GroupKind::OneSign : kind == 2 ? GroupKind::TwoSign : GroupKind::ThreeSign;
    return {CountGroups1X2(r.M, r.N, g, k, GroupStep::Aligned), CountGroups1X2(r.M, r.N, g, k, GroupStep::Sliding), 0};
}

// The pairs' kinds are 1 one sign, 2 two signs, 3 equal; the triples' and quadruples' 1 one sign,
// 2 two, 3 three, 4 equal.
template <int G, int Kind>
TValues Groups(const TRecordView& r)
{
    // Two positions cannot hold three different signs, so kind 3 of the pairs is turned into 4,
    // the equal groups. Fixing G and Kind as template arguments gives each study a plain function
    // that fits TValuesOf.
    return GroupValues(r, G, G == 2 && Kind == 3 ? 4 : Kind);
}

// Must stay negative: it makes RunTallyStudy derive the last row from BelowPositions, while 0
// would be taken as a real last row.
constexpr int Unused = -1;

// The lambdas capture nothing, which lets them convert to the function pointer in Values. The
// array size must match the rows: a larger one would compile and leave entries with command 0 and
// a null Values.
const std::array<TTallyStudy, 26> TallyStudies = {{
    {6004, "DgStudiaNumero", 3, [](const TRecordView& r) { return PerSign(r.T.BitCountTable(), r.M); },
     TFilter::NonEmpty, TLayout::Left, false, 0, Unused, 0, 3},
    {6008, "DgStudiaConsecInd", 3, [](const TRecordView& r) { return PerSign(r.T.LongestRunTable, r.M); },
     TFilter::NonEmpty, TLayout::Left, false, 0, Unused, 0, 3},
    {6009, "DgStudiaConsecGlo", 1, [](const TRecordView& r) { return TValues{Sum(r.T.LongestRunTable, r.M), 0, 0}; },
     TFilter::FirstValueNotZero, TLayout::Single, true, 2, Unused, 0, 1},
    {6010, "DgStudiaInterGen", 2,
     [](const TRecordView& r) { return TValues{Sum(r.T.PatternRunEnds, r.M), LongestChangeRun1X2(r.M, r.N), 0}; },
     TFilter::FirstValueNotZero, TLayout::Indented, false, 0, Unused, 1, 3},
    {6011, "DgStudiaInterPar", 3, [](const TRecordView& r) { return PerSign(r.T.PatternRunEnds, r.M); },
     TFilter::NonEmpty, TLayout::Left, false, 0, 6, 0, 3},
    {6013, "DgStudiaSimGen", 2,
     [](const TRecordView& r) {
         return TValues{Sum(r.T.PatternSymmetricPairs, r.M), LongestSymmetryRun1X2(r.M, r.N), 0};
     },
     TFilter::SeasonOnly, TLayout::Indented, false, 0, 6, 0, 3},
    {6014, "DgStudiaSimPar", 3, [](const TRecordView& r) { return PerSign(r.T.PatternSymmetricPairs, r.M); },
     TFilter::NonEmpty, TLayout::Left, true, 0, 6, 0, 3},
    {6015, "DgStudiaParGen", 2,
     [](const TRecordView& r) {
         return TValues{Sum(r.T.PatternParallelPairs, r.M), LongestParallelRun1X2(r.M, r.N), 0};
     },
     TFilter::SeasonOnly, TLayout::Indented, false, 0, 6, 0, 3},
    {6016, "DgStudiaParPar", 3, [](const TRecordView& r) { return PerSign(r.T.PatternParallelPairs, r.M); },
     TFilter::NonEmpty, TLayout::Left, false, 0, 6, 0, 3},
    {6017, "DgStudiaSimPiuPar", 2,
     [](const TRecordView& r) {
         return TValues{Sum(r.T.PatternSymmetricPairs, r.M) + Sum(r.T.PatternParallelPairs, r.M),
                        Sum(r.T.PatternTriples, r.M), 0};
     },
     TFilter::SeasonOnly, TLayout::Indented, false, 0, 12, 0, 3},
    {6018, "DgStudiaCenConv", 2,
     [](const TRecordView& r) {
         return TValues{ConvergenceCentreDirect1X2(r.M, r.N), ConvergenceCentreInverse1X2(r.M, r.N), 0};
     },
     TFilter::Complete, TLayout::Left, false, 2, Unused, 1, 1},
    {6019, "DgStudiaBraConv", 2,
     [](const TRecordView& r) {
         return TValues{ConvergenceArmsDirect1X2(r.M, r.N), ConvergenceArmsInverse1X2(r.M, r.N), 0};
     },
     TFilter::Complete, TLayout::Left, false, 1, Unused, 1, 2},
    {6020, "DgStudiaRipetiz", 2,
     [](const TRecordView& r) {
         const SignMasks& p = *r.Previous;
         // Keeps the positions where the same sign stands in both records: masks 0110 and 0011 for
         // a sign leave 0010.
         const SignMasks same = {uint16_t(r.M[0] & p[0]), uint16_t(r.M[1] & p[1]), uint16_t(r.M[2] & p[2])};
         // The three masks are joined before the run is looked up, so a run of repeated positions
         // may mix signs: a 1 repeated at bit 0 and an X at bit 1 give 11, a run of 2, where
         // separate lookups would see two runs of 1.
         return TValues{Sum(r.T.BitCountTable(), same), r.T.LongestRunTable[same[0] | same[1] | same[2]], 0};
     },
     TFilter::AfterFirstRecord, TLayout::Left, false, 0, Unused, 0, 3},
    {6021, "DgStudiaParDisGru", 2,
     [](const TRecordView& r) {
         return TValues{Sum(r.T.EvenLengthRunsTable, r.M), Sum(r.T.OddLengthRunsTable, r.M), 0};
     },
     TFilter::NonEmpty, TLayout::Left, false, 0, Unused, 0, 3},
    {6022, "DgStudiaNumParGru", 3,
     [](const TRecordView& r) {
         TValues v{};
         // Even and odd lengths together make all the groups of the sign. The last row is the
         // positions less 6, since groups of one sign need a gap between them: 13 positions hold
         // at most 7, and 12 hold at most 6.
         for (size_t s = 0; s < 3; ++s) v[s] = r.T.EvenLengthRunsTable[r.M[s]] + r.T.OddLengthRunsTable[r.M[s]];
         return v;
     },
     TFilter::NonEmpty, TLayout::Left, false, 0, Unused, 6, 3},
    {6025, "DgStudiaSeqAccMon", 2, Groups<2, 1>, TFilter::NonEmpty, TLayout::Left, false, 0, 6, 0, 3},
    {6026, "DgStudiaSeqAccBit", 2, Groups<2, 2>, TFilter::NonEmpty, TLayout::Left, false, 0, 6, 0, 3},
    {6027, "DgStudiaSeqAccUgu", 2, Groups<2, 3>, TFilter::NonEmpty, TLayout::Left, false, 0, 6, 0, 3},
    {6028, "DgStudiaSeqTerMon", 2, Groups<3, 1>, TFilter::NonEmpty, TLayout::Left, false, 0, 4, 0, 3},
    {6029, "DgStudiaSeqTerBit", 2, Groups<3, 2>, TFilter::NonEmpty, TLayout::Left, false, 0, 4, 0, 3},
    {6030, "DgStudiaSeqTerTri", 2, Groups<3, 3>, TFilter::NonEmpty, TLayout::Left, false, 0, 4, 0, 3},
    {6031, "DgStudiaSeqTerUgu", 2, Groups<3, 4>, TFilter::NonEmpty, TLayout::Left, false, 0, 4, 0, 3},
    {6032, "DgStudiaSeqQuaMon", 2, Groups<4, 1>, TFilter::NonEmpty, TLayout::Left, false, 0, 3, 0, 3},
    {6033, "DgStudiaSeqQuaBit", 2, Groups<4, 2>, TFilter::NonEmpty, TLayout::Left, false, 0, 3, 0, 3},
    {6034, "DgStudiaSeqQuaTri", 2, Groups<4, 3>, TFilter::NonEmpty, TLayout::Left, false, 0, 3, 0, 3},
    {6035, "DgStudiaSeqQuaUgu", 2, Groups<4, 4>, TFilter::NonEmpty, TLayout::Left, false, 0, 3, 0, 3},
}};

// The values 0..13 of every column: the widest a study of 13 positions can give.
constexpr int TallyValues = 14;

// The pointer is into the constant table, so it stays valid for the whole run. Null means that the
// command is unknown or belongs to SpecialStudies.
const TTallyStudy* TallyStudyOf(uint16_t command)
{
    for (const TTallyStudy& s : TallyStudies)
        if (s.Command == command) return &s;
    return nullptr;
}

// Decides what can be told before the values are computed. FirstValueNotZero therefore passes here
// and is settled in RunTallyStudy once the first value is known.
bool Passes(TFilter filter, const SignMasks& m, int n, size_t index)
{
    switch (filter) {
    case TFilter::SeasonOnly:
    case TFilter::FirstValueNotZero: return true;
    case TFilter::NonEmpty: return (m[0] | m[1] | m[2]) != 0;
    case TFilter::Complete: return StudyMasksComplete(m, n);
    // The index is that of the archive, not of the interval: the first record of an interval that
    // starts later still passes and is compared with the last record before the interval.
    case TFilter::AfterFirstRecord: return index > 0;
    }
    return false;
}

void AddRowPieces(const TTallyStudy& s, const TStudyTally& tally, int value, int y, std::vector<TStudyPiece>& out)
{
    const std::string label = std::string(1, StudyValueChar(value)) + (s.ColonSpace ? ": " : ":\xB3");
    const int labelX = s.Layout == TLayout::Left ? 2 : 4;
    out.push_back({TRect(labelX, y, labelX + 3, y + 1), label, false});
    for (int k = 0; k < s.Columns; ++k) {
        // The single cell is 24 wide and has no rule after it, unlike the cells below.
        if (s.Layout == TLayout::Single) {
            out.push_back({TRect(7, y, 31, y + 1), tally.CellText(k, value), tally.Overdue(k, value)});
            continue;
        }
        // Each column takes 24 places, 23 for the text and one for the rule. In the Left layout
        // the second column (k = 1) starts at 29 and its rule stands at 52. The 5 and 7 put the
        // first cell right after the label, which is 3 wide from 2 or 4.
        const int x = 24 * k + (s.Layout == TLayout::Left ? 5 : 7);
        out.push_back({TRect(x, y, x + 23, y + 1), tally.CellText(k, value), tally.Overdue(k, value)});
        out.push_back({TRect(x + 23, y, x + 24, y + 1), "\xB3", false});
    }
}

// Counts each accepted record once in every column, then turns the tally into rows. A record
// dropped by one of the checks reaches neither Count nor Advance, so it leaves no trace in the
// tally.
TStudyResult RunTallyStudy(const TTallyStudy& s, const TSeasonStudyInput& in)
{
    const int n = GameFacts(in.Game).Positions;
    const TStudyPass pass = StudyPassOf(in.Archive, in.Interval);
    TStudyTally tally(s.Columns, TallyValues);
    for (size_t i = pass.First; i < pass.End; ++i) {
        const TSeasonArchiveRecord r = in.Archive.Season(i);
        if (!pass.Studied(r, in.Interval)) continue;
        const SignMasks m = StudyMasks(r, n);
        // Has to come before Values is called: for the repetitions it is this filter that keeps
        // out the record whose Previous is null.
        if (!Passes(s.Filter, m, n, i)) continue;
        SignMasks before{};
        // The record just before in the archive, taken whether or not it passed the filter or lies
        // in the interval.
        if (i > 0) before = StudyMasks(in.Archive.Season(i - 1), n);
        const TValues values = s.Values({m, n, *in.Tables, i > 0 ? &before : nullptr});
        if (s.Filter == TFilter::FirstValueNotZero && values[0] == 0) continue;
        for (int c = 0; c < s.Columns; ++c) tally.Count(c, values[size_t(c)], pass.InLastSeason(r));
        tally.Advance();
    }
    TStudyResult result;
    if (tally.Tallied() == 0) {
        result.NothingStudied = true;
        return result;
    }
    tally.Close();
    // For 6010 on 13 positions this is 13 - 1 = 12, while 6011 stops at its fixed 6 in either
    // game. A value outside the rows is still tallied but not shown, and a value that never came
    // up still gets its row.
    const int last = s.LastRow >= 0 ? s.LastRow : n - s.BelowPositions;
    for (int v = s.FirstRow; v <= last; ++v) AddRowPieces(s, tally, v, v + s.RowOffset, result.Pieces);
    return result;
}

// A study that lays out its own result, so the table needs only its command, its dialog key and
// the function to call.
struct TSpecialStudy {
    uint16_t Command;
    const char* Key;
    TStudyResult (*Study)(const TSeasonStudyInput&);
};

const std::array<TSpecialStudy, 4> SpecialStudies = {{
    {6003, "DgStudiaCaselle", SignBoxesStudy},
    {6005, "DgStudiaFormule", SignFormulasStudy},
    {6007, "DgStudiaFormuleCPD", FormulasCPDStudy},
    {6023, "DgStudiaLungGru", GroupLengthsStudy},
}};

const TSpecialStudy* SpecialStudyOf(uint16_t command)
{
    for (const TSpecialStudy& s : SpecialStudies)
        if (s.Command == command) return &s;
    return nullptr;
}

// The key is looked up first, so an unknown command ends here without a message. The lambda keeps
// the command by value, and SignStudyResult finds the study again from it once the archive is
// loaded.
void RunSignStudy(uint16_t command)
{
    const std::string_view key = SignStudyKey(command);
    if (key.empty()) return;
    RunSeasonStudy(key, {TGame::Totocalcio, TGame::Totip},
                   [command](const TSeasonStudyInput& in) { return SignStudyResult(command, in); });
}

}  // namespace

SignMasks StudyMasks(const TSeasonArchiveRecord& r, int positions)
{
    // For 13 positions this is 0x1FFF and for 12 it is 0x0FFF. Bits above the positions would
    // otherwise change the table lookups and make StudyMasksComplete fail.
    const uint16_t held = uint16_t((1u << positions) - 1u);
    return {uint16_t(r.Words[0] & held), uint16_t(r.Words[1] & held), uint16_t(r.Words[2] & held)};
}

bool StudyMasksComplete(const SignMasks& m, int positions)
{
    // The equality is exact, so the masks must come trimmed by StudyMasks for the same number of
    // positions.
    return (m[0] | m[1] | m[2]) == (1u << positions) - 1u;
}

TStudyResult SignStudyResult(uint16_t command, const TSeasonStudyInput& in)
{
    // The studies dereference Tables without checking it, so this test protects them all. When it
    // fails, the result is the same as for an interval with nothing to study.
    if (in.Tables && (in.Game == TGame::Totocalcio || in.Game == TGame::Totip)) {
        if (const TSpecialStudy* s = SpecialStudyOf(command)) return s->Study(in);
        if (const TTallyStudy* s = TallyStudyOf(command)) return RunTallyStudy(*s, in);
    }
    TStudyResult nothing;
    nothing.NothingStudied = true;
    return nothing;
}

// The keys are string literals, so the view outlives the call.
std::string_view SignStudyKey(uint16_t command)
{
    if (const TSpecialStudy* s = SpecialStudyOf(command)) return s->Key;
    if (const TTallyStudy* s = TallyStudyOf(command)) return s->Key;
    return {};
}

// These entries only bind a command number. The check of the current game, the interval and the
// messages to the user are left to RunSeasonStudy.
void StudySignBoxes1X2() { RunSignStudy(6003); }
void StudySignCounts1X2() { RunSignStudy(6004); }
void StudySignFormulas1X2() { RunSignStudy(6005); }
void StudyFormulasCPD1X2() { RunSignStudy(6007); }
void StudyConsecutivesIndividual1X2() { RunSignStudy(6008); }
void StudyConsecutivesGlobal1X2() { RunSignStudy(6009); }
void StudyInterruptionsGeneral1X2() { RunSignStudy(6010); }
void StudyInterruptionsPartial1X2() { RunSignStudy(6011); }
void StudySymmetriesGeneral1X2() { RunSignStudy(6013); }
void StudySymmetriesPartial1X2() { RunSignStudy(6014); }
void StudyParallelsGeneral1X2() { RunSignStudy(6015); }
void StudyParallelsPartial1X2() { RunSignStudy(6016); }
void StudySymmetriesPlusParallels1X2() { RunSignStudy(6017); }
void StudyRepetitions1X2() { RunSignStudy(6020); }
void StudyEvenOddGroups1X2() { RunSignStudy(6021); }
void StudyGroupsPerSign1X2() { RunSignStudy(6022); }
void StudyGroupLengths1X2() { RunSignStudy(6023); }

void StudyConvergence1X2(uint8_t kind)
{
    // Gives 6018 or 6019. The range check matters because the neighbouring numbers are valid
    // commands too: kind 3 would run 6020, the repetitions.
    if (kind >= 1 && kind <= 2) RunSignStudy(uint16_t(6017 + kind));
}

void StudySignPairs1X2(uint8_t kind)
{
    // Gives 6025 to 6027; kind 4 would already be 6028, the first study of the triples.
    if (kind >= 1 && kind <= 3) RunSignStudy(uint16_t(6024 + kind));
}

void StudySignTriples1X2(uint8_t kind)
{
    // Gives 6028 to 6031; kind 5 would run 6032, the first study of the quadruples.
    if (kind >= 1 && kind <= 4) RunSignStudy(uint16_t(6027 + kind));
}

void StudySignQuads1X2(uint8_t kind)
{
    // Gives 6032 to 6035; kind 0 would run 6031, the last study of the triples.
    if (kind >= 1 && kind <= 4) RunSignStudy(uint16_t(6031 + kind));
}
