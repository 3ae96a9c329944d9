// The sign-condition sections of the Totocalcio and Totip report: each condition's rows (allowed
// values, recovery letters, Link) printed back in the groups its editor shows them in, and the C-P-D
// formulas by name.
#include <array>
#include <span>
#include <string>

#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "reports/report_text.h"
#include "reports/sections_1x2.h"

namespace {

using K = TConditionKind;

// Names the heading of a row group. Signs and BVSSigns are drawn letter by letter by
// PrintSignsHeading1X2; the others are fixed texts from HeadingText, so a new value needs a case
// there.
enum THeading1X2 : uint8_t {
    Signs,
    BVSSigns,
    Global,
    NumberConsecutive,
    SimpleCombined,
    EvenOdd,
    Centre,
    Arms,
    Lengths1To3,
    Lengths4To6,
    Length7,
    PairsA,
    PairsB,
    TriplesA,
    TriplesB,
    TriplesC,
    QuadsA,
    QuadsB,
    QuadsC,
};

// The heading texts put their column titles every 22 characters, above the cells.
const char* HeadingText(THeading1X2 heading)
{
    // The spacing matches PrintConditionCell1X2: 6 characters of label, 14 of value and 2 blanks
    // make 22, so the second title starts at column 22 and the third at 44. Signs and BVSSigns
    // fall to the default but aren't asked for here.
    switch (heading) {
    case Global: return "GLOBALE";
    case NumberConsecutive: return "NUMERO                CONSECUTIVE";
    case SimpleCombined: return "SEMPLICI              COMBINATE";
    case EvenOdd: return "PARI                  DISPARI";
    case Centre: return "CENTRO DIRETTO        CENTRO INVERSO";
    case Arms: return "BRACCI DIRETTO        BRACCI INVERSO";
    case Lengths1To3: return "LUNGHE 1              LUNGHE 2              LUNGHE 3";
    case Lengths4To6: return "LUNGHE 4              LUNGHE 5              LUNGHE 6";
    case Length7: return "LUNGHE 7";
    case PairsA: return "MON. PASSO 2          MON. PASSO N          BIT. PASSO 2";
    case PairsB: return "BIT. PASSO N          UGU. PASSO 2          UGU. PASSO N";
    case TriplesA: return "MON. PASSO 3          MON. PASSO N          BIT. PASSO 3";
    case TriplesB: return "BIT. PASSO N          TRI. PASSO 3          TRI. PASSO N";
    case TriplesC: return "UGU. PASSO 3          UGU. PASSO N";
    case QuadsA: return "MON. PASSO 4          MON. PASSO N          BIT. PASSO 4";
    case QuadsB: return "BIT. PASSO N          TRI. PASSO 4          TRI. PASSO N";
    case QuadsC: return "UGU. PASSO 4          UGU. PASSO N";
    default: return "";
    }
}

// Rows printed side by side under one heading. First and Last are inclusive and may span at most
// three rows, the size of the buffer in PrintRowGroup.
struct TRowGroup1X2 {
    THeading1X2 Heading;
    int First, Last;  // rows 1..
    bool Always;      // printed without the test of its rows
};

// A sign condition of rows: each row its allowed values and recovery letters (string[FieldSize]
// each) and its Link (string[3]).
struct TRowCondition1X2 {
    K Kind;
    int FieldSize;
    bool Presences;  // then 20 derived formulas follow the three rows
    std::array<TRowGroup1X2, 3> Groups;
    int GroupCount;
};

// FieldSize fixes the byte offset of every row, so it must match the stored record exactly. The
// groups cover the rows in order: MonoSequenceLength1X2 has seven, split 1 to 3, 4 to 6 and 7
// alone. GroupCount must equal the groups filled in, and the two C-P-D kinds are absent because
// their records have no rows.
constexpr TRowCondition1X2 rowConditions[] = {
    {K::Presences1X2, 14, true, {{{Signs, 1, 3, true}}}, 1},
    {K::Consecutiveness1X2, 14, false, {{{Signs, 1, 3, false}, {Global, 4, 4, false}}}, 2},
    {K::Interruptions1X2, 13, false, {{{NumberConsecutive, 1, 2, false}, {Signs, 3, 5, false}}}, 2},
    {K::Symmetries1X2, 7, false, {{{NumberConsecutive, 1, 2, false}, {Signs, 3, 5, false}}}, 2},
    {K::Parallels1X2, 7, false, {{{NumberConsecutive, 1, 2, false}, {Signs, 3, 5, false}}}, 2},
    {K::SymmetriesPlusParallels1X2, 13, false, {{{SimpleCombined, 1, 2, true}}}, 1},
    {K::CircularConvergence1X2, 14, false, {{{Centre, 1, 2, false}, {Arms, 3, 4, false}}}, 2},
    {K::Repetitions1X2, 14, false, {{{NumberConsecutive, 1, 2, true}}}, 1},
    {K::MonoSequenceCount1X2, 14, false, {{{EvenOdd, 1, 2, false}, {Signs, 3, 5, false}}}, 2},
    {K::MonoSequenceLength1X2, 14, false, {{{Lengths1To3, 1, 3, false}, {Lengths4To6, 4, 6, false}, {Length7, 7, 7, false}}}, 3},
    {K::PairSequences1X2, 7, false, {{{PairsA, 1, 3, false}, {PairsB, 4, 6, false}}}, 2},
    {K::TripleSequences1X2, 5, false, {{{TriplesA, 1, 3, false}, {TriplesB, 4, 6, false}, {TriplesC, 7, 8, false}}}, 3},
    {K::QuadSequences1X2, 4, false, {{{QuadsA, 1, 3, false}, {QuadsB, 4, 6, false}, {QuadsC, 7, 8, false}}}, 3},
    {K::BVSPresences1X2, 14, true, {{{BVSSigns, 1, 3, true}}}, 1},
    {K::BVSConsecutiveness1X2, 14, false, {{{BVSSigns, 1, 3, false}, {Global, 4, 4, false}}}, 2},
    {K::BVSInterruptions1X2, 13, false, {{{NumberConsecutive, 1, 2, false}, {BVSSigns, 3, 5, false}}}, 2},
};

// Copies of one row's texts, which PrintRowGroup holds together because it prints them field by
// field and not row by row.
struct TRow1X2 {
    std::string Allowed, Levels, Link;
};

// A row is two strings of fieldSize characters and a string[3], each with its length byte. For
// size 14 that is 15 + 15 + 4 = 34 bytes, so row 2 has its values at 34, its levels at 49 and its
// Link at 64. Rows count from 1.
TRow1X2 RowAt(std::span<const uint8_t> record, int fieldSize, int row)
{
    const size_t width = size_t(fieldSize);
    const size_t at = size_t(row - 1) * (2 * (width + 1) + 4);
    return {ShortTextAt(record, at, width), ShortTextAt(record, at + width + 1, width), ShortTextAt(record, at + 2 * (width + 1), 3)};
}

// The row allows some value.
bool RowAllows(const std::string& allowed)
{
    // An empty text and one of blanks alone both count as allowing nothing.
    return allowed.find_first_not_of(' ') != std::string::npos;
}

// PrintConditionCell1X2: the label (6 characters), the value in bold over 14 characters, two blanks.
void PrintConditionCell1X2(TReportText& out, const char* label, const std::string& value)
{
    out.Add(label).Bold().Padded(value, 14).Add("  ").BoldOff();
}

// PrintSignsHeading1X2 and PrintBVSSignsHeading: the three signs in bold.
void PrintSignsHeading1X2(TReportText& out, const char* signs)
{
    // Each SEGNI with its sign takes 7 characters and 15 blanks follow, which keeps the
    // 22-character columns of the cells below. signs must have at least three characters.
    out.Add("SEGNI ").Bold().Add(signs[0]).BoldOff().Add("               SEGNI ").Bold().Add(signs[1]).BoldOff();
    out.Add("               SEGNI ").Bold().Add(signs[2]).Line().BoldOff();
}

// PrintRowGroupHeading1X2.
void PrintRowGroupHeading1X2(TReportText& out, THeading1X2 heading)
{
    if (heading == Signs)
        PrintSignsHeading1X2(out, "1X2");
    else if (heading == BVSSigns)
        PrintSignsHeading1X2(out, "BVS");
    else
        out.Bold().Line(HeadingText(heading)).BoldOff();
}

// Prints a group whole or not at all. One row with an allowed value brings in the others, blank
// ones included, so that the cells stay under their titles; levels or a Link without allowed
// values don't count, unless the group is marked Always.
void PrintRowGroup(TReportText& out, std::span<const uint8_t> record, int fieldSize, const TRowGroup1X2& group)
{
    std::array<TRow1X2, 3> rows;
    bool allows = group.Always;
    for (int r = group.First; r <= group.Last; ++r) {
        // The buffer starts at the group's first row: for rows 4 to 6, row 4 goes to index 0.
        rows[size_t(r - group.First)] = RowAt(record, fieldSize, r);
        allows = allows || RowAllows(rows[size_t(r - group.First)].Allowed);
    }
    if (!allows) return;
    PrintRowGroupHeading1X2(out, group.Heading);
    const int count = group.Last - group.First + 1;
    // The rows become columns on paper: first all the allowed values, then all the levels, then
    // all the Links.
    for (int i = 0; i < count; ++i) PrintConditionCell1X2(out, "Pre : ", rows[size_t(i)].Allowed);
    out.Line();
    for (int i = 0; i < count; ++i) PrintConditionCell1X2(out, "LRec: ", rows[size_t(i)].Levels);
    out.Line();
    for (int i = 0; i < count; ++i) PrintConditionCell1X2(out, "Link: ", rows[size_t(i)].Link);
    out.Line();
}

// The derived formulas of the presences: 20 of 8 bytes (formula string[3], recovery string[3]) after
// the three rows.
void PrintDerivedFormulas(TReportText& out, std::span<const uint8_t> record)
{
    // 34 is the row size for a FieldSize of 14, so only conditions of that size may set Presences.
    // Formula f is then at 102 + 8f and its recovery text 4 bytes later: 102 and 106 for the
    // first, 254 and 258 for the last.
    constexpr size_t formulasAt = 3 * 34;
    std::array<std::string, 20> texts, levels;
    int count = 0;
    for (size_t f = 0; f < texts.size(); ++f) {
        texts[f] = ShortTextAt(record, formulasAt + 8 * f, 3);
        levels[f] = ShortTextAt(record, formulasAt + 8 * f + 4, 3);
        // A formula in use adds 1. With none in use the function returns before its rule, leaving
        // no empty table behind.
        count += !texts[f].empty();
    }
    if (count == 0) return;
    out.SingleRule();
    for (size_t f = 0; f < texts.size(); ++f)
        if (!texts[f].empty()) out.Padded(texts[f], 3).Add(" ");
    out.Line();
    // Tests the formula's text and not the level's, so that a formula without a level still takes
    // its 4 columns and the later levels stay under their own formulas.
    for (size_t f = 0; f < texts.size(); ++f)
        if (!texts[f].empty()) out.Padded(levels[f], 3).Add(" ");
    out.Line();
}

// The names of the C-P-D formulas 0..12.
constexpr const char* cpdNames[13] = {"C-C-C ", "C-C-P ", "C-C-D ", "C-P-D ", "C-D-D ", "P-C-C ", "P-D-D ",
                                      "D-C-C ", "D-P-C ", "D-D-C ", "D-D-P ", "D-D-D ", "P-P-P "};

// The chosen formulas are a mask word at 0, and their recovery texts are string[3] from byte 2.
// The names go on one line and the levels on the next.
void PrintCPDFormulas(TReportText& out, TGame game, std::span<const uint8_t> record)
{
    const int positions = GameFacts(game).Positions;
    const uint16_t chosen = RecordWord(record, 0);
    // The number of formulas is 25 less the positions of the game: 13 positions give formulas 0 to
    // 11, and 12 give all 13. With fewer than 12 positions the index would run past cpdNames.
    for (int f = 0; f <= 24 - positions; ++f)
        if (chosen & (1u << f)) out.Bold().Add(cpdNames[f]).BoldOff();
    out.Line();
    // Covers the same formulas counted from 1, hence f - 1 in both the bit and the offset: f = 3
    // tests bit 2 and reads byte 10. Formulas without a level are left out, so these entries don't
    // line up with the names above.
    for (int f = 1; f <= 25 - positions; ++f) {
        const std::string level = ShortTextAt(record, 2 + 4 * size_t(f - 1), 3);
        if ((chosen & (1u << (f - 1))) && !level.empty()) out.Bold().Add("Rec:").Padded(level, 3).BoldOff();
    }
    out.Line();
}

}  // namespace

// Without data nothing is written, not even the title. The C-P-D kinds leave early because their
// records start with a mask; the others are looked up in rowConditions, and a kind found in
// neither gets a title alone.
void PrintSignConditionSection1X2(TReportText& out, TGame game, TConditionKind kind)
{
    TConditionData* data = KindData(game, kind);
    if (!data) return;
    const std::span<const uint8_t> record = data->Record();
    OpenSection1X2(out, SectionTitle1X2(kind));
    if (kind == K::CPDFormula1X2 || kind == K::BVSCPDFormula1X2) {
        PrintCPDFormulas(out, game, record);
        return;
    }
    for (const TRowCondition1X2& condition : rowConditions) {
        if (condition.Kind != kind) continue;
        // Stops at GroupCount because the unused slots of Groups are zero-filled and would ask for
        // row 0, which doesn't exist.
        for (int g = 0; g < condition.GroupCount; ++g)
            PrintRowGroup(out, record, condition.FieldSize, condition.Groups[size_t(g)]);
        if (condition.Presences) PrintDerivedFormulas(out, record);
    }
}
