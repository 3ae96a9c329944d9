// The report heading: the screen form without a control byte, the printer's codes and the colours
// where they belong, the system's name when no title is given, the comment lines all or none.
#include <gtest/gtest.h>

#include "conditions/condition_store.h"
#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/product.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "reports/report_heading.h"

namespace {

// Checks the text that ReportHeading returns for Totip against a fixed shop, address and system
// name. The fixture puts these in the global records before each test, and the tests then vary
// only the printer and colour switches, the title and the comment record. The screen form is
// compared whole, the others by the fragments that matter.
class ReportHeadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        SetText(RunRecords().UserData.data(), 0, "BAR SPORT");
        SetText(RunRecords().UserData.data(), 39, "VIA ROMA 1");
        SetText(RunRecords().UserData.data(), 78, "TORINO");
        GameSettings(TGame::Totip).ShopNumber.Assign("0123");
        SystemState().SystemFileNames[size_t(TGame::Totip)] = "SENZANOM.TTP";
        // Each test gets its own comment record, so the line written by one test cannot show up in
        // another's heading.
        GameConditions(TGame::Totip).Comment = std::make_unique<TBetSystemComment>();
    }
    void TearDown() override
    {
        GameConditions(TGame::Totip).Comment.reset();
        ClearGameSettings();
        FreeGameTables();
    }
    // Writes a length byte, then the characters with no terminator. The user's texts start at 0,
    // 39 and 78, so each has room for 38 characters; nothing here checks that.
    static void SetText(uint8_t* record, size_t offset, const std::string& text)
    {
        record[offset] = uint8_t(text.size());
        std::copy(text.begin(), text.end(), record + offset + 1);
    }
    static std::string Rule() { return std::string(79, '\xCD'); }
};

TEST_F(ReportHeadingTest, TheScreenFormHasNoControlByteAndNamesTheSystem)
{
    // An empty title falls back on the system's file name without its extension: SENZANOM.TTP
    // gives "SENZANOM".
    EXPECT_EQ(ReportHeading(TGame::Totip, false, false, {}),
              StartupLine() + "\r\n" + Rule() + "\r\nBAR SPORT - RICEVITORIA N. 0123\r\nVIA ROMA 1\r\nTORINO\r\n" + Rule() +
                  "\r\n                      SISTEMA Totip+ \"SENZANOM\"\r\n" + Rule() + "\r\n");
}

TEST_F(ReportHeadingTest, ThePrinterFormHasItsCodesAndTheColoursOnlyWhenAsked)
{
    const std::string printer = ReportHeading(TGame::Totip, true, false, "Situazione");
    // The literal is split because E is a hex digit and would be read as part of \x1B.
    EXPECT_EQ(printer.substr(0, 4), "\x1BH\x1B" "E");
    EXPECT_NE(printer.find("\r\n\x1B" "F\x1B" "0" + Rule()), std::string::npos);
    EXPECT_NE(printer.find("SISTEMA Totip+ \x0E\"Situazione\"\r\n\x14\x0F\x12" + Rule()), std::string::npos);
    EXPECT_EQ(printer.find("\x1Br"), std::string::npos);
    const std::string colour = ReportHeading(TGame::Totip, true, true, {});
    EXPECT_NE(colour.find(std::string("\x1Br\x06" "BAR SPORT")), std::string::npos);
    // The explicit length 3 keeps the zero colour byte, which would otherwise end the string.
    EXPECT_NE(colour.find(std::string("\x1Br\x00", 3) + Rule()), std::string::npos);
    EXPECT_NE(colour.find(std::string("\x1Br\x01                      SISTEMA Totip+ ") + std::string("\x1Br\x00", 3) +
                          "\x0E\"SENZANOM\""),
              std::string::npos);
}

TEST_F(ReportHeadingTest, OneCommentLineWritesAllFourAndNoneWritesNone)
{
    // Offset 61 is the second comment line, so the heading shows one blank line before SECONDA and
    // two after it.
    SetText(GameConditions(TGame::Totip).Comment->Bytes.data(), 61, "SECONDA");
    const std::string heading = ReportHeading(TGame::Totip, false, false, {});
    EXPECT_NE(heading.find("\"SENZANOM\"\r\n\r\nSECONDA\r\n\r\n\r\n" + Rule()), std::string::npos) << heading;
}

}  // namespace
