// The Totip slips on the Velox slip terminal: the records exactly as the terminal receives them on a
// pseudo-terminal (the header with the contest, the sign sets of 8 columns, the Corsa+ races
// picked), the calibration, the range, a batch of receipts, and a set-up that failed tried again.
#include <gtest/gtest.h>

#include <string>

#include "core/weekly_data_records.h"
#include "slips/serial_port.h"
#include "slips/velox_terminal.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/serial_test_support.h"
#include "tests/slips/totip_tris_slip_test_support.h"
#include "ui/shell_state.h"

namespace {

constexpr int VeloxModel = 10;
const std::string Separator = " --- S E P A R A T O R E --- ";

class TotipVeloxTest : public ::testing::Test {
protected:
    TotipVeloxTest() : savedInUse_(Shell().SerialPortInUse), savedWeek_(WeeklyData().Totip)
    {
        Shell().SerialPortInUse = {};
        WeeklyData().Totip.ContestNumber.Assign("7");
        WeeklyData().Totip.ContestDate.Assign("14/03/1999");
    }
    ~TotipVeloxTest() override
    {
        Shell().SerialPortInUse = savedInUse_;
        WeeklyData().Totip = savedWeek_;
    }

    static void OnCom(int port)
    {
        TGamePrinterRecord printer = GamePrinter(TGame::Totip);
        printer.SlipPort = uint16_t(port + 2);
        SetGamePrinter(TGame::Totip, printer);
    }
    // The header of every record: the contest "7" as "70" (a place past its end is "0"), the date's
    // first 8 characters.
    static std::string Header(uint8_t left, uint8_t top) { return std::string("\x1C$#") + char(left) + char(top) + "7014/03/19"; }
    static std::string TextRecord(uint8_t left, uint8_t top, const std::string& text)
    {
        return Header(left, top) + text + "\r\f" + "\x01" + std::string(13, '\0');
    }

    TScriptedPrint print{5};
    TSerialFixture serial;
    TTotipTrisPrint totip;

private:
    std::array<bool, 4> savedInUse_;
    TWeeklyDataTotipRecord savedWeek_;
};

TEST_F(TotipVeloxTest, TheTerminalOnAPseudoTerminalReceivesTheSlipsAsRecordsOfNumbers)
{
    TPty pty;
    ASSERT_FALSE(pty.path.empty());
    SerialDeviceOpener() = [&pty](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        return TTtyDevice::Open(pty.path, error);
    };
    TDriverRun run(TGame::Totip, VeloxModel);
    OnCom(1);
    // races 3 and 7 offered and both played: the pick is known
    totip.PlusRaces({3, 7}, 2);
    // an offset the terminal cannot take in its byte is refused before anything is sent
    run.Settings.LeftOffset = "300";
    print.Answer({cmOK});
    ASSERT_TRUE(run.Print(SimpleTotipFile(2)));
    EXPECT_EQ(print.LastText(), "Con la stampante Velox II/III lo spostamento a sinistra va da 0 a 255.");
    EXPECT_FALSE(ComPortUsed(1));
    run.Settings.LeftOffset = "44";
    const std::vector<std::string> columns = {"123456712345", "111111111111", "222222222222", "444444444444", "765432176543",
                                              "777777777777"};
    ASSERT_TRUE(run.Print(TotipFile(columns)));
    EXPECT_TRUE(run.Bytes.empty());
    ASSERT_TRUE(DrainComOutput(1));

    // a slip of 5 columns: 08h, 60 box bytes, 36 bytes 00h, the count 02h and races 03h 07h
    std::string slip1 = "\x08";
    for (size_t c = 0; c < 5; ++c)
        for (char cell : columns[c]) slip1 += char(cell - '0');
    slip1 += std::string(36, '\0') + "\x02\x03\x07";
    std::string slip2 = "\x08";
    for (char cell : columns[5]) slip2 += char(cell - '0');
    slip2 += std::string(84, '\0') + "\x02\x03\x07";
    const std::string expected = "\r\f\r" + Header(0x2C, 135) + "PROVA SK: 1 (Lit. 67500)\r\f" + slip1 + Header(0x2C, 135) +
                                 "PROVA SK: 2 (Lit. 53144100)\r\f" + slip2 +
                                 TextRecord(0x2C, 135, "PROVA, 2 SCH. PER 53211600 LIT. - 1 - 2") + TextRecord(0x2C, 135, Separator);
    EXPECT_EQ(pty.ReadAll(), expected);
    const termios t = pty.Termios();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_EQ(print.unexpected, 0);
    EXPECT_TRUE(serial.told.empty());
}

TEST_F(TotipVeloxTest, NoRacePlayedTheCalibrationTheRangeAndABatchOfReceipts)
{
    TFakeLine* line = serial.FakeLine(2);
    TDriverRun run(TGame::Totip, VeloxModel);
    OnCom(2);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.TopOffset = "40";
    const std::vector<uint8_t> fourSlips = SimpleTotipFile(4);

    // slips 2..3, no race played: each slip's numbers end with a single 00h; no receipt
    totip.PlusRaces({3, 7}, 0);
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "3";
    ASSERT_TRUE(run.Print(fourSlips));
    std::string expected = "\r\f\r";
    for (int n = 2; n <= 3; ++n) {
        std::string cells(12, '\x01');
        cells[size_t(n - 1)] = '\x06';
        expected += Header(10, 40) + "PROVA SK: " + std::to_string(n) + " (Lit. 0)\r\f\x08" + cells + std::string(84, '\0') +
                    std::string(1, '\0');
    }
    expected += TextRecord(10, 40, Separator);
    EXPECT_EQ(line->sent, expected);

    // the calibration: every box with all three signs, all 16 races, then the separator
    line->sent.clear();
    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(fourSlips));
    std::string races;
    for (int r = 1; r <= 16; ++r) races += char(r);
    EXPECT_EQ(line->sent, Header(10, 40) + "TARATURA - PROVA DI STAMPA            \r\f\x08" + std::string(96, '\x07') + "\x10" +
                              races + TextRecord(10, 40, Separator));

    // a batch of receipts: no slip record, the receipt and the separator
    line->sent.clear();
    run.Settings.PrintMode = 1;
    run.Settings.FirstSlip = "1";
    run.Settings.LastSlip = "";
    totip.PlusRaces({3, 7}, 2);
    SlipPrint().ReceiptsOnly = true;
    ASSERT_TRUE(run.Print(fourSlips));
    EXPECT_EQ(line->sent,
              TextRecord(10, 40, "PROVA, 4 SCH. PER 800 LIT. - 1 - 4") + TextRecord(10, 40, Separator));
    SlipPrint().ReceiptsOnly = false;
    CloseComPort(2);
}

TEST_F(TotipVeloxTest, ASetUpThatFailedIsToldAndTriedAgainAtTheNextPrint)
{
    print.Answer({cmOK});
    SerialDeviceOpener() = [](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        error = "/dev/ttyS2: non esiste";
        return nullptr;
    };
    TDriverRun run(TGame::Totip, VeloxModel);
    OnCom(3);
    ASSERT_TRUE(run.Print(SimpleTotipFile(2)));
    ASSERT_EQ(print.boxes.size(), 1u);
    EXPECT_EQ(print.boxes[0].Text, "La porta COM3: non esiste.\r/dev/ttyS2: non esiste.");
    EXPECT_FALSE(ComPortUsed(3));
    EXPECT_EQ(SlipPrint().SlipsReadCount, 0);

    TFakeLine* line = serial.FakeLine(3);
    ASSERT_TRUE(run.Print(SimpleTotipFile(2)));
    EXPECT_TRUE(ComPortUsed(3));
    EXPECT_EQ(line->sent.substr(0, 3), "\r\f\r");
    EXPECT_NE(line->sent.find("PROVA SK: 1 (Lit. 0)"), std::string::npos);
    CloseComPort(3);
}

}  // namespace
