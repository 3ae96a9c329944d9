// The report body of Tris: the race, the summary, the horses in play by placing and one section for
// every active condition, with the Links and recovery levels and the closing notice.
#include <string>

#include "conditions/condition_store.h"
#include "conditions/filter_column_node_tris.h"
#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/forecast_tris.h"
#include "core/weekly_data_records.h"
#include "expand/tris_conditions.h"
#include "reports/expansion_summary.h"
#include "reports/link_sections.h"
#include "reports/report_bodies.h"
#include "reports/report_files.h"
#include "reports/report_heading.h"
#include "reports/report_text.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// Heading shared by the refused and the active sections in WriteReportTris. Every ink and width
// switch is undone before returning, so the body that follows starts in black at normal width.
void OpenSection(TReportText& out, std::string_view title)
{
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line(title).Ink(InkBlack).WideOff();
    out.SingleRule();
}

// PrintLabelledFieldTris: the label, the text in bold padded to width, two blanks.
void PrintLabelledFieldTris(TReportText& out, std::string_view label, const std::string& text, size_t width)
{
    out.Add(label).Bold().Padded(text, width).Add("  ").BoldOff();
}

// The marks of horse 1..30 of a record of 30 marks texts (string[3]).
std::string Marks(std::span<const uint8_t> record, int horse)
{
    // A string[3] is one length byte plus three characters, so the texts lie four bytes apart:
    // horse 1 at byte 0, horse 2 at 4, horse 30 at 116. The record must therefore hold at least
    // 120 bytes, and horse must start from 1, because 0 would turn into a huge size_t offset.
    return ShortTextAt(record, size_t(horse - 1) * 4, 3);
}

// The horses 1..30 listed under placing 1..3 by their marks, each and a blank.
std::string PlacingList(std::span<const uint8_t> record, int placing)
{
    std::string list;
    // HorseSignPlaces is read as a bit mask with placing 1 in bit 0, so a mask of 5 lists the
    // horse under placings 1 and 3. One horse may thus appear in several lists, and a placing
    // without horses gives an empty text.
    for (int h = 1; h <= 30; ++h)
        if (HorseSignPlaces(Marks(record, h), false) & (1u << (placing - 1))) list += std::to_string(h) + " ";
    return list;
}

// Looks for a capital P anywhere in the marks instead of using the placing bits, so this list is
// built independently of PlacingList and a horse may stand in both.
std::string PlacedList(std::span<const uint8_t> record)
{
    std::string list;
    for (int h = 1; h <= 30; ++h)
        if (Marks(record, h).find('P') != std::string::npos) list += std::to_string(h) + " ";
    return list;
}

// Needs the 30 marks texts at the very start of the record, which lets the forecast, the multiple
// wins and the filter nodes share it. A placing without horses still prints its label, so there
// are three lines whatever the record holds.
void PlacingLines(TReportText& out, std::span<const uint8_t> record, bool rules)
{
    for (int i = 1; i <= 3; ++i) {
        out.Add(std::to_string(i) + "º : "_cp).Ink(InkList).Add(PlacingList(record, i)).Ink(InkBlack).Line();
        if (rules) out.SingleRule();
    }
}

// Ends with the CONDIZIONI title and no rule under it, since a section that follows opens with its
// own double rule.
void PrintHorsesInPlaySection(TReportText& out, std::span<const uint8_t> forecast)
{
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("CAVALLI IN GIOCO").Ink(InkBlack).WideOff();
    out.DoubleRule();
    PlacingLines(out, forecast, true);
    out.Add("PIAZZATI : ").Ink(InkList).Add(PlacedList(forecast)).Ink(InkBlack).Line();
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("CONDIZIONI").Ink(InkBlack).WideOff();
}

// Formulas of a mask word at 0 and their recovery letters (string[3]) from byte 2.
void PrintFormulas(TReportText& out, std::span<const uint8_t> record, const char* header, const char* const* texts,
                   int count)
{
    out.Line(header);
    // Bit k selects formula k, whose letters sit at 2 + 4k. A mask of 5 prints formulas 0 and 2
    // with the letters at bytes 2 and 10. The texts end in an open bracket, closed here after the
    // letters. As the mask is one word, count can't usefully exceed 16, nor may it exceed the
    // length of texts.
    const uint16_t mask = RecordWord(record, 0);
    for (int k = 0; k < count; ++k)
        if (mask & (1u << k)) out.Add(texts[k]).Add(ShortTextAt(record, 2 + 4 * size_t(k), 3)).Line(")");
}

// Five range entries of rangeBytes characters and their letters (string[3]).
void PrintIntervalRows(TReportText& out, std::span<const uint8_t> record, size_t rangeBytes, size_t width,
                       const char* prefix = "")
{
    for (size_t i = 0; i < 5; ++i) {
        // An entry is two length bytes, the range and three letters, hence rangeBytes + 5. With
        // ranges of 8 characters the entries start at 0, 13, 26, 39 and 52, and the first one's
        // letters at 9.
        const size_t at = i * (rangeBytes + 5);
        const std::string range = ShortTextAt(record, at, rangeBytes);
        // An empty range skips its entry without ending the loop, so gaps in the record are
        // allowed and later entries still print.
        if (range.empty()) continue;
        const std::string letters = ShortTextAt(record, at + rangeBytes + 1, 3);
        out.Bold().Add(prefix).Padded(range, width);
        if (!letters.empty()) out.Add("   ").Add(letters);
        out.Line().BoldOff();
    }
}

// The caller gives the length of the hyphen line; it isn't measured from the text, so a changed
// title needs its count checked too.
void Header(TReportText& out, const char* text, size_t hyphens)
{
    out.Line(text).Line(std::string(hyphens, '-'));
}

// The record holds four entries of 27 bytes: the range string[6] at 0, the presences string[9] at
// 7 and the recovery levels string[9] at 17. A word follows them at byte 108.
void PrintIntervals(TReportText& out, std::span<const uint8_t> record)
{
    out.Line("Da..A ").Add(std::string(15, '-'));
    // One decision for the whole section: a nonzero word, or a level that isn't blank in any of
    // the four entries, gives every printed interval its LRec line, even where that interval's own
    // levels are blank.
    bool levels = RecordWord(record, 4 * 27) != 0;
    for (size_t i = 0; i < 4; ++i)
        levels = levels || ShortTextAt(record, 27 * i + 17, 9).find_first_not_of(' ') != std::string::npos;
    for (size_t i = 0; i < 4; ++i) {
        const size_t at = 27 * i;
        const std::string range = ShortTextAt(record, at, 6);
        if (range.empty()) continue;
        // The first Line() ends the row of hyphens left open above. For later intervals it leaves
        // a blank line between one and the next.
        out.Line().Bold().Line(range);
        PrintLabelledFieldTris(out, "Pre : ", ShortTextAt(record, at + 7, 9), 8);
        out.Line();
        if (levels) {
            PrintLabelledFieldTris(out, "LRec: ", ShortTextAt(record, at + 17, 9), 8);
            out.Line();
        }
        out.BoldOff();
    }
}

// Reads the compiled tables, not the condition's record, so what it prints is as current as the
// last compilation.
void PrintExcludedSums(TReportText& out)
{
    const CompiledConditionsTris& compiled = TrisConditionTables();
    int listed = 0;
    // Three different horses out of 30 sum to at least 1 + 2 + 3 = 6 and at most 28 + 29 + 30 =
    // 87. The table counts from zero, so sum s is at s - 1.
    for (int s = 6; s <= 87; ++s) {
        out.Bold();
        if (compiled.ExcludedSums[size_t(s - 1)] == 1) {
            out.Add(RightAligned(s, 3)).Add(" ");
            // Breaks the row after each fifteenth sum listed. It counts the sums printed, not
            // those examined, so the rows stay full however scattered the exclusions are.
            if (++listed % 15 == 0) out.Line();
        }
        out.BoldOff();
    }
    out.Line();
}

void PrintRemainders(TReportText& out, std::span<const uint8_t> record)
{
    // Where one divisor's data lie in the record: MaskAt is a word with bit v for remainder v,
    // LettersAt the first of Values texts of string[3].
    struct TDivisor {
        const char* Label;
        size_t MaskAt, LettersAt;
        int Values;
        const char* Level;
    };
    // The three mask words take bytes 0 to 5. The letters follow without gaps: 3 texts of 4 bytes
    // from 6, 4 from 18 and 10 from 34, ending at 74. A change to one Values moves the offsets
    // after it.
    constexpr TDivisor divisors[] = {{"Resto a 3 : ", 0, 6, 3, "(Liv.Rec. "},
                                     {"Resto a 4 : ", 2, 18, 4, "(Liv.Rec."},
                                     {"Resto a 10 : ", 4, 34, 10, "(Liv.Rec."}};
    for (const TDivisor& d : divisors) {
        out.Add(d.Label).Bold();
        const uint16_t mask = RecordWord(record, d.MaskAt);
        for (int v = 0; v < d.Values; ++v) {
            // With mask 5 for divisor 3 and the letter A on remainder 2 alone, the line reads
            // "Resto a 3 : 0 2 (Liv.Rec. A)".
            if (mask & (1u << v)) out.Add(std::to_string(v)).Add(" ");
            const std::string letters = ShortTextAt(record, d.LettersAt + 4 * size_t(v), 3);
            if (!letters.empty()) out.Add(d.Level).Add(letters).Add(")  ");
        }
        out.BoldOff().Line();
    }
}

// Fifteen entries of three string[2] horse numbers, 9 bytes each, fill bytes 0 to 134; the fifteen
// recovery texts come after them, from 135. An entry whose first number is empty counts as unused.
void PrintExcludedTris(TReportText& out, std::span<const uint8_t> record)
{
    Header(out, "Tris       Liv.Rec.", 19);
    for (size_t t = 0; t < 15; ++t) {
        if (ShortTextAt(record, t * 9, 2).empty()) continue;
        out.Bold();
        // Numbers are 3 bytes apart across the whole block: the third number of the second entry
        // is at (1 * 3 + 2) * 3 = 15.
        for (size_t k = 0; k < 3; ++k) out.Padded(ShortTextAt(record, (t * 3 + k) * 3, 2), 2).Add(" ");
        const std::string letters = ShortTextAt(record, 135 + 4 * t, 3);
        if (!letters.empty()) out.Add("   ").Add(letters);
        out.Line().BoldOff();
    }
}

// The record starts with the same 120 bytes of marks as the forecast, followed by the repeat count
// as a string[5]. This section draws its own heading, closed by a double rule, so it must not be
// preceded by OpenSection.
void PrintMultipleWins(TReportText& out, std::span<const uint8_t> record)
{
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("VINCITE MULTIPLE").Ink(InkBlack).WideOff();
    out.DoubleRule();
    PlacingLines(out, record, false);
    out.Add("PIAZZATI : ").Ink(InkList).Add(PlacedList(record)).Ink(InkBlack).Line();
    out.SingleRule();
    out.Line("OGNI TRIS CHE VERIFICA ALMENO UNA DI QUESTE CONDIZIONI VIENE RIPETUTA " + ShortTextAt(record, 120, 5) +
             " VOLTE.");
}

void PrintFilterColumns(TReportText& out, const TFilterNodeList& list)
{
    namespace N = FilterNodeTris;
    // Nodes are numbered from 1. Each begins with the 30 marks texts, so PlacingLines can take the
    // node itself.
    for (int k = 1; k <= list.Count(); ++k) {
        const std::span<const uint8_t> node = list.Node(k);
        out.Line(EntryNumber(k) + " ");
        PlacingLines(out, node, false);
        const std::string levels = ShortTextAt(node, N::PresenceLevelsAt, 9);
        // An entry without levels has its Pre, Link and Valore line underlined; one with levels
        // gets an LRec line instead. UnderlineOff below runs in both cases, so the underline can't
        // leak into the next entry.
        if (levels.empty()) out.Underline();
        out.Add(" Pre : ").Bold().Padded(ShortTextAt(node, N::PresencesAt, 9), 9).BoldOff();
        out.Add(" Link : ").Bold().Add(ShortTextAt(node, N::LinkAt, 3)).BoldOff();
        out.Add("  Valore : ").Bold().Line(ShortTextAt(node, N::ValueAt, 3)).BoldOff();
        if (!levels.empty()) out.Add(" LRec: ").Bold().Line(PadRight(levels, 14)).BoldOff();
        out.UnderlineOff();
        out.SingleRule();
    }
}

// Prints the week's technical percentages first, from the shared weekly data, and then the
// condition's own ranges from its record.
void PrintPercentageSum(TReportText& out, std::span<const uint8_t> record)
{
    const TWeeklyDataTrisRecord& race = WeeklyData().Tris;
    out.Line("    1º 2º 3º        1º 2º 3º"_cp);
    for (int i = 1; i <= 15; ++i) {
        // Puts two horses on a line, 15 apart: 1 with 16, 2 with 17, down to 15 with 30.
        for (int h : {i, i + 15}) {
            const auto& p = race.TechnicalPercent[size_t(h - 1)];
            out.Add(RightAligned(h, 2)).Add("  ").Padded(p[0].Text(), 2).Add(" ").Padded(p[1].Text(), 2).Add(" ");
            out.Padded(p[2].Text(), 2).Add("    ");
        }
        out.Line();
    }
    out.SingleRule();
    Header(out, "          Da..A   Liv.Rec.  ", 28);
    PrintIntervalRows(out, record, 8, 8, "Tecniche: ");
}

// Indexed by mask bit, so the order is part of the record's format. Reading D as 1 and P as 0
// gives the index in binary: P D D is 011, index 3.
constexpr const char* evenOddTexts[8] = {" P  P  P  (", " P  P  D  (", " P  D  P  (", " P  D  D  (",
                                         " D  P  P  (", " D  P  D  (", " D  D  P  (", " D  D  D ("};
// Six texts and not eight, because two combinations can't occur: if both steps rise, the first to
// third comparison rises too, and likewise when both fall. The order is that of the mask bits.
constexpr const char* risingFallingTexts[6] = {" C   C   C   (", " C   D   C   (", " C   D   D   (",
                                               " D   C   C   (", "D   C   D   (",  "D   D   D   ("};

}  // namespace

// Writes the report in reading order to out. The ink, width and bold modes are state kept in out,
// so each part must restore what it switches before the next one starts.
void WriteReportTris(TReportText& out, TGame game)
{
    // ESC @ is the ESC/P reset, sent before any text so that modes left by an earlier job don't
    // carry over.
    out.Printer("\x1B@");
    out.Add(ReportHeading(game, out.ToPrinter(), out.Colour(), {}));
    const TWeeklyDataTrisRecord& race = WeeklyData().Tris;
    out.Ink(InkRaceTitle).Wide();
    out.Add("TRIS Nº "_cp).Padded(race.ContestNumber.Text(), 4).Add(" DEL ").Padded(race.ContestDate.Text(), 10);
    out.Add(" - ").Line(race.RaceType.Text());
    out.Add(race.RaceTitle.Text()).Add(" - IPPODROMO ").Add(race.Racecourse.Text()).Add(" - PISTA ");
    out.Add(race.Distance.Text()).Add(" - ").Add(race.Runners.Text()).Line(" PARTENTI");
    out.Ink(InkBlack).WideOff();
    PrintSummaryAndStakes(out, game);
    TConditionData* forecast = KindData(game, K::ForecastTris);
    // Stands in for a missing forecast: 30 marks texts of length zero, so the section still
    // prints, with empty lists. It must outlive the call below, because the span only points into
    // it.
    const std::vector<uint8_t> none(120, 0);
    PrintHorsesInPlaySection(out, forecast ? std::span<const uint8_t>(forecast->Record()) : std::span<const uint8_t>(none));

    struct TSection {
        K Kind;
        const char* Title;
    };
    // The order here is the order of the sections on paper. A new kind needs a row here and a case
    // in the switch below, or it prints a title alone.
    constexpr TSection sections[] = {
        {K::EvenOddTris, "CAVALLI PARI E DISPARI"},
        {K::RisingFallingTris, "CAVALLI CRESCENTI E DECRESCENTI"},
        {K::IntervalsTris, "INTERVALLI CONDIZIONATI"},
        {K::AllowedSumsTris, "SOMME AMMESSE CAVALLI"},
        {K::ExcludedSumsTris, "SOMME ESCLUSE CAVALLI"},
        {K::AllowedProductsTris, "PRODOTTI AMMESSI CAVALLI"},
        {K::RemaindersTris, "RESTI SOMMA CAVALLI"},
        {K::MinDistanceTris, "DISTANZA MINIMA CAVALLI"},
        {K::MeanDistanceTris, "DISTANZA MEDIA CAVALLI"},
        {K::MaxDistanceTris, "DISTANZA MASSIMA CAVALLI"},
        {K::ExcludedTris, "TRIS ESCLUSE"},
        {K::MultipleWinsTris, "VINCITE MULTIPLE"},
        {K::FilterColumnsTris, "COLONNE FILTRO"},
        {K::PercentageSumTris, "SOMMA PERCENTUALI"},
    };
    for (const TSection& s : sections) {
        TConditionData* data = KindData(game, s.Kind);
        // Three outcomes: an active condition with data prints its section, a refused one prints
        // its title and the refusal line, and otherwise the kind leaves no trace in the report.
        if (KindState(game, s.Kind) != ConditionActive || !data) {
            if (ConditionRefused(game, s.Kind)) {
                OpenSection(out, s.Title);
                out.Line(RefusedConditionLine);
            }
            continue;
        }
        const std::span<const uint8_t> record = data->Record();
        if (s.Kind == K::MultipleWinsTris) {
            PrintMultipleWins(out, record);
            continue;
        }
        OpenSection(out, s.Title);
        switch (s.Kind) {
        case K::EvenOddTris: PrintFormulas(out, record, " 1º 2º 3º Liv.Rec."_cp.c_str(), evenOddTexts, 8); break;
        case K::RisingFallingTris: PrintFormulas(out, record, "1>2 2>3 1>3  Liv.Rec.", risingFallingTexts, 6); break;
        case K::IntervalsTris: PrintIntervals(out, record); break;
        case K::AllowedSumsTris:
            Header(out, "Da..A   Liv.Rec.", 18);
            PrintIntervalRows(out, record, 8, 8);
            break;
        case K::ExcludedSumsTris: PrintExcludedSums(out); break;
        case K::AllowedProductsTris:
            Header(out, "Da..A       Liv.Rec.", 20);
            PrintIntervalRows(out, record, 12, 12);
            break;
        case K::RemaindersTris: PrintRemainders(out, record); break;
        // The three distances share one layout, with ranges of 6 characters and so entries of 11
        // bytes.
        case K::MinDistanceTris:
        case K::MeanDistanceTris:
        case K::MaxDistanceTris:
            Header(out, "Da..A   Liv.Rec.", 16);
            PrintIntervalRows(out, record, 6, 6);
            break;
        case K::ExcludedTris: PrintExcludedTris(out, record); break;
        case K::FilterColumnsTris:
            // The columns come from the node list, not from the record; without a list the section
            // is its title alone.
            if (const TFilterNodeList* list = FilterNodeListOf(game, s.Kind)) PrintFilterColumns(out, *list);
            break;
        case K::PercentageSumTris: PrintPercentageSum(out, record); break;
        default: break;
        }
    }
    PrintLinkSections(out, game);
    out.CondensedOff();
    out.DoubleRule();
    // The notice goes to the printer only; on screen the report ends with the double rule above.
    if (out.ToPrinter()) {
        out.Add(PrintGuaranteeNotice());
        out.DoubleRule();
    }
}
