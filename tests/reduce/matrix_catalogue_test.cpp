// The matrix catalogue: its layout for each game from the files of a directory, and its printing
// straight to the port or through the spooler.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/run_records.h"
#include "reduce/matrix_catalogue.h"
#include "slips/printer_port.h"
#include "slips/spooler.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/reduce/scratch_dir_fixture.h"
#include "tests/support/column_files.h"
#include "ui/program_commands.h"

namespace {

class CatalogueDir : public ScratchDirTest {
protected:
    // The text after the last line break is kept as a line of its own, even when empty, so a text
    // with n breaks gives n + 1 entries. That is how the closing form feed can be checked as the
    // last line.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
            lines.push_back(text.substr(from, at - from));
        lines.push_back(text.substr(from));
        return lines;
    }
};

TEST_F(CatalogueDir, AnEmptyDirectoryGivesTheHeadingsAndForTheSignGamesOneBlankLinePerCounter)
{
    const std::vector<std::string> signs = Lines(MatrixCatalogueText(TGame::Totip, dir, 500));
    // Three heading lines, one blank line for each of the 91 counters, and the form feed.
    ASSERT_EQ(signs.size(), 3u + 91 + 1);
    EXPECT_EQ(signs[0], std::string(80, '-'));
    EXPECT_EQ(signs[1], "CARATTERISTICHE DELLE MATRICI RIDOTTE \"Totip+\" DISPONIBILI NEL PROGRAMMA");
    EXPECT_EQ(signs[2], std::string(80, '-'));
    for (size_t i = 3; i < 94; ++i) EXPECT_EQ(signs[i], " ") << i;
    EXPECT_EQ(signs.back(), "\x0C");
    EXPECT_EQ(Lines(MatrixCatalogueText(TGame::Lotto, dir, 0)).size(), 4u);
    // Totogol separates the counters 10 to 30 only
    EXPECT_EQ(Lines(MatrixCatalogueText(TGame::Totogol, dir, 0)).size(), 3u + 21 + 1);
    EXPECT_EQ(MatrixCatalogueName(TGame::Totip), "ELENCO.1X2");
}

TEST_F(CatalogueDir, EachGameListsItsMatricesWithTheirGuaranteesAndCosts)
{
    // 1X2: 2 triples, 4 doubles, 36 columns in 36 groups, ratio 2.5
    WriteBytes(dir + "R24_ASS1.MAT", {2, 4, 0, 0, 36, 0, 36, 0, 0x82, 0, 0, 0, 0, 0x20});
    // The letters after the underscore are no known guarantee and are shown as they stand. The
    // zeroed ratio bytes print as 0.00.
    WriteBytes(dir + "R24_XYZ.MAT", {2, 4, 0, 0, 36, 0, 36, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<std::string> signs = Lines(MatrixCatalogueText(TGame::Totocalcio, dir, 1000));
    // After the three headings come the blank lines of the counters 0 and 1, so the matrices with
    // two triples start at index 5.
    EXPECT_EQ(signs[5], "R24_ASS1.MAT :  2 TRI E  4 DOP - ASSOLUTO -   36 COL. (   36 GRU.) - R.R.  2.50");
    EXPECT_EQ(signs[6], "R24_XYZ.MAT :  2 TRI E  4 DOP - XYZ      -   36 COL. (   36 GRU.) - R.R.  0.00");

    // Lotto: one prize is singular, two are plural
    std::vector<uint8_t> lotto = {10, 2, 1, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    // Both files hold the same bytes, so the different number of prizes in the two lines can only
    // come from the names.
    WriteBytes(dir + "RL102122.MAT", lotto);
    WriteBytes(dir + "RL102222.MAT", lotto);
    const std::vector<std::string> numbers = Lines(MatrixCatalogueText(TGame::Lotto, dir, 0));
    EXPECT_EQ(numbers[3], "10 NUMERI IN COPPIE  , gar. di 1     AMBO se escono 2 num.:   3 SCHEDINE");
    EXPECT_EQ(numbers[4], "10 NUMERI IN COPPIE  , gar. di 2     AMBI se escono 2 num.:   3 SCHEDINE");

    // Enalotto: a matrix of 68571 columns keeps 3035 in its count, and is listed whole
    std::vector<uint8_t> big = {90, 0, 0, 3035 & 0xFF, 3035 >> 8, 1, 6, 0, 0, 0, 0, 0, 0};
    // The file is given its full length, 13 header bytes and 68571 rows of 6, from which the true
    // count can be worked out. The cost follows that count: 68571 x 800 = 54.856.800 lire.
    big.resize(13 + 68571 * 6, 1);
    WriteBytes(dir + "RE900168.MAT", big);
    const std::vector<std::string> enalotto = Lines(MatrixCatalogueText(TGame::Enalotto, dir, 800));
    EXPECT_EQ(enalotto[3], "90 NUMERI ASSOLUTO    A GAR. DI 1 \"6\" SE ESCONO 8 NUMERI: 68.571 COL.= 54.856.800 L.");

    // Totogol: "T" files count 8 numbers, "O" files the numbers of place 8; cost with the pound sign
    const std::vector<uint8_t> totogol = {12, 2, 0, 2, 0, 1, 8, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                          1, 2, 3, 4, 5, 6, 7, 9};
    WriteBytes(dir + "RT122-18.MAT", totogol);
    WriteBytes(dir + "RO120-A7.MAT", totogol);
    const std::vector<std::string> goals = Lines(MatrixCatalogueText(TGame::Totogol, dir, 1000));
    // The "O" file is listed first. Its header gives two fixed numbers like the other's, but the 0
    // in its name makes it "ASSOLUTO", so the name decides. Index 5 follows the blank lines of the
    // counters 10 and 11.
    EXPECT_EQ(goals[5], "12 NUMERI ASSOLUTO    A GAR. 10 \"7\" CON 7 NUMERI:    2 COLONNE - \x9C 2.000");
    EXPECT_EQ(goals[6], "12 NUMERI CON 2 FISSE A GAR.  1 \"8\" CON 8 NUMERI:    2 COLONNE - \x9C 2.000");
}

class CataloguePrintTest : public SignGameRunTest {
protected:
    void TearDown() override
    {
        // The opener is shared by the whole program, and the test's replacement refers to local
        // variables of the test body. It has to be put back before another test can call it.
        PrinterPortOpener() = savedOpener;
        // the hooks are emptied as the program goes
        SignGameRunTest::TearDown();
    }
    // Taken when the fixture is built, before the test body replaces the opener.
    TPrinterPortOpener savedOpener = PrinterPortOpener();
};

TEST_F(CataloguePrintTest, StraightToTheGamesPortOrQueuedWithTheCataloguesFullPath)
{
    std::string printed;
    std::vector<int> ports;
    // This opener stands in for the real port: it notes the port number asked for and returns a
    // sink that keeps the bytes in memory.
    PrinterPortOpener() = [&](int port, std::string&) -> std::unique_ptr<TByteSink> {
        ports.push_back(port);
        struct TKeep : TMemorySink {
            explicit TKeep(std::string& out) : out_(out) {}
            // The sink belongs to whoever opened the port and goes with it, so its bytes are
            // copied to the test's own string when the printing finishes.
            bool Finish(bool keep) override
            {
                out_.assign(Bytes().begin(), Bytes().end());
                return TMemorySink::Finish(keep);
            }
            std::string& out_;
        };
        return std::make_unique<TKeep>(printed);
    };
    std::vector<std::string> queued;
    // The replaced hook writes down the job's file, port and kind instead of queueing it.
    Spooler().SpoolerAddJob = [&](const std::string& file, const std::string&, uint8_t port, uint8_t kind) {
        queued.push_back(file + " " + std::to_string(port) + " " + std::to_string(kind));
    };
    Shell().CurrentGame = TGame::Totip;
    RunRecords().SpoolerSettings[0] = 2;
    // The two games get different ports, so a catalogue sent to the wrong game's printer would
    // show in the results.
    RunRecords().GamePrinters[size_t(TGame::Totip)][0] = 1;
    RunRecords().GamePrinters[size_t(TGame::Enalotto)][0] = 2;
    Run({
        Then([this] { Command(cmPrintMatrixCatalogue); }),
        Then([this] {
            // The setting changes only in the second step, after the first command. With 2 the
            // catalogue went straight to the port, with 0 it goes to the spooler.
            RunRecords().SpoolerSettings[0] = 0;
            Shell().CurrentGame = TGame::Enalotto;
            Command(cmPrintMatrixCatalogue);
        }),
        Then([] {}),
    });
    // the Totip catalogue is the Totocalcio one, on the Totip port, after the printer's reset
    EXPECT_EQ(ports, std::vector<int>{1});
    ASSERT_GT(printed.size(), 2u);
    EXPECT_EQ(printed.substr(0, 2), "\x1B@");
    EXPECT_NE(printed.find("\"Totip+\""), std::string::npos);
    // The form feed is printed as a line like the others, so a line end follows it.
    EXPECT_EQ(printed.substr(printed.size() - 3), "\x0C\r\n");
    EXPECT_TRUE(std::filesystem::exists(home + "/TOTIP/MATRICI/ELENCO.1X2"));
    // The job carries port 2, set above for Enalotto, and kind 6.
    EXPECT_EQ(queued, std::vector<std::string>{home + "/ENALOTTO/MATRICI/ELENCO.ENA 2 6"});
}

}  // namespace
