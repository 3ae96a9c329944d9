// The window "Quote Previste": the payout that a winning column of the result typed so far would
// earn in the first category (every sign right) and in the second (one sign wrong), estimated from
// the technical and from the played percentages of the week, and their ratio, the convenience.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/percentage_table_1x2.h"
#include "core/weekly_data_records.h"
#include "tv/dialog.h"

// The estimate of one week, in millions of lire; a kind of percentages that is missing gives none.
struct ExpectedPayouts {
    std::optional<double> TechnicalFirst, TechnicalSecond;
    std::optional<double> PlayedFirst, PlayedSecond;
    // How many times the played payout is the technical one.
    std::optional<double> ConvenienceFirst, ConvenienceSecond;
};

// The rows with a result sign ("1", "X", "2") of the n matches take part; scaledPrice is the game's
// price of a column x 100, halved (the payout of a column sure to win, in hundredths of a lira).
ExpectedPayouts ComputeExpectedPayouts(const std::array<TText1, 13>& result, int n, const TPercentageTable1X2& table,
                                       bool technicalPresent, bool playedPresent, int scaledPrice);

// The amounts as the window writes them: "12 Milioni.", " 1.5 Miliardi.", "più di 40 Miliardi."
std::string FirstCategoryAmountText(double millions);
std::string SecondCategoryAmountText(double millions);
// v right-aligned in width with one decimal, halves rounded away from zero.
std::string OneDecimalText(double v, int width);

struct ExpectedPayoutLine {
    int Row = 0;
    uint8_t Color = 3;  // an entry of the dialog's palette
    std::string Text;   // code page 437
};
// The lines of the window, from row 2, written at column 2.
std::vector<ExpectedPayoutLine> ExpectedPayoutLines(const ExpectedPayouts& payouts);

// The window at (34,10)-(80,22) with "O~K~" and "Aiuto"; every draw computes again from
// WinningSignTexts and the current sign game's percentage tables.
class TExpectedPayoutsDialog : public TDialog {
public:
    explicit TExpectedPayoutsDialog(std::string_view title);
    void Draw() override;
};

// The window "Quote Previste" run modally and disposed, the percentages converted as it opens.
void ShowExpectedPayoutsDialog();
