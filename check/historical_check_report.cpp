// The lines of the historical check's report.
#include "check/historical_check_report.h"

#include <cstdio>

#include "archives/draw_archive.h"
#include "core/century_window.h"
#include "core/formatting.h"
#include "tv/codepage.h"

namespace {

// The common width of the summary and record lines. The rows of the conditions table are laid out
// separately and are wider.
constexpr size_t LineWidth = 45;

std::string Padded(const std::string& s)
{
    return PadRight(s, LineWidth);
}

std::string Dashes()
{
    return std::string(LineWidth, '-');
}

std::string Rule(int pairs)
{
    // Each pair is two line characters and a space, so 22 pairs make 66 characters.
    std::string r;
    for (int i = 0; i < pairs; ++i) r += "\xC4\xC4 ";
    return r;
}

std::string Str(uint64_t v)
{
    return std::to_string(v);
}

std::string Quoted(const char* category)
{
    // The spaces on both sides let the callers join count, category and "E " without separators of
    // their own.
    return std::string(" \"") + category + "\" ";
}

// Sums over the tested records, in 64 bits because the outcomes hold 32-bit counts. WithCategory
// counts records and Wins counts columns: a Totocalcio record with 2 "13" and 5 "12" adds 1 to
// both WithCategory slots, 2 and 5 to Wins, 1 to WithWin and 1 to SelfCompare[5].
struct TTotals {
    uint64_t Tested = 0;
    uint64_t WithWin = 0;
    std::array<uint64_t, 5> WithCategory{};
    std::array<uint64_t, 5> Wins{};
    std::array<uint64_t, 27> SelfCompare{};
    uint64_t Analysed = 0;
    std::array<uint64_t, HistoricalKindSlots> WithOthers{};
    std::array<uint64_t, HistoricalKindSlots> Alone{};
    std::array<bool, HistoricalKindSlots> Reported{};
};

std::string Percent(uint64_t part, uint64_t whole)
{
    // A whole of 0 gives " 0.0" instead of a division by zero, as when no record was tested. 3 of
    // 8 gives "37.5".
    return FixedText(whole ? double(part) / double(whole) * 100.0 : 0.0, 4, 1);
}

// The line of a tested record, before its wins.
std::string RecordLine(const THistoricalTester& tester, const TArchive& archive, size_t i,
                       const THistoricalRecordOutcome& o)
{
    const TGame game = tester.Game();
    const auto& w = o.Wins;
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: {
        const TSeasonArchiveRecord r = archive.Season(i);
        const bool toto = game == TGame::Totocalcio;
        std::string s = " Conc. n. " + RightAligned(r.Contest, 2) +
                        (toto ? " - " + SeasonText(SeasonYear(r)) : "-" + std::to_string(SeasonYear(r))) + " : ";
        if (w[0] > 0) {
            s += Str(w[0]) + Quoted(toto ? "13" : "12");
            // The "E " goes in only when the second category closes the list: wins of 1, 3 and 0
            // read 1 "13" E 3 "12" in Totocalcio.
            if (w[1] > 0 && w[2] == 0) s += "E ";
        }
        if (w[1] > 0) s += Str(w[1]) + Quoted(toto ? "12" : "11");
        if (w[2] > 0) s += Str(w[2]) + Quoted("10");
        if (w[0] == 0 && w[1] == 0 && w[2] == 0) s += "Nessuna vincita.";
        return s;
    }
    case TGame::Totogol: {
        const TSeasonArchiveRecord r = archive.Season(i);
        std::string s = " Con. n." + RightAligned(r.Contest, 2) + "-" + SeasonText(SeasonYear(r)) + ": ";
        // Each "E " looks only at the category right after it, so an "8" followed by nothing but
        // "6" has none.
        if (w[0] > 0) s += Str(w[0]) + Quoted("8") + (w[1] > 0 ? "E " : "");
        if (w[1] > 0) s += Str(w[1]) + Quoted("7") + (w[2] > 0 ? "E " : "");
        if (w[2] > 0) s += Str(w[2]) + Quoted("6");
        if (w[0] == 0 && w[1] == 0 && w[2] == 0) s += "Nessuna vincita.";
        return s;
    }
    case TGame::Tris: {
        std::string s = " Corsa n. " + RightAligned(archive.Tris(i).Contest, 2) + " : ";
        return s + (w[0] > 0 ? Str(w[0]) + " TRIS " : "Nessuna vincita.");
    }
    case TGame::Lotto:
    case TGame::Enalotto: {
        const TDrawArchiveRecord d = archive.Draw(i);
        std::string s = " Estrazione del " + RightAligned(d.Day, 2) + "/" + RightAligned(d.Month, 2) + "/" +
                        RightAligned(d.Year, 4) + " : ";
        if (game == TGame::Lotto) {
            static const char* const names[] = {" AMBI ", " TERNI ", " QUATERNE ", " CINQUINE "};
            const int size = tester.ColumnSize();
            if (w[0] == 0) return s + "Nessuna vincita.";
            // The names start at size 2, hence the offset. The range test keeps the index inside
            // the four names; another size shows the bare count.
            return s + Str(w[0]) + (size >= 2 && size <= 5 ? names[size - 2] : " ");
        }
        static const char* const categories[] = {" \"6\" ", " \"5+1\" ", " \"5\" ", " \"4\" ", " \"3\""};
        bool any = false;
        for (size_t c = 0; c < 5; ++c) {
            if (w[c] == 0) continue;
            any = true;
            s += Str(w[c]) + categories[c];
            bool later = false;
            // Unlike Totogol's, this test looks at every later category, so a "6" with only a "3"
            // after it still gets its "E ".
            for (size_t l = c + 1; l < 5; ++l) later = later || w[l] > 0;
            if (c < 4 && later) s += "E ";
        }
        return any ? s : s + "Nessuna vincita.";
    }
    default: return {};
    }
}

int CategoryCount(TGame game)
{
    // The number of Wins slots that are added up. Slots beyond it stay 0 in the totals, and the
    // summary relies on that when it reads the third category to choose its label.
    switch (game) {
    case TGame::Totocalcio: return 2;
    case TGame::Totip:
    case TGame::Totogol: return 3;
    case TGame::Enalotto: return 5;
    default: return 1;
    }
}

}  // namespace

std::string FixedText(double x, int width, int decimals)
{
    char buffer[64];
    // The width is a minimum: 100 with width 4 and one decimal prints as "100.0", five characters.
    // snprintf cuts at the buffer's size, so a huge value cannot overrun it.
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
    return buffer;
}

std::vector<std::string> HistoricalCheckReport(const THistoricalTester& tester, const TArchive& archive,
                                               const THistoricalWalk& walk)
{
    const TGame game = tester.Game();
    const int kinds = tester.Kinds();
    const int categories = CategoryCount(game);
    TTotals t;
    // Starts from the state of the compiled system; the records below can only add to it. Kinds
    // must stay below HistoricalKindSlots, since it indexes these arrays directly.
    for (int k = 2; k <= kinds; ++k) t.Reported[size_t(k)] = tester.Active(k);

    // Filled in the same pass as the totals but held aside, because the summary is printed first
    // and needs the finished sums.
    std::vector<std::string> records;
    // Stops at Done: after Esc, the outcomes from there on are not whole.
    for (size_t i = 0; i < walk.Done; ++i) {
        const THistoricalRecordOutcome& o = walk.Outcomes[i];
        // Records that were not tested stay out of the totals, so the percentages are over the
        // tested ones alone.
        if (!o.Tested) continue;
        ++t.Tested;
        bool any = false;
        for (int c = 0; c < categories; ++c)
            if (o.Wins[size_t(c)] > 0) {
                ++t.WithCategory[size_t(c)];
                t.Wins[size_t(c)] += o.Wins[size_t(c)];
                any = true;
            }
        if (any) ++t.WithWin;
        if ((game == TGame::Totocalcio || game == TGame::Totip) && o.Wins[0] > 0)
            ++t.SelfCompare[std::min<size_t>(o.Wins[1], 26)];
        t.Analysed += o.Analysed;
        for (int k = 2; k <= kinds; ++k) {
            t.WithOthers[size_t(k)] += o.DiscardedWithOthers[size_t(k)];
            t.Alone[size_t(k)] += o.DiscardedAlone[size_t(k)];
            // a condition that answered for a column is in force, whatever its state said
            if (o.Analysed > 0 && o.Last[size_t(k)] != 2) t.Reported[size_t(k)] = true;
        }

        records.push_back(Padded(RecordLine(tester, archive, i, o)));
        if (o.Analysed > 0) {
            bool violated = false;
            // Starts at 1, so a failed forecast is listed here, while the totals start at 2. Last
            // describes only the last column analysed, so the errors shown are that column's and
            // not a sum over the record.
            for (int k = 1; k <= kinds; ++k)
                if (o.Last[size_t(k)] == 0) {
                    records.push_back(Padded(tester.ConditionName(k, 0)));
                    violated = true;
                }
            if (!violated) records.push_back("\x01 Nessun Errore !");
        }
        // Lotto and Enalotto records follow one another without a rule.
        if (game == TGame::Totocalcio || game == TGame::Totip)
            records.push_back(Rule(22));
        else if (game == TGame::Totogol || game == TGame::Tris)
            records.push_back(Rule(14) + "\xC4");
    }

    std::vector<std::string> lines;
    // Placed at the top so that a partial run is seen as such. The number is that of the tested
    // records, not of all those walked.
    if (walk.Stopped)
        lines.push_back(Padded(" Controllo interrotto con Esc dopo " + Str(t.Tested) +
                               (game == TGame::Lotto || game == TGame::Enalotto ? " estrazioni." : " concorsi.")));
    // the summary
    lines.push_back(Padded("RIEPILOGO :"));
    lines.push_back(Dashes());
    const std::string never = Padded(" Non realizza mai alcuna vincita ! ");
    if (game == TGame::Totocalcio || game == TGame::Totip || game == TGame::Totogol) {
        static const char* const nth[] = {"1a", "2a", "3a"};
        for (int c = 0; c < categories; ++c) {
            // A category that no record won takes no lines.
            if (t.WithCategory[size_t(c)] == 0) continue;
            lines.push_back(Padded(std::string(" Vincite ") + nth[c] + " Cat.: " + Str(t.WithCategory[size_t(c)]) +
                                   " conc. su " + Str(t.Tested) + " ( " + Percent(t.WithCategory[size_t(c)], t.Tested) +
                                   "% )"));
            lines.push_back(std::string(" ( Num. Tot. Vincite ") + nth[c] + " Cat.: " + Str(t.Wins[size_t(c)]) + " )");
        }
        // WithWin counts a record once however many categories it won, so this figure can be
        // smaller than the sum of the categories above.
        const std::string all = " conc. su " + Str(t.Tested) + " ( " + Percent(t.WithWin, t.Tested) + "% )";
        if (game == TGame::Totogol)
            lines.push_back(t.WithWin > 0 ? Padded(" Vincite 1a,2a o 3a: " + Str(t.WithWin) + all) : never);
        else if (t.WithWin > 0)
            lines.push_back(Padded((t.WithCategory[2] > 0 ? " Vincite 1a,2a,3a: " : " Vincite 1a o 2a: ") +
                                   Str(t.WithWin) + all));
    } else if (game == TGame::Tris) {
        lines.push_back(t.WithCategory[0] > 0 ? Padded(" Tris realizzate   : " + Str(t.WithCategory[0]) + " corse su " +
                                                       Str(t.Tested) + " ( " + Percent(t.WithCategory[0], t.Tested) + "% )")
                                              : never);
    } else {
        lines.push_back(t.WithWin > 0 ? Padded(" Estrazioni con vincite : " + Str(t.WithWin) + " su " + Str(t.Tested) +
                                               " ( " + Percent(t.WithWin, t.Tested) + "% )")
                                      : never);
    }
    // the analysis of the conditions
    lines.push_back(Rule(22) + " ");
    lines.push_back("ANALISI STORICA CONDIZIONI" + std::string(41, ' '));
    lines.push_back(std::string(46, ' ') + "Colonne Scartate" + std::string(5, ' '));
    lines.push_back(std::string(41, ' ') + "Con le altre" + std::string(7, ' ') + "Da sola");
    lines.push_back(Rule(22) + " ");
    for (int k = 2; k <= kinds; ++k) {
        if (!t.Reported[size_t(k)]) continue;
        auto percent = [&](uint64_t n) {
            // The share is of the columns analysed, not of the records: 30 discarded out of 120
            // give " 25". With nothing analysed the text is a plain "0".
            return t.Analysed > 0 ? FixedText(double(n) / double(t.Analysed) * 100.0, 3, 0) : std::string("0");
        };
        lines.push_back(PadRight(tester.ConditionName(k, 2), 40) + RightAligned(int64_t(t.WithOthers[size_t(k)]), 7) +
                        "(" + percent(t.WithOthers[size_t(k)]) + "%) " + RightAligned(int64_t(t.Alone[size_t(k)]), 7) +
                        "(" + percent(t.Alone[size_t(k)]) + "%)     ");
    }
    // the detail header and the records
    lines.push_back(Dashes());
    lines.push_back(Padded("RISULTATI DETTAGLIATI:"));
    lines.push_back(Dashes());
    lines.insert(lines.end(), records.begin(), records.end());
    // the self-comparison of Totocalcio
    if (game == TGame::Totocalcio && t.WithCategory[0] > 0) {
        lines.push_back(Dashes());
        lines.push_back("        Analisi per \"Autoconfronto\"          ");
        lines.push_back(Dashes());
        // Each record with a "13" fell into exactly one slot, so the 27 shares add up to 100
        // before rounding. Empty slots are printed as well.
        for (size_t j = 0; j <= 26; ++j)
            lines.push_back(Padded(" 1 \"13\" e " + RightAligned(int64_t(j), 2) + " \"12\" : " + Str(t.SelfCompare[j]) +
                                   " concorsi ( " + Percent(t.SelfCompare[j], t.WithCategory[0]) + "% )"));
    }
    return lines;
}
