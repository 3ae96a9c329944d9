// The payout estimate of the sign games.
#include "systems/expected_payouts_dialog.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/system_state.h"
#include "core/weekly_data_state.h"
#include "systems/weekly_data_commands.h"
#include "systems/weekly_data_dialog.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/events.h"
#include "tv/program.h"
#include "ui/click_button.h"
#include "ui/shell_state.h"

namespace {

// Estimates the payouts from the signs typed so far and shows them in a modal window.
// ShowExpectedPayoutsDialog converts the week's percentages first and then runs the window. Each
// Draw takes the signs, tables and price from the program's shared state, passes them to
// ComputeExpectedPayouts and writes the rows that ExpectedPayoutLines makes of the result. The
// calculation and the text functions do not touch the window, so they can be called without one.
constexpr uint16_t hcPayoutsOk = 2405;
constexpr uint16_t hcPayoutsHelp = 2406;

// The result is the column index into the percentage tables; -1 stands for any other text, an
// empty one included.
int SignOf(const TText1& text)
{
    const std::string s = text.Text();
    return s == "1" ? 0 : s == "X" ? 1 : s == "2" ? 2 : -1;
}

std::string RoundedText(double v)
{
    return std::to_string(std::llround(v));
}

}  // namespace

// The first amount is the price divided by the probability that every sign is right. The chance of
// exactly one wrong sign is that probability times the sum of (100 - t) / t, so the second amount
// is the first divided by this sum. Two rows at 50 percent give probability 0.25 and sum 2: the
// first amount is 4 times the price, the second 2 times.
ExpectedPayouts ComputeExpectedPayouts(const std::array<TText1, 13>& result, int n, const TPercentageTable1X2& table,
                                       bool technicalPresent, bool playedPresent, int scaledPrice)
{
    double tProduct = 1, pProduct = 1, tOdds = 0, pOdds = 0, ratio = 1;
    // The limit of 13 keeps r inside result even if n is larger.
    for (size_t r = 0; r < size_t(n) && r < 13; ++r) {
        const int s = SignOf(result[r]);
        if (s < 0)
            continue;
        const double t = table.TechnicalValue[r][size_t(s)], p = table.PlayedValue[r][size_t(s)];
        if (technicalPresent) {
            tProduct *= t / 100;
            tOdds += (100 - t) / t;
        }
        if (playedPresent) {
            pProduct *= p / 100;
            pOdds += (100 - p) / p;
        }
        // Dividing the played payout by the technical one cancels the price and leaves the product
        // of t / p.
        if (technicalPresent && playedPresent)
            ratio *= t / p;
    }
    ExpectedPayouts e;
    auto amounts = [scaledPrice](double product, double odds, std::optional<double>& first,
                                 std::optional<double>& second) {
        // The price is in hundredths of a lira, so 100 x 1,000,000 brings it to millions. A row at
        // 0 percent makes the product 0, and the amount is then written as 0 instead of dividing
        // by zero.
        const double q1 = (product > 0 ? 1 / product : 0) * scaledPrice / 100000000.0;
        first = q1;
        second = odds > 0 ? q1 / odds : q1;
    };
    if (technicalPresent)
        amounts(tProduct, tOdds, e.TechnicalFirst, e.TechnicalSecond);
    if (playedPresent)
        amounts(pProduct, pOdds, e.PlayedFirst, e.PlayedSecond);
    if (technicalPresent && playedPresent) {
        e.ConvenienceFirst = ratio;
        // The ratio of the second amounts, with the price cancelled. One row with t = 50 and p =
        // 25 has ratio 2 and sums 1 and 3, which gives 2 x 1 / 3 = 0.67.
        e.ConvenienceSecond = pOdds > 0 ? ratio * tOdds / pOdds : ratio * tOdds;
    }
    return e;
}

std::string OneDecimalText(double v, int width)
{
    // Rounded here because printf would write an exact 0.25 as 0.2, not 0.3. A small negative such
    // as -0.04 rounds to 0 and is written without a minus sign.
    const double rounded = std::floor(std::fabs(v) * 10 + 0.5) / 10;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*.1f", width, v < 0 && rounded != 0 ? -rounded : rounded);
    return buffer;
}

// The switch to thousands of millions goes by the rounded millions: 1000.4 millions are still written
// 1000 Milioni.
std::string FirstCategoryAmountText(double q)
{
    // 40000.4 still gives "40.0 Miliardi.", while 40000.5 rounds to 40001 and gives the fixed
    // text.
    const long long millions = std::llround(q);
    if (millions > 40000)
        return "più di 40 Miliardi."_cp;
    if (millions > 1000)
        return OneDecimalText(q / 1000, 4) + " Miliardi.";
    return RoundedText(q) + " Milioni.";
}

std::string SecondCategoryAmountText(double q)
{
    if (std::llround(q) > 1000)
        return OneDecimalText(q / 1000, 4) + " Miliardi.";
    // Below one million a decimal is kept, so 0.4 does not show as "0 Milioni.".
    if (q < 1)
        return OneDecimalText(q, 3) + " Milioni.";
    return RoundedText(q) + " Milioni.";
}

std::vector<ExpectedPayoutLine> ExpectedPayoutLines(const ExpectedPayouts& e)
{
    std::vector<ExpectedPayoutLine> lines;
    // Testing the first amount is enough, as ComputeExpectedPayouts fills both amounts of a kind
    // together; the same holds for the two tests below.
    if (e.TechnicalFirst) {
        lines.push_back({2, 3, "Quota Tecnica 1a cat.: " + FirstCategoryAmountText(*e.TechnicalFirst)});
        lines.push_back({3, 3, "Quota Tecnica 2a cat. : " + SecondCategoryAmountText(*e.TechnicalSecond)});
    } else {
        lines.push_back({2, 3, "Percentuali Tecniche non disponibili."});
    }
    if (e.PlayedFirst) {
        lines.push_back({4, 1, "Quota Giocata 1a cat. : " + FirstCategoryAmountText(*e.PlayedFirst)});
        lines.push_back({5, 1, "Quota Giocata 2a cat. : " + SecondCategoryAmountText(*e.PlayedSecond)});
    } else {
        lines.push_back({4, 1, "Percentuali Giocate non disponibili."});
    }
    if (e.ConvenienceFirst) {
        lines.push_back({6, 3, "Convenienza 1a cat. : " + OneDecimalText(*e.ConvenienceFirst, 4) + " volte."});
        lines.push_back({7, 3, "Convenienza 2a cat. : " + OneDecimalText(*e.ConvenienceSecond, 4) + " volte."});
    }
    return lines;
}

// 46 columns wide: the longest line, "Quota Giocata 1a cat. : più di 40 Miliardi.", takes 43 from
// column 2 and would run into the frame of a narrower window.
TExpectedPayoutsDialog::TExpectedPayoutsDialog(std::string_view title) : TDialog(TRect(34, 10, 80, 22), title)
{
    Flags &= uint8_t(~(wfGrow | wfZoom));
    auto* ok = new TClickButton(TRect(8, 9, 20, 11), "O~K~", cmOK, bfDefault, kbAltK);
    ok->HelpCtx = hcPayoutsOk;
    Insert(ok);
    auto* help = new TClickButton(TRect(20, 9, 32, 11), "Aiuto", cmHelp, bfNormal, kbF1);
    help->HelpCtx = hcPayoutsHelp;
    Insert(help);
    SelectNext(false);
}

void TExpectedPayoutsDialog::Draw()
{
    // The base class draws first; called later it would paint over the rows.
    TDialog::Draw();
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip)
        return;
    const TWeeklyDataState& week = WeeklyDataState();
    const ExpectedPayouts e =
        ComputeExpectedPayouts(WinningSignTexts(), GameFacts(game).Positions, PercentageTable1X2(),
                               week.TechnicalPercentagesPresent[size_t(game)],
                               week.PlayedPercentagesPresent[size_t(game)], SystemState().ScaledColumnPrice[size_t(game)]);
    for (const ExpectedPayoutLine& line : ExpectedPayoutLines(e))
        WriteStr(2, line.Row, line.Text, line.Color);
}

void ShowExpectedPayoutsDialog()
{
    if (!TProgram::Desktop)
        return;
    // Converted once as the window opens: a message of the conversion shown from a draw would come
    // back at every redraw under it. The weekly data cannot change while the window is up.
    const TGame game = Shell().CurrentGame;
    if (game == TGame::Totocalcio || game == TGame::Totip)
        ConvertWeeklyPercentages(game);
    // The window stays owned here: ExecView gets a plain pointer, and the window is deleted on
    // return.
    auto dialog = std::make_unique<TExpectedPayoutsDialog>("Quote Previste");
    TProgram::Desktop->ExecView(dialog.get());
}
