// The Lotto stake progression.
#include "archives/lotto_stake_progression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "archives/archive_messages.h"
#include "archives/archive_records.h"
#include "core/formatting.h"
#include "archives/draw_printing.h"
#include "slips/printer_port.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "ui/esc_key_poll.h"
#include "ui/list_window.h"
#include "ui/lotto_tool_dialogs.h"
#include "ui/print_list_dialog.h"
#include "ui/resources.h"

namespace {

// Computes a table of weekly stakes in which each week's win must meet the profit asked for, and
// shows or prints it. The dialog's record is checked into a plan, the plan is run week by week,
// and the resulting weeks are formatted as window lines or as printer bytes. The calculation
// trusts the plan, so the check has to come first: it guarantees table indexes in range and a
// capital above zero. A run can end early, and both outputs then still use the weeks completed so
// far.
constexpr const char* LineEnd = "\r\n";
// The ceiling on the gross win in lire. Because of it a target can be out of reach however high
// the stake goes.
constexpr double GrossLimit = 1'000'000'000.0;
// Indexed by the sorte, 1 to 5; entry 0 is a filler.
constexpr double PayoutPerUnit[6] = {0, 11.236, 250, 4250, 80000, 1000000};

// Multiplies and divides in turn, so each intermediate value is itself a whole binomial: for n = 5
// and k = 2 it goes 1, 4, 10.
constexpr double Binomial(int n, int k)
{
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// The table is built by its constructor at compile time and indexed directly by n and k, leaving
// row 0 and column 0 at zero. Five numbers played for sorte 2 make 10 pairs, so R[5][2] is 250 /
// 10 = 25.
struct TPayoutRatios {
    double R[11][6] = {};
    constexpr TPayoutRatios()
    {
        for (int n = 1; n <= 10; ++n)
            for (int k = 1; k <= 5; ++k) R[n][k] = k > n ? 0.0 : PayoutPerUnit[k] / Binomial(n, k);
    }
};

// LottoPayoutRatioTable, whole in the program's data.
constexpr TPayoutRatios LottoPayoutRatioTable;

// A whole decimal number, leading blanks allowed; nothing for any other text.
std::optional<int64_t> WholeNumber(const std::string& text)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // There is no overflow test: the widest number field of the record is a string[7], far
        // below the limit of int64_t.
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// Tells a target left empty, which is allowed, from one typed wrongly; WholeNumber returns nothing
// for both.
bool Blank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// ComputeStakeProgressionWeek: the win, the net profit and the percentage for the stake and capital.
void ComputeStakeProgressionWeek(const TStakeProgressionPlan& plan, TStakeProgressionWeek& week, bool& capped)
{
    // Three percent is taken off the win. Two numbers for sorte 2 with a stake of 10,000 give 250
    // * 10,000 * 0.97 = 2,425,000. week.Stake and week.Capital must be set before the call.
    double gross = LottoPayoutRatio(plan.Numbers, plan.Sorte) * double(week.Stake) * 0.97;
    // A win exactly at the limit counts as capped too, since a higher stake could not increase it.
    capped = gross >= GrossLimit;
    if (gross > GrossLimit) gross = GrossLimit;
    gross = std::round(gross);
    // The gross win is for the whole stake on one wheel, so it is divided by the wheels played:
    // 2,425,000 on two wheels becomes 1,212,500.
    const double win = gross / plan.Wheels;
    week.Win = std::llround(win);
    week.NetProfit = week.Win - week.Capital;
    // Uses the win before it is rounded to whole lire. The division needs a capital above zero,
    // which a checked plan gives from the first week.
    week.PercentProfit = (win - double(week.Capital)) / double(week.Capital) * 100.0;
}

bool IsProgressionTargetReached(const TStakeProgressionPlan& plan, const TStakeProgressionWeek& week)
{
    // A target of 0 is not tested; when both are given, both must be met.
    if (plan.NetTarget > 0 && week.NetProfit < plan.NetTarget) return false;
    if (plan.PercentTarget > 0 && double(plan.PercentTarget) > week.PercentProfit) return false;
    return true;
}

std::string Percent(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%10.1f", value);
    return text;
}

// The three word tables are indexed by numbers played, sorte and wheels, and the trailing blanks
// join the pieces. One number played has no group word, so its line goes straight to the sorte.
constexpr const char* GroupWords[11] = {"", "", "COPPIE PER ", "TERZINE PER ", "QUARTINE PER ", "CINQUINE PER ",
                                        "SESTINE PER ", "SETTINE PER ", "OTTINE PER ", "NOVINE PER ", "DECINE PER "};
constexpr const char* SorteWords[6] = {"", "ESTRATTO SU ", "AMBO SU ", "TERNO SU ", "QUATERNA SU ", "CINQUINA SU "};
constexpr const char* WheelWords[11] = {"",          "UNA RUOTA",    "DUE RUOTE",   "TRE RUOTE",
                                        "QUATTRO RUOTE", "CINQUE RUOTE", "SEI RUOTE",   "SETTE RUOTE",
                                        "OTTO RUOTE",    "NOVE RUOTE",   "TUTTE LE RUOTE"};

std::string Rule()
{
    // Byte CD is the double horizontal line of code page 437.
    return std::string(77, '\xCD') + LineEnd;
}

// The stake progression's window on the lines of the plan.
void RunStakeProgressionWindow(const std::vector<std::string>& lines)
{
    TListWindowLayout at;
    at.Bounds = TRect(1, 2, 78, 22);
    at.Title = "Progressione";
    at.Bar = TRect(70, 3, 71, 15);
    // 64 columns wide, the width StakeProgressionWindowLine pads its lines to.
    at.List = TRect(6, 3, 70, 15);
    at.ListHelpCtx = 811;
    at.Headings = {{TRect(5, 1, 70, 2), " Nr. Posta     Capitale    Vincita     Utile            Utile "},
                   {TRect(5, 2, 70, 3), " Set Sett.le   Impiegato   Netta       Netto                % "}};
    at.Rule = TRect(3, 16, 75, 17);
    at.RuleLength = 66;
    at.OkButton = TRect(3, 17, 17, 19);
    at.HelpButton = TRect(20, 17, 34, 19);
    at.HelpButtonHelpCtx = 812;
    RunListWindow(at, lines);
}

// The calculation with Esc polled while the stake rises, and the user told of an unreachable target.
TStakeProgressionResult RunCalculation(const TStakeProgressionPlan& plan)
{
    TStakeProgressionResult result = ComputeStakeProgression(plan, EscKeyWaiting);
    // The week that failed is not among the results, so its number is one more than their count. A
    // run stopped with Esc gives no message.
    if (result.End == TStakeProgressionEnd::Unreachable)
        ArchiveMessages().Inform(UnreachableTargetText(int(result.Weeks.size()) + 1));
    return result;
}

}  // namespace

double LottoPayoutRatio(int n, int k)
{
    // Arguments outside the table give 0, the same answer as a sorte that cannot be hit.
    if (n < 1 || n > 10 || k < 1 || k > 5) return 0;
    return LottoPayoutRatioTable.R[n][k];
}

std::optional<TStakeProgressionPlan> CheckStakeProgressionInput(const TStakeProgressionRecord& record,
                                                                std::string& fault)
{
    auto field = [&](size_t offset, size_t n) { return RecordText(record, offset, n); };
    auto fail = [&](const char* text) -> std::optional<TStakeProgressionPlan> {
        fault = text;
        return std::nullopt;
    };
    // An empty value fails like one out of range, so one message covers both and the values can be
    // dereferenced after the test.
    auto within = [](std::optional<int64_t> v, int64_t lo, int64_t hi) { return v && *v >= lo && *v <= hi; };
    TStakeProgressionPlan plan;
    const auto n = WholeNumber(field(0, 2));
    if (!within(n, 1, 10)) return fail("La quantita' di numeri da giocare e' sbagliata");
    const auto p = WholeNumber(field(3, 2));
    if (!within(p, 1, 20)) return fail("Il numero di giocate multiple e' sbagliato");
    const auto w = WholeNumber(field(6, 2));
    if (!within(w, 1, 10)) return fail("Il numero di ruote scelto e' sbagliato");
    const auto weeks = WholeNumber(field(9, 3));
    if (!within(weeks, 1, 520)) return fail("Il numero di settimane scelto e' sbagliato");
    const auto stake = WholeNumber(field(13, 7));
    // The stake must be a multiple of 1,000 because it is later raised in steps of 1,000.
    if (!within(stake, 1000, 999999) || *stake % 1000 != 0) return fail("La posta iniziale scelta non e' ammessa");
    const std::string netText = field(21, 7), percentText = field(29, 5);
    // Zero stands for no target. A typed 0 is still refused, as the minimums are 1,000 lire and 1
    // percent.
    std::optional<int64_t> net = int64_t(0), percent = int64_t(0);
    if (!Blank(netText)) {
        net = WholeNumber(netText);
        if (!within(net, 1000, 9999999)) return fail("L'utile netto richiesto non e' ammesso");
    }
    if (!Blank(percentText)) {
        percent = WholeNumber(percentText);
        if (!within(percent, 1, 10000)) return fail("L'utile percentuale richiesto non e' ammesso");
    }
    if (*net == 0 && *percent == 0) return fail("Devi specificare almeno l'utile netto o quello percentuale");
    // The word is stored low byte first and counts down from the cinquina: 0 gives sorte 5, 4
    // gives sorte 1, and larger values are taken as 4.
    const int sorte = 5 - std::min<int>(4, record[35] | (record[36] << 8));
    if (sorte > *n) return fail("Hai richiesto una sorte maggiore dei numeri in gioco");
    // This is the win for each lira spent in a week, before the 0.97 is applied. Ten numbers for
    // sorte 2 pay 250 / 45 = 5.56; over 10 wheels that is 0.56, so the plan is refused.
    if (LottoPayoutRatio(int(*n), sorte) / double(*w) / double(*p) <= 1.0)
        return fail("La giocata non assicura mai neppure la copertura delle spese sostenute");
    plan.Numbers = int(*n);
    plan.Plays = int(*p);
    plan.Wheels = int(*w);
    plan.Weeks = int(*weeks);
    plan.Stake = *stake;
    plan.NetTarget = *net;
    plan.PercentTarget = int(*percent);
    plan.Sorte = sorte;
    return plan;
}

TStakeProgressionResult ComputeStakeProgression(const TStakeProgressionPlan& plan,
                                                const std::function<bool()>& stopAsked)
{
    TStakeProgressionResult result;
    // The stake carries over from week to week and never goes down: each week starts from the
    // stake the last one settled on.
    int64_t stake = plan.Stake, previousCapital = 0;
    uint32_t raises = 0;
    for (int i = 1; i <= plan.Weeks; ++i) {
        TStakeProgressionWeek week;
        week.Week = i;
        for (;;) {
            week.Stake = stake;
            // With one number, sorte 1, one wheel, one play and a net target of 10,000, a stake of
            // 1,000 wins 10,899 and nets 9,899, too little. At 2,000 it wins 21,798 and nets
            // 19,798, so week 1 closes there and week 2 starts with 2,000 already spent.
            week.Capital = previousCapital + plan.Plays * stake;
            bool capped = false;
            ComputeStakeProgressionWeek(plan, week, capped);
            // Tested before the cap, so a win at the limit that still meets the target is
            // accepted.
            if (IsProgressionTargetReached(plan, week)) break;
            // at its limit the win no longer grows with the stake, while the capital does
            if (capped) {
                result.End = TStakeProgressionEnd::Unreachable;
                return result;
            }
            stake += 1000;
            // a key is looked for every so many raises: a raise takes a few nanoseconds
            if (stopAsked && (++raises & 1023) == 0 && stopAsked()) {
                // The week being tried is dropped; the result holds completed weeks alone.
                result.End = TStakeProgressionEnd::Stopped;
                return result;
            }
        }
        // The capital moves on only with the accepted stake; the stakes tried on the way were
        // never spent.
        previousCapital = week.Capital;
        result.Weeks.push_back(week);
    }
    return result;
}

std::string StakeProgressionWindowLine(const TStakeProgressionWeek& w)
{
    // The columns take 60 characters and the rest is padding, so changing a width here also means
    // moving the window's headings.
    std::string line = RightAligned(w.Week, 3) + " " + PadRight(FormatThousands(w.Stake), 9) + " " +
                       PadRight(FormatThousands(w.Capital), 11) + " " + PadRight(FormatThousands(w.Win), 11) + " " +
                       PadRight(FormatThousands(w.NetProfit), 11) + " " + Percent(w.PercentProfit);
    return PadRight(line, 64);
}

std::string StakeProgressionPrinterLine(const TStakeProgressionWeek& w)
{
    return "    " + RightAligned(w.Week, 3) + "    " + PadRight(FormatThousands(w.Stake), 9) + "   " +
           PadRight(FormatThousands(w.Capital), 11) + "   " + PadRight(FormatThousands(w.Win), 11) + "   " +
           PadRight(FormatThousands(w.NetProfit), 11) + "   " + Percent(w.PercentProfit) + LineEnd;
}

std::string UnreachableTargetText(int week)
{
    return "Alla settimana "_cp + std::to_string(week) +
           " l'utile richiesto non si raggiunge con nessuna posta: la vincita non supera 1.000.000.000 di lire."_cp;
}

std::string StakeProgressionPrintout(const TStakeProgressionPlan& plan, const TStakeProgressionResult& result,
                                     const std::string& heading)
{
    // ESC @ resets an ESC/P printer. It has to precede the heading, or it would cancel any
    // settings the heading makes.
    std::string out = "\x1B\x40" + heading;
    out += Rule();
    // In ESC/P, 0E turns double-width print on and 14 turns it off before the line ends.
    out += "\x0E" "PROGRESSIONE DI " + std::to_string(plan.Weeks) + " SETTIMANE\x14" + LineEnd;
    out += Rule();
    // Three plays of five numbers for sorte 2 on ten wheels print as "N. 3 CINQUINE PER AMBO SU
    // TUTTE LE RUOTE".
    out += "N. " + std::to_string(plan.Plays) + " " + GroupWords[plan.Numbers] + SorteWords[plan.Sorte] +
           WheelWords[plan.Wheels] + LineEnd;
    out += "UTILE NETTO MINIMO RICHIESTO : ";
    if (plan.NetTarget > 0) {
        out += FormatThousands(plan.NetTarget) + " LIT. ";
        out += plan.PercentTarget > 0 ? " E " : LineEnd;
    }
    if (plan.PercentTarget > 0) out += std::to_string(plan.PercentTarget) + " % DEL CAPITALE IMPIEGATO";
    out += LineEnd;
    out += Rule();
    // In ESC/P this cancels condensed print, so the table comes out at normal width.
    out += "\x12";
    for (const std::string& head : {"┌───────┬───────────┬─────────────┬─────────────┬─────────────┬────────────┐"_cp,
                             "│ SETT. │   POSTA   │  CAPITALE   │   VINCITA   │    UTILE    │    UTILE   │"_cp,
                             "│   N.  │  SETT.LE  │  IMPIEGATO  │    NETTA    │    NETTO    │      %     │█"_cp,
                             "└───────┴───────────┴─────────────┴─────────────┴─────────────┴────────────┘█"_cp})
        out += head + LineEnd;
    for (const TStakeProgressionWeek& week : result.Weeks) out += StakeProgressionPrinterLine(week);
    if (result.End == TStakeProgressionEnd::Unreachable)
        out += "    " + UnreachableTargetText(int(result.Weeks.size()) + 1) + LineEnd;
    out += Rule();
    // The form feed ejects the page, so the next report starts on a new sheet.
    out += "\x0C";
    return out;
}

void ShowStakeProgression(const TStakeProgressionPlan& plan)
{
    const TStakeProgressionResult result = RunCalculation(plan);
    std::vector<std::string> lines;
    lines.reserve(result.Weeks.size() + 1);
    for (const TStakeProgressionWeek& week : result.Weeks) lines.push_back(StakeProgressionWindowLine(week));
    RunStakeProgressionWindow(lines);
}

void PrintStakeProgression(const TStakeProgressionPlan& plan)
{
    // Calculated before the heading is requested, so the message about an unreachable target
    // appears before anything is printed.
    const TStakeProgressionResult result = RunCalculation(plan);
    std::string heading;
    PrintListHooks().PrintReportHeader(heading);
    // straight to the Lotto's report printer, never through the spooler; a failure is told there
    PrintOnPrinterPort(ReportPortOf(TGame::Lotto), StakeProgressionPrintout(plan, result, heading));
}

void ExecStakeProgressionDialog()
{
    if (!TProgram::Desktop) return;
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>("DgProgressioni");
    // The size must match exactly, because SetData and GetData work on a fixed array of 37 bytes.
    if (!dialog || dialog->DataSize() != StakeProgressionRecordSize) return;
    TStakeProgressionRecord record{};
    for (;;) {
        // The record outlives each pass, so the typed values come back after an output and also
        // after a refused input.
        dialog->SetData(record.data());
        const uint16_t command = TProgram::Desktop->ExecView(dialog.get());
        // Leaves before the data is read or checked, so wrong values never prevent closing the
        // dialog.
        if (command == cmCancel) return;
        dialog->GetData(record.data());
        std::string fault;
        const std::optional<TStakeProgressionPlan> plan = CheckStakeProgressionInput(record, fault);
        if (!plan) {
            ArchiveMessages().Error(fault);
            continue;
        }
        if (command == cmShowStakeProgression)
            ShowStakeProgression(*plan);
        else
            PrintStakeProgression(*plan);
    }
}
