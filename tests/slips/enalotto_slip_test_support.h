// What the tests of the Enalotto slip drivers share: column files of the numbers given, the price of a
// column, the receipt texts and the user's data for a test's life, a print of the calibration page and
// of the slips in one stream, and the cells of a slip grid its marks fall in.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_settings.h"
#include "core/number_sets.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "slips/receipt_texts.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/support/column_files.h"

// An Enalotto column file: each column its numbers.
inline std::vector<uint8_t> EnalottoFile(const std::vector<std::vector<int>>& columns)
{
    std::vector<std::vector<uint16_t>> records;
    for (const auto& numbers : columns) {
        NumberSetWords words{};
        for (int n : numbers) AddNumberToSet(words, n);
        records.emplace_back(words.begin(), words.end());
    }
    return ColumnFileBytes(records, 6);
}

// The columns 1..count of six numbers each: column c is c, c + 10, ..., c + 50.
inline std::vector<std::vector<int>> SixNumberColumns(int count)
{
    std::vector<std::vector<int>> columns;
    for (int c = 1; c <= count; ++c) columns.push_back({c, c + 10, c + 20, c + 30, c + 40, c + 50});
    return columns;
}

// A column of Enalotto at 1000 lire, the receipt texts and the user's data as a test sets them; all
// given back at the end.
class TEnalottoPrintWorld {
public:
    TEnalottoPrintWorld() : savedTexts_(ReceiptTexts())
    {
        if (!RunRecordsBuilt()) BuildGameTables();
        savedPrice_ = SystemState().CostPerColumn[3];
        SystemState().CostPerColumn[3] = 1000;
        savedUser_ = RunRecords().UserData;
        savedShop_ = GameSettings(TGame::Enalotto).ShopNumber;
        ReceiptTexts() = TReceiptTexts();
        BlankReceiptTexts();
        User({"RICEVITORIA DEL CORSO", "VIA ROMA 1", "CITTA"});
    }
    ~TEnalottoPrintWorld()
    {
        SystemState().CostPerColumn[3] = savedPrice_;
        RunRecords().UserData = savedUser_;
        GameSettings(TGame::Enalotto).ShopNumber = savedShop_;
        ReceiptTexts() = savedTexts_;
    }
    TEnalottoPrintWorld(const TEnalottoPrintWorld&) = delete;
    TEnalottoPrintWorld& operator=(const TEnalottoPrintWorld&) = delete;

    // The three lines of the user's data (string[38] each).
    void User(const std::vector<std::string>& lines)
    {
        auto& user = RunRecords().UserData;
        user.fill(0);
        for (size_t i = 0; i < lines.size() && i < 3; ++i) {
            const size_t at = i * 39;
            user[at] = uint8_t(lines[i].size());
            std::copy(lines[i].begin(), lines[i].end(), user.begin() + std::ptrdiff_t(at + 1));
        }
    }
    // A receipt of a system: its label and lines 2..5.
    void Receipt(const std::string& label, const std::string& line2, const std::string& line3, const std::string& line4,
                 const std::string& line5)
    {
        ReceiptTexts().SystemLabel = label;
        ReceiptTexts().TextLines[0] = line2;
        ReceiptTexts().TextLines[1] = line3;
        ReceiptTexts().TextLines[2] = line4;
        ReceiptTexts().TextLines[3] = line5;
    }
    void NoReceiptLabel() { ReceiptTexts().SystemLabel.reset(); }

private:
    TReceiptTexts savedTexts_;
    int16_t savedPrice_ = 0;
    OpaqueRecord<117> savedUser_{};
    TShortText<8> savedShop_;
};

// The commands of a stream that are control bytes no driver sends (a stray NUL after a bit image that
// ran longer than its count says).
inline std::vector<std::string> StrayControls(const TDecodedPrint& d)
{
    std::vector<std::string> stray;
    for (const std::string& c : d.Commands)
        if (c.rfind("CTRL ", 0) == 0) stray.push_back(c);
    return stray;
}

// The calibration page and then the slips of the file, in one stream (the golden dumps hold both).
inline std::vector<uint8_t> CalibrationAndSlips(TDriverRun& run, const std::vector<uint8_t>& file)
{
    run.Settings.PrintMode = 0;
    EXPECT_TRUE(run.Print(file));
    std::vector<uint8_t> bytes = run.Bytes;
    run.Settings.PrintMode = 1;
    EXPECT_TRUE(run.Print(file));
    bytes.insert(bytes.end(), run.Bytes.begin(), run.Bytes.end());
    return bytes;
}

// A place on a page, in 1/10800 inch.
struct TPagePlace {
    int64_t X = 0;
    int64_t Y = 0;
};

// The marks of a page (the glyphs isMark takes for one) are exactly at the places: one at each (within
// the tolerance), none elsewhere. Says what is missing or extra.
template <typename IsMark>
std::string MarksExactlyAt(const TDecodedPrint& d, int page, const std::vector<TPagePlace>& places, IsMark isMark,
                           int64_t tolerance = 10)
{
    std::string problems;
    size_t marks = 0;
    for (const TPrintedGlyph& g : d.GlyphsOn(page))
        if (isMark(g)) ++marks;
    for (const TPagePlace& p : places) {
        bool found = false;
        for (const TPrintedGlyph& g : d.GlyphsAt(page, p.X, p.Y, tolerance))
            if (isMark(g) && std::abs(g.X - p.X) <= tolerance) found = true;
        if (!found) problems += "no mark at (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + "); ";
    }
    if (marks != places.size()) problems += std::to_string(marks) + " marks for " + std::to_string(places.size()) + " places";
    return problems;
}
