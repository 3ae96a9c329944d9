// The report files of a system: their names and place, the screen's version free of control bytes,
// the colour codes only with the colour printer, a file that cannot be written said and the writer
// failing, and a condition the preparation refuses marked in its section.
#include <gtest/gtest.h>

#include <filesystem>

#include "conditions/condition_hooks.h"
#include "reports/report_files.h"
#include "tests/reports/report_test_support.h"
#include "ui/file_dialogs.h"

namespace {

using namespace report_tests;

class ReportFiles : public TReportTest {
protected:
    ReportFiles() : TReportTest(TGame::Totip) {}
    void SetUp() override
    {
        TReportTest::SetUp();
        savedDialogs = FileDialogs();
        FileDialogs().Error = [this](const std::string& m) { errors.push_back(m); };
        savedHooks = ConditionKindHooks(TConditionKind::Presences1X2);
    }
    void TearDown() override
    {
        FileDialogs() = savedDialogs;
        ConditionKindHooks(TConditionKind::Presences1X2) = savedHooks;
        TReportTest::TearDown();
    }
    void SetPrinterKind(const std::string& kind)
    {
        SetShortTextAt(RunRecords().PrinterDialogData[size_t(Game())], 60, 29, kind);
    }

    TFileDialogs savedDialogs;
    TConditionKindHooks savedHooks;
    std::vector<std::string> errors;
};

TEST_F(ReportFiles, BesideTheSystemTheScreenOneWithoutControlBytes)
{
    SetKinds({TConditionKind::Presences1X2});
    SetText(Record(TConditionKind::Presences1X2), 0, 14, "456");
    ASSERT_TRUE(WriteSystemReport(Game()));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReportFileName(Game(), true), "SENZANOM.TB2");
    const std::string screen = ReadFile(Systems() + "SENZANOM.VI2");
    const std::string printer = ReadFile(Systems() + "SENZANOM.TB2");
    ASSERT_FALSE(screen.empty());
    for (char c : screen) EXPECT_TRUE(uint8_t(c) >= 0x20 || c == '\r' || c == '\n') << int(c);
    EXPECT_NE(screen.find("SISTEMA Totip+ \"SENZANOM\"\r\n"), std::string::npos);
    EXPECT_EQ(printer.substr(0, 2), "\x1B@");
    EXPECT_NE(printer.find("\x1B" "EPRESENZE SEGNI 1,X,2\r\n\x1B" "F"), std::string::npos);
    // the closing notice only on the printer
    EXPECT_EQ(screen.find("LE VINCITE GARANTITE"), std::string::npos);
    EXPECT_NE(printer.find("\x0F\x1B\x0FLE VINCITE GARANTITE"), std::string::npos);
    EXPECT_EQ(printer.find("\x1Br"), std::string::npos);

    SetPrinterKind("Canon BJC-4000 a colori      ");
    ASSERT_TRUE(WriteSystemReport(Game()));
    const std::string colour = ReadFile(Systems() + "SENZANOM.TB2");
    EXPECT_NE(colour.find("\x1Br\x06" "BAR SPORT - RICEVITORIA N. 0123\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(Systems() + "SENZANOM.VI2"), screen);
    // a kind that is neither text prints in black and white
    SetPrinterKind("Canon BJC-4000 a colori");
    EXPECT_FALSE(ReportPrinterInColour(Game()));
}

// A report file that cannot be made is told with its name and the writer fails, so that nothing is
// shown or printed as if it were this report; the other file is still written.
TEST_F(ReportFiles, AFileThatCannotBeWrittenIsToldAndTheWriterFails)
{
    SetKinds({});
    std::filesystem::create_directory(Systems() + "SENZANOM.TB2");
    EXPECT_FALSE(WriteSystemReport(Game()));
    EXPECT_EQ(errors, std::vector<std::string>{"Non posso creare il file prospetto " + Systems() + "SENZANOM.TB2."});
    EXPECT_TRUE(std::filesystem::is_directory(Systems() + "SENZANOM.TB2"));
    EXPECT_FALSE(ReadFile(Systems() + "SENZANOM.VI2").empty());
}

// The preparation that the writer runs refuses a condition: its section says so, in this report and
// the next, until the condition is in force again; a condition the user suspended has no section.
TEST_F(ReportFiles, ARefusedConditionIsMarkedInItsSection)
{
    SetKinds({TConditionKind::Presences1X2});
    SetKinds({TConditionKind::Consecutiveness1X2}, ConditionSuspended);
    SystemState().ConditionsPreparedFlags[size_t(Game())] = false;
    static bool refuse = true;
    refuse = true;
    ConditionKindHooks(TConditionKind::Presences1X2).Prepare = [](TGame, TConditionKind, TConditionData&, uint16_t& state) {
        state = refuse ? ConditionSuspended : ConditionActive;
        return !refuse;
    };
    ASSERT_TRUE(WriteSystemReport(Game()));
    EXPECT_EQ(KindState(Game(), TConditionKind::Presences1X2), ConditionSuspended);
    const std::string marked = "PRESENZE SEGNI 1,X,2\r\n" + std::string(79, '\xC4') + "\r\n" + RefusedConditionLine + "\r\n";
    EXPECT_NE(ReadFile(Systems() + "SENZANOM.VI2").find(marked), std::string::npos);
    EXPECT_EQ(ReadFile(Systems() + "SENZANOM.VI2").find("CONSECUTIVITA'"), std::string::npos);
    ASSERT_TRUE(WriteSystemReport(Game()));
    EXPECT_NE(ReadFile(Systems() + "SENZANOM.VI2").find(marked), std::string::npos);

    // taken up again and accepted: the section is the condition's own
    refuse = false;
    KindState(Game(), TConditionKind::Presences1X2) = ConditionActive;
    SystemState().ConditionsPreparedFlags[size_t(Game())] = false;
    ASSERT_TRUE(WriteSystemReport(Game()));
    const std::string report = ReadFile(Systems() + "SENZANOM.VI2");
    EXPECT_EQ(report.find(RefusedConditionLine), std::string::npos);
    EXPECT_NE(report.find("PRESENZE SEGNI 1,X,2\r\n"), std::string::npos);
}

}  // namespace
