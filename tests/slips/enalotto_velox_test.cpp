// The Enalotto slips on the Velox slip terminal: the records of both forms exactly as the terminal
// receives them on a pseudo-terminal (the header with the shop's number, the numbers of each column,
// the missing columns of form 6), the range, the calibration, a batch of receipts, and the slips the
// terminal cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slips/serial_port.h"
#include "slips/velox_terminal.h"
#include "tests/slips/enalotto_slip_test_support.h"
#include "tests/slips/serial_test_support.h"
#include "ui/shell_state.h"

namespace {

constexpr int VeloxModel = 10;
const std::string Separator = " --- S E P A R A T O R E --- ";

// A record: the header with the slip code, the offsets' low bytes, five blanks and the shop's number
// in five places, the text and CR, then the column part.
std::string Record(char code, uint8_t left, uint8_t top, const std::string& shop, const std::string& text,
                   const std::string& columns)
{
    std::string r = {'\x1C', '$', code, char(left), char(top)};
    return r + "     " + shop + text + "\r" + columns;
}

class EnalottoVelox : public ::testing::Test {
protected:
    EnalottoVelox() : savedInUse_(Shell().SerialPortInUse) { Shell().SerialPortInUse = {}; }
    ~EnalottoVelox() override { Shell().SerialPortInUse = savedInUse_; }

    static void OnCom(int port)
    {
        TGamePrinterRecord printer = GamePrinter(TGame::Enalotto);
        printer.SlipPort = uint16_t(port + 2);
        SetGamePrinter(TGame::Enalotto, printer);
    }

    TScriptedPrint print;
    TSerialFixture serial;
    TEnalottoPrintWorld world;

private:
    std::array<bool, 4> savedInUse_;
};

TEST_F(EnalottoVelox, TheTerminalOnAPseudoTerminalReceivesTheRecordsExactly)
{
    TPty pty;
    ASSERT_FALSE(pty.path.empty());
    SerialDeviceOpener() = [&pty](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        return TTtyDevice::Open(pty.path, error);
    };
    GameSettings(TGame::Enalotto).ShopNumber.Assign("42");
    TDriverRun run(TGame::Enalotto, VeloxModel, 0);
    OnCom(1);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "44";  // one byte, 2Ch
    const std::vector<uint8_t> file = EnalottoFile({{3, 5, 40, 41, 60, 88}, {1, 2, 3, 4, 5, 6, 7}});
    ASSERT_TRUE(run.Print(file));
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_TRUE(ComPortUsed(1));
    ASSERT_TRUE(DrainComOutput(1));
    // the shop's two digits after five blanks, three blanks after them
    const std::string shop = "42   ";
    const std::string slip = std::string("\x02\x06\x03\x05\x28\x29\x3C\x58\x07\x01\x02\x03\x04\x05\x06\x07", 16);
    const std::string expected = "\r\f\r" + Record('2', 0x2C, 135, shop, "PROVA SK: 1 (Lit. 8000)", slip) +
                                 Record('2', 0x2C, 135, shop, "PROVA, 1 SCH. PER 8000 LIT. - 1 - 1", std::string(1, '\0')) +
                                 Record('2', 0x2C, 135, shop, Separator, std::string(1, '\0'));
    EXPECT_EQ(pty.ReadAll(), expected);
    const termios t = pty.Termios();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);

    // form 6, a second print of the run on the port: no greeting; a slip of three columns sends
    // five, the last two as 00h
    TDriverRun form6(TGame::Enalotto, VeloxModel, 6);
    OnCom(1);
    form6.Settings.ColumnsPerSlip = "3";
    ASSERT_TRUE(form6.Print(EnalottoFile({{1, 2, 3, 4, 5, 6}, {90}, {10, 20, 30, 40, 50, 60, 70, 80, 85, 89}})));
    ASSERT_TRUE(DrainComOutput(1));
    const std::string columns = std::string("\x05\x06\x01\x02\x03\x04\x05\x06\x01\x5A\x0A", 11) +
                                std::string("\x0A\x14\x1E\x28\x32\x3C\x46\x50\x55\x59", 10) + std::string(2, '\0');
    EXPECT_EQ(pty.ReadAll(), Record('4', 10, 135, shop, "PROVA SK: 1 (Lit. 211000)", columns) +
                                 Record('4', 10, 135, shop, "PROVA, 1 SCH. PER 211000 LIT. - 1 - 1", std::string(1, '\0')) +
                                 Record('4', 10, 135, shop, Separator, std::string(1, '\0')));
    EXPECT_EQ(print.unexpected, 0);
    EXPECT_TRUE(serial.told.empty());
}

TEST_F(EnalottoVelox, TheRangeTheCalibrationAndABatchOfReceipts)
{
    TFakeLine* line = serial.FakeLine(2);
    GameSettings(TGame::Enalotto).ShopNumber.Assign("1234567");
    TDriverRun run(TGame::Enalotto, VeloxModel, 6);
    OnCom(2);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.TopOffset = "40";
    const std::vector<uint8_t> file = EnalottoFile(SixNumberColumns(5));
    const std::string shop = "12345";
    auto column = [](int c) {
        return std::string(1, '\x06') + char(c) + char(c + 10) + char(c + 20) + char(c + 30) + char(c + 40) + char(c + 50);
    };

    // slips 2..3 of 5: two records and the separator, no summary
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "3";
    ASSERT_TRUE(run.Print(file));
    std::string expected = "\r\f\r";
    for (int n = 2; n <= 3; ++n)
        expected += Record('4', 10, 40, shop, "PROVA SK: " + std::to_string(n) + " (Lit. 1000)",
                           "\x05" + column(n) + std::string(4, '\0'));
    expected += Record('4', 10, 40, shop, Separator, std::string(1, '\0'));
    EXPECT_EQ(line->sent, expected);

    // the calibration: five columns of 1Eh and 01h..1Eh, then the separator
    line->sent.clear();
    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(file));
    std::string marks;
    for (int c = 0; c < 5; ++c) {
        marks += '\x1E';
        for (char b = 1; b <= 0x1E; ++b) marks += b;
    }
    EXPECT_EQ(line->sent, Record('4', 10, 40, shop, "TARATURA - PROVA DI STAMPA            ", "\x05" + marks) +
                              Record('4', 10, 40, shop, Separator, std::string(1, '\0')));
    run.Settings.PrintMode = 1;

    // a batch of receipts: the slips read and costed, the summary and the separator sent
    line->sent.clear();
    run.Settings.FirstSlip = "1";
    run.Settings.LastSlip = "";
    SlipPrint().ReceiptsOnly = true;
    print.Answer({cmNo});
    ASSERT_TRUE(run.Print(file));
    EXPECT_EQ(line->sent, Record('4', 10, 40, shop, "PROVA, 5 SCH. PER 5000 LIT. - 1 - 5", std::string(1, '\0')) +
                              Record('4', 10, 40, shop, Separator, std::string(1, '\0')));
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoVelox, SlipsTheTerminalCannotTakeSendNothing)
{
    // the port is never looked for
    int opened = 0;
    SerialDeviceOpener() = [&opened](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        ++opened;
        error = "nessuna";
        return nullptr;
    };
    struct Case {
        uint16_t slipType;
        const char* perSlip;
    };
    // a two-group slip (the record has no slip type), more columns a slip than the record carries
    for (const Case& c : {Case{3, "2"}, Case{0, "3"}, Case{6, "6"}}) {
        TDriverRun run(TGame::Enalotto, VeloxModel, c.slipType);
        OnCom(1);
        run.Settings.ColumnsPerSlip = c.perSlip;
        print.Answer({cmOK});
        ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(6))));
        EXPECT_EQ(opened, 0) << c.slipType;
        EXPECT_FALSE(ComPortUsed(1));
    }
    EXPECT_EQ(print.boxes.size(), 3u);
    EXPECT_EQ(print.unexpected, 0);
}

}  // namespace
