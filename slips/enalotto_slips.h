// What every Enalotto slip driver shares: the two slips (the standard one, two panels of 15 rows of 6
// places under the row of type boxes; form 6, five panels of 7 rows of 14 places), the tests that turn
// a column into marks, the heading texts, what the receipt page tells, and the checks made before a
// print of what the model can put on its slip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "slips/slip_driver_run.h"

// The standard slip: panel rows 1..15, places 0..5 (place c of row r is the number 15 c + r), two
// panels (columns 1 and 2 of the slip). Form 6: panel rows 1..7, places 1..14 (the number 14 r + q -
// 22 where that is 1..90), five panels.
constexpr int StandardSlipRows = 15;
constexpr int StandardSlipPlaces = 6;
constexpr int StandardSlipColumns = 2;
constexpr int Form6SlipRows = 7;
constexpr int Form6SlipPlaces = 14;
constexpr int Form6SlipColumns = 5;

// The 13 cells of column c (1..) of the slip just read; a column the slip does not hold is all 0.
const uint8_t* EnalottoSlipColumn(int column);

// Whether the number of row and place of the standard slip (form 6) is one of cells 1..10 of the
// column: a column of more than 10 numbers is marked with its 10 lowest.
bool IsNumberInSlipGridEnalotto(const uint8_t* cells, uint8_t row, uint8_t place);
bool IsNumberInSlipGridForm6Enalotto(const uint8_t* cells, uint8_t row, uint8_t place);
// Whether place q of row r of a form-6 panel stands for a number (row 1 has none in places 1..8).
bool IsForm6NumberPlace(int row, int place);

// The standard heading of slip n: the file's name, "/", n, " di ", the slips, "/" (the cost follows
// it); form 6 puts the cost first and then "/" + the same without the last "/".
std::string EnalottoStandardHeading(int32_t slip);
std::string EnalottoForm6Heading(int32_t slip);

// What the receipt page tells: the numbers played in the pass (ascending), and, when the system's
// label is set, its block (the label and lines 2..5 of the receipt text table).
struct TEnalottoReceipt {
    std::vector<int> Numbers;
    bool Block = false;
    std::string Label;
    std::string Line2, Line3, Line4, Line5;
    // "con " + line 3 is printed for a line 3 of more than one character, "FISSE: " + line 5 for a
    // line 5 that says something.
    bool Line3Shown() const { return Line3.size() > 1; }
    bool Line5Shown() const { return !Line5.empty() && Line5 != " "; }
};
TEnalottoReceipt EnalottoReceipt();
// A number of the receipt in two characters, a blank before a one-digit number.
std::string TwoDigitNumber(int n);
// The receipt's lines under the product line: the program's name for what it does, and where help is.
inline constexpr std::string_view EnalottoMakerLine = "Sistemi per i concorsi a pronostico";
inline constexpr std::string_view EnalottoSupportLine = "Assistenza: la guida in linea (F1)";
// Line 1..3 of the user's data (the shop's name and address).
std::string UserDataLine(int line);

// Whether the model's driver marks the box row of the two-group slips (types 1..5): the printers that
// take the slip lengthwise do (Canon BJ, the dot-matrix printers and the JET2000, the HP); those that
// take it across and the Velox do not. What is said to the user when it does not.
bool EnalottoModelMarksTypeBoxes(int model);
std::string EnalottoNoTypeBoxesMessage();

// The model's reach: the columns its slip carries (2 standard, 5 form 6) and whether it marks the
// boxes of the two-group types 1..5.
struct TEnalottoSlipReach {
    int Columns = StandardSlipColumns;
    bool TypeBoxes = true;
};
// Whether a print of slips can go on: false, after saying why, when a slip would hold more columns
// than the model prints (they would be costed and not played) or when the slip type is a two-group one
// the model cannot mark. A calibration page always can; so can a batch of receipts, unless the type's
// cost hangs on the columns of a slip.
bool EnalottoPrintFits(const TSlipDriverSettings& s, const TEnalottoSlipReach& reach, uint16_t slipType);

// The loop options of every Enalotto driver: the progress window also in a batch of receipts, Stop
// tested before the batch, each slip costed with the slip type (0 for the form-6 slip).
TSlipLoopOptions EnalottoLoopOptions(uint16_t costType);

// The top feed of the dot-matrix and ink-jet drivers: the line spacing TopOffset (above 255 in two
// feeds, 255 and the rest), a line feed, then the line spacing RowPitch. With zeroIsNone a TopOffset of
// 0 sends only the line spacing RowPitch.
void SendEnalottoTopFeed(const TSlipDriverSettings& s, bool zeroIsNone = false);

// The text padded with blanks to width characters, or cut to them.
std::string FixedWidth(std::string text, size_t width);
