// The Tris slips on the Velox slip terminal: the records exactly as the terminal receives them on a
// pseudo-terminal (the header with the contest, each ticket's bet code and horses, the empty tickets
// up to two), the receipt and the separator, the calibration, a second print without the greeting;
// and the Sprint 900, which has no Tris layout, says so and prints nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/weekly_data_records.h"
#include "slips/serial_port.h"
#include "slips/slip_drivers.h"
#include "slips/velox_terminal.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/serial_test_support.h"
#include "tests/slips/totip_tris_slip_test_support.h"
#include "ui/shell_state.h"

namespace {

constexpr int VeloxModel = 10;
const std::string Separator = " --- S E P A R A T O R E --- ";
const std::string EmptyTicket = {'\x01', '\0', '\0', '\0', '\x01'};

class TrisVeloxTest : public ::testing::Test {
protected:
    TrisVeloxTest() : savedInUse_(Shell().SerialPortInUse), savedWeek_(WeeklyData().Tris)
    {
        Shell().SerialPortInUse = {};
        WeeklyData().Tris.ContestNumber.Assign("12");
    }
    ~TrisVeloxTest() override
    {
        Shell().SerialPortInUse = savedInUse_;
        WeeklyData().Tris = savedWeek_;
    }

    static void OnCom(int port)
    {
        TGamePrinterRecord printer = GamePrinter(TGame::Tris);
        printer.SlipPort = uint16_t(port + 2);
        SetGamePrinter(TGame::Tris, printer);
    }
    // Contest 12: the places 1, 2, 0, 0; six blanks.
    static std::string Header(uint8_t left, uint8_t top) { return std::string("\x1C$B") + char(left) + char(top) + "1200      "; }

    TScriptedPrint print;
    TSerialFixture serial;
    TTotipTrisPrint tris;

private:
    std::array<bool, 4> savedInUse_;
    TWeeklyDataTrisRecord savedWeek_;
};

TEST_F(TrisVeloxTest, TheTerminalOnAPseudoTerminalReceivesEachTicketByItsNumbers)
{
    TPty pty;
    ASSERT_FALSE(pty.path.empty());
    SerialDeviceOpener() = [&pty](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        return TTtyDevice::Open(pty.path, error);
    };
    TDriverRun run(TGame::Tris, VeloxModel);
    OnCom(1);
    run.Settings.ColumnsPerSlip = "3";
    // slip 1: a "P1" ticket (5 first; 2 and 17 second; 1, 2, 3 third), a ticket of code 0 (no bet
    // byte), an "A"; slip 2: one "V" ticket and one empty ticket after it
    ASSERT_TRUE(run.Print(TrisFile({{2, 1, {{5}, {2, 17}, {1, 2, 3}}},
                                    {0, 1, {{30}, {}, {15, 16}}},
                                    {80, 2, {{1}, {2}, {3}}},
                                    {135, 1, {{4}, {5}, {6}}}})));
    EXPECT_TRUE(run.Bytes.empty());
    ASSERT_TRUE(DrainComOutput(1));
    const std::string p1 = "\x04\x01\x05\x02\x02\x11\x03\x01\x02\x03\x01";
    const std::string noBet("\x01\x1E\x00\x02\x0F\x10\x01", 7);
    const std::string a = "\x06\x01\x01\x01\x02\x01\x03\x01";
    const std::string v = "\x03\x01\x04\x01\x05\x01\x06\x01";
    const std::string expected = "\r\f\r" + Header(10, 135) + "PROVA SK: 1 (Lit. 800)\r" + p1 + noBet + a +
                                 Header(10, 135) + "PROVA SK: 2 (Lit. 200)\r" + v + EmptyTicket + Header(10, 135) +
                                 "PROVA, 2 SCH. PER 1000 LIT. - 1 - 2\r" + EmptyTicket + EmptyTicket + Header(10, 135) +
                                 Separator + "\r" + EmptyTicket + EmptyTicket;
    EXPECT_EQ(pty.ReadAll(), expected);
    const termios t = pty.Termios();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);

    // a second print of the run: no CR FF CR again; the calibration's two full tickets
    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(TrisFile({{1, 1, {{1}, {2}, {3}}}})));
    ASSERT_TRUE(DrainComOutput(1));
    std::string full = "\x01";
    for (int placing = 0; placing < 3; ++placing) {
        full += '\x1E';
        for (int h = 1; h <= 30; ++h) full += char(h);
    }
    full += '\x01';
    EXPECT_EQ(pty.ReadAll(), Header(10, 135) + "TARATURA - PROVA DI STAMPA            \r" + full + full + Header(10, 135) +
                                 Separator + "\r" + EmptyTicket + EmptyTicket);
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TrisVeloxTest, ARangeSendsNoReceiptAndAFailedSetUpIsTriedAgain)
{
    print.Answer({cmOK});
    SerialDeviceOpener() = [](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        error = "/dev/ttyS1: non esiste";
        return nullptr;
    };
    TDriverRun run(TGame::Tris, VeloxModel);
    OnCom(2);
    run.Settings.ColumnsPerSlip = "1";
    const std::vector<uint8_t> file = TrisFile({{1, 1, {{1}, {2}, {3}}}, {1, 1, {{4}, {5}, {6}}}, {1, 1, {{7}, {8}, {9}}}});
    ASSERT_TRUE(run.Print(file));
    ASSERT_EQ(print.boxes.size(), 1u);
    EXPECT_EQ(print.boxes[0].Text, "La porta COM2: non esiste.\r/dev/ttyS1: non esiste.");
    EXPECT_FALSE(ComPortUsed(2));

    TFakeLine* line = serial.FakeLine(2);
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "2";
    ASSERT_TRUE(run.Print(file));
    EXPECT_TRUE(ComPortUsed(2));
    EXPECT_EQ(line->sent, "\r\f\r" + Header(10, 135) + "PROVA SK: 2 (Lit. 200)\r" + "\x01\x01\x04\x01\x05\x01\x06\x01" +
                              EmptyTicket + Header(10, 135) + Separator + "\r" + EmptyTicket + EmptyTicket);
    CloseComPort(2);
}

TEST(TrisSprint900Test, HasNoDriverAndOpensNothing)
{
    EXPECT_FALSE(SlipDriverAvailable(TGame::Tris, 11, 0));
    TTotipTrisPrint tris;
    TScriptedPrint print;
    print.Answer({cmOK});
    TDriverRun run(TGame::Tris, 11);
    EXPECT_FALSE(run.Print(TrisFile({{1, 1, {{1}, {2}, {3}}}})));
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Driver di stampa non disponibile"});
    EXPECT_TRUE(run.Bytes.empty());
}

TEST(TotipTrisDriversTest, EveryOtherModelOfBothGamesHasItsDriver)
{
    for (int model = 0; model <= 14; ++model) {
        EXPECT_EQ(SlipDriverAvailable(TGame::Totip, model, 0), model != 13) << "Totip " << model;
        EXPECT_EQ(SlipDriverAvailable(TGame::Tris, model, 0), model != 0 && model != 11 && model != 13) << "Tris " << model;
    }
}

}  // namespace
