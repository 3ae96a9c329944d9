// The report body of Enalotto and Lotto: the draw, the summary with the stakes, the numbers in play
// and one section for every active condition, with the Links and recovery levels.
#include <string>

#include "conditions/condition_store.h"
#include "conditions/filter_columns_lotto_enalotto.h"
#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/weekly_data_records.h"
#include "reports/expansion_summary.h"
#include "reports/link_sections.h"
#include "reports/report_bodies.h"
#include "reports/report_files.h"
#include "reports/report_heading.h"
#include "reports/report_text.h"

namespace {

using K = TConditionKind;

// PrintValuePatternRow: the label, then in bold one character per value 0..last: the value's
// character ("0".."9", "A", "B") where it is allowed, or with levels its recovery letter, else ".".
void PrintValuePatternRow(TReportText& out, std::string_view label, const std::string& allowed,
                          const std::string& levels, int last)
{
    // Levels equal to "00" asks for the allowed values themselves; another text holds one recovery
    // letter per character of allowed, in the same order. With allowed "024", levels "A B" and
    // last 10 the row reads A...B......: 0 and 4 show their letters, while the blank letter of 2
    // becomes a dot.
    out.Add(label).Bold();
    std::string text;
    for (int v = 0; v <= last; ++v) {
        // Values 10 and 11 become A and B, so a value takes exactly one character and its place in
        // the row is the value itself.
        const char c = char(v <= 9 ? '0' + v : 'A' + v - 10);
        // k is the place within allowed, not the value, and it indexes levels too, so the two
        // texts must keep the same order. A levels text shorter than allowed gives dots for the
        // values past its end.
        const size_t k = allowed.find(c);
        if (levels == "00")
            text += k != std::string::npos ? c : '.';
        else
            text += k != std::string::npos && k < levels.size() && levels[k] != ' ' ? levels[k] : '.';
    }
    // The line is left open: the two blanks let the caller set a second row beside this one, and
    // the caller has to end the line.
    out.Add(text).Add("  ").BoldOff();
}

// The colour returns to black before the lower rule, so that the title's ink does not run on into
// the rows of the section. On the screen's version the width codes vanish and the title is plain
// text.
void OpenSection(TReportText& out, std::string_view title)
{
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line(title).Ink(InkBlack).WideOff();
    out.SingleRule();
}

// A row of a count condition: its allowed values, recovery letters and Link (string[n] twice and
// string[3]), rows one after the other, the has-levels word after them.
struct TCountRows {
    // A view into the condition's own record, not a copy: the condition data must outlive the rows
    // object.
    std::span<const uint8_t> Record;
    // The capacity n of the two string[n] texts. It fixes the byte offsets below, so a wrong value
    // shifts the letters, the Link and the following rows.
    size_t Width;
    // Each string[n] takes n + 1 bytes with its length byte, and the Link's string[3] takes 4.
    // With Width 11 a row is 2 * 12 + 4 = 28 bytes, so row 1 starts at 28 and the levels word of a
    // two-row condition is at 56.
    size_t RowBytes() const { return 2 * (Width + 1) + 4; }
    std::string Allowed(int row) const { return ShortTextAt(Record, size_t(row) * RowBytes(), Width); }
    std::string Letters(int row) const { return ShortTextAt(Record, size_t(row) * RowBytes() + Width + 1, Width); }
    std::string Link(int row) const { return ShortTextAt(Record, size_t(row) * RowBytes() + 2 * (Width + 1), 3); }
    // The argument rows does double duty: it places the levels word, which follows the last row,
    // and bounds the search for letters. It must therefore be the number of rows the record really
    // has.
    bool HasLevels(int rows) const
    {
        // Either sign is enough: a nonzero word, or a letter other than a blank in one of the rows
        // when the word is zero.
        if (RecordWord(Record, size_t(rows) * RowBytes()) != 0) return true;
        for (int r = 0; r < rows; ++r)
            if (Letters(r).find_first_not_of(' ') != std::string::npos) return true;
        return false;
    }
};

// The labels of a two-row count section.
struct TPatternLabels {
    const char* First;
    const char* Second;
    const char* FirstLevels;
    const char* SecondLevels;
    const char* FirstLink;
    const char* SecondLink;
};

// Prints the two rows side by side, then the recovery letters and the Links under them when the
// condition has levels. The Width in rows steers the reading of the record, whereas last sets the
// highest value shown; the two need not agree.
void PrintPatternRows(TReportText& out, const TCountRows& rows, const TPatternLabels& labels, int last)
{
    PrintValuePatternRow(out, labels.First, rows.Allowed(0), "00", last);
    PrintValuePatternRow(out, labels.Second, rows.Allowed(1), "00", last);
    out.Line();
    // Without levels the section ends after the allowed values, with no empty LRec or Link line.
    if (!rows.HasLevels(2)) return;
    PrintValuePatternRow(out, labels.FirstLevels, rows.Allowed(0), rows.Letters(0), last);
    PrintValuePatternRow(out, labels.SecondLevels, rows.Allowed(1), rows.Letters(1), last);
    out.Line();
    // A pattern row fills last + 1 places and two blanks. The Link is padded to last and the
    // second label begins with three blanks, which makes the same last + 3, so the second Link
    // stands under the second row.
    out.Add(labels.FirstLink).Padded(rows.Link(0), size_t(last)).Add(labels.SecondLink).Line(PadRight(rows.Link(1), size_t(last)));
}

// The labels of one column have equal lengths across the three lines, for instance 7 characters
// for "PARI : ", "LRec : " and "Link : ". A changed label needs its partners changed with it, or
// the columns no longer line up.
constexpr TPatternLabels evenOddLabels{"PARI : ", "DISPARI : ", "LRec : ", "LRec    : ", "Link : ", "   Link    : "};
constexpr TPatternLabels whiteBlackLabels{"BIANCHI : ", "NERI : ", "LRec    : ", "LRec : ", "Link    : ", "   Link : "};
constexpr TPatternLabels numberLabels{"Pre. : ", "Consec. : ", "LRec : ", "LRec    : ", "Link : ", "   Link    : "};

// The intervals of a range condition: five of a range text (width characters in the record) and a
// recovery letter text (string[3]).
void PrintIntervalRows(TReportText& out, std::span<const uint8_t> record, size_t rangeBytes, size_t width,
                       const char* prefix = "")
{
    // A slot is the range with its length byte, then the 4 bytes of a string[3], hence rangeBytes
    // + 5. With rangeBytes 8 the slots start at 0, 13, 26, 39 and 52, and the letters of the first
    // are at 9.
    for (size_t i = 0; i < 5; ++i) {
        const size_t at = i * (rangeBytes + 5);
        const std::string range = ShortTextAt(record, at, rangeBytes);
        // An empty slot is skipped rather than ending the loop, so intervals after a gap are still
        // printed.
        if (range.empty()) continue;
        const std::string letters = ShortTextAt(record, at + rangeBytes + 1, 3);
        // width may be smaller than rangeBytes. Padding never cuts, so a longer range is printed
        // whole and moves its letters to the right.
        out.Bold().Add(prefix).Padded(range, width);
        if (!letters.empty()) out.Add("   ").Add(letters);
        out.Line().BoldOff();
    }
}

// The hyphen count is given apart from the text, since the underline may be longer than the
// caption: 18 hyphens stand under the 16 characters of the allowed sums' caption.
void Header(TReportText& out, const char* text, size_t hyphens)
{
    out.Line(text).Line(std::string(hyphens, '-'));
}

void PrintRemainders(TReportText& out, std::span<const uint8_t> record)
{
    struct TDivisor {
        const char* Label;
        size_t MaskAt, LettersAt;
        int Values;
    };
    // Three mask words come first, at 0, 2 and 4. Then follow 4-byte letter texts, one per
    // remainder: 3 from 6, 4 from 18 and 10 from 34, so each block begins where the one before it
    // ends.
    constexpr TDivisor divisors[] = {{"Resto a 3 : ", 0, 6, 3}, {"Resto a 4 : ", 2, 18, 4}, {"Resto a 10 : ", 4, 34, 10}};
    for (const TDivisor& d : divisors) {
        out.Add(d.Label).Bold();
        const uint16_t mask = RecordWord(record, d.MaskAt);
        for (int v = 0; v < d.Values; ++v) {
            // Bit v stands for remainder v: a mask of 5 under the divisor 3 prints 0 and 2.
            if (mask & (1u << v)) out.Add(std::to_string(v)).Add(" ");
            const std::string letters = ShortTextAt(record, d.LettersAt + 4 * size_t(v), 3);
            if (!letters.empty()) out.Add("(Liv.Rec. ").Add(letters).Add(")  ");
        }
        out.BoldOff().Line();
    }
}

void PrintExcludedCombinations(TReportText& out, std::span<const uint8_t> record)
{
    Header(out, "Combinazioni         Liv.Rec.", 29);
    // Ten combinations of six string[2] numbers take 18 bytes each, which puts the ten letter
    // texts at 180. Combination 2, counted from zero, has its numbers from 36 and its letters at
    // 188.
    for (size_t c = 0; c < 10; ++c) {
        // The first number decides whether a combination is in use; when it is empty the other
        // five are not looked at.
        if (ShortTextAt(record, c * 18, 2).empty()) continue;
        out.Bold();
        for (size_t j = 0; j < 6; ++j) out.Padded(ShortTextAt(record, c * 18 + 3 * j, 2), 2).Add(" ");
        const std::string letters = ShortTextAt(record, 180 + 4 * c, 3);
        if (!letters.empty()) out.Add("   ").Add(letters);
        out.Line().BoldOff();
    }
}

void PrintPositions(TReportText& out, std::span<const uint8_t> record, int positions)
{
    // A position takes 16 bytes: limits at 0 and recovery limits at 7, both string[6], and a
    // one-character level at 14. The levels word follows the last position, at 96 for six
    // positions.
    const bool levels = RecordWord(record, size_t(positions) * 16) != 0;
    for (int p = 0; p < positions; ++p) {
        const size_t at = size_t(p) * 16;
        const std::string limits = ShortTextAt(record, at, 6);
        // A position without limits is left out, but the others keep their own number in the
        // heading.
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

void PrintIntervalsSection(TReportText& out, std::span<const uint8_t> record)
{
    // The hyphens are left without a line end. The empty Line before the first interval supplies
    // it, and before later intervals the same call gives a blank line.
    out.Line("Da..A ").Add(std::string(15, '-'));
    // One decision for the whole section: a nonzero word at 124, or a letter in one of the four
    // intervals, gives each printed interval its LRec row, even an interval whose own letters are
    // blank.
    bool levels = RecordWord(record, 4 * 31) != 0;
    for (size_t i = 0; i < 4; ++i)
        levels = levels || ShortTextAt(record, i * 31 + 19, 11).find_first_not_of(' ') != std::string::npos;
    for (size_t i = 0; i < 4; ++i) {
        // Seven bytes of range, twelve of allowed values and twelve of letters make the 31 bytes
        // of an interval, hence the offsets 7 and 19.
        const size_t at = i * 31;
        const std::string range = ShortTextAt(record, at, 6);
        if (range.empty()) continue;
        out.Line().Bold().Line(range);
        const std::string allowed = ShortTextAt(record, at + 7, 11);
        PrintValuePatternRow(out, "Pre : ", allowed, "00", 10);
        out.Line();
        if (levels) {
            PrintValuePatternRow(out, "LRec: ", allowed, ShortTextAt(record, at + 19, 11), 10);
            out.Line();
        }
        out.BoldOff();
    }
}

void PrintNumbersInPlaySection(TReportText& out, const std::vector<uint8_t>& numbers)
{
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("NUMERI IN GIOCO").Ink(InkBlack).WideOff();
    out.DoubleRule();
    out.Ink(InkList);
    // A number takes three characters with its blank, so 25 of them fill 75 of the 79 columns of
    // the rules. An empty list leaves just a blank line between the rules.
    for (size_t i = 0; i < numbers.size(); ++i) {
        out.Add(RightAligned(numbers[i], 2)).Add(" ");
        if ((i + 1) % 25 == 0) out.Line();
    }
    out.Ink(InkBlack).Line();
    out.SingleRule();
    // This rule already belongs to the next title, which heads the condition sections that the
    // caller prints after this.
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("CONDIZIONI").Ink(InkBlack).WideOff();
}

void PrintFilterColumns(TReportText& out, const TFilterNodeList& list)
{
    using N = FilterColumnNodeLottoEnalotto;
    // The nodes of the list are numbered from 1, and that same number is printed as the entry
    // number.
    for (int k = 1; k <= list.Count(); ++k) {
        const std::span<const uint8_t> node = list.Node(k);
        out.Line(EntryNumber(k) + " ");
        out.Ink(InkList);
        int written = 0;
        for (int cell = 1; cell <= 90; ++cell) {
            const std::string number = N::Cell(node, cell);
            if (number.empty()) continue;
            out.Add(number).Add(" ");
            // Lines break by the numbers written, not by the cell, since empty cells are skipped.
            // With 30 numbers the second line has 5 and is closed after the loop; with 50 it is
            // already closed.
            if (++written % 25 == 0) out.Line();
        }
        out.Ink(InkBlack);
        if (written % 25 != 0) out.Line();
        const std::string levels = N::Text(node, N::PresenceLettersAt);
        // Underlining begun here stays on until UnderlineOff at the end of the entry, so without
        // presence letters it also covers the run lines.
        if (levels.empty()) out.Underline();
        out.Add(" Pre : ").Bold().Padded(N::Text(node, N::PresencesAt), 11).BoldOff();
        out.Add(" Link : ").Bold().Add(N::Text(node, N::LinkAt)).BoldOff();
        out.Add("  Valore : ").Bold().Line(ShortTextAt(node, N::ValueAt, 7)).BoldOff();
        if (!levels.empty())
            out.Add(" LRec: ").Bold().Line(PadRight(levels, 11)).BoldOff();
        else
            out.Line();
        const std::string runs = N::Text(node, N::RunsAt);
        // The letters of the runs are looked at just when there are runs to print.
        if (!runs.empty()) {
            out.Add(" Con : ").Bold().Line(PadRight(runs, 11)).BoldOff();
            const std::string runLevels = N::Text(node, N::RunLettersAt);
            if (!runLevels.empty()) out.Add(" LRec: ").Bold().Line(PadRight(runLevels, 11)).BoldOff();
        }
        out.UnderlineOff();
        out.SingleRule();
    }
}

void PrintPercentageSum(TReportText& out, TGame game, std::span<const uint8_t> record, const std::vector<uint8_t>& numbers)
{
    const TWeeklyData& week = WeeklyData();
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The numbers count from 1 and the percentages from 0, so a zero in the list would index
        // outside the table.
        const size_t n = numbers[i];
        const std::string percent = game == TGame::Lotto ? week.Lotto.TechnicalPercent[n - 1].Text()
                                                         : week.Enalotto.TechnicalPercent[n - 1].Text();
        out.Add(RightAligned(int64_t(n), 2)).Add(":").Padded(percent, 2).Add(" ");
        // An entry such as " 7:12 " takes six characters, so twelve fill 72 columns. The check
        // after the loop closes a partial line and adds no blank line after a full one.
        if ((i + 1) % 12 == 0) out.Line();
    }
    if (numbers.size() % 12 != 0) out.Line();
    out.SingleRule();
    Header(out, "          Da..A   Liv.Rec.  ", 28);
    PrintIntervalRows(out, record, 8, 8, "Tecniche: ");
}

}  // namespace

void WriteReportLottoEnalotto(TReportText& out, TGame game)
{
    // ESC @ resets the printer, so it has to precede the other codes; sent later it would undo the
    // modes already set.
    out.Printer("\x1B@");
    out.Add(ReportHeading(game, out.ToPrinter(), out.Colour(), {}));
    out.Ink(InkRaceTitle).Wide();
    const TWeeklyData& week = WeeklyData();
    out.Add("       ESTRAZIONE DEL ")
        .Line(PadRight(game == TGame::Lotto ? week.Lotto.DrawDate.Text() : week.Enalotto.DrawDate.Text(), 10));
    out.Ink(InkBlack).WideOff().SingleRule();
    PrintSummaryAndStakes(out, game);
    const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
    // The forecast tables hold one game at a time. When they hold another one the list stays
    // empty, so its numbers do not appear here or among the percentages.
    const std::vector<uint8_t> numbers = forecast.Game == game ? forecast.ForecastNumbers : std::vector<uint8_t>{};
    PrintNumbersInPlaySection(out, numbers);

    struct TSection {
        K Kind;
        const char* Title;
    };
    // The order of this table is the order of the printed sections. A new kind needs a row here
    // and a case in the switch below; with the row alone just its title would appear.
    constexpr TSection sections[] = {
        {K::EvenOddLottoEnalotto, "NUMERI PARI E DISPARI"},
        {K::ConsecutiveEvenOddLottoEnalotto, "NUMERI PARI E DISPARI CONSECUTIVI"},
        {K::EvenOddInterruptionsLottoEnalotto, "INTERRUZIONI DI NUMERI PARI E DISPARI"},
        {K::WhiteBlackLottoEnalotto, "NUMERI BIANCHI (1-45) E NERI (46-90)"},
        {K::IntervalsLottoEnalotto, "INTERVALLI CONDIZIONATI"},
        {K::AllowedSumsLottoEnalotto, "SOMME AMMESSE NUMERI"},
        {K::RemaindersLottoEnalotto, "RESTI SOMMA NUMERI"},
        {K::MinDistanceLottoEnalotto, "DISTANZA MINIMA NUMERI"},
        {K::MaxDistanceLottoEnalotto, "DISTANZA MASSIMA NUMERI"},
        {K::GlobalDistanceLottoEnalotto, "DISTANZA GLOBALE NUMERI"},
        {K::ExcludedCombinationsLottoEnalotto, "COMBINAZIONI DI NUMERI ESCLUSE"},
        {K::ConsecutiveNumbersLottoEnalotto, "NUMERI CONSECUTIVI"},
        {K::InterruptionsLottoEnalotto, "INTERRUZIONI DI NUMERO"},
        {K::SymmetriesLottoEnalotto, "COPPIE DI NUMERI SIMMETRICI (DI SOMMA 91)"},
        {K::ParallelsLottoEnalotto, "COPPIE DI NUMERI PARALLELI (DI SOMMA 46)"},
        {K::PositionsEnalotto, "POSIZIONI"},
        {K::FilterColumnsLottoEnalotto, "COLONNE FILTRO"},
        {K::PercentageSumLottoEnalotto, "SOMMA PERCENTUALI"},
    };
    for (const TSection& s : sections) {
        if (!GameHasKind(game, s.Kind)) continue;
        TConditionData* data = KindData(game, s.Kind);
        if (KindState(game, s.Kind) != ConditionActive || !data) {
            // A refused condition keeps its title with a notice in place of its rows, while one
            // that is merely inactive leaves no trace in the report.
            if (ConditionRefused(game, s.Kind)) {
                OpenSection(out, s.Title);
                out.Line(RefusedConditionLine);
            }
            continue;
        }
        const std::span<const uint8_t> record = data->Record();
        OpenSection(out, s.Title);
        switch (s.Kind) {
        // The number in braces is the string capacity in the record and the last argument is the
        // highest value shown. They are set separately: capacity 10 with last 11 still prints
        // twelve places.
        case K::EvenOddLottoEnalotto: PrintPatternRows(out, {record, 11}, evenOddLabels, 11); break;
        case K::ConsecutiveEvenOddLottoEnalotto: PrintPatternRows(out, {record, 11}, evenOddLabels, 10); break;
        case K::EvenOddInterruptionsLottoEnalotto: PrintPatternRows(out, {record, 10}, evenOddLabels, 10); break;
        case K::WhiteBlackLottoEnalotto: PrintPatternRows(out, {record, 11}, whiteBlackLabels, 10); break;
        case K::IntervalsLottoEnalotto: PrintIntervalsSection(out, record); break;
        case K::AllowedSumsLottoEnalotto:
            Header(out, "Da..A   Liv.Rec.", 18);
            PrintIntervalRows(out, record, 10, 8);
            break;
        case K::RemaindersLottoEnalotto: PrintRemainders(out, record); break;
        case K::MinDistanceLottoEnalotto:
        case K::MaxDistanceLottoEnalotto:
        case K::GlobalDistanceLottoEnalotto:
            Header(out, "Da..A   Liv.Rec.", 16);
            PrintIntervalRows(out, record, 6, 6);
            break;
        case K::ExcludedCombinationsLottoEnalotto: PrintExcludedCombinations(out, record); break;
        case K::ConsecutiveNumbersLottoEnalotto: {
            const TCountRows rows{record, 11};
            PrintValuePatternRow(out, "Con : ", rows.Allowed(0), "00", 10);
            out.Line();
            // This condition has a single row, so its levels word is at 28, directly after that
            // row.
            if (rows.HasLevels(1)) {
                PrintValuePatternRow(out, "LRec: ", rows.Allowed(0), rows.Letters(0), 10);
                out.Line();
                out.Line("Link: " + PadRight(rows.Link(0), 10));
            }
            break;
        }
        case K::InterruptionsLottoEnalotto: PrintPatternRows(out, {record, 10}, numberLabels, 11); break;
        case K::SymmetriesLottoEnalotto:
        case K::ParallelsLottoEnalotto: PrintPatternRows(out, {record, 6}, numberLabels, 10); break;
        case K::PositionsEnalotto: PrintPositions(out, record, 6); break;
        case K::FilterColumnsLottoEnalotto:
            // The filter columns are read from their node list, not from the record; with no list
            // the section consists of its title.
            if (const TFilterNodeList* list = FilterNodeListOf(game, s.Kind)) PrintFilterColumns(out, *list);
            break;
        case K::PercentageSumLottoEnalotto: PrintPercentageSum(out, game, record, numbers); break;
        default: break;
        }
    }
    PrintLinkSections(out, game);
    out.CondensedOff();
    out.DoubleRule();
}
