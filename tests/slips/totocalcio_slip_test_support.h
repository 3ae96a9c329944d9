// What the tests of the Totocalcio slip drivers share: columns written as thirteen cells, a column
// file of them, the price of a column and the receipt texts for a test's life.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/system_state.h"
#include "slips/receipt_texts.h"
#include "tests/support/column_files.h"

// A column as thirteen digits, one a match: the sign set of the match (1 "1", 2 "X", 3 "1X", 4 "2",
// 5 "12", 6 "X2", 7 "1X2").
inline std::vector<uint16_t> TotocalcioColumn(const std::string& cells)
{
    std::vector<uint16_t> masks(3, 0);
    for (size_t k = 0; k < 13 && k < cells.size(); ++k) {
        const int cell = cells[k] - '0';
        for (int sign = 0; sign < 3; ++sign)
            if (cell & (1 << sign)) masks[size_t(sign)] |= uint16_t(1 << k);
    }
    return masks;
}

inline std::vector<uint8_t> TotocalcioFile(const std::vector<std::string>& columns)
{
    std::vector<std::vector<uint16_t>> records;
    for (const std::string& c : columns) records.push_back(TotocalcioColumn(c));
    return ColumnFileBytes(records, 13);
}

// n columns, column i of them (from 0) with sign 1 everywhere but X on match i mod 13 + 1.
inline std::vector<uint8_t> SimpleTotocalcioFile(int n)
{
    std::vector<std::string> columns;
    for (int i = 0; i < n; ++i) {
        std::string c(13, '1');
        c[size_t(i % 13)] = '2';
        columns.push_back(c);
    }
    return TotocalcioFile(columns);
}

// A small system of five columns with doubles and triples (two slips of 3 and 2 columns at 3 a slip).
inline std::vector<uint8_t> SmallTotocalcioSystem()
{
    return TotocalcioFile({"1111111111111", "2222222222222", "4444444444444", "3567123456712", "7111111111114"});
}

// Bytes as a text, to find them in a printer's output.
inline std::string Bytes(std::initializer_list<uint8_t> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A Totocalcio column at the price given for the test's life.
class TTotocalcioColumnPrice {
public:
    explicit TTotocalcioColumnPrice(int16_t price = 100) : saved_(SystemState().CostPerColumn[1])
    {
        SystemState().CostPerColumn[1] = price;
    }
    ~TTotocalcioColumnPrice() { SystemState().CostPerColumn[1] = saved_; }
    TTotocalcioColumnPrice(const TTotocalcioColumnPrice&) = delete;
    TTotocalcioColumnPrice& operator=(const TTotocalcioColumnPrice&) = delete;

private:
    int16_t saved_;
};

// The receipt texts for the test's life: the label (none: no receipt page) and lines 2..16 as
// "RIGA 2" .. "RIGA 16".
class TReceiptTextsForTest {
public:
    explicit TReceiptTextsForTest(std::optional<std::string> label = std::string("SISTEMA")) : saved_(ReceiptTexts())
    {
        ReceiptTexts().SystemLabel = label;
        for (size_t i = 0; i < ReceiptTexts().TextLines.size(); ++i)
            ReceiptTexts().TextLines[i] = "RIGA " + std::to_string(i + 2);
    }
    ~TReceiptTextsForTest() { ReceiptTexts() = saved_; }
    TReceiptTextsForTest(const TReceiptTextsForTest&) = delete;
    TReceiptTextsForTest& operator=(const TReceiptTextsForTest&) = delete;

private:
    TReceiptTexts saved_;
};
