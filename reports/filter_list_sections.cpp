// The filter-list sections of the Totocalcio and Totip report: each list first as a grid of its
// entries side by side, a printed column per entry and a row per match, then entry by entry with its
// settings.
#include <string>

#include "conditions/filter_node_list.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/short_string.h"
#include "core/game_tables.h"
#include "core/weekly_data_records.h"
#include "reports/report_text.h"
#include "reports/sections_1x2.h"

namespace {

using K = TConditionKind;

// PrintRowShortLabel1X2: the match's teams by their first three letters, or the start of the Totip
// row's label; 9 characters.
std::string RowShortLabel1X2(TGame game, int row)
{
    if (game == TGame::Totip) return " " + TotipRowLabel(row).substr(0, 7) + " ";
    const TTotocalcioMatch& match = WeeklyData().Totocalcio.Matches[size_t(row - 1)];
    return " " + PadRight(match.HomeTeam.Text().substr(0, 3), 3) + "-" + PadRight(match.AwayTeam.Text().substr(0, 3), 3) +
           " ";
}

bool UnderlinedRow(TGame game, int row)
{
    return game == TGame::Totocalcio ? row == 3 || row == 6 || row == 9 : row % 2 == 0 && row <= 10;
}

// How a list shows in its grid.
struct TGridForm {
    int Block;            // entries side by side
    const char* Indent;   // before the entry numbers
    bool WideNumbers;     // each number as two blanks, the number and three blanks
    size_t CellsAt, CellBytes, CellLength;
    size_t CellWidth;     // a cell: its text padded to this width and a blank
    bool MatchRows;       // rows of the matches with their short labels, else the sequences' rows
};

std::string Cell(std::span<const uint8_t> node, const TGridForm& form, int index)
{
    return ShortTextAt(node, form.CellsAt + size_t(index) * form.CellBytes, form.CellLength);
}

void PrintGrid(TReportText& out, TGame game, const TFilterNodeList& list, const TGridForm& form)
{
    const int count = list.Count();
    const std::string blank(form.CellWidth + 1, ' ');
    for (int first = 1; first <= count; first += form.Block) {
        const int last = std::min(count, first + form.Block - 1);
        // only the entries there are get a number
        out.Add(form.Indent);
        for (int e = first; e <= last; ++e)
            out.Add(form.WideNumbers ? "  " + EntryNumber(e) + "   " : EntryNumber(e) + " ");
        out.Line();
        auto row = [&](const std::string& start, int cell, bool underlined) {
            if (underlined) out.Underline();
            out.Add(start);
            for (int e = first; e <= last; ++e) out.Padded(Cell(list.Node(e), form, cell), form.CellWidth).Add(" ");
            for (int e = last + 1; e < first + form.Block; ++e) out.Add(blank);
            if (underlined) out.UnderlineOff();
            out.Line();
        };
        if (form.MatchRows) {
            for (int r = 1; r <= GameFacts(game).Positions; ++r)
                row(RightAligned(r, 2) + RowShortLabel1X2(game, r), r - 1, UnderlinedRow(game, r));
        } else {
            for (int r = 1; r <= SequenceFilterNode1X2::Cells; ++r) row(RightAligned(r, 2) + " ", r - 1, false);
            // the step, the first and the last match follow the eight cells
            const char* labels[] = {"PA ", "IN ", "FI "};
            for (int i = 0; i < 3; ++i) row(labels[i], SequenceFilterNode1X2::Cells + i, false);
        }
        out.Line(std::string(79, '-'));
    }
}

// A value of the details: its label, the value in bold padded to width.
void Field(TReportText& out, const char* label, const std::string& value, size_t width = 0)
{
    out.Add(label).Bold().Padded(value, width).BoldOff();
}

// The last field of a line, whose bold ends after the line end.
void LastField(TReportText& out, const char* label, const std::string& value)
{
    out.Add(label).Bold().Line(value).BoldOff();
}

void ConsecutiveDifferences(TReportText& out, const std::string& minimum, const std::string& maximum)
{
    if (minimum.empty() && maximum.empty()) return;
    out.Line("                                     : 23456789ABCD");
    LastField(out, "                      Cons.Diff.Min. : ", PadRight(minimum, 14));
    LastField(out, "                      Cons.Diff.Max. : ", PadRight(maximum, 14));
}

TFilterNodeList* ListOf(TGame game, K kind)
{
    return FilterNodeListOf(game, kind);
}

}  // namespace

void PrintFilterColumnsSection1X2(TReportText& out, TGame game)
{
    namespace N = FilterColumnNode1X2;
    const TFilterNodeList* list = ListOf(game, K::FilterColumns1X2);
    OpenSection1X2(out, SectionTitle1X2(K::FilterColumns1X2));
    if (!list) return;
    PrintGrid(out, game, *list, {13, "           ", false, N::CellsAt, N::CellBytes, N::CellLength, 4, true});
    for (int e = 1; e <= list->Count(); ++e) {
        const std::span<const uint8_t> node = list->Node(e);
        out.Add(EntryNumber(e));
        Field(out, " Tipo : ", ShortTextAt(node, N::ControlKindAt, 20), 20);
        Field(out, " Pre : ", ShortTextAt(node, N::PresencesAt, 14), 14);
        Field(out, " Link : ", ShortTextAt(node, N::LinkAt, 3), 3);
        LastField(out, " Valore : ", ShortTextAt(node, N::ValueAt, 3));
        const std::string levels = ShortTextAt(node, N::RecoveryLettersAt, 14);
        if (!levels.empty()) LastField(out, "                 Livelli di Recupero : ", levels);
        ConsecutiveDifferences(out, ShortTextAt(node, N::MinimumRunsAt, 12), ShortTextAt(node, N::MaximumRunsAt, 12));
    }
}

void PrintSequenceFiltersSection1X2(TReportText& out, TGame game)
{
    namespace N = SequenceFilterNode1X2;
    const TFilterNodeList* list = ListOf(game, K::SequenceFilters1X2);
    OpenSection1X2(out, SectionTitle1X2(K::SequenceFilters1X2));
    if (!list) return;
    PrintGrid(out, game, *list, {13, "   ", false, N::CellsAt, N::CellBytes, N::CellLength, 4, false});
    for (int e = 1; e <= list->Count(); ++e) {
        const std::span<const uint8_t> node = list->Node(e);
        out.Add(EntryNumber(e));
        Field(out, " Pre : ", ShortTextAt(node, N::PresencesAt, 14), 14);
        Field(out, " Link : ", ShortTextAt(node, N::LinkAt, 3), 3);
        LastField(out, " Valore : ", ShortTextAt(node, N::ValueAt, 3));
        const std::string levels = ShortTextAt(node, N::RecoveryLettersAt, 14);
        if (!levels.empty()) LastField(out, "     LRec: ", levels);
        ConsecutiveDifferences(out, ShortTextAt(node, N::MinimumRunsAt, 12), ShortTextAt(node, N::MaximumRunsAt, 12));
    }
}

void PrintPointsColumnsSection1X2(TReportText& out, TGame game)
{
    namespace N = PointsColumnNode1X2;
    const TFilterNodeList* list = ListOf(game, K::PointsColumns1X2);
    OpenSection1X2(out, SectionTitle1X2(K::PointsColumns1X2));
    if (!list) return;
    PrintGrid(out, game, *list, {13, "           ", false, N::CellsAt, N::CellBytes, N::CellLength, 4, true});
    for (int e = 1; e <= list->Count(); ++e) {
        const std::span<const uint8_t> node = list->Node(e);
        out.Add(EntryNumber(e));
        Field(out, " Pre : ", ShortTextAt(node, N::PresencesAt, 27), 27);
        Field(out, " Link : ", ShortTextAt(node, N::LinkAt, 3), 3);
        LastField(out, " Valore : ", ShortTextAt(node, N::ValueAt, 3));
        const std::string levels = ShortTextAt(node, N::RecoveryLettersAt, 27);
        if (!levels.empty()) LastField(out, "     LRec: ", levels);
    }
}

void PrintWeightColumnsSection1X2(TReportText& out, TGame game)
{
    namespace N = WeightColumnNode1X2;
    const TFilterNodeList* list = ListOf(game, K::WeightColumns1X2);
    OpenSection1X2(out, SectionTitle1X2(K::WeightColumns1X2));
    if (!list) return;
    PrintGrid(out, game, *list, {7, "           ", true, N::CellsAt, N::CellBytes, N::CellLength, 8, true});
    for (int e = 1; e <= list->Count(); ++e) {
        const std::span<const uint8_t> node = list->Node(e);
        out.Add(EntryNumber(e));
        Field(out, " Somma (DA->A) : ", ShortTextAt(node, N::AllowedSumsAt, 10), 9);
        Field(out, " Link : ", ShortTextAt(node, N::LinkAt, 3));
        LastField(out, " Valore : ", ShortTextAt(node, N::ValueAt, 3));
        const std::string level = ShortTextAt(node, N::RecoveryLetterAt, 1);
        if (!level.empty()) LastField(out, "  Livelli Recupero : ", PadRight(level, 1));
    }
}
