// The method sections of the report: the Futuro and Section groups of Totocalcio (the ranked matrix
// of the three trios and the quartet, every band as a grid of marks, the limits on the ranks) and
// the pairs of Totip.
#include <bit>
#include <string>

#include "conditions/condition_store.h"
#include "conditions/method_band_records.h"
#include "conditions/short_string.h"
#include "core/weekly_data_records.h"
#include "expand/method_ranking.h"
#include "reports/report_text.h"
#include "reports/sections_1x2.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// Prints the method groups of Futuro and Section through one set of functions, and the Totip pairs
// through a function of its own. This struct holds what differs between the two methods: the
// condition kinds to look up, and Section, which picks the ranking, the matches and the spacing of
// their numbers. PrintMethodGroups writes the title, the ranked matrix, the bands and then the
// limits, in that order. Matrix and bands share the same column numbers, so a mark in a band
// refers to the combination of that rank in the matrix above.
struct TMethodKinds {
    K Groups, Sums, Products, Probability, Advanced;
    bool Section;
};

constexpr TMethodKinds futuro{K::FuturoGroups, K::FuturoAllowedSums, K::FuturoAllowedProducts,
                              K::FuturoTotalProbability, K::FuturoAdvancedLimits, false};
constexpr TMethodKinds section{K::SectionGroups, K::SectionAllowedSums, K::SectionAllowedProducts,
                               K::SectionTotalProbability, K::SectionAdvancedLimits, true};

// Column numbers written downwards, the tens over the units: column 12 has a 1 above a 2. Each
// string must stay exactly 27 or 81 characters long, the width of its grid.
const std::string kTens27 = "000000000111111111122222222";
const std::string kUnits27 = "123456789012345678901234567";
const std::string kTens81 = "000000000111111111122222222223333333333444444444455555555556666666666777777777788";
const std::string kUnits81 = "123456789012345678901234567890123456789012345678901234567890123456789012345678901";

// Each sign has a code of its own bit; any other value, zero included, prints as a blank so the
// column keeps its place.
char SignOfCode(uint8_t code)
{
    return code == 1 ? '1' : code == 2 ? 'X' : code == 4 ? '2' : ' ';
}

// The frame of a limit block: the title between two single rules.
void Frame(TReportText& out, const char* title)
{
    out.SingleRule().Line(title).SingleRule();
}

// The match number counts from 1, the array from 0. Two names of 12 and the dash fill the 25
// characters of the left cell.
std::string MatchLine(int match)
{
    const TTotocalcioMatch& m = WeeklyData().Totocalcio.Matches[size_t(match - 1)];
    return "│"_cp + PadRight(m.HomeTeam.Text(), 12) + "-" + PadRight(m.AwayTeam.Text(), 12) + "│"_cp;
}

// Columns are ranks, not combination numbers: the order table gives the combination at rank k, and
// the signs table gives its signs, one for each match row. If the order holds 12 at rank 5, column
// 5 shows the signs stored at index 11. Entries 0 to 8 of the matches belong to the three trios, 9
// to 12 to the quartet.
void PrintRankedMatrix(TReportText& out, const TMethodKinds& kinds)
{
    const TMethodRanking& ranking = kinds.Section ? SectionRanking() : FuturoRanking();
    const std::array<uint8_t, 13> matches = MethodMatches(kinds.Section);
    const std::string trioRule = "├─────────────────────────┼───────────────────────────┤"_cp;
    out.Line("┌─────────────────────────┬───────────────────────────┐"_cp);
    for (int t = 0; t < 3; ++t) {
        out.Line("│ "_cp + std::to_string(t + 1) + "a Terzina              │"_cp + kTens27 + "│"_cp);
        std::string numbers;
        for (int m = 0; m < 3; ++m) {
            const int match = matches[size_t(3 * t + m)];
            if (m > 0) numbers += ",";
            numbers += kinds.Section ? RightAligned(match, 2) : std::to_string(match);
        }
        // The numbers and their blanks must fill 13 characters: "1,2,3" takes 5 and 8 blanks,
        // while the Section numbers, two wide each, take 8 and 5 blanks.
        out.Line("│ Partite N. "_cp + numbers + (kinds.Section ? "     " : "        ") + "│"_cp + kUnits27 + "│"_cp);
        out.Line(trioRule);
        for (int m = 0; m < 3; ++m) {
            std::string signs;
            for (int k = 1; k <= 27; ++k) {
                const uint8_t combination = ranking.TrioOrder[size_t(t)][size_t(k - 1)];
                // A combination outside 1 to 27 leaves a blank column; the test also keeps the
                // index into the signs within its range.
                signs += combination >= 1 && combination <= 27
                             ? SignOfCode(ranking.TrioSigns[size_t(t)][size_t(combination - 1)][size_t(m)])
                             : ' ';
            }
            out.Line(MatchLine(matches[size_t(3 * t + m)]) + signs + "│"_cp);
        }
        // No rule after the third trio, because the wider one that opens the quartet takes its
        // place.
        if (t < 2) out.Line(trioRule);
    }
    out.Line("├─────────────────────────┼───────────────────────────┴─────────────────────────────────────────────────────┐"_cp);
    out.Line("│ Quartina                │"_cp + kTens81 + "│"_cp);
    std::string numbers;
    for (int m = 9; m < 13; ++m) numbers += (m > 9 ? "," : "") + std::to_string(matches[size_t(m)]);
    out.Line("│ Partite N. "_cp + PadRight(numbers, 11) + "  │"_cp + kUnits81 + "│"_cp);
    out.Line("├─────────────────────────┼─────────────────────────────────────────────────────────────────────────────────┤"_cp);
    for (int m = 0; m < 4; ++m) {
        std::string signs;
        for (int k = 1; k <= 81; ++k) {
            const uint8_t combination = ranking.QuartetOrder[size_t(k - 1)];
            signs += combination >= 1 && combination <= 81 ? SignOfCode(ranking.QuartetSigns[size_t(combination - 1)][size_t(m)])
                                                           : ' ';
        }
        out.Line(MatchLine(matches[size_t(9 + m)]) + signs + "│"_cp);
    }
    out.Line("└─────────────────────────┴─────────────────────────────────────────────────────────────────────────────────┘"_cp);
    out.Line();
}

// Each band gets a grid with three trio rows and a quartet row, then its presences and, if it has
// any, its levels. Chosen takes the band from 1, the group from 0 (0 to 2 the trios, 3 the
// quartet) and the rank from 1. At most 30 bands are printed, whatever the record's count.
void PrintBands(TReportText& out, TMethodBandsRecord& bands)
{
    out.SingleRule().Line("GRUPPI CONDIZIONATI").SingleRule();
    const std::string closing =
        "└─────────────────────────┴─────────────────────────────────────────────────────────────────────────────────┘"_cp;
    for (int b = 1; b <= bands.BandCount() && b <= 30; ++b) {
        out.Line("┌─────────────────────────┬───────────────────────────┬─────────────────────────────────────────────────────┐"_cp);
        out.Line("│                         │"_cp + kTens81 + "│"_cp);
        // From band 10 on the number takes one more character, so one blank less keeps the border
        // in line.
        out.Line("│ FASCIA N."_cp + std::to_string(b) + (b < 10 ? "              │"_cp : "             │"_cp) + kUnits81 + "│"_cp);
        out.Line("├─────────────────────────┼───────────────────────────┴─────────────────────────────────────────────────────┤"_cp);
        for (int t = 0; t < 3; ++t) {
            std::string marks;
            for (int k = 1; k <= 27; ++k) marks += bands.Chosen(b, t, k) == 1 ? '*' : ' ';
            // The 27 marks of a trio and 54 blanks fill the 81 columns of the quartet's width.
            out.Line("│ "_cp + std::to_string(t + 1) + "a Terzina              │"_cp + marks + std::string(54, ' ') + "│"_cp);
        }
        std::string marks;
        for (int k = 1; k <= 81; ++k) marks += bands.Chosen(b, 3, k) == 1 ? '*' : ' ';
        out.Line("│ Quartina                │"_cp + marks + "│"_cp);
        out.Line(closing);
        out.Add(" Pre : ").Padded(bands.Presences(b), 5);
        if (!bands.Levels(b).empty()) out.Add(" LRec: ").Padded(bands.Levels(b), 5);
        out.Line();
        out.Line();
    }
}

// The data is tested as well as the state, so the callers can use the record without another null
// check.
bool SlotActive(TGame game, K kind)
{
    return KindState(game, kind) == ConditionActive && KindData(game, kind);
}

// Four independent blocks, each printed only when its own condition is active. The text fields lie
// at fixed offsets, each taking one byte more than its longest text: a text of 7 is followed by
// the next field 8 bytes on.
void PrintLimits(TReportText& out, TGame game, const TMethodKinds& kinds)
{
    if (SlotActive(game, kinds.Sums)) {
        const std::span<const uint8_t> r = KindData(game, kinds.Sums)->Record();
        Frame(out, "SOMME DI POSIZIONE");
        out.Line("     Terzine        Totale  ");
        out.Line("   Min..Max      Min..Max   ");
        // The letter moves on only for a printed row, so with rows 1 and 3 filled the report shows
        // A and B, not A and C.
        char letter = 'A';
        for (size_t i = 0; i < 5; ++i) {
            const std::string trio = ShortTextAt(r, 20 * i, 6);
            if (trio.empty()) continue;
            out.Add(letter++).Add(") ").Padded(trio, 11).Add("   ").Line(PadRight(ShortTextAt(r, 20 * i + 7, 8), 13));
        }
        out.Line();
    }
    if (SlotActive(game, kinds.Products)) {
        const std::span<const uint8_t> r = KindData(game, kinds.Products)->Record();
        Frame(out, "PRODOTTI DI POSIZIONE");
        out.Line("       Terzine              Totale  ");
        out.Line("   Min         Max       Min         Max");
        char letter = 'A';
        for (size_t i = 0; i < 10; ++i) {
            const size_t at = 32 * i;
            // The first trio field alone decides: when it is empty the whole row is left out,
            // whatever the other three hold.
            if (ShortTextAt(r, at, 7).empty()) continue;
            out.Add(letter++).Add(") ").Padded(ShortTextAt(r, at, 7), 7).Add("  >  ").Padded(ShortTextAt(r, at + 8, 7), 7);
            out.Add("   ").Padded(ShortTextAt(r, at + 16, 7), 7).Add("  >  ").Line(PadRight(ShortTextAt(r, at + 24, 7), 7));
        }
        out.Line();
    }
    if (SlotActive(game, kinds.Probability)) {
        const std::span<const uint8_t> r = KindData(game, kinds.Probability)->Record();
        Frame(out, "PROBABILITA' TOTALE");
        int k = 0;
        for (size_t i = 0; i < 10; ++i) {
            const std::string minimum = ShortTextAt(r, 10 * i, 4);
            const std::string maximum = ShortTextAt(r, 10 * i + 5, 4);
            // A text of blanks counts as empty here. The interval is skipped only when both ends
            // are empty, and k numbers the printed ones without gaps.
            if (minimum.find_first_not_of(' ') == std::string::npos && maximum.find_first_not_of(' ') == std::string::npos)
                continue;
            out.Line("Intervallo N." + std::to_string(++k) + " ammesso da " + minimum + "% a " + maximum + "%");
        }
    }
    if (SlotActive(game, kinds.Advanced)) {
        const std::span<const uint8_t> r = KindData(game, kinds.Advanced)->Record();
        const std::string minText = ShortTextAt(r, 0, 2);
        const std::string maxText = ShortTextAt(r, 3, 2);
        // the compiled limits: no minimum is 0, no maximum 80
        const auto number = [](const std::string& text, int none) {
            // Reads the digits at the start of the text; with no other character find_first_not_of
            // gives npos and substr keeps it all. A text that starts with no digit gives the
            // default, so stoi never gets an empty string.
            const size_t digits = text.find_first_not_of("0123456789");
            const std::string lead = text.substr(0, digits);
            return lead.empty() ? none : std::stoi(lead);
        };
        // Printed only when the range is narrower than 0 to 80. With both texts empty 80 - 0 is 80
        // and nothing appears; a minimum of 5 alone gives 75 and the line is printed.
        if (number(maxText, 80) - number(minText, 0) < 80) {
            Frame(out, "DISTANZA SEZIONI");
            out.Line("Intervallo ammesso da " + minText + " a " + maxText);
        }
        const uint16_t formulas = RecordWord(r, 6);
        const int allowed = std::popcount(formulas);
        // One bit for each of the 16 formulas. With none or all of them set no block is printed,
        // as there is no choice to show.
        if (allowed != 0 && allowed != 16) {
            Frame(out, "FORMULE SEZIONI PARI E DISPARI");
            for (int i = 0; i < 16; ++i) {
                if (!(formulas & (1u << i))) continue;
                std::string line;
                // The bits of the formula's number, highest first, D for 1 and P for 0: formula 5
                // is 0101 and prints as P-D-P-D.
                for (int bit = 3; bit >= 0; --bit) line += std::string(bit < 3 ? "-" : "") + ((i >> bit) & 1 ? 'D' : 'P');
                out.Line(line);
            }
        }
    }
}

// The grids are 109 characters wide, hence the condensed print, which is switched off again before
// the limits. The matrix comes from the ranking and is printed even when the groups have no data;
// only the bands are then missing.
void PrintMethodGroups(TReportText& out, TGame game, const TMethodKinds& kinds)
{
    OpenSection1X2(out, SectionTitle1X2(kinds.Groups));
    out.Condensed();
    PrintRankedMatrix(out, kinds);
    if (TConditionData* data = KindData(game, kinds.Groups)) {
        TMethodBandsRecord bands(data->Record());
        PrintBands(out, bands);
    }
    out.CondensedOff();
    PrintLimits(out, game, kinds);
}

}  // namespace

void PrintFuturoGroupsSection(TReportText& out, TGame game)
{
    PrintMethodGroups(out, game, futuro);
}

void PrintSectionGroupsSection(TReportText& out, TGame game)
{
    PrintMethodGroups(out, game, section);
}

// Each band is a grid of six pairs by the nine sign couples. The two heading lines are read
// downwards: column 6 has X above 2, the couple X2. Labels and headings put 25 characters before
// the marks, so a change to one must be made in the others. Without data only the section's title
// is printed.
void PrintMatchPairsTotipSection(TReportText& out, TGame game)
{
    OpenSection1X2(out, SectionTitle1X2(K::MatchPairsTotip));
    TConditionData* data = KindData(game, K::MatchPairsTotip);
    if (!data) return;
    TMatchPairBandsRecord bands(data->Record());
    for (int b = 1; b <= bands.BandCount() && b <= 30; ++b) {
        out.Line("                         111XXX222 ");
        out.Line("FASCIA N." + std::to_string(b) + (b < 10 ? "               1X21X21X2" : "              1X21X21X2"));
        out.SingleRule(34);
        for (int p = 1; p <= 6; ++p) {
            std::string marks;
            for (int c = 1; c <= 9; ++c) marks += bands.Chosen(b, p, c) == 1 ? '*' : ' ';
            out.Line(std::to_string(p) + "a Accoppiata            " + marks);
        }
        out.Line("PRE : " + PadRight(bands.Presences(b), 7));
        if (!bands.Levels(b).empty()) out.Line("LRec: " + PadRight(bands.Levels(b), 7));
    }
}
