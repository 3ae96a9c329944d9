// The immediate reduced systems of Lotto and Enalotto: the numbers picked on a board of 90 (Lotto
// with its wheels, Enalotto with its fixed numbers), the "RL" and "RE" matrices made for them, the
// chosen matrix applied to the numbers as RIDLnnn.SCH or RIDEnnn.SCH, and its slips.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reduce/immediate_reduced.h"

// Six words, bit k-1 of word j standing for number 15(j-1)+k, then the wheels (bits 0..9 Bari ..
// Venezia, bit 10 all of them).
struct TLottoPickerRecord {
    std::array<uint16_t, 6> Numbers{};
    uint16_t Wheels = 0;
};
static_assert(sizeof(TLottoPickerRecord) == 14);

// Six 32-bit words, one a column of the board: number 15(j-1)+k holds bits 2(k-1) and 2(k-1)+1 of
// word j, 2 played, 1 played as fixed, 0 and 3 not played.
struct TEnalottoPickerRecord {
    std::array<uint32_t, 6> Columns{};
};
static_assert(sizeof(TEnalottoPickerRecord) == 24);

struct TNumberForecast {
    std::vector<int> Fixed;   // ascending (Enalotto)
    std::vector<int> Others;  // the other numbers played, ascending
    uint16_t Wheels = 0;      // Lotto
    int Played() const { return int(Fixed.size() + Others.size()); }
};

// The numbers of a record, or the message that refuses them (the bell goes with it).
struct TNumberCheck {
    std::optional<TNumberForecast> Forecast;
    std::string Message;
};
TNumberCheck CheckLottoNumbers(const TLottoPickerRecord& record);
TNumberCheck CheckEnalottoNumbers(const TEnalottoPickerRecord& record);

// The fitting matrices, at most 18: Lotto "RL" + nn, Enalotto "RE" + nn + f.
TFittingMatrixList ListFittingMatricesLotto(const std::string& dir, const TNumberForecast& forecast);
TFittingMatrixList ListFittingMatricesEnalotto(const std::string& dir, const TNumberForecast& forecast,
                                               int64_t costPerColumn);
// The matrix on the numbers: index k of a row is the k-th number played in ascending order; for
// Enalotto the fixed numbers come first (the first f places of a row are the fixed ones whatever they
// hold), then the others. nullopt when a row points outside the numbers.
std::optional<TAppliedColumns> ApplyMatrixNumbers(TGame game, const TNumberForecast& forecast, const TMatrixData& matrix);
// The radio chooser of the number games under label: the lines found, the others dashes out of reach;
// the entry chosen, or nullopt.
std::optional<size_t> ChooseReducedNumbers(const TFittingMatrixList& list, const std::string& label);
std::vector<std::string> ReceiptLinesNumbers(TGame game, const TNumberForecast& forecast, const std::string& listLine);

void RunImmediateReducedLotto();
void RunImmediateReducedEnalotto();
