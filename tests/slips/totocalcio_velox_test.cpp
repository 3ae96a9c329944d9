// The Totocalcio slips on the Velox slip terminal: the serial set-up of a port once a run (and only
// once it succeeded), the records exactly as the terminal receives them on a pseudo-terminal, the
// range, the calibration, a batch of receipts and a line that gives up in the middle of a print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slips/serial_port.h"
#include "slips/velox_terminal.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/serial_test_support.h"
#include "tests/slips/totocalcio_slip_test_support.h"
#include "ui/shell_state.h"

namespace {

constexpr int VeloxModel = 12;

// A record of the Totocalcio terminal: the frame with the offsets' low bytes, the data, the text.
std::string Record(uint8_t left, uint8_t top, const std::string& data, const std::string& text)
{
    std::string r = {'\xC8', '\xCC', '\x00', '\x00', char(left), '\x00', char(top)};
    EXPECT_EQ(data.size(), 26u);
    return r + data + text + "\r";
}

std::string NoData()
{
    return std::string(26, '\0');
}

const std::string Separator = "----- S E P A R A T O R E -----";

class TotocalcioVeloxTest : public ::testing::Test {
protected:
    TotocalcioVeloxTest() : savedInUse_(Shell().SerialPortInUse) { Shell().SerialPortInUse = {}; }
    ~TotocalcioVeloxTest() override { Shell().SerialPortInUse = savedInUse_; }

    // The slip printer on COMport for the run's life (the run gives its printer record back).
    static void OnCom(int port)
    {
        TGamePrinterRecord printer = GamePrinter(TGame::Totocalcio);
        printer.SlipPort = uint16_t(port + 2);
        SetGamePrinter(TGame::Totocalcio, printer);
    }

    TScriptedPrint print;
    TSerialFixture serial;
    TTotocalcioColumnPrice price;
    TReceiptTextsForTest receipt;

private:
    std::array<bool, 4> savedInUse_;
};

TEST_F(TotocalcioVeloxTest, TheTerminalOnAPseudoTerminalReceivesTheSetUpAndTheRecordsExactly)
{
    TPty pty;
    ASSERT_FALSE(pty.path.empty());
    SerialDeviceOpener() = [&pty](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        return TTtyDevice::Open(pty.path, error);
    };
    TDriverRun run(TGame::Totocalcio, VeloxModel);
    OnCom(1);
    run.Settings.ColumnsPerSlip = "3";
    run.Settings.LeftOffset = "44";
    // slip 1: match 1 holds "1", "X2" and "1X2" in columns 1..3; slip 2: two columns
    ASSERT_TRUE(run.Print(TotocalcioFile({"1111111111111", "6111111111111", "7111111111111", "4111111111111",
                                          "1111111111112"})));
    EXPECT_TRUE(run.Bytes.empty());  // nothing through the printer text
    EXPECT_TRUE(ComPortUsed(1));
    ASSERT_TRUE(DrainComOutput(1));

    std::string slip1(26, '\x00');
    for (size_t k = 0; k < 13; ++k) slip1[2 * k] = '\x44', slip1[2 * k + 1] = '\x40';
    slip1[0] = '\x43';
    slip1[1] = '\x70';
    std::string slip2(26, '\x00');
    for (size_t k = 0; k < 13; ++k) slip2[2 * k] = '\x44';
    slip2[0] = '\x14';
    slip2[24] = '\x42';
    const std::string expected = "\r\f\r" + Record(0x2C, 135, slip1, "PROVA SK: 1 (Lit. 600)") +
                                 Record(0x2C, 135, slip2, "PROVA SK: 2 (Lit. 200)") +
                                 Record(0x2C, 135, NoData(), "PROVA, 2 SCH. PER 800 LIT. - 1 - 2") +
                                 Record(0x2C, 135, NoData(), Separator);
    EXPECT_EQ(pty.ReadAll(), expected);

    // the line as the terminal wants it
    const termios t = pty.Termios();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_EQ(ComPortTable().Ports[1].Input.Size(), VeloxInputRingSize);
    EXPECT_EQ(ComPortTable().Ports[1].Output.Size(), VeloxOutputRingSize);

    // a second print of the run finds the port ready: no greeting again
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "2";
    ASSERT_TRUE(run.Print(TotocalcioFile({"1111111111111", "6111111111111", "7111111111111", "4111111111111",
                                          "1111111111112"})));
    ASSERT_TRUE(DrainComOutput(1));
    EXPECT_EQ(pty.ReadAll(), Record(0x2C, 135, slip2, "PROVA SK: 2 (Lit. 200)") + Record(0x2C, 135, NoData(), Separator));
    EXPECT_EQ(print.unexpected, 0);
    EXPECT_TRUE(serial.told.empty());
}

TEST_F(TotocalcioVeloxTest, APortIsMarkedUsedOnlyOnceItsSetUpSucceededAndAFailedOneIsTriedAgain)
{
    struct TCase {
        const char* what;
        bool lineThere;
        bool lineRefused;
        const char* message;
    };
    const TCase cases[] = {
        {"no line", false, false, "La porta COM2: non esiste.\r/dev/ttyS1: non esiste."},
        {"the line refuses the setting", true, true, "Non riesco ad aprire la porta COM2:\r/dev/ttyFALSO: errore di ingresso/uscita."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedPrint boxes;
        boxes.Answer({cmOK});
        TFakeLine* line = nullptr;
        if (c.lineThere) {
            line = serial.FakeLine(2);
            line->refuseLine = c.lineRefused;
        } else {
            SerialDeviceOpener() = [](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
                error = "/dev/ttyS1: non esiste";
                return nullptr;
            };
        }
        TDriverRun run(TGame::Totocalcio, VeloxModel);
        OnCom(2);
        run.Settings.ColumnsPerSlip = "4";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3)));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].Text, c.message);
        EXPECT_EQ(boxes.boxes[0].Options, mfError | mfOKButton);
        EXPECT_FALSE(ComPortUsed(2));
        EXPECT_FALSE(ComPortTable().Ports[2].Open);
        EXPECT_EQ(SlipPrint().SlipsReadCount, 0);  // nothing read, nothing sent

        // the terminal is there now: the next print sets the port up and prints
        TFakeLine* good = serial.FakeLine(2);
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3)));
        EXPECT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(ComPortUsed(2));
        EXPECT_EQ(good->sent.substr(0, 3), "\r\f\r");
        EXPECT_EQ(good->line.Baud, 9600u);
        EXPECT_TRUE(good->line.HardwareFlow);
        EXPECT_TRUE(good->dtr && good->rts);
        CloseComPort(2);
        Shell().SerialPortInUse = {};
    }
}

TEST_F(TotocalcioVeloxTest, TheRangeTheCalibrationAndABatchOfReceipts)
{
    TFakeLine* line = serial.FakeLine(3);
    TDriverRun run(TGame::Totocalcio, VeloxModel);
    OnCom(3);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.TopOffset = "40";
    const std::vector<uint8_t> tenSlips = SimpleTotocalcioFile(10);

    // slips 3..5 of 10: three records and the separator, no summary
    run.Settings.FirstSlip = "3";
    run.Settings.LastSlip = "5";
    ASSERT_TRUE(run.Print(tenSlips));
    std::string data(26, '\x00');
    for (size_t k = 0; k < 13; ++k) data[2 * k] = '\x40';
    std::string expected = "\r\f\r";
    for (int n = 3; n <= 5; ++n) {
        std::string d = data;
        d[size_t(2 * (n - 1))] = '\x20';
        expected += Record(10, 40, d, "PROVA SK: " + std::to_string(n) + " (Lit. 100)");
    }
    expected += Record(10, 40, NoData(), Separator);
    EXPECT_EQ(line->sent, expected);

    // the whole file: the summary first, then the separator
    line->sent.clear();
    run.Settings.FirstSlip = "1";
    run.Settings.LastSlip = "";
    ASSERT_TRUE(run.Print(tenSlips));
    const std::string summary = Record(10, 40, NoData(), "PROVA, 10 SCH. PER 1000 LIT. - 1 - 10");
    const std::string end = summary + Record(10, 40, NoData(), Separator);
    ASSERT_GT(line->sent.size(), end.size());
    EXPECT_EQ(line->sent.substr(line->sent.size() - end.size()), end);
    EXPECT_NE(line->sent.find("PROVA SK: 10 (Lit. 100)\r"), std::string::npos);
    EXPECT_EQ(line->sent.substr(0, 7), std::string("\xC8\xCC\x00\x00\x0A\x00\x28", 7));
    EXPECT_EQ(line->sent.find("\r\f\r"), std::string::npos);

    // the calibration: 26 "D" and the program's banner of 38 characters, then the separator
    line->sent.clear();
    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(tenSlips));
    EXPECT_EQ(line->sent, Record(10, 40, std::string(26, 'D'), "Velmar (r) 4 - prova del terminale    ") +
                              Record(10, 40, NoData(), Separator));
    run.Settings.PrintMode = 1;

    // a batch of receipts: the slips read and costed, only the summary and the separator sent
    line->sent.clear();
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = true;
    ASSERT_TRUE(run.Print(tenSlips));
    EXPECT_EQ(line->sent, summary + Record(10, 40, NoData(), Separator));
    EXPECT_EQ(SlipPrint().PrintTotalCost, 1000);
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotocalcioVeloxTest, ALineGivenUpEndsThePrintAndTheNextPrintSendsAgain)
{
    TFakeLine* line = serial.FakeLine(1);
    TDriverRun run(TGame::Totocalcio, VeloxModel);
    OnCom(1);
    run.Settings.ColumnsPerSlip = "1";
    // the terminal takes nothing: the ring fills, and Esc ends the wait
    line->takePerCall = 0;
    serial.onPause = [] { return true; };
    const std::vector<uint8_t> file = SimpleTotocalcioFile(1000);
    ASSERT_TRUE(run.Print(file));
    EXPECT_EQ(SlipPrint().PrintStopState, psOutputFailed);
    EXPECT_LT(SlipPrint().SlipsReadCount, 1000);
    ASSERT_EQ(serial.told.size(), 1u);
    EXPECT_EQ(serial.told[0], "Invio alla porta COM1 interrotto. L'invio è interrotto.");
    EXPECT_EQ(serial.pauses, 1);

    // the terminal is back: the next print clears what was given up and sends its records
    line->takePerCall = SIZE_MAX;
    run.Settings.LastSlip = "1";
    ASSERT_TRUE(run.Print(file));
    ASSERT_TRUE(DrainComOutput(1));
    EXPECT_EQ(line->sent.substr(line->sent.size() - Separator.size() - 1), Separator + "\r");
    EXPECT_NE(line->sent.find("PROVA SK: 1 (Lit. 100)"), std::string::npos);
    EXPECT_EQ(serial.told.size(), 1u);
}

}  // namespace
