// The report printing: straight to the report port (a file port here) with the printer reset, the
// lines and the form feed; through the spooler with one form feed added to the report; a report that
// is not there.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_settings.h"
#include "slips/printer_port.h"
#include "slips/spool_files.h"
#include "slips/spooler.h"
#include "systems/report_file_printing.h"
#include "tests/support/column_files.h"
#include "tests/support/current_game.h"
#include "tests/systems/systems_test_support.h"

namespace {

class ReportPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Shell().ProgramDir;
        Shell().ProgramDir = home.Path();
        GameSettings(TGame::Totocalcio).SystemsDir.Assign("SISTEMI");
        std::filesystem::create_directory(home / "SISTEMI");
        savedSpooler = RunRecords().SpoolerSettings;
        savedPrinters = RunRecords().GamePrinters[1];
    }
    void TearDown() override
    {
        Shell().ProgramDir = saved;
        GameSettings(TGame::Totocalcio).SystemsDir.Assign("");
        RunRecords().SpoolerSettings = savedSpooler;
        RunRecords().GamePrinters[1] = savedPrinters;
    }
    void SetSpoolerMode(uint16_t mode) { RunRecords().SpoolerSettings[0] = uint8_t(mode); }
    void SetReportPort(uint8_t port) { RunRecords().GamePrinters[1][0] = port; }
    std::vector<std::string> Prints(const std::string& port) const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(home.Path()))
            if (e.path().filename().string().rfind(port + "_", 0) == 0) names.push_back(e.path().string());
        return names;
    }

    TScratchHome home;
    TNotedDialogs dialogs;
    TCurrentGame game{TGame::Totocalcio};
    std::string saved;
    OpaqueRecord<6> savedSpooler;
    OpaqueRecord<16> savedPrinters;
};

TEST_F(ReportPrinting, StraightToTheReportPort)
{
    WriteBytes(home / "SISTEMI/PROVA.TB1", {'T', 'i', 't', 'o', 'l', 'o', '\r', '\n', '\r', '\n', 'f', 'i', 'n', 'e'});
    SetSpoolerMode(2);
    SetReportPort(1);
    PrintReportFile("PROVA", true);
    EXPECT_TRUE(dialogs.errors.empty());
    const auto prints = Prints("LPT2");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(ReadText(prints[0]), "\x1B@Titolo\r\n\r\nfine\r\n\x0C");
    EXPECT_TRUE(Prints("LPT1").empty());

    EXPECT_EQ(ReportPrintBytes(std::string(300, 'a') + "\n", false), "\x1B@" + std::string(255, 'a') + "\r\n");
    EXPECT_EQ(ReportPrintBytes("", false), "\x1B@");

    // a port that is set wrong is told with the port, and the print tried again as long as the user
    // asks
    WriteBytes(home / "STAMPANTI.INI", {'L', 'P', 'T', '2', '=', 'x'});
    int tries = 0;
    FileDialogs().Ask = [&tries](const std::string& question) {
        EXPECT_NE(question.find("LPT2"), std::string::npos) << question;
        EXPECT_NE(question.find("Riprovo la stampa ?"), std::string::npos) << question;
        return ++tries < 3;
    };
    EXPECT_FALSE(PrintReportFile("PROVA", true));
    EXPECT_EQ(tries, 3);
    EXPECT_TRUE(dialogs.errors.empty());
}

// Queued as a report job ((game - 1) x 3) of the port, as a spool file of its own that ends in one
// form feed (the report file stays as it was); while the spooler is not there, straight to the port.
TEST_F(ReportPrinting, ThroughTheSpoolerOneFormFeedIsAdded)
{
    const std::string report = home / "SISTEMI/PROVA.TB1";
    WriteBytes(report, {'r', 'i', 'g', 'a', '\r', '\n'});
    SetSpoolerMode(0);
    SetReportPort(1);
    EXPECT_TRUE(PrintReportFile("PROVA", true));
    EXPECT_EQ(ReadText(Prints("LPT2").at(0)), "\x1B@riga\r\n\x0C");

    struct TJob {
        std::string File, Title;
        uint8_t Port, Kind;
    };
    std::vector<TJob> jobs;
    Spooler().SpoolerAddJob = [&jobs](const std::string& file, const std::string& title, uint8_t port, uint8_t kind) {
        jobs.push_back({file, title, port, kind});
    };
    Spooler().SpoolerJobCount = [&jobs] { return int(jobs.size()); };
    EXPECT_TRUE(PrintReportFile("PROVA", true));
    EXPECT_TRUE(PrintReportFile("PROVA", false));
    WriteBytes(report, {'r', 'i', 'g', 'a', '\x0C'});
    EXPECT_TRUE(PrintReportFile("PROVA", true));
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(ReadText(jobs[0].File), "riga\r\n\x0C");
    EXPECT_EQ(ReadText(jobs[1].File), "riga\r\n");
    EXPECT_EQ(ReadText(jobs[2].File), "riga\x0C");
    EXPECT_NE(jobs[0].File, jobs[1].File);
    for (const TJob& job : jobs) {
        EXPECT_TRUE(IsOwnSpoolFile(job.File)) << job.File;
        EXPECT_EQ(job.Title, "PROVA");
        EXPECT_EQ(job.Port, 1);
        EXPECT_EQ(job.Kind, 0);
    }
    EXPECT_EQ(ReadText(report), "riga\x0C");
    // a job the full queue does not take fails the print
    Spooler().SpoolerAddJob = [](const std::string&, const std::string&, uint8_t, uint8_t) {};
    EXPECT_FALSE(PrintReportFile("PROVA", true));
    Spooler().SpoolerAddJob = nullptr;
    Spooler().SpoolerJobCount = nullptr;
    RemoveOwnSpoolFiles();
    EXPECT_EQ(Prints("LPT2").size(), 1u);
    EXPECT_TRUE(dialogs.errors.empty());
}

// The printer is a byte sink: the report prints on memory exactly as on a port, and a print that
// fails at its end is said with the sink's reason.
TEST_F(ReportPrinting, OnAMemorySinkInPlaceOfThePort)
{
    struct TPrinterOnMemory : TMemorySink {
        TPrinterOnMemory(std::string& printed, bool failAtTheEnd) : printed_(printed), fail_(failAtTheEnd) {}
        bool Finish(bool keep) override
        {
            printed_.assign(Bytes().begin(), Bytes().end());
            return TMemorySink::Finish(keep) && !fail_;
        }
        std::string Failure() const override { return fail_ ? "la carta è finita" : ""; }
        std::string& printed_;
        bool fail_;
    };
    std::string printed;
    std::vector<int> ports;
    bool failAtTheEnd = false;
    const TPrinterPortOpener saved = PrinterPortOpener();
    PrinterPortOpener() = [&](int port, std::string&) -> std::unique_ptr<TByteSink> {
        ports.push_back(port);
        return std::make_unique<TPrinterOnMemory>(printed, failAtTheEnd);
    };
    WriteBytes(home / "SISTEMI/PROVA.TB1", {'u', 'n', 'o', '\n', 'd', 'u', 'e'});
    SetSpoolerMode(2);
    SetReportPort(2);
    PrintReportFile("PROVA", false);
    EXPECT_EQ(printed, "\x1B@uno\r\ndue\r\n");
    EXPECT_EQ(ports, std::vector<int>{2});
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(Prints("LPT3").empty());

    failAtTheEnd = true;
    dialogs.answerYes = false;
    EXPECT_FALSE(PrintReportFile("PROVA", true));
    EXPECT_EQ(printed, "\x1B@uno\r\ndue\r\n\x0C");
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"la carta è finita Riprovo la stampa ?"});
    PrinterPortOpener() = saved;
}

TEST_F(ReportPrinting, AMissingReportIsReported)
{
    SetSpoolerMode(2);
    PrintReportFile("NESSUNO", true);
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Non trovo il file prospetto: non posso stampare quest'ultimo."});
    EXPECT_TRUE(Prints("LPT1").empty());
}

}  // namespace
