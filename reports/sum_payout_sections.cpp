// The percentage-sum and payout sections of the Totocalcio and Totip report: short tables of the
// intervals the conditions allow, named by letters.
#include <string>

#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/percentage_table_1x2.h"
#include "reports/report_text.h"
#include "reports/sections_1x2.h"

namespace {

using K = TConditionKind;

// The intervals in use, lettered from "A": each a range text "min..max" of rangeBytes characters and a
// recovery level (string[1]), five in the record; an empty range is no interval.
void PrintIntervals(TReportText& out, std::span<const uint8_t> record, size_t rangeBytes, size_t width)
{
    // Advances only when an interval is printed, so letters have no gaps: with the first and third
    // entries filled, they come out as A and B.
    char letter = 'A';
    for (size_t i = 0; i < 5; ++i) {
        // An entry is the range and one level character, each with a length byte. Ranges of 12
        // characters give entries at 0, 15, 30 and so on, with the first level at 13.
        const size_t at = i * (rangeBytes + 3);
        const std::string range = ShortTextAt(record, at, rangeBytes);
        if (range.empty()) continue;
        out.Add(letter++).Add(")     ").Line(PadRight(range, width));
        const std::string level = ShortTextAt(record, at + rangeBytes + 1, 1);
        if (!level.empty()) out.Add(" LivelloRec: ").Line(PadRight(level, 3));
    }
}

// The record is three parts of 64 bytes, one for each column of the table: five bands of two
// string[5], 60 bytes, then a string[3] Link. The title is printed even when there is no data.
void PrintPayoutSection(TReportText& out, TGame game, K kind)
{
    OpenSection1X2(out, SectionTitle1X2(kind));
    TConditionData* data = KindData(game, kind);
    if (!data) return;
    const std::span<const uint8_t> record = data->Record();
    constexpr size_t partBytes = 64;
    out.Line("       Giocate       Tecniche    Convenienza");
    out.Line("      Min   Max     Min   Max     Min   Max");
    // Letters are tied to the band here: an empty band still prints its row, with blanks around
    // the ">".
    for (size_t band = 0; band < 5; ++band) {
        out.Add(char('A' + band)).Add(")   ");
        for (size_t part = 0; part < 3; ++part) {
            // The record runs part by part but the paper band by band, so each row jumps between
            // parts. Band B of the third part has its minimum at 2 * 64 + 12 = 140 and its maximum
            // at 146.
            const size_t at = part * partBytes + 12 * band;
            if (part > 0) out.Add("   ");
            out.Padded(ShortTextAt(record, at, 5), 5).Add(">").Padded(ShortTextAt(record, at + 6, 5), 5);
        }
        out.Line("  ");
    }
    out.Add("     Link : ").Padded(ShortTextAt(record, 60, 3), 3);
    out.Add("    Link : ").Padded(ShortTextAt(record, partBytes + 60, 3), 3);
    out.Add("    Link : ").Line(PadRight(ShortTextAt(record, 2 * partBytes + 60, 3), 3));
}

}  // namespace

void PrintPercentageSumSection1X2(TReportText& out, TGame game)
{
    OpenSection1X2(out, SectionTitle1X2(K::PercentageSum1X2));
    TConditionData* data = KindData(game, K::PercentageSum1X2);
    if (!data) return;
    out.Line("          SP");
    out.Line("       Min..Max");
    PrintIntervals(out, data->Record(), 12, 10);
}

// Shows the technical logarithms from the shared percentage table, one row for each position of
// the game, before the condition's intervals. Its ranges have 14 characters, so an entry takes 17
// bytes.
void PrintLogarithmSumSection1X2(TReportText& out, TGame game)
{
    OpenSection1X2(out, SectionTitle1X2(K::LogarithmSum1X2));
    TConditionData* data = KindData(game, K::LogarithmSum1X2);
    if (!data) return;
    out.Line("    1%   X%   2%");
    const TPercentageTable1X2& table = PercentageTable1X2();
    for (int r = 1; r <= GameFacts(game).Positions; ++r) {
        out.Add("   ");
        for (int s = 0; s < 3; ++s) out.Padded(std::to_string(table.TechnicalLog[size_t(r - 1)][size_t(s)]), 2).Add(" ");
        out.Line();
    }
    out.Line("            SL");
    out.Line("         Min..Max");
    PrintIntervals(out, data->Record(), 14, 12);
}

// Both payout categories use the same record layout and differ only in kind, and so in title and
// data.
void PrintFirstCategoryPayoutSection1X2(TReportText& out, TGame game)
{
    PrintPayoutSection(out, game, K::FirstCategoryPayouts1X2);
}

void PrintSecondCategoryPayoutSection1X2(TReportText& out, TGame game)
{
    PrintPayoutSection(out, game, K::SecondCategoryPayouts1X2);
}
