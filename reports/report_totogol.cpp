// The report body of Totogol: the contest, the summary, the 32 matches with the boxes in play, one
// section for every active condition, the Links and recovery levels, the wins the last reduction
// guarantees and the closing notice.
#include <cstdio>
#include <string>

#include "conditions/condition_store.h"
#include "conditions/filter_columns_totogol.h"
#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/weekly_data_records.h"
#include "expand/expansion_state.h"
#include "expand/totogol_conditions.h"
#include "reports/expansion_summary.h"
#include "reports/link_sections.h"
#include "reports/report_bodies.h"
#include "reports/report_files.h"
#include "reports/report_heading.h"
#include "reports/report_sources.h"
#include "reports/report_text.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

using K = TConditionKind;

// The title's colour is taken back before the lower rule, so the rows that follow print in black
// unless they choose an ink themselves.
void OpenSection(TReportText& out, std::string_view title)
{
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line(title).Ink(InkBlack).WideOff();
    out.SingleRule();
}

// PrintLabelledFieldTotogol (F): the label, the text in bold padded to width, two blanks.
void F(TReportText& out, std::string_view label, const std::string& text, size_t width)
{
    // BoldOff also ends a bold begun by the caller, because the printer's bold does not nest. The
    // line is left open, so several fields can share it and the caller must end it.
    out.Add(label).Bold().Padded(text, width).Add("  ").BoldOff();
}

void PrintCountConsecutiveCaption(TReportText& out)
{
    out.Bold().Ink(InkTitle).Line("NUMERO      CONSECUTIVE").Ink(InkBlack).BoldOff();
}

// The word is put before both halves, so "CENTRO" gives the captions of the direct and the inverse
// column.
void PrintDirectInverseCaption(TReportText& out, const std::string& text)
{
    out.Bold().Line(text + " DIRETTO        " + text + " INVERSO").BoldOff();
}

// The rows of a row condition: allowed values and letters (string[n]) and the Link (string[3]); the
// record's last word says whether it has recovery letters or Links.
struct TRows {
    // Borrowed from the condition data, which must stay alive while the rows are read.
    std::span<const uint8_t> Record;
    size_t Width;
    // Two texts with their length bytes and a 4-byte Link. With Width 9 a row takes 24 bytes: the
    // letters are at 10, the Link at 20 and the second row at 24.
    size_t RowBytes() const { return 2 * (Width + 1) + 4; }
    std::string Allowed(int row) const { return ShortTextAt(Record, size_t(row) * RowBytes(), Width); }
    std::string Letters(int row) const { return ShortTextAt(Record, size_t(row) * RowBytes() + Width + 1, Width); }
    std::string Link(int row) const { return ShortTextAt(Record, size_t(row) * RowBytes() + 2 * (Width + 1), 3); }
    // The word is found from the end of the record, so the answer does not depend on the number of
    // rows, but the span must end exactly with that word. A record shorter than two bytes counts
    // as having no levels.
    bool HasLevels() const
    {
        return Record.size() >= 2 && (Record[Record.size() - 2] | Record[Record.size() - 1]) != 0;
    }
};

// The two-row shape: Pre, then LRec and Link when the condition has levels.
void TwoRows(TReportText& out, const TRows& rows, size_t width)
{
    // Row 0 goes to the left and row 1 to the right, on this line and on the two below. The texts
    // are printed as stored, not spread out by value.
    F(out, "Pre : ", rows.Allowed(0), width);
    F(out, "Pre : ", rows.Allowed(1), width);
    out.Line();
    // Levels are a property of the whole condition: once the word is set both LRec and Link lines
    // appear, even where a text is empty.
    if (!rows.HasLevels()) return;
    F(out, "LRec: ", rows.Letters(0), width);
    F(out, "LRec: ", rows.Letters(1), width);
    out.Line();
    F(out, "Link: ", rows.Link(0), width);
    F(out, "Link: ", rows.Link(1), width);
    out.Line();
}

// One row of allowed values under "Con : ".
void OneRow(TReportText& out, const TRows& rows)
{
    // Only row 0 is read. The rest of the record matters just through its closing word, which
    // HasLevels looks at.
    F(out, "Con : ", rows.Allowed(0), 8);
    out.Line();
    if (!rows.HasLevels()) return;
    F(out, "LRec: ", rows.Letters(0), 8);
    out.Line();
    out.Line("Link: " + rows.Link(0));
}

// Eight rows, one per distance or run length, each under its own heading.
void EightRows(TReportText& out, const TRows& rows, const char* heading, size_t hyphens)
{
    for (int d = 1; d <= 8; ++d) {
        // The row index runs from 0 and the heading from 1. Rows without allowed values are passed
        // over, so with rows 0 and 3 filled the headings end in 1 and 4.
        if (rows.Allowed(d - 1).empty()) continue;
        out.Line(heading + std::to_string(d)).Line(std::string(hyphens, '-'));
        out.Bold();
        F(out, "Pre : ", rows.Allowed(d - 1), 8);
        out.Line();
        if (rows.HasLevels()) {
            // The narrower padding cuts nothing: PadRight adds blanks only, and with one field to
            // a line no column depends on it.
            F(out, "LRec: ", rows.Letters(d - 1), 4);
            out.Line();
            F(out, "Link: ", rows.Link(d - 1), 4);
            out.Line();
        }
        out.BoldOff();
    }
}

void Header(TReportText& out, const char* text, size_t hyphens)
{
    out.Line(text).Line(std::string(hyphens, '-'));
}

void PrintIntervalRows(TReportText& out, std::span<const uint8_t> record, size_t rangeBytes, size_t width,
                       const char* prefix = "", size_t first = 0)
{
    // first counts slots, not bytes. With rangeBytes 8 a slot has 13 bytes, so first 5 begins at
    // byte 65 and reads the slots at 65, 78, 91, 104 and 117.
    for (size_t i = first; i < first + 5; ++i) {
        const size_t at = i * (rangeBytes + 5);
        const std::string range = ShortTextAt(record, at, rangeBytes);
        // Empty slots are skipped one by one, so a gap does not hide the intervals after it.
        if (range.empty()) continue;
        const std::string letters = ShortTextAt(record, at + rangeBytes + 1, 3);
        out.Bold().Add(prefix).Padded(range, width);
        if (!letters.empty()) out.Add("   ").Add(letters);
        out.Line().BoldOff();
    }
}

bool BoxInPlay(uint16_t low, uint16_t high, int box)
{
    // Bit 0 of low is box 1 and bit 15 is box 16; high holds 17 to 32 in the same way, so box 20
    // is bit 3 of high. The box must lie in 1..32, otherwise the shift makes no sense.
    return box <= 16 ? (low >> (box - 1)) & 1 : (high >> (box - 17)) & 1;
}

void PrintForecastSectionTotogol(TReportText& out, TGame game)
{
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("PRONOSTICO").Ink(InkBlack).WideOff();
    out.DoubleRule();
    TConditionData* data = KindData(game, K::ForecastTotogol);
    // The forecast is read whether or not a condition is active. Without its data the record is an
    // empty span, so there is no pointer to follow.
    const std::span<const uint8_t> record = data ? data->Record() : std::span<uint8_t>();
    const uint16_t low = RecordWord(record, 0), high = RecordWord(record, 2);
    const TWeeklyDataTotogolRecord& week = WeeklyData().Totogol;
    auto match = [&](int box) {
        const TTotogolMatch& m = week.Matches[size_t(box - 1)];
        // With names of at most ten characters a match takes 28 columns, which keeps the two
        // halves of the table aligned. Boxes count from 1 and the matches from 0.
        return RightAligned(box, 2) + "  " + PadRight(m.HomeTeam.Text(), 10) + " - " + PadRight(m.AwayTeam.Text(), 10) + " ";
    };
    for (int i = 1; i <= 16; ++i) {
        // Line i pairs box i with box i + 16, so sixteen lines hold the 32 matches.
        const bool left = BoxInPlay(low, high, i), right = BoxInPlay(low, high, i + 16);
        if (left) out.Ink(InkList);
        // Both forms take ten columns, so the vertical bars stay in line whether or not the box is
        // in play. Changing one text means changing the other.
        out.Add(match(i)).Add(left ? "[" + RightAligned(i, 2) + "]  ││  "_cp : "      ││  "_cp);
        if (left) out.Ink(InkBlack);
        // The ink is set for each half separately, since one match of the line may be in play and
        // the other not.
        if (right) out.Ink(InkList);
        out.Add(match(i + 16)).Line(right ? "[" + RightAligned(i + 16, 2) + "]      " : std::string(10, ' '));
        if (right) out.Ink(InkBlack);
    }
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("CONDIZIONI").Ink(InkBlack).WideOff();
}

void PrintEvenOdd(TReportText& out, std::span<const uint8_t> record)
{
    Header(out, "P - D  Liv.Rec.", 15);
    // Bit k allows k odd boxes out of eight and thus 8 - k even ones. Bit 3 prints "5 - 3" and
    // takes its letters from 2 + 4 * 3 = 14.
    const uint16_t mask = RecordWord(record, 0);
    for (int k = 0; k <= 8; ++k) {
        if (!(mask & (1u << k))) continue;
        out.Bold().Add(std::to_string(8 - k)).Add(" - ").Add(std::to_string(k));
        const std::string letters = ShortTextAt(record, 2 + 4 * size_t(k), 3);
        if (!letters.empty()) out.Add("     ").Add(letters);
        out.Line().BoldOff();
    }
}

void PrintEvenOddPositions(TReportText& out, std::span<const uint8_t> record)
{
    Header(out, "Pos P - D  LivRec", 17);
    // One word for even and one for odd, with bit p - 1 for position p. The two are tested apart,
    // so a position can carry both marks, one, or neither.
    const uint16_t even = RecordWord(record, 0), odd = RecordWord(record, 2);
    for (int p = 1; p <= 8; ++p) {
        out.Add(" " + std::to_string(p) + "a ");
        if (even & (1u << (p - 1)))
            out.Bold().Add("X   ").BoldOff();
        else
            out.Add("    ");
        if (odd & (1u << (p - 1)))
            out.Bold().Add("X  ").BoldOff();
        else
            out.Add("   ");
        // The letters close the line. They may be empty, and the line end is still written, so the
        // eight positions each keep a line.
        out.Line(ShortTextAt(record, 4 + 4 * size_t(p - 1), 3));
    }
}

void PrintCircularConvergence(TReportText& out, std::span<const uint8_t> record)
{
    const TRows rows{record, 7};
    // Which pairs appear is decided by the compiled conditions, while the texts come from the
    // record. The compiled state must therefore belong to the same system as the record.
    const auto& inUse = CompiledConditionsTotogol().CircularConvergenceRowInUse;
    for (int pair = 0; pair < 2; ++pair) {
        const int a = 2 * pair, b = 2 * pair + 1;
        // Rows 0 and 1 form the centre, rows 2 and 3 the arms. One row in use is enough to print
        // the pair, and then both columns appear, with letters and Links.
        if (!inUse[size_t(a)] && !inUse[size_t(b)]) continue;
        PrintDirectInverseCaption(out, pair == 0 ? "CENTRO" : "BRACCI");
        F(out, "Pre : ", rows.Allowed(a), 8);
        F(out, "Pre : ", rows.Allowed(b), 8);
        out.Line();
        F(out, "LRec: ", rows.Letters(a), 8);
        F(out, "LRec: ", rows.Letters(b), 8);
        out.Line();
        F(out, "Link: ", rows.Link(a), 3);
        F(out, "Link: ", rows.Link(b), 3);
        out.Line();
    }
}

void PrintIntervals(TReportText& out, std::span<const uint8_t> record)
{
    // No line end follows the hyphens; the empty Line that opens an interval writes it, and gives
    // a blank line between intervals.
    out.Line("Da..A ").Add(std::string(15, '-'));
    // An interval is a string[6] and two string[9], 7 + 10 + 10 = 27 bytes, so the levels word
    // after four of them is at 108. That word alone decides about the LRec rows.
    const bool levels = RecordWord(record, 4 * 27) != 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t at = 27 * i;
        const std::string range = ShortTextAt(record, at, 6);
        if (range.empty()) continue;
        out.Line().Bold().Line(range);
        F(out, "Pre : ", ShortTextAt(record, at + 7, 9), 8);
        out.Line();
        if (levels) {
            F(out, "LRec: ", ShortTextAt(record, at + 17, 9), 8);
            out.Line();
        }
        out.BoldOff();
    }
}

// The sums the condition can exclude, 36 to the largest sum of eight boxes.
void PrintExcludedSums(TReportText& out)
{
    const TotogolCompiledConditions& compiled = CompiledConditionsTotogol();
    int listed = 0;
    // Both ends are included, so the compiled table needs an entry for the highest sum too. The
    // record of the condition is not consulted.
    for (int s = TotogolSumMin; s <= TotogolSumMax; ++s) {
        out.Bold();
        if (compiled.ExcludedSumTable[size_t(s)] == 1) {
            out.Add(RightAligned(s, 3)).Add(" ");
            // Four characters per sum make lines of 60 columns. The count is of listed sums, not
            // of s, so that gaps between the excluded sums do not shorten a line.
            if (++listed % 15 == 0) out.Line();
        }
        out.BoldOff();
    }
    out.Line();
}

void PrintRemainders(TReportText& out, std::span<const uint8_t> record)
{
    struct TDivisor {
        const char* Label;
        size_t MaskAt, LettersAt;
        int Values;
    };
    // The masks are at 0, 2 and 4 and the letters in 4-byte slots after them: 6 + 4 * 3 = 18, 18 +
    // 4 * 4 = 34, and nine slots from there end at 70.
    constexpr TDivisor divisors[] = {{"Resto a 3 : ", 0, 6, 3}, {"Resto a 4 : ", 2, 18, 4}, {"Resto a 9 : ", 4, 34, 9}};
    for (const TDivisor& d : divisors) {
        out.Add(d.Label).Bold();
        const uint16_t mask = RecordWord(record, d.MaskAt);
        for (int v = 0; v < d.Values; ++v) {
            // Remainder v is allowed when bit v is set, so a mask of 6 under the divisor 4 prints
            // 1 and 2.
            if (mask & (1u << v)) out.Add(std::to_string(v)).Add(" ");
            const std::string letters = ShortTextAt(record, d.LettersAt + 4 * size_t(v), 3);
            if (!letters.empty()) out.Add("(Liv.Rec.").Add(letters).Add(")  ");
        }
        out.BoldOff().Line();
    }
}

void PrintPositions(TReportText& out, std::span<const uint8_t> record)
{
    // Eight positions of 16 bytes put the levels word at 128. Within a position the limits are at
    // 0, the recovery limits at 7 and the level at 14.
    const bool levels = RecordWord(record, 8 * 16) != 0;
    for (int p = 0; p < 8; ++p) {
        const size_t at = size_t(p) * 16;
        const std::string limits = ShortTextAt(record, at, 6);
        if (limits.empty()) continue;
        out.Line(std::to_string(p + 1) + "a Posizione");
        out.Line("DaA : " + limits);
        if (levels) {
            out.Line("Rec : " + ShortTextAt(record, at + 7, 6));
            out.Line("Liv : " + ShortTextAt(record, at + 14, 1));
        }
        out.Line();
    }
}

void PrintExcludedCombinations(TReportText& out, std::span<const uint8_t> record)
{
    Header(out, "Combinazioni      Rec.    ", 26);
    // Five combinations of 18 bytes end at 90, where their letter texts begin, 4 bytes each; the
    // fourth has its numbers from 54 and its letters at 102.
    for (size_t c = 0; c < 5; ++c) {
        // An empty first number marks the combination as unused.
        if (ShortTextAt(record, c * 18, 2).empty()) continue;
        out.Bold();
        for (size_t j = 0; j < 6; ++j) out.Padded(ShortTextAt(record, c * 18 + 3 * j, 2), 2).Add(" ");
        const std::string letters = ShortTextAt(record, 90 + 4 * c, 3);
        if (!letters.empty()) out.Add("   ").Add(letters);
        out.Line().BoldOff();
    }
}

void PrintFilterColumns(TReportText& out, const TFilterNodeList& list)
{
    for (int k = 1; k <= list.Count(); ++k) {
        // The node is decoded once into a column of separate texts and two box masks, and the
        // masks follow the same bit order as the forecast.
        const TFilterColumnTotogol column = FilterColumnFromNode(list.Node(k));
        out.Line(EntryNumber(k) + " ");
        for (int box = 1; box <= 32; ++box)
            if (BoxInPlay(column.Boxes1To16, column.Boxes17To32, box)) out.Add(std::to_string(box)).Add(" ");
        out.Line();
        // The underline is meant for the last line of an entry, and these tests find out which one
        // that is. With presence letters and no run texts, for example, it starts at the LRec line
        // and not at Pre.
        const bool runsEmpty = column.Runs.empty() && column.RunLetters.empty();
        if (column.PresenceLetters.empty() && runsEmpty) out.Underline();
        out.Add(" Pre : ").Bold().Padded(column.Presences, 9).BoldOff();
        out.Add(" Link : ").Bold().Add(column.Link).BoldOff();
        out.Add("  Valore : ").Bold().Line(column.Value).BoldOff();
        if (!column.PresenceLetters.empty()) {
            if (runsEmpty) out.Underline();
            out.Add(" LRec: ").Bold().Line(PadRight(column.PresenceLetters, 14)).BoldOff();
        }
        if (!column.Runs.empty()) {
            if (column.RunLetters.empty()) out.Underline();
            out.Add(" Con : ").Bold().Padded(column.Runs, 9).BoldOff();
            // With run letters the line stays open, so that their LRec stands beside Con; without
            // them it has to be ended here.
            if (column.RunLetters.empty()) out.Line();
        }
        if (!column.RunLetters.empty()) {
            out.Underline();
            out.Add(" LRec: ").Bold().Line(PadRight(column.RunLetters, 9)).BoldOff();
        }
        // Reached on each path, so underlining never carries over into the next entry.
        out.UnderlineOff();
    }
}

void PrintPercentageSum(TReportText& out, std::span<const uint8_t> record)
{
    const TWeeklyDataTotogolRecord& week = WeeklyData().Totogol;
    out.Line("    Tec-Gio        Tec-Gio");
    for (int i = 1; i <= 16; ++i) {
        // Each line shows box i and box i + 16, found at i - 1 and i + 15 since the percentages
        // count from 0. A half takes 15 columns, which brings the second pair under the second
        // caption.
        out.Add(RightAligned(i, 2)).Add("  ").Padded(week.TechnicalPercent[size_t(i - 1)].Text(), 2).Add(" - ");
        out.Padded(week.PlayedPercent[size_t(i - 1)].Text(), 2).Add("    ");
        out.Add(RightAligned(i + 16, 2)).Add("  ").Padded(week.TechnicalPercent[size_t(i + 15)].Text(), 2).Add(" - ");
        out.Padded(week.PlayedPercent[size_t(i + 15)].Text(), 2).Line("  ");
    }
    out.SingleRule();
    Header(out, "          Da..A   Rec.      ", 28);
    // The record holds ten intervals of 13 bytes: the first five are for the technical
    // percentages, and the five from byte 65 are for the played ones.
    PrintIntervalRows(out, record, 8, 8, "Tecniche: ");
    PrintIntervalRows(out, record, 8, 8, "Giocate : ", 5);
}

std::string Share(uint32_t n, uint32_t accepted)
{
    // Avoids dividing by zero when no column was accepted; the text has the same five characters
    // as an ordinary share.
    if (accepted == 0) return "  0.0";
    char buf[32];
    // Two decimals in at least five characters: 3 of 8 columns give "37.50" and 1 of 50 gives "
    // 2.00". Working in double keeps the product from overflowing 32 bits.
    std::snprintf(buf, sizeof buf, "%5.2f", 100.0 * double(n) / double(accepted));
    return buf;
}

// The wins of the last reduction: every counter of the 8 and 7 points (all 193 of the 7s, their
// count in three characters), then the 6 points of the columns without an 8 or a 7.
void PrintGuaranteedWinsTotogol(TReportText& out, uint32_t accepted)
{
    // The tables read here have at most two indexes, so the third argument is fixed at 0.
    const auto cell = [](TGuaranteedWinsTable t, int a, int b) { return ReportSources().GuaranteedWinsCell(t, a, b, 0); };
    out.DoubleRule();
    out.Line("VINCITE GARANTITE DALLA AUTORIDUZIONE : ");
    out.Line("─08──07──06──   N.────  %── "_cp);
    // The bounds are the table's own dimensions, 21 by 193, and must not be exceeded, since the
    // source does not expect other indexes. Both counts run downwards, so the best results come
    // first, and zero counters print nothing.
    for (int a = 20; a >= 0; --a)
        for (int b = 192; b >= 0; --b)
            if (const uint32_t n = cell(TGuaranteedWinsTable::Totogol, a, b))
                out.Add(" " + std::to_string(a) + "  " + RightAligned(b, 3) + " ...  " + RightAligned(n, 5) + "  ")
                    .Line(Share(n, accepted));
    // This table has one index, the number of 6s, so b is passed as 0. The printed zeros say that
    // these outcomes have no 8 and no 7.
    for (int c = 255; c >= 0; --c)
        if (const uint32_t n = cell(TGuaranteedWinsTable::TotogolRest, c, 0))
            out.Add(" 0    0 " + RightAligned(c, 3) + "  " + RightAligned(n, 5) + "  ").Line(Share(n, accepted));
}

}  // namespace

void WriteReportTotogol(TReportText& out, TGame game)
{
    // The reset comes first because ESC @ would cancel whatever modes were set before it.
    out.Printer("\x1B@");
    out.Add(ReportHeading(game, out.ToPrinter(), out.Colour(), {}));
    const TWeeklyDataTotogolRecord& week = WeeklyData().Totogol;
    out.Wide().Ink(InkRaceTitle).Line("TOTOGOL : ");
    // Wide is asked for again because the double width of code 0Eh ends with the line, whereas the
    // ink stays set until it is changed.
    out.Wide().Add("Concorso Nº "_cp).Padded(week.ContestNumber.Text(), 2).Add(" DEL ").Line(PadRight(week.ContestDate.Text(), 10));
    out.Ink(InkBlack).WideOff();
    PrintSummaryAndStakes(out, game);
    // The forecast goes before the loop because it ends with the title under which the condition
    // sections stand.
    PrintForecastSectionTotogol(out, game);

    struct TSection {
        K Kind;
        const char* Title;
    };
    // Sections are printed in this order. Each kind listed here needs its case in the switch,
    // which chooses the layout and the string capacity for its record.
    constexpr TSection sections[] = {
        {K::EvenOddTotogol, "CASELLE PARI E DISPARI"},
        {K::EvenOddPositionsTotogol, "PARI E DISPARI PER POSIZIONI"},
        {K::ConsecutiveEvenOddTotogol, "CONSECUTIVITA' PARI-DISPARI"},
        {K::EvenOddInterruptionsTotogol, "INTERRUZIONI PARI-DISPARI"},
        {K::CircularConvergenceTotogol, "CONVERGENZA CIRCOLARE PARI DISPARI"},
        {K::IntervalsTotogol, "INTERVALLI CONDIZIONATI"},
        {K::AllowedSumsTotogol, "SOMME AMMESSE CASELLE"},
        {K::ExcludedSumsTotogol, "SOMME ESCLUSE CASELLE"},
        {K::RemaindersTotogol, "RESTI SOMMA CASELLE"},
        {K::MinDistanceTotogol, "DISTANZA MINIMA CASELLE"},
        {K::MaxDistanceTotogol, "DISTANZA MASSIMA CASELLE"},
        {K::GlobalDistanceTotogol, "DISTANZA GLOBALE CASELLE"},
        {K::ExactDistancesTotogol, "DISTANZE ESATTE CASELLE"},
        {K::ConsecutiveNumbersTotogol, "CASELLE CONSECUTIVE"},
        {K::ExactConsecutiveNumbersTotogol, "CONSECUTIVITA' ESATTE CASELLE"},
        {K::InterruptionsTotogol, "INTERRUZIONI DI NUMERO"},
        {K::SymmetriesTotogol, "SIMMETRIE CASELLE"},
        {K::ParallelsTotogol, "PARALLELI CASELLE"},
        {K::SymmetriesPlusParallelsTotogol, "SIMMETRIE+PARALLELI"},
        {K::PositionsTotogol, "POSIZIONI"},
        {K::ExcludedCombinationsTotogol, "COMBINAZIONI ESCLUSE"},
        {K::FilterColumnsTotogol, "COLONNE FILTRO"},
        {K::PercentageSumTotogol, "SOMMA PERCENTUALI"},
    };
    for (const TSection& s : sections) {
        TConditionData* data = KindData(game, s.Kind);
        if (KindState(game, s.Kind) != ConditionActive || !data) {
            // Just the refused conditions among those not printed are reported, so the reader can
            // tell a refusal from a condition that was not set.
            if (ConditionRefused(game, s.Kind)) {
                OpenSection(out, s.Title);
                out.Line(RefusedConditionLine);
            }
            continue;
        }
        const std::span<const uint8_t> record = data->Record();
        if (s.Kind == K::CircularConvergenceTotogol) {
            out.DoubleRule();
            out.Ink(InkTitle).Bold().Line(s.Title).BoldOff().Ink(InkBlack);
            out.SingleRule();
        } else {
            OpenSection(out, s.Title);
        }
        switch (s.Kind) {
        case K::EvenOddTotogol: PrintEvenOdd(out, record); break;
        case K::EvenOddPositionsTotogol: PrintEvenOddPositions(out, record); break;
        case K::ConsecutiveEvenOddTotogol:
            out.Bold().Ink(InkTitle).Line("PARI            DISPARI").Ink(InkBlack).BoldOff();
            // The texts hold up to nine characters but are padded to eight. Up to eight the second
            // field starts at column 16, under its caption; a full nine moves it one place to the
            // right.
            TwoRows(out, {record, 9}, 8);
            break;
        case K::EvenOddInterruptionsTotogol:
            PrintCountConsecutiveCaption(out);
            TwoRows(out, {record, 8}, 7);
            break;
        case K::CircularConvergenceTotogol: PrintCircularConvergence(out, record); break;
        case K::IntervalsTotogol: PrintIntervals(out, record); break;
        case K::AllowedSumsTotogol:
            Header(out, "Da..A   Liv.Rec.  ", 18);
            PrintIntervalRows(out, record, 8, 8);
            break;
        // Takes no record: the sums come from the compiled table, so the condition must have been
        // compiled before the report is written.
        case K::ExcludedSumsTotogol: PrintExcludedSums(out); break;
        case K::RemaindersTotogol: PrintRemainders(out, record); break;
        case K::MinDistanceTotogol:
        case K::MaxDistanceTotogol:
        case K::GlobalDistanceTotogol:
            Header(out, "Da..A   Rec.", 12);
            PrintIntervalRows(out, record, 6, 6);
            break;
        // The capacity is 8 here and 9 for the exact runs below, although both print eight rows;
        // exchanging them would misplace each row after the first.
        case K::ExactDistancesTotogol: EightRows(out, {record, 8}, "DISTANZA ", 10); break;
        case K::ConsecutiveNumbersTotogol:
        case K::SymmetriesPlusParallelsTotogol: OneRow(out, {record, 9}); break;
        case K::ExactConsecutiveNumbersTotogol: EightRows(out, {record, 9}, "CONSECUTIVITA' ", 14); break;
        case K::InterruptionsTotogol:
            PrintCountConsecutiveCaption(out);
            TwoRows(out, {record, 8}, 7);
            break;
        case K::SymmetriesTotogol:
        case K::ParallelsTotogol:
            PrintCountConsecutiveCaption(out);
            TwoRows(out, {record, 5}, 4);
            break;
        case K::PositionsTotogol: PrintPositions(out, record); break;
        case K::ExcludedCombinationsTotogol: PrintExcludedCombinations(out, record); break;
        case K::FilterColumnsTotogol:
            // The pointer is tested because the list may be absent, in which case the title stands
            // alone.
            if (const TFilterNodeList* list = FilterNodeListOf(game, s.Kind)) PrintFilterColumns(out, *list);
            break;
        case K::PercentageSumTotogol: PrintPercentageSum(out, record); break;
        default: break;
        }
    }
    PrintLinkSections(out, game);
    // The counters belong to the last reduction, so they are printed only while the shell marks
    // them as available. The accepted column count is the base of the percentages.
    if (Shell().GuaranteedWinsAvailable)
        PrintGuaranteedWinsTotogol(out, ExpansionState().Counters.AcceptedColumnCount);
    out.CondensedOff();
    out.DoubleRule();
    // The notice and its closing rule go to the printer's version alone; the screen's version ends
    // with the rule above.
    if (out.ToPrinter()) {
        out.Add(PrintGuaranteeNotice());
        out.DoubleRule();
    }
}
