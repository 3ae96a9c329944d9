// The report body of Totocalcio and Totip: the heading, the summary, the boxed forecast with the
// sign percentages, the condition sections in their fixed order, the Links and recovery levels, the
// wins the last reduction guarantees and the closing notice.
#include <cstdio>

#include "conditions/condition_store.h"
#include "core/game_tables.h"
#include "core/percentage_table_1x2.h"
#include "core/short_text.h"
#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"
#include "expand/expansion_state.h"
#include "reports/expansion_summary.h"
#include "reports/link_sections.h"
#include "reports/report_bodies.h"
#include "reports/report_files.h"
#include "reports/report_heading.h"
#include "reports/report_sources.h"
#include "reports/report_text.h"
#include "reports/sections_1x2.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

using K = TConditionKind;

// Builds the Totocalcio and Totip report from top to bottom in one text object, which holds either
// the printer's version or the screen's. WriteReport1X2 drives the work: after the heading, the
// summary and the forecast table it walks a fixed table that pairs condition kinds with the
// routines printing their sections, so the order of that table is the order on paper. Active
// conditions get their full section, refused ones only a title and a notice. The condition states
// and refusals must be settled beforehand, because nothing here prepares the conditions.
struct TSection1X2 {
    K Kind;
    void (*Print)(TReportText&, TGame);
};

void SignSection(TReportText& out, TGame game, K kind)
{
    PrintSignConditionSection1X2(out, game, kind);
}

// Turns a kind into a function of its own with the two-argument signature of TSection1X2::Print. A
// plain function pointer cannot carry the kind along, so the table takes one instantiation for
// each sign condition.
template <K Kind>
void Sign(TReportText& out, TGame game)
{
    SignSection(out, game, Kind);
}

// The condition sections in the order of the report.
constexpr TSection1X2 sections[] = {
    {K::Presences1X2, Sign<K::Presences1X2>},
    {K::CPDFormula1X2, Sign<K::CPDFormula1X2>},
    {K::Consecutiveness1X2, Sign<K::Consecutiveness1X2>},
    {K::Interruptions1X2, Sign<K::Interruptions1X2>},
    {K::Symmetries1X2, Sign<K::Symmetries1X2>},
    {K::Parallels1X2, Sign<K::Parallels1X2>},
    {K::SymmetriesPlusParallels1X2, Sign<K::SymmetriesPlusParallels1X2>},
    {K::CircularConvergence1X2, Sign<K::CircularConvergence1X2>},
    {K::Repetitions1X2, Sign<K::Repetitions1X2>},
    {K::MonoSequenceCount1X2, Sign<K::MonoSequenceCount1X2>},
    {K::MonoSequenceLength1X2, Sign<K::MonoSequenceLength1X2>},
    {K::PairSequences1X2, Sign<K::PairSequences1X2>},
    {K::TripleSequences1X2, Sign<K::TripleSequences1X2>},
    {K::QuadSequences1X2, Sign<K::QuadSequences1X2>},
    {K::FilterColumns1X2, PrintFilterColumnsSection1X2},
    {K::SequenceFilters1X2, PrintSequenceFiltersSection1X2},
    {K::PointsColumns1X2, PrintPointsColumnsSection1X2},
    {K::WeightColumns1X2, PrintWeightColumnsSection1X2},
    {K::PercentageSum1X2, PrintPercentageSumSection1X2},
    {K::LogarithmSum1X2, PrintLogarithmSumSection1X2},
    {K::BVSPresences1X2, Sign<K::BVSPresences1X2>},
    {K::BVSCPDFormula1X2, Sign<K::BVSCPDFormula1X2>},
    {K::BVSConsecutiveness1X2, Sign<K::BVSConsecutiveness1X2>},
    {K::BVSInterruptions1X2, Sign<K::BVSInterruptions1X2>},
    {K::FirstCategoryPayouts1X2, PrintFirstCategoryPayoutSection1X2},
    {K::SecondCategoryPayouts1X2, PrintSecondCategoryPayoutSection1X2},
    {K::FuturoGroups, PrintFuturoGroupsSection},
    {K::SectionGroups, PrintSectionGroupsSection},
    {K::MatchPairsTotip, PrintMatchPairsTotipSection},
};

// The kinds whose conditions work on the week's percentages: with one of them set, the forecast
// shows the percentages too.
constexpr K percentageKinds[] = {K::PercentageSum1X2,        K::LogarithmSum1X2,        K::BVSPresences1X2,
                                 K::BVSCPDFormula1X2,        K::BVSConsecutiveness1X2, K::BVSInterruptions1X2,
                                 K::FirstCategoryPayouts1X2, K::SecondCategoryPayouts1X2, K::FuturoGroups,
                                 K::SectionGroups};

// Asks first for technical or played percentages of the game, since without either the panel would
// have nothing to show, then adds up the states of the kinds that work on them. Any nonzero state
// counts, not just ConditionActive.
bool PercentagePanelShown(TGame game)
{
    const TWeeklyDataState& week = WeeklyDataState();
    if (!week.TechnicalPercentagesPresent[size_t(game)] && !week.PlayedPercentagesPresent[size_t(game)]) return false;
    int states = 0;
    // A kind the game does not have is passed over before its state is asked.
    for (K kind : percentageKinds)
        if (GameHasKind(game, kind)) states += KindState(game, kind);
    return states != 0;
}

// A row is underlined on the printer under every third match of Totocalcio and every second box of
// Totip, up to the tenth.
bool UnderlinedRow(TGame game, int row)
{
    // Totocalcio stops at row 9 and Totip at row 10, so row 12 stays without a line in both games
    // although it fits both steps.
    return game == TGame::Totocalcio ? row == 3 || row == 6 || row == 9 : row % 2 == 0 && row <= 10;
}

std::string Number(int n)
{
    return std::to_string(n);
}

// The panel is decided once, and each line of the table then adds its two right-hand boxes or
// leaves them out by that same answer. The cell widths of the rows must match the rules drawn
// above and below them, so a change of one width has to be made in the borders, the headings and
// the rows together.
void PrintForecastTable1X2(TReportText& out, TGame game)
{
    const bool panel = PercentagePanelShown(game);
    const int rows = GameFacts(game).Positions;
    const TWeeklyData& week = WeeklyData();
    std::string contest, date, season;
    if (game == TGame::Totocalcio) {
        contest = week.Totocalcio.ContestNumber.Text();
        date = week.Totocalcio.ContestDate.Text();
        season = week.Totocalcio.Season.Text();
    } else {
        contest = week.Totip.ContestNumber.Text();
        date = week.Totip.ContestDate.Text();
        season = week.Totip.Year.Text();
    }
    // TOTOCALCIO or TOTIP+ down the first column, a letter a row
    const std::string label = PadRight(std::string(GameFacts(game).DirName) + (game == TGame::Totocalcio ? "IO" : "+"), 13);

    out.Wide().Ink(InkTitle).Line("PRONOSTICO").Ink(InkBlack).WideOff();
    out.DoubleRule();
    out.Add("┌──┐┌──────────────────────────────────────────┐"_cp);
    if (panel) out.Add("┌────────────┐┌────────────┐"_cp);
    out.Line();
    out.Add("│  ││ Conc. Nº "_cp).Padded(contest, 2).Add(" DEL ").Padded(date, 10).Add(" - ST.").Padded(season, 5);
    out.Add("    │"_cp);
    if (panel) out.Add("│ % TECNICHE ││ % GIOCATE  │"_cp);
    out.Line();
    out.Add("│  │├──┬───────────────────────────────────┬───┤"_cp);
    if (panel) out.Add("├──1%─X%─2%──┤├──1%─X%─2%──┤"_cp);
    out.Line();
    const TPercentageTable1X2& percentages = PercentageTable1X2();
    const auto& forecast = KindData(game, K::Forecast1X2);
    for (int r = 1; r <= rows; ++r) {
        out.Add("│"_cp).Ink(InkList);
        // The letter's box is two cells wide. On the printer the code makes the letter itself
        // double width; on the screen a blank fills the first cell instead.
        if (out.ToPrinter())
            out.Add('\x0E');
        else
            out.Add(' ');
        // Row 1 takes label[0] and row 10 of Totocalcio the last O; rows 11 to 13 take the padding
        // blanks. Double width ends before the border, which would otherwise be stretched too.
        out.Add(label[size_t(r - 1)]).WideOff().Ink(InkBlack).Add("│"_cp);
        const bool underlined = UnderlinedRow(game, r);
        // Underlining starts only after the letter's box, so the vertical word on the left is not
        // cut by lines.
        if (underlined) out.Underline();
        out.Add("│"_cp).Add(RightAligned(r, 2)).Add("│"_cp);
        if (game == TGame::Totocalcio) {
            const TTotocalcioMatch& match = week.Totocalcio.Matches[size_t(r - 1)];
            // 12 for the home team, 6 for the dash and its blanks, 12 for the away team and 5
            // blanks make 35 cells, the same width as the Totip label below.
            out.Padded(match.HomeTeam.Text(), 12).Add("     -").Padded(match.AwayTeam.Text(), 12).Add("     │"_cp);
        } else {
            out.Padded(TotipRowLabel(r), 35).Add("│"_cp);
        }
        // Each sign takes 4 bytes of the record, a length byte and up to 3 characters, so row 3 is
        // read at offset 8. Without a forecast record the cell stays blank.
        const std::string sign = forecast ? ShortTextAt(forecast->Record(), size_t(r - 1) * 4, 3) : std::string();
        out.Bold().Ink(InkList).Padded(sign, 3).Ink(InkBlack).BoldOff().Add("│"_cp);
        if (panel) {
            const auto& t = percentages.TechnicalValue[size_t(r - 1)];
            const auto& p = percentages.PlayedValue[size_t(r - 1)];
            // Two blanks, three numbers of 2 characters with a blank between them and two more
            // blanks fill the 12 cells of the box, in the order 1, X, 2 of its heading.
            out.Add("│  "_cp).Padded(Number(t[0]), 2).Add(" ").Padded(Number(t[1]), 2).Add(" ").Padded(Number(t[2]), 2);
            out.Add("  ││  "_cp).Padded(Number(p[0]), 2).Add(" ").Padded(Number(p[1]), 2).Add(" ").Padded(Number(p[2]), 2);
            out.Add("  │"_cp);
        }
        out.Line();
        if (underlined) out.UnderlineOff();
    }
    out.Add("└──┘└──┴───────────────────────────────────┴───┘"_cp);
    if (panel) out.Add("└────────────┘└────────────┘"_cp);
    out.Line();
    if (game == TGame::Totip) {
        const TPlusRaceSelection& plus = ConditionStore().PlusRacesTotip;
        out.SingleRule();
        out.Add("CORSA+ : ").Add(plus.CountText).Add(" CAVALLI A GIRARE TRA -> ");
        // Bit h - 1 of the mask stands for horse h: a mask of 5 prints 1 and 3.
        for (int h = 1; h <= 16; ++h)
            if (plus.RaceMask & (1u << (h - 1))) out.Add(Number(h)).Add(" ");
        out.Line();
    }
    out.DoubleRule();
    out.Wide().Ink(InkTitle).Line("CONDIZIONI").Ink(InkBlack).WideOff();
}

// n of the accepted columns as a percentage, right-aligned in 5 characters with 2 decimals.
std::string Share(uint32_t n, uint32_t accepted)
{
    // Before any column is accepted there is nothing to divide by; the fixed text keeps the width
    // of 5.
    if (accepted == 0) return "  0.0";
    char buf[32];
    // The width is a minimum: 3 of 200 columns give 1.50 with a blank in front, while all of them
    // give 100.00, which takes 6 characters.
    std::snprintf(buf, sizeof buf, "%5.2f", double(n) / double(accepted) * 100.0);
    return buf;
}

// Lists the nonzero cells of the guarantee tables, highest win counts first. The loop indexes are
// themselves the numbers of wins per category, and the cell holds how many columns guarantee that
// combination. With 200 accepted columns, a cell of 50 at a = 1, b = 4 prints one 13, four 12s, 50
// and 25.00. The loop limits are the index ranges asked of the source, and the counters must stay
// signed because they end below zero.
void PrintGuaranteedWins1X2(TReportText& out, TGame game, uint32_t accepted)
{
    const auto cell = [](TGuaranteedWinsTable t, int a, int b, int c) { return ReportSources().GuaranteedWinsCell(t, a, b, c); };
    out.DoubleRule();
    out.Line("VINCITE GARANTITE DALLA AUTORIDUZIONE : ");
    out.Line("  CAT.");
    if (game == TGame::Totocalcio) {
        out.Line("─13──12───   N.────  %── "_cp);
        for (int a = 20; a >= 0; --a)
            for (int b = 30; b >= 0; --b)
                if (const uint32_t n = cell(TGuaranteedWinsTable::Totocalcio, a, b, 0))
                    out.Add("  ").Add(Number(a)).Add("  ").Add(RightAligned(b, 2)).Add("   ").Add(RightAligned(n, 5))
                        .Add("  ").Line(Share(n, accepted));
    } else {
        out.Line("─12──11──10──   N.────  %── "_cp);
        for (int a = 20; a >= 0; --a)
            for (int b = 24; b >= 0; --b)
                for (int c = 30; c >= 0; --c)
                    if (const uint32_t n = cell(TGuaranteedWinsTable::Totip, a, b, c))
                        out.Add("  ").Add(Number(a)).Add("  ").Add(RightAligned(b, 2)).Add("  ").Add(RightAligned(c, 2))
                            .Add("   ").Add(RightAligned(n, 5)).Add("  ").Line(Share(n, accepted));
        // This table has a single index, the number of 10s, so the first two columns are printed
        // as fixed zeros. Its rows follow those of the three-index table and start again from the
        // highest count.
        for (int t = 255; t >= 0; --t)
            if (const uint32_t n = cell(TGuaranteedWinsTable::TotipRest, t, 0, 0))
                out.Add("  0   0  ").Add(RightAligned(t, 2)).Add("   ").Add(RightAligned(n, 5)).Add("  ").Line(
                    Share(n, accepted));
    }
    out.Line();
}

}  // namespace

// Gives the title a refused condition's section opens with. Each kind in the sections table has
// its case here; a kind added there without one would get an empty heading when refused. The views
// point to string literals and so stay valid.
std::string_view SectionTitle1X2(TConditionKind kind)
{
    switch (kind) {
    case K::Presences1X2: return "PRESENZE SEGNI 1,X,2";
    case K::CPDFormula1X2: return "FORMULE C-P-D SEGNI 1,X,2";
    case K::Consecutiveness1X2: return "CONSECUTIVITA' SEGNI 1,X,2";
    case K::Interruptions1X2: return "INTERRUZIONI SEGNI 1,X,2";
    case K::Symmetries1X2: return "SIMMETRIE SEGNI 1,X,2";
    case K::Parallels1X2: return "PARALLELI SEGNI 1,X,2";
    case K::SymmetriesPlusParallels1X2: return "SIMMETRIE+PARALLELI SEGNI 1,X,2";
    case K::CircularConvergence1X2: return "CONVERGENZA CIRCOLARE SEGNI 1,X,2";
    case K::Repetitions1X2: return "RIPETIZIONI SEGNI 1,X,2";
    case K::MonoSequenceCount1X2: return "NUMERO SEQUENZE MONOTERMINE 1,X,2";
    case K::MonoSequenceLength1X2: return "LUNGHEZZA SEQUENZE MONOTERMINE SEGNI 1,X,2";
    case K::PairSequences1X2: return "ACCOPPIATE SEGNI 1,X,2";
    case K::TripleSequences1X2: return "TERZINE SEGNI 1,X,2";
    case K::QuadSequences1X2: return "QUARTINE SEGNI 1,X,2";
    case K::FilterColumns1X2: return "COLONNE FILTRO";
    case K::SequenceFilters1X2: return "SEQUELE FILTRO";
    case K::PointsColumns1X2: return "COLONNE A PUNTI SQUADRA";
    case K::WeightColumns1X2: return "COLONNE A PESI";
    case K::PercentageSum1X2: return "SOMMA PERCENTUALI TECNICHE";
    case K::LogarithmSum1X2: return "SOMMA PERCENTUALI LOGARITMICHE TECNICHE";
    case K::BVSPresences1X2: return "PRESENZE SEGNI B,V,S";
    case K::BVSCPDFormula1X2: return "FORMULE C-P-D SEGNI B,V,S";
    case K::BVSConsecutiveness1X2: return "CONSECUTIVITA' SEGNI B,V,S";
    case K::BVSInterruptions1X2: return "INTERRUZIONI SEGNI B,V,S";
    case K::FirstCategoryPayouts1X2: return "QUOTE DI VINCITA DI 1a CATEGORIA";
    case K::SecondCategoryPayouts1X2: return "QUOTE DI VINCITA DI 2a CATEGORIA";
    case K::FuturoGroups: return "GRUPPI FUTURO";
    case K::SectionGroups: return "GRUPPI SECTION";
    case K::MatchPairsTotip: return "ACCOPPIATE TOTIP";
    default: return {};
    }
}

// Bold and ink are put back before the single rule, so the section's own lines start in plain
// black type.
void OpenSection1X2(TReportText& out, std::string_view title)
{
    out.DoubleRule();
    out.Ink(InkTitle).Bold().Line(title).BoldOff().Ink(InkBlack);
    out.SingleRule();
}

// Expects the preparation done by WriteSystemReport, which records the refusals that
// ConditionRefused looks up. Output only accumulates in the text object, so the order of the calls
// is the order of the page.
void WriteReport1X2(TReportText& out, TGame game)
{
    // ESC @ resets the printer, so it has to come before the heading sets its own type and
    // spacing; sent later it would undo them.
    out.Printer("\x1B@");
    // The empty title makes the heading show the system's own name.
    out.Add(ReportHeading(game, out.ToPrinter(), out.Colour(), {}));
    PrintSummaryAndStakes(out, game);
    PrintForecastTable1X2(out, game);
    for (const TSection1X2& section : sections) {
        if (!GameHasKind(game, section.Kind)) continue;
        // An active state alone is not enough, since the section routines need the condition's
        // data. A condition suspended for any reason other than a refusal leaves no trace in the
        // report.
        if (KindState(game, section.Kind) == ConditionActive && KindData(game, section.Kind)) {
            section.Print(out, game);
        } else if (ConditionRefused(game, section.Kind)) {
            OpenSection1X2(out, SectionTitle1X2(section.Kind));
            out.Line(RefusedConditionLine);
        }
    }
    PrintLinkSections(out, game);
    // The table is printed only while the shell marks the guaranteed wins as available; the shares
    // are taken of the accepted columns in the expansion counters.
    if (Shell().GuaranteedWinsAvailable)
        PrintGuaranteedWins1X2(out, game, ExpansionState().Counters.AcceptedColumnCount);
    out.CondensedOff();
    out.DoubleRule();
    // The notice carries printer control codes of its own, so it must stay out of the screen's
    // version.
    if (out.ToPrinter()) {
        out.Add(PrintGuaranteeNotice());
        out.DoubleRule();
    }
}
