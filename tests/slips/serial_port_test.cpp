// The slip terminals' serial ports: the COMn lines of the settings file, the line set on a
// pseudo-terminal and the bytes that reach its other side, the rings, and every wait for the line
// (a full ring, CTS held low, the drain at quit) ended by its time limit or by Esc, through a
// stand-in line and a clock of the test's own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "slips/printer_port.h"
#include "slips/serial_port.h"
#include "slips/slip_commands.h"
#include "tests/slips/serial_test_support.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

// Takes the serial port from its settings text to the bytes on the line. The parser and the
// termios conversion are tested as plain functions. The remaining tests work on the shared port
// table with SerialDeviceOpener replaced, so that a port opens on a pseudo-terminal or on a
// TFakeLine, and the opener must be in place before the port is detected or opened. Output goes
// into a ring, and polls, full-ring writes and drains move it to the device. The fixture's clock
// advances only in pauses, so a limit of fifteen seconds passes without real waiting, and messages
// collect in told and progress.
TEST(SerialPortSettings, EachComPortNamesItsDeviceAndDefaultsToTtyS)
{
    // Even an empty text yields an entry for each port. The array counts from 0 and the ports from
    // 1, so COM1 is entry 0 and /dev/ttyS0.
    const TPrinterPortSettings none = ParsePrinterPortSettings("");
    for (int p = 1; p <= SerialPortCount; ++p) {
        EXPECT_EQ(none.SerialPorts[size_t(p - 1)].Device, "/dev/ttyS" + std::to_string(p - 1));
        EXPECT_TRUE(none.SerialPorts[size_t(p - 1)].Problem.empty());
    }
    // One text mixes CRLF and LF endings, a lower-case key, blanks around key and value, and a
    // printer line that must not disturb the COM entries.
    const TPrinterPortSettings s = ParsePrinterPortSettings("LPT1=file\r\n com2 = /dev/ttyUSB0 \r\nCOM3=ttyS2\nCOM5=/dev/x\n");
    EXPECT_EQ(s.SerialPorts[1].Device, "/dev/ttyUSB0");
    EXPECT_TRUE(s.SerialPorts[1].Problem.empty());
    EXPECT_FALSE(s.SerialPorts[2].Problem.empty());  // not a full path
    // COM4 is not named in the text, so entry 3 keeps its default and the COM5 line does not spill
    // into it.
    EXPECT_EQ(s.SerialPorts[3].Device, "/dev/ttyS3");
    // What is formatted must parse back to the same devices, both the one set by hand (COM2) and
    // one left at its default (COM1).
    const TPrinterPortSettings again = ParsePrinterPortSettings(FormatPrinterPortSettings(s));
    EXPECT_EQ(again.SerialPorts[1].Device, "/dev/ttyUSB0");
    EXPECT_EQ(again.SerialPorts[0].Device, "/dev/ttyS0");
}

TEST(SerialLine, TheTermiosOfEachSpeedFramingAndFlow)
{
    struct TCase {
        TSerialLineSetting line;
        speed_t speed;
        tcflag_t size;
        tcflag_t parity;  // PARENB, PARODD, CMSPAR as set
        bool twoStops;
    };
    auto line = [](uint32_t baud, uint8_t data, char parity, uint8_t stops) {
        TSerialLineSetting l;
        l.Baud = baud;
        l.DataBits = data;
        l.Parity = parity;
        l.StopBits = stops;
        return l;
    };
    // PARENB alone means even parity and PARODD makes it odd; CMSPAR turns odd into mark ('M') and
    // even into space ('S'). The last row asks for 9 data bits, parity 'X' and 3 stop bits, and
    // must fall back to 8, none and 1.
    const TCase cases[] = {
        {line(9600, 8, 'N', 1), B9600, CS8, 0, false},
        {line(50, 7, 'E', 1), B50, CS7, PARENB, false},
        {line(110, 5, 'O', 2), B110, CS5, PARENB | PARODD, true},
        {line(115200, 6, 'M', 1), B115200, CS6, PARENB | PARODD | CMSPAR, false},
        {line(19200, 8, 'S', 2), B19200, CS8, PARENB | CMSPAR, true},
        {line(110, 9, 'X', 3), B110, CS8, 0, false},
    };
    for (const TCase& c : cases) {
        termios t{};
        // The flags of an ordinary interactive terminal are set first, because on an all-zero
        // termios the checks that they get cleared would pass without any clearing.
        t.c_lflag = ICANON | ECHO | ISIG;
        t.c_oflag = OPOST;
        t.c_iflag = ICRNL;
        SetTermiosLine(t, c.line);
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.line.Baud;
        EXPECT_EQ(cfgetispeed(&t), c.speed) << c.line.Baud;
        EXPECT_EQ(t.c_cflag & CSIZE, c.size) << int(c.line.DataBits);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity) << c.line.Parity;
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
        // Both bits are compared, not just either one: CREAD enables the receiver and CLOCAL keeps
        // the port from depending on the carrier signal.
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        // With OPOST left on, the terminal driver could rewrite newlines on their way out; ICRNL
        // would turn a received CR into a newline.
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_iflag & ICRNL, 0u);
        const TSerialLineSetting back = TermiosLine(t);
        // With no parity bits set the line reads back as 'N', so the row that asked for 'X'
        // returns 'N' and the others return their own letter.
        EXPECT_EQ(back.Parity, c.parity == 0 ? 'N' : c.line.Parity);
    }
    TSerialLineSetting flow;
    flow.HardwareFlow = true;
    flow.SoftwareFlowIn = true;
    flow.XonChar = 0x21;
    termios t{};
    SetTermiosLine(t, flow);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    // IXOFF governs the input side only. IXON must stay off, or bytes received from the terminal
    // could stop the output.
    EXPECT_TRUE(t.c_iflag & IXOFF);
    EXPECT_FALSE(t.c_iflag & IXON);
    EXPECT_EQ(t.c_cc[VSTART], 0x21);
    // the rate a speed stands for: the nearest
    uint32_t rate = 0;
    // 9590 is 10 away from 9600, the closest standard speed, and the second argument receives that
    // speed's rate, not the one asked for.
    EXPECT_EQ(NearestSpeed(9590, &rate), B9600);
    EXPECT_EQ(rate, 9600u);
    EXPECT_EQ(NearestSpeed(110, &rate), B110);
}

TEST(SerialPort, TheTerminalOnAPseudoTerminalGetsTheBytesExactlyAndTheLineAsAsked)
{
    TSerialFixture f;
    TPty pty;
    ASSERT_FALSE(pty.path.empty());
    // The real tty device is opened here, on the slave's path; only the choice of the path is
    // replaced.
    SerialDeviceOpener() = [&pty](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
        return TTtyDevice::Open(pty.path, error);
    };
    ASSERT_TRUE(DetectComPort(1));
    // 256 is the input ring and 32768 the output ring, so the 303 bytes of the record below fit
    // without a wait.
    ASSERT_TRUE(OpenComPort(1, 256, 32768));
    ASSERT_TRUE(SetComLine(1, 9600, 8, 'n', 1));
    SetComHandshake(1, true);
    // The settings are read from the slave side, the same terminal the port opened, so they show
    // what really reached the driver.
    const termios t = pty.Termios();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    std::string record = "\r\f\r";
    // The length 7 is needed because the literal holds zero bytes: without it the string would end
    // after its first two.
    record += std::string("\xC8\xCC\x00\x00\x2C\x00\x05", 7) + std::string(26, '\x43') + "ROMA SK: 1\r";
    for (int b = 0; b < 256; ++b) record += char(b);  // every byte, unchanged: no newline or CR turned
    ASSERT_TRUE(WriteComString(1, record));
    PollComPorts();
    ASSERT_TRUE(DrainComOutput(1));
    EXPECT_EQ(pty.ReadAll(), record);
    EXPECT_TRUE(f.told.empty());

    // what the terminal answers waits in the input ring
    ASSERT_EQ(::write(pty.master, "OK\r", 3), 3);
    // These bytes cross the kernel in real time, which the fixture's clock does not drive. The
    // loop sleeps at most 100 times for a millisecond, so an answer that never comes fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 100 && ComRingCount(1, false) < 3; ++i) {
        PollComPorts();
        ::usleep(1000);
    }
    EXPECT_EQ(ComRingCount(1, false), 3u);

    // the port closes at quit through the slip commands' hook
    FillSerialPortHooks();
    // The hooks have to be filled first, since the slip commands reach the serial port through
    // them. After the close, writes are refused.
    SlipCommands().DrainAndCloseSerialPort(1);
    EXPECT_FALSE(ComPortTable().Ports[1].Open);
    EXPECT_FALSE(WriteComChar(1, 'x'));
}

TEST(SerialPort, APortIsOpenOnlyOnceItsLineIsThere)
{
    TSerialFixture f;
    struct TCase {
        std::string device;
        std::string reason;
    };
    TPty pty;
    // The two ways to fail are a path that does not exist, made unlikely to clash by the process
    // id, and a path that opens but is no terminal.
    const TCase cases[] = {
        {"/dev/nessuna-porta-" + std::to_string(getpid()), "non esiste"},
        {"/dev/null", "non è una porta seriale"},
    };
    for (const TCase& c : cases) {
        SerialDeviceOpener() = [&c](int, std::string& error) -> std::unique_ptr<TSerialDevice> {
            return TTtyDevice::Open(c.device, error);
        };
        EXPECT_FALSE(DetectComPort(2)) << c.device;
        EXPECT_FALSE(OpenComPort(2, 256, 32768)) << c.device;
        const TComPortEntry& e = ComPortTable().Ports[2];
        EXPECT_FALSE(e.Open);
        // The table keeps its texts in code page 437, so they are converted before being compared
        // with accented words.
        EXPECT_NE(Cp437ToUtf8(e.Problem).find(c.device + ": " + c.reason), std::string::npos) << Cp437ToUtf8(e.Problem);
        EXPECT_FALSE(WriteComChar(2, 'x'));
        EXPECT_FALSE(SetComLine(2, 9600, 8, 'N', 1));
    }
    // the program's own opener: a setting that is no full path names the port and the settings file
    SerialDeviceOpener() = f.savedOpener;
    const std::string home = testing::TempDir() + "serial-home-" + std::to_string(getpid()) + "/";
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    { std::ofstream(home + "STAMPANTI.INI") << "COM1=ttyS0\r\n"; }
    const std::string savedHome = Shell().ProgramDir;
    // The program's opener looks for STAMPANTI.INI in ProgramDir, which points to the test's
    // directory only for this one call.
    Shell().ProgramDir = home;
    EXPECT_FALSE(DetectComPort(1));
    Shell().ProgramDir = savedHome;
    EXPECT_EQ(Cp437ToUtf8(ComPortTable().Ports[1].Problem),
              "L'impostazione di COM1 in STAMPANTI.INI non è valida: la porta seriale va indicata con il percorso "
              "completo del dispositivo (/dev/ttyS0).");
    std::filesystem::remove_all(home);
    EXPECT_FALSE(OpenComPort(7, 256, 256));  // no such port
    // opening twice: the second is refused, the first stays
    TFakeLine* line = f.FakeLine(3);
    EXPECT_TRUE(OpenComPort(3, 16, 16));
    EXPECT_FALSE(OpenComPort(3, 16, 16));
    EXPECT_TRUE(ComPortTable().Ports[3].Open);
    // Values out of range are brought to the nearest allowed: speed 0 becomes 50 and 9 data bits
    // become 8. The parity letter is taken in either case.
    EXPECT_TRUE(SetComLine(3, 0, 9, 'e', 2));
    EXPECT_EQ(line->line.Baud, 50u);
    EXPECT_EQ(line->line.DataBits, 8);
    EXPECT_EQ(line->line.Parity, 'E');
    EXPECT_EQ(line->line.StopBits, 2);
    EXPECT_TRUE(line->dtr && line->rts);
    EXPECT_TRUE(SetComLine(3, 200000, 8, 'N', 1));
    EXPECT_EQ(line->line.Baud, 115200u);
    bool linesUp = true;
    // The callback runs in the fake line's destructor, and linesUp starts true, so the check fails
    // also if the device is never released. After CloseComPort the line pointer must not be used.
    line->onGone = [&linesUp](const TFakeLine& l) { linesUp = l.dtr || l.rts; };
    CloseComPort(3);
    EXPECT_FALSE(linesUp);  // DTR and RTS dropped before the line is given back
    EXPECT_FALSE(ComPortTable().Ports[3].Open);
}

TEST(SerialPort, ARingOfNHoldsNBytesAndTheWriterWaitsOnlyWhenItIsFull)
{
    TSerialFixture f;
    TFakeLine* line = f.OpenFake(1, 4);
    line->takePerCall = 0;  // the terminal takes nothing for now
    // All four bytes fit without a pause: the ring uses its full size and keeps no slot empty to
    // tell full from empty.
    for (char c : std::string("ABCD")) ASSERT_TRUE(WriteComChar(1, uint8_t(c)));
    EXPECT_EQ(f.pauses, 0);
    EXPECT_EQ(ComRingCount(1, true), 4u);
    EXPECT_TRUE(ComPortTable().Ports[1].Status & csOutputFull);
    EXPECT_TRUE(ComOutputWaiting());
    // the fifth waits until the terminal takes one byte a pause: all arrive in order
    f.onPause = [line] {
        line->takePerCall = 1;
        return false;
    };
    // Six bytes meet a full ring, so each needs room made by a byte sent earlier. The order of the
    // ten shows that waiting neither loses nor repeats one.
    ASSERT_TRUE(WriteComString(1, "EFGHIJ"));
    EXPECT_GT(f.pauses, 0);
    ASSERT_TRUE(DrainComOutput(1));
    EXPECT_EQ(line->sent, "ABCDEFGHIJ");
    EXPECT_FALSE(ComOutputWaiting());
    EXPECT_TRUE(f.told.empty());
}

TEST(SerialPort, CtsHeldLowHoldsTheOutputUntilItReturns)
{
    TSerialFixture f;
    TFakeLine* line = f.OpenFake(2, 8);
    line->cts = false;
    // Eight bytes just fill the ring, so this write succeeds with CTS low; the poll then sends
    // nothing and records why.
    ASSERT_TRUE(WriteComString(2, "12345678"));
    PollComPorts();
    EXPECT_EQ(line->sent, "");
    EXPECT_TRUE(ComPortTable().Ports[2].Status & csHeldByCts);
    // the terminal is busy for five seconds (less than the limit): then every byte goes, in order
    f.onPause = [&f, line] {
        // CTS returns at 5000 ms of the fixture's clock, within the limit of 15000 but past the
        // 1000 after which progress is shown.
        if (f.clock >= 5000) line->cts = true;
        return false;
    };
    ASSERT_TRUE(WriteComString(2, "9ABCDEF"));
    ASSERT_TRUE(DrainComOutput(2));
    EXPECT_EQ(line->sent, "123456789ABCDEF");
    EXPECT_FALSE(ComPortTable().Ports[2].Status & csHeldByCts);
    EXPECT_TRUE(f.told.empty());
    // a wait of more than a second showed itself, and went
    ASSERT_EQ(f.progress.size(), 2u);
    EXPECT_NE(f.progress[0].find("COM2"), std::string::npos);
    EXPECT_NE(f.progress[0].find("Esc"), std::string::npos);
    // The empty text takes the notice away. There is no third entry, because CTS is already back
    // when the drain begins.
    EXPECT_EQ(f.progress[1], "");
}

TEST(SerialPort, AWaitForTheLineEndsAtItsTimeLimitOrOnEscWithAMessageNamingThePort)
{
    struct TCase {
        const char* what;
        bool cts;
        bool escape;
        bool fail;
        const char* words;
    };
    // A line held by CTS and a line that takes nothing run into the same limit but get different
    // words, so the user can tell which it was.
    const TCase cases[] = {
        {"CTS held low", false, false, false, "Il terminale sulla porta COM3 non è pronto da 15 secondi"},
        {"nothing taken", true, false, false, "Il terminale sulla porta COM3 non riceve dati da 15 secondi"},
        {"Esc", true, true, false, "Invio alla porta COM3 interrotto."},
        {"the line fails", true, false, true, "Errore sulla porta COM3: /dev/ttyFALSO: errore di ingresso/uscita."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSerialFixture f;
        TFakeLine* line = f.OpenFake(3, 4);
        line->cts = c.cts;
        line->takePerCall = 0;
        ASSERT_TRUE(WriteComString(3, "ABCD"));
        f.onPause = [&f, &c, line] {
            // The failure begins only in the first pause, so it strikes a write already waiting.
            if (c.fail) line->fail = true;
            // The fixture counts the pause before calling this, so Esc arrives in exactly the
            // third one.
            return c.escape && f.pauses >= 3;
        };
        EXPECT_FALSE(WriteComChar(3, 'E'));
        ASSERT_EQ(f.told.size(), 1u);
        EXPECT_NE(f.told[0].find(c.words), std::string::npos) << f.told[0];
        EXPECT_NE(f.told[0].find("L'invio è interrotto."), std::string::npos) << f.told[0];
        if (c.escape) {
            EXPECT_EQ(f.pauses, 3);
        } else if (!c.fail) {
            // The clock starts at 0 and nothing is taken, so the wait ends at the limit exactly.
            EXPECT_EQ(f.clock, 15000u);
        }
        // the queued output is dropped, and the port refuses bytes without waiting again
        const TComPortEntry& e = ComPortTable().Ports[3];
        EXPECT_TRUE(e.Status & csOutputOverflow);
        EXPECT_EQ(ComRingCount(3, true), 0u);
        EXPECT_GT(line->outputFlushes, 0);
        const int pausesBefore = f.pauses;
        EXPECT_FALSE(WriteComString(3, "FGH"));
        EXPECT_FALSE(DrainComOutput(3));
        // After one failed wait the port refuses at once; otherwise a long print would wait
        // fifteen seconds and show a message again for every byte.
        EXPECT_EQ(f.pauses, pausesBefore);
        EXPECT_EQ(f.told.size(), 1u);
        // until a new print clears the output
        line->fail = false;
        line->cts = true;
        line->takePerCall = SIZE_MAX;
        ClearComBuffers(3, 'o');
        EXPECT_TRUE(WriteComString(3, "XY"));
        EXPECT_TRUE(DrainComOutput(3));
        // Only the new bytes arrive: "ABCD" was dropped with the ring and 'E' never entered it.
        EXPECT_EQ(line->sent, "XY");
    }
}

TEST(SerialPort, ASlowLineThatKeepsTakingIsWaitedForPastTheLimit)
{
    TSerialFixture f;
    TFakeLine* line = f.OpenFake(1, 16);
    line->takePerCall = 0;
    ASSERT_TRUE(WriteComString(1, std::string(16, 'z')));
    // one byte every ten seconds: each one restarts the limit of fifteen
    f.onPause = [&f, line] {
        // A byte is taken only when the clock stands at a multiple of 10000, so no gap reaches
        // 15000.
        line->takePerCall = f.clock % 10000 == 0 ? 1 : 0;
        return false;
    };
    ASSERT_TRUE(DrainComOutput(1));
    EXPECT_EQ(line->sent, std::string(16, 'z'));
    // Sixteen bytes at ten seconds each come to about 160000 ms, well over the five limits (75000)
    // asked for here.
    EXPECT_GT(f.clock, 15000u * 5);
    EXPECT_TRUE(f.told.empty());
}

TEST(SerialPort, TheDrainAtQuitGivesUpAtItsLimitAndThePortClosesAllTheSame)
{
    TSerialFixture f;
    TFakeLine* line = f.OpenFake(2, 64);
    line->cts = false;
    ASSERT_TRUE(WriteComString(2, "SEPARATORE"));
    FillSerialPortHooks();
    SlipCommands().DrainAndCloseSerialPort(2);
    ASSERT_EQ(f.told.size(), 1u);
    EXPECT_NE(f.told[0].find("COM2 non è pronto"), std::string::npos) << f.told[0];
    // A failed drain says that the data are lost, where a failed write says that the sending is
    // interrupted.
    EXPECT_NE(f.told[0].find("I dati non ancora inviati sono persi."), std::string::npos) << f.told[0];
    EXPECT_EQ(f.clock, 15000u);
    EXPECT_FALSE(ComPortTable().Ports[2].Open);
    // Esc ends it at once
    TSerialFixture g;
    // The first fake line was deleted when its port closed, so the pointer is set anew. The second
    // fixture has replaced the first one's waits and gives them back when it is destroyed, before
    // the first.
    line = g.OpenFake(2, 64);
    line->takePerCall = 0;
    ASSERT_TRUE(WriteComString(2, "SEPARATORE"));
    // Returning true from a pause stands for Esc, so the drain ends after a single one.
    g.onPause = [] { return true; };
    EXPECT_FALSE(DrainComOutput(2));
    EXPECT_EQ(g.pauses, 1);
    ASSERT_EQ(g.told.size(), 1u);
    EXPECT_NE(g.told[0].find("Invio alla porta COM2 interrotto. I dati non ancora inviati sono persi."), std::string::npos);
}

}  // namespace
