// The dialogs that describe a new matrix ("DgNuovaMatriceTotoTip" for Totocalcio and Totip,
// "DgNuovaMatriceEnaTTG" for Totogol and Enalotto): their data records and the checks that turn a
// record into a matrix header, first fault first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/short_text.h"
#include "reduce/matrix_file.h"

// The 39-byte record of "DgNuovaMatriceTotoTip".
struct TNewMatrix1X2Record {
    std::array<uint8_t, 2> GuaranteeKindWord{};  // radio buttons 0..3, little-endian
    TShortText<2> DoublesText;
    TShortText<2> TriplesText;
    TShortText<4> ColumnsText;
    TShortText<4> GroupsText;
    TShortText<2> LowestErrorsText;
    TShortText<2> HighestErrorsText;
    TShortText<5> RatioText;
    TShortText<8> Name;

    uint16_t GuaranteeKind() const { return uint16_t(GuaranteeKindWord[0] | (GuaranteeKindWord[1] << 8)); }
    void SetGuaranteeKind(uint16_t kind) { GuaranteeKindWord = {uint8_t(kind & 0xFF), uint8_t(kind >> 8)}; }
};
static_assert(sizeof(TNewMatrix1X2Record) == 39);

// The 31-byte record of "DgNuovaMatriceEnaTTG".
struct TNewMatrixNumbersRecord {
    std::array<uint8_t, 2> GuaranteeKindWord{};
    TShortText<2> NumbersText;
    TShortText<2> FixedText;
    TShortText<2> MultipleWinsText;
    TShortText<4> ColumnsText;
    TShortText<5> RatioText;
    TShortText<8> Name;

    uint16_t GuaranteeKind() const { return uint16_t(GuaranteeKindWord[0] | (GuaranteeKindWord[1] << 8)); }
    void SetGuaranteeKind(uint16_t kind) { GuaranteeKindWord = {uint8_t(kind & 0xFF), uint8_t(kind >> 8)}; }
};
static_assert(sizeof(TNewMatrixNumbersRecord) == 31);

// The 30-byte record of "DgNuovaMatriceLotto", which the Lotto matrices need for the numbers of their
// columns: numbers (string[2]), numbers a column (string[1]), guaranteed prizes (string[2]), the prize
// (string[1]: 2 ambo .. 5 cinquina), columns (string[4]), the reduction ratio (string[5]), the name.
struct TNewMatrixLottoRecord {
    TShortText<2> NumbersText;
    TShortText<1> RowLengthText;
    TShortText<2> MultipleWinsText;
    TShortText<1> PrizeText;
    TShortText<4> ColumnsText;
    TShortText<5> RatioText;
    TShortText<8> Name;
};
static_assert(sizeof(TNewMatrixLottoRecord) == 30);

// A header, or the message of the first fault.
struct TMatrixHeaderCheck {
    std::optional<TMatrixHeader> Header;
    std::string Message;
    // The name of the file to write, upper case, without extension.
    std::string Name;
};

// The places of a 1X2 matrix are limited by placeLimit (13 for a new matrix, the game's positions for
// one converted from a column file). When given, the columns and groups must equal the column file's
// count and records.
struct TColumnFileFacts {
    uint32_t ColumnCount = 0;
    uint32_t Records = 0;
};
TMatrixHeaderCheck CheckNewMatrix1X2(const TNewMatrix1X2Record& record, int placeLimit,
                                     std::optional<TColumnFileFacts> source = std::nullopt);
// Totogol (9..32 numbers, level 8 - kind) and Enalotto (8..90, 6 - kind); a new matrix needs 2..9999
// columns, a converted one 1..9999.
TMatrixHeaderCheck CheckNewMatrixNumbers(TGame game, const TNewMatrixNumbersRecord& record, bool converted);

// Lotto: 2..90 numbers, 2..9 a column (not more than the numbers), 1..99 prizes, a prize of 2..5,
// 1..9999 columns; the prize is the header's guarantee level; a ratio above 0 makes it reduced.
TMatrixHeaderCheck CheckNewMatrixLotto(const TNewMatrixLottoRecord& record, bool converted);

// The record as the commands preset it.
TNewMatrix1X2Record PresetNewMatrix1X2();
TNewMatrixNumbersRecord PresetNewMatrixNumbers();
TNewMatrixLottoRecord PresetNewMatrixLotto();

// Runs the dialog of key on record (the Totogol and Enalotto one titled title when it is not empty);
// false when cancelled or missing.
bool RunMatrixRecordDialog(const char* key, void* record, const std::string& title = {});
