// What the tests of the Totogol slip drivers share: column files of the boxes given, a Totogol column
// at 1000 lire and the receipt texts for a test's life, and the calibration page with the slips in
// one stream.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_records.h"
#include "core/system_state.h"
#include "slips/receipt_texts.h"
#include "tests/slips/enalotto_slip_test_support.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/support/column_files.h"

inline const std::string Esc = "\x1B";
inline const std::string CrLf = "\r\n";

inline std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}

// A Totogol column file: each column its boxes (1..32).
inline std::vector<uint8_t> TotogolFile(const std::vector<std::vector<int>>& columns)
{
    std::vector<std::vector<uint16_t>> records;
    for (const auto& boxes : columns) {
        std::vector<uint16_t> words(3, 0);
        for (int b : boxes) words[size_t((b - 1) / 15)] |= uint16_t(1u << ((b - 1) % 15));
        records.push_back(words);
    }
    return ColumnFileBytes(records, 15);
}

// count boxes from first, step apart.
inline std::vector<int> Boxes(int first, int count, int step = 1)
{
    std::vector<int> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(first + i * step);
    return boxes;
}

// A Totogol column at 1000 lire and blank receipt texts; both given back at the end.
class TTotogolPrintWorld {
public:
    TTotogolPrintWorld() : savedTexts_(ReceiptTexts())
    {
        if (!RunRecordsBuilt()) BuildGameTables();
        savedPrice_ = SystemState().CostPerColumn[4];
        SystemState().CostPerColumn[4] = 1000;
        ReceiptTexts() = TReceiptTexts();
        BlankReceiptTexts();
    }
    ~TTotogolPrintWorld()
    {
        SystemState().CostPerColumn[4] = savedPrice_;
        ReceiptTexts() = savedTexts_;
    }
    TTotogolPrintWorld(const TTotogolPrintWorld&) = delete;
    TTotogolPrintWorld& operator=(const TTotogolPrintWorld&) = delete;

    // A receipt of a system: its label, lines 2 and 3 fixed here, and line 4 (the fixed matches).
    void Receipt(const std::string& label, const std::string& line4)
    {
        ReceiptTexts().SystemLabel = label;
        ReceiptTexts().TextLines[0] = "RIDOTTO";
        ReceiptTexts().TextLines[1] = "GARANZIA 7";
        ReceiptTexts().TextLines[2] = line4;
    }

private:
    TReceiptTexts savedTexts_;
    int16_t savedPrice_ = 0;
};
