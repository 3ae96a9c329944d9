// The Totogol slips on the Velox slip terminal: the records exactly as the terminal receives them on a
// pseudo-terminal (the header with the game code 14h, each column's count and boxes), the receipt and
// the separator, the calibration of every box, and a range that sends no receipt.
#include <gtest/gtest.h>

#include <string>

#include "slips/serial_port.h"
#include "slips/velox_terminal.h"
#include "tests/slips/serial_test_support.h"
#include "tests/slips/totogol_slip_test_support.h"
#include "ui/shell_state.h"

namespace {

// Runs the Totogol driver against a serial line and compares the whole byte sequence sent, so a
// missing, extra or reordered record fails the test. One test opens a real tty device on a
// pseudo-terminal and prints twice through it; the other reads what a fake line collected. The
// expected strings are built from the header helpers, a title ended by a carriage return, a column
// count, and then each column as its box count followed by its box numbers.
constexpr int VeloxModel = 10;
const std::string Separator = "----- S E P A R A T O R E -----";
// Read by the same layout as the slips: two columns, each holding one box, box 1.
const std::string TextColumns = "\x02\x01\x01\x01\x01";

class TotogolVeloxTest : public ::testing::Test {
protected:
    // The in-use flags are shared state, so each test starts with them cleared and puts the old
    // values back.
    TotogolVeloxTest() : savedInUse_(Shell().SerialPortInUse) { Shell().SerialPortInUse = {}; }
    ~TotogolVeloxTest() override { Shell().SerialPortInUse = savedInUse_; }

    // The port is stored two higher than its number, so COM1 becomes 3; the printer's other fields
    // are kept.
    static void OnCom(int port)
    {
        TGamePrinterRecord printer = GamePrinter(TGame::Totogol);
        printer.SlipPort = uint16_t(port + 2);
        SetGamePrinter(TGame::Totogol, printer);
    }
    // Both offsets travel as single raw bytes, not digits: 44 is one byte of value 44.
    static std::string SlipHeader(uint8_t left, uint8_t top)
    {
        return std::string("\x1C$\x14") + char(left) + char(top) + std::string(10, ' ');
    }
    static std::string TextHeader(uint8_t left, uint8_t top)
    {
        return std::string("\x1C$\x14") + char(left) + char(top) + "00/0011111";
    }

    TScriptedPrint print;
    TSerialFixture serial;
    TTotogolPrintWorld world;

private:
    std::array<bool, 4> savedInUse_;
};

TEST_F(TotogolVeloxTest, TheTerminalOnAPseudoTerminalReceivesEachColumnByItsBoxes)
{
    TPty pty;
    ASSERT_FALSE(pty.path.empty());
    SerialDeviceOpener() = [&pty](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        return TTtyDevice::Open(pty.path, error);
    };
    TDriverRun run(TGame::Totogol, VeloxModel);
    OnCom(1);
    // three columns, two a slip: the slips are balanced, one column and then two
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "44";
    ASSERT_TRUE(run.Print(TotogolFile({{2, 5, 9, 12, 17, 21, 28, 30}, Boxes(1, 9), Boxes(20, 8)})));
    EXPECT_TRUE(run.Bytes.empty());
    // Output must be drained before reading, or bytes still queued would be missing from the
    // comparison.
    ASSERT_TRUE(DrainComOutput(1));
    // Eight boxes cost 1000 lire. The nine of column 2 make 9 combinations of eight, 9000 lire, so
    // slip 2 costs 10000 with column 3 and the total is 11000.
    const std::string column1 = "\x08\x02\x05\x09\x0C\x11\x15\x1C\x1E";
    const std::string column2 = "\x09\x01\x02\x03\x04\x05\x06\x07\x08\x09";
    const std::string column3 = "\x08\x14\x15\x16\x17\x18\x19\x1A\x1B";
    const std::string expected = "\r\f\r" + SlipHeader(44, 135) + "PROVA SK: 1 (Lit. 1000)\r" + "\x01" + column1 +
                                 SlipHeader(44, 135) + "PROVA SK: 2 (Lit. 10000)\r" + "\x02" + column2 + column3 +
                                 TextHeader(44, 135) + "PROVA, 2 SCH. PER 11000 LIT. - 1 - 2\r" + TextColumns +
                                 TextHeader(44, 135) + Separator + "\r" + TextColumns;
    EXPECT_EQ(pty.ReadAll(), expected);
    const termios t = pty.Termios();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);

    // the calibration: six columns of the 32 boxes, with no greeting again
    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8)})));
    ASSERT_TRUE(DrainComOutput(1));
    // The count byte, 32, comes before the boxes.
    std::string full = "\x20";
    for (int b = 1; b <= 32; ++b) full += char(b);
    const std::string calibration = TextHeader(44, 135) + "Velmar 4 TARATURA - PROVA DI STAMPA   \r" + "\x06" + full +
                                    full + full + full + full + full + TextHeader(44, 135) + Separator + "\r" +
                                    TextColumns;
    EXPECT_EQ(pty.ReadAll(), calibration);
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotogolVeloxTest, ARangeSendsNoReceipt)
{
    TFakeLine* line = serial.FakeLine(2);
    TDriverRun run(TGame::Totogol, VeloxModel);
    OnCom(2);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "2";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8), Boxes(3, 8), Boxes(5, 8)})));
    // Slip 2 holds only the second column, boxes 3 to 10; the separator still follows it.
    EXPECT_EQ(line->sent, "\r\f\r" + SlipHeader(10, 135) + "PROVA SK: 2 (Lit. 1000)\r" + "\x01\x08" +
                              "\x03\x04\x05\x06\x07\x08\x09\x0A" + TextHeader(10, 135) + Separator + "\r" + TextColumns);
    CloseComPort(2);
}

}  // namespace
