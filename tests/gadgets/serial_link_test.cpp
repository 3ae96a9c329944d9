// The serial link layer: the stubs before a driver, and the driver's operations on a pseudo-terminal
// standing for the modem: the line, the bytes both ways, the port and handler limits, the software
// and hardware flow control, the overflow reported once, and the closing of every port at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gadgets/serial_link.h"

namespace {

// Drives the serial link operations over a pseudo-terminal pair: the driver opens the slave side
// by its path, and the test plays the modem on the master side. The fixture replaces the device
// opener with one that yields this path, installs the driver, and afterwards closes the ports and
// restores the shared state, since the operations, the port table, the addresses and the error
// code outlive a test. Tests call ServeLinkPort to bring sent bytes into a port's ring before they
// look at its counts, and read SerialError() straight after an operation.
struct TPty {
    TPty()
    {
        char name[256] = {};
        // On failure the path stays empty, which is what a test can check before it opens a port.
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        path = name;
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~TPty()
    {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    // A copy would close the same two descriptors a second time.
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;

    // Gathers what the port sent without blocking. Each chunk restarts the count of tries, and the
    // first empty read after some bytes ends it. Silence costs about 50 ms and gives an empty
    // string, so comparing with "" means that nothing came in that time.
    std::string Read() const
    {
        std::string got;
        char buf[4096];
        for (int tries = 0; tries < 50; ++tries) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) {
                got.append(buf, size_t(n));
                tries = 0;
            } else {
                ::usleep(1000);
                if (!got.empty()) break;
            }
        }
        return got;
    }
    // A failed ASSERT here leaves only Send, not the test that called it; a short write counts as
    // a failure.
    void Send(const std::string& bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // The slave stays open here as well as in the port, so the terminal and its settings survive
    // the closing of a port and can still be read with tcgetattr.
    int master = -1, slave = -1;
    std::string path;
};

// The layer started with its driver, every port on the pseudo-terminal; all closed at the end.
struct TLinkFixture : ::testing::Test {
    void SetUp() override
    {
        savedOpener = LinkDeviceOpener();
        // The port number is ignored, so different ports, and several at once, share one terminal.
        // The lambda holds this fixture's address, so TearDown has to put the old opener back.
        LinkDeviceOpener() = [this](uint8_t, std::string& error) -> std::unique_ptr<TSerialDevice> {
            return TTtyDevice::Open(pty.path, error);
        };
        // This puts the stubs in place, so the driver has to be installed after it.
        InitSerialPortUnit();
        InstallUartDriver();
    }
    void TearDown() override
    {
        // Ports are closed first, while the driver's operations are still installed; the stubs and
        // the old opener come back after that.
        CloseAllLinkPorts();
        InitSerialPortUnit();
        LinkDeviceOpener() = savedOpener;
        // Entries 2 and 3 are restored here; the test that changes 4 and 5 puts those back itself.
        LinkPortAddresses()[2] = {0x3E8, 4, 0x0C};
        LinkPortAddresses()[3] = {0x2E8, 3, 0x0B};
        MachineKind() = 2;
    }
    // Opens port 0 at 9600 baud, no parity, 8 data bits, 1 stop bit. A failure is only recorded,
    // so the result can be null and callers that depend on it assert it.
    TLinkPort* Open(uint16_t inSize = 256, uint16_t outSize = 256)
    {
        TLinkPort* p = nullptr;
        SerialLinkOps().OpenPort(p, 0, 9600, lpNone, 8, 1, inSize, outSize, poDefault);
        EXPECT_EQ(SerialError(), seOk);
        return p;
    }
    // Serves the port until what the modem sent has come in.
    void Settle(TLinkPort* p, uint16_t count)
    {
        // Dropped bytes count as arrived: 20 bytes sent to a ring of 16 end the wait at 16 + 4. It
        // gives up after 200 rounds, about 100 ms. With a count of 0 the loop does not run at all,
        // so such callers serve the port themselves.
        for (int i = 0; i < 200 && p->InCount + p->Overflow < count; ++i) {
            ServeLinkPort(p);
            ::usleep(500);
        }
    }

    TPty pty;
    TLinkDeviceOpener savedOpener;
};

TEST(SerialLinkStubs, BeforeTheDriverEveryOperationAnswersNoDriver)
{
    InitSerialPortUnit();
    TSerialLinkOps& ops = SerialLinkOps();
    TLinkPort* port = nullptr;
    ops.OpenPort(port, 0, 9600, lpNone, 8, 1, 256, 256, poDefault);
    EXPECT_EQ(SerialError(), seNoDriver);
    EXPECT_EQ(port, nullptr);
    // The error is cleared between calls, so that each check proves its own operation set it.
    SerialError() = seOk;
    EXPECT_FALSE(ops.CharAvailable(nullptr));
    EXPECT_EQ(SerialError(), seNoDriver);
    SerialError() = seOk;
    EXPECT_EQ(ops.GetModemStatus(nullptr), 0);
    EXPECT_EQ(SerialError(), seNoDriver);
    SerialError() = seOk;
    WriteCharHook()(nullptr, 'x');
    EXPECT_EQ(SerialError(), seNoDriver);
    for (TLinkPort* p : LinkPortTable()) EXPECT_EQ(p, nullptr);
    InitBbsUnit();
    EXPECT_EQ(BbsUnitValues().EpochDay, 25567);  // 1 January 1970, counted from 1 January 1900
}

TEST_F(TLinkFixture, TheLineIsSetAndTheBytesGoBothWays)
{
    ASSERT_FALSE(pty.path.empty());
    TLinkPort* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TableSlot, 1);
    EXPECT_EQ(LinkPortTable()[1], p);
    TSerialLinkOps& ops = SerialLinkOps();
    struct TCase {
        uint32_t baud;
        uint16_t error;
        uint32_t kept;
    };
    // 115200 is divisor 1, 110 divisor 1047; outside 110..115200 nothing changes
    const TCase cases[] = {{115200, seOk, 115200}, {110, seOk, 110}, {109, seBaudRange, 110}, {115201, seBaudRange, 110},
                           {0, seOk, 110}};
    // The rows depend on their order: 110 is set by the second, and the refused 109 and 115201 and
    // the accepted 0 each leave it standing.
    for (const TCase& c : cases) {
        ops.SetLine(p, c.baud, lpEven, 7, 2);
        EXPECT_EQ(SerialError(), c.error) << c.baud;
        uint32_t baud;
        uint8_t parity, data, stops;
        ops.GetLine(p, baud, parity, data, stops, false);
        EXPECT_EQ(baud, c.kept) << c.baud;
    }
    // Terminal settings belong to the terminal and not to a descriptor, so the slave held by the
    // test shows what the driver set through its own.
    termios t{};
    ::tcgetattr(pty.slave, &t);
    EXPECT_EQ(cfgetospeed(&t), B110);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    ops.SetLine(p, 9600, lpNone, 8, 1);
    uint32_t baud;
    uint8_t parity, data, stops;
    ops.GetLine(p, baud, parity, data, stops, true);
    EXPECT_EQ(baud, 9600u);
    EXPECT_EQ(stops, 1);

    for (char c : std::string("ATDT 0612345\r")) ops.WriteChar(p, uint8_t(c));
    EXPECT_EQ(SerialError(), seOk);
    EXPECT_EQ(pty.Read(), "ATDT 0612345\r");
    // The carriage return must come back unchanged: a terminal left in line mode would turn it
    // into a newline or hold the text back.
    pty.Send("CONNECT 9600\r");
    Settle(p, 13);
    EXPECT_TRUE(ops.CharAvailable(p));
    uint8_t c = 0;
    // Positions count from 1, so 2 is the 'O' of CONNECT; peeking removes nothing, as the whole
    // text is still read below.
    ops.PeekChar(p, c, 2);
    EXPECT_EQ(c, 'O');
    std::string got;
    while (ops.CharAvailable(p)) {
        ops.ReadChar(p, c);
        got += char(c);
    }
    EXPECT_EQ(got, "CONNECT 9600\r");
    // An empty ring gives 0xFF, which could also be a real byte; the error code is what tells them
    // apart.
    ops.ReadChar(p, c);
    EXPECT_EQ(c, 0xFF);
    EXPECT_EQ(SerialError(), seNotEnoughChars);
    uint16_t inFree, outFree, inWaiting, outWaiting;
    ops.BufferState(p, inFree, outFree, inWaiting, outWaiting);
    EXPECT_EQ(inFree, 256);
    EXPECT_EQ(outWaiting, 0);
    ops.ClosePort(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(LinkPortTable()[1], nullptr);
}

TEST_F(TLinkFixture, ANinthPortFindsNoHandlerAndBadSizesAreRefused)
{
    std::vector<TLinkPort*> open;
    for (int i = 0; i < 8; ++i) open.push_back(Open(16, 16));
    TLinkPort* ninth = nullptr;
    SerialLinkOps().OpenPortBuffers(ninth, 0, 16, 16);
    EXPECT_EQ(SerialError(), seNoSlot);
    EXPECT_EQ(ninth, nullptr);
    // The fourth port opened holds handler slot 4, and the next open takes it again.
    SerialLinkOps().ClosePort(open[3]);
    SerialLinkOps().OpenPortBuffers(ninth, 0, 16, 16);
    EXPECT_EQ(SerialError(), seOk);
    EXPECT_EQ(ninth->HandlerSlot, 4);  // the slot set free
    TLinkPort* p = nullptr;
    // All eight handlers are busy again here, yet the size error is the one reported, so the size
    // is checked before a slot is looked for.
    for (uint16_t size : {uint16_t(9), uint16_t(65522)}) {
        SerialLinkOps().OpenPortBuffers(p, 0, size, 16);
        EXPECT_EQ(SerialError(), seBufferSize) << size;
    }
    // no line at all
    LinkDeviceOpener() = [](uint8_t, std::string& error) -> std::unique_ptr<TSerialDevice> {
        error = "nessuna";
        return nullptr;
    };
    // Frees the handlers, so the next open cannot fail for want of a slot before it reaches the
    // opener.
    CloseAllLinkPorts();
    SerialLinkOps().OpenPortBuffers(p, 1, 16, 16);
    EXPECT_EQ(SerialError(), seNoUart);
    EXPECT_EQ(LinkPortProblem(), "nessuna");
    for (TLinkPort* q : LinkPortTable()) EXPECT_EQ(q, nullptr);
}

TEST_F(TLinkFixture, InputXonXoffSendsXoffOnceAtItsLimitAndXonBelowTheOther)
{
    TLinkPort* p = Open(256, 256);
    ASSERT_NE(p, nullptr);
    TSerialLinkOps& ops = SerialLinkOps();
    // 300 is refused because the input ring holds only 256.
    ops.SetSoftwareFlow(p, true, 300, 100, 0x01);
    EXPECT_EQ(SerialError(), seFlowLimits);
    ops.SetSoftwareFlow(p, true, 200, 100, 0x01);
    EXPECT_EQ(SerialError(), seOk);
    pty.Send(std::string(200, 'a'));
    // Exactly 200 waiting is still within the limit; XOFF goes out only above it.
    Settle(p, 200);
    EXPECT_EQ(pty.Read(), "");
    pty.Send("bc");
    Settle(p, 202);
    EXPECT_EQ(pty.Read(), "\x13");  // once, though two arrived past the limit
    EXPECT_EQ(ops.SoftwareFlowState(p), 3);
    uint8_t c;
    while (p->InCount >= 100) ops.ReadChar(p, c);
    // The loop stops at 99 waiting, the first count below 100, and that is when XON is sent.
    EXPECT_EQ(pty.Read(), "\x11");
    EXPECT_EQ(ops.SoftwareFlowState(p), 1);
}

TEST_F(TLinkFixture, OutputXonXoffHoldsTheOutputAndTheFlowCharactersAreNotStored)
{
    TLinkPort* p = Open();
    TSerialLinkOps& ops = SerialLinkOps();
    ops.SetSoftwareFlow(p, true, 0, 0, 0x02);
    pty.Send("\x13");
    Settle(p, 0);
    // Settle with 0 serves nothing, so this call is what takes the XOFF in.
    ServeLinkPort(p);
    for (char c : std::string("ABC")) ops.WriteChar(p, uint8_t(c));
    EXPECT_EQ(pty.Read(), "");
    EXPECT_EQ(ops.SoftwareFlowState(p), 2);
    EXPECT_EQ(p->TxBlock, 2);
    pty.Send("\x11");
    // No further write is made, so serving the port must both take the XON and send the three held
    // bytes.
    for (int i = 0; i < 50 && p->OutCount > 0; ++i) {
        ServeLinkPort(p);
        ::usleep(1000);
    }
    EXPECT_EQ(pty.Read(), "ABC");
    EXPECT_EQ(p->InCount, 0);
    // SetFlowChars with resume lets a held output go
    pty.Send("\x13");
    Settle(p, 0);
    ServeLinkPort(p);
    ops.WriteChar(p, 'D');
    EXPECT_TRUE(p->TxStopped);
    ops.SetFlowChars(p, 0x11, 0x13, true);
    EXPECT_EQ(pty.Read(), "D");
}

TEST_F(TLinkFixture, AFullInputRingCountsWhatItDropsAndTellsItOnce)
{
    TLinkPort* p = Open(16, 16);
    std::vector<uint16_t> reported;
    // The callback keeps each code it is given, to show below that the loss was told once and not
    // per lost byte.
    p->ErrorProc = [&reported](void*, uint16_t code, TLinkPort*) { reported.push_back(code); };
    pty.Send(std::string(20, 'z'));
    Settle(p, 20);
    EXPECT_EQ(p->InCount, 16);
    EXPECT_EQ(p->Overflow, 4);
    uint8_t c;
    // The read that reports the loss still delivers a good byte; the next one is back to seOk.
    SerialLinkOps().ReadChar(p, c);
    EXPECT_EQ(c, 'z');
    EXPECT_EQ(SerialError(), seReported + seCharsLost);
    SerialLinkOps().ReadChar(p, c);
    EXPECT_EQ(SerialError(), seOk);
    EXPECT_EQ(reported, std::vector<uint16_t>{seReported + seCharsLost});
    // a full output ring (held by XOFF here) refuses the byte, and says so
    SerialLinkOps().SetSoftwareFlow(p, true, 0, 0, 0x02);
    SerialLinkOps().FlushBuffers(p, true, false);
    pty.Send("\x13");
    // The XOFF must have taken effect before the writes, or the bytes would go out and the ring
    // would never fill.
    for (int i = 0; i < 50 && !p->TxStopped; ++i) {
        ServeLinkPort(p);
        ::usleep(1000);
    }
    for (int i = 0; i < 16; ++i) SerialLinkOps().WriteChar(p, 'x');
    EXPECT_EQ(SerialError(), seOk);
    SerialLinkOps().WriteChar(p, 'y');
    EXPECT_EQ(SerialError(), seReported + seCharsLost);
    EXPECT_EQ(p->OutCount, 16);
    SerialLinkOps().FlushBuffers(p, true, true);
    EXPECT_EQ(p->OutCount, 0);
    EXPECT_EQ(p->InCount, 0);
}

TEST_F(TLinkFixture, HardwareFlowWatchesItsLinesAndRefusesBadLimits)
{
    TLinkPort* p = Open();
    TSerialLinkOps& ops = SerialLinkOps();
    ops.SetHardwareFlow(p, true, 200, 100, 0);
    EXPECT_EQ(SerialError(), seFlowMode);
    ops.SetHardwareFlow(p, true, 300, 100, 0x01);
    EXPECT_EQ(SerialError(), seFlowLimits);
    // watch CTS wanted high, drop RTS at 200 waiting
    ops.SetHardwareFlow(p, true, 200, 100, 0x08 | 0x02);
    EXPECT_EQ(SerialError(), seOk);
    EXPECT_EQ(p->HwWatchMask, msClearToSend);
    EXPECT_EQ(p->HwWaitLevel, msClearToSend);
    EXPECT_EQ(p->HwLineMask, 0x02);
    EXPECT_EQ(ops.HardwareFlowState(p), 1);
    // a pseudo-terminal answers CTS high: the output goes
    ops.WriteChar(p, 'k');
    EXPECT_EQ(pty.Read(), "k");
    pty.Send(std::string(201, 'r'));
    // 201 is one past the limit of 200, so the lines drop; they rise again once fewer than 100
    // wait.
    Settle(p, 201);
    EXPECT_TRUE(p->LinesDropped);
    EXPECT_EQ(ops.HardwareFlowState(p), 3);
    uint8_t c;
    while (p->InCount >= 100) ops.ReadChar(p, c);
    EXPECT_FALSE(p->LinesDropped);
    // Mode 0 is accepted when switching off, though it is refused above when switching on.
    ops.SetHardwareFlow(p, false, 0, 0, 0);
    EXPECT_EQ(ops.HardwareFlowState(p), 0);
}

TEST_F(TLinkFixture, PortAddressesAndTheMachineSetting)
{
    TSerialLinkOps& ops = SerialLinkOps();
    // A vector of 0 is worked out from the interrupt: 8 + 5 = 0x0D.
    ops.SetPortAddress(4, 0x1234, 5, 0);
    EXPECT_EQ(LinkPortAddresses()[4].Base, 0x1234);
    EXPECT_EQ(LinkPortAddresses()[4].Vector, 0x0D);
    // Here the interrupt is 0 and follows from the vector: 0x72 - 0x70 + 8 = 10.
    ops.SetPortAddress(5, 0, 0, 0x72);
    EXPECT_EQ(LinkPortAddresses()[5].Irq, 10);
    EXPECT_EQ(MachineKind(), 2);
    ops.SetPortAddress(2, 0x3220, 0, 0);
    EXPECT_EQ(MachineKind(), 3);
    TLinkPort* p = nullptr;
    ops.OpenPortBuffers(p, 2, 16, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Base, 0x3220);  // the table as set
    ops.ClosePort(p);
    // With machine kind 1 the port opens at 0x3E8, although the table was set to 0x3220.
    MachineKind() = 1;
    ops.OpenPortBuffers(p, 2, 16, 16);
    EXPECT_EQ(p->Base, 0x3E8);  // AT addresses
    ops.ClosePort(p);
    LinkPortAddresses()[4] = {0x4220, 3, 0x0B};
    LinkPortAddresses()[5] = {0x4228, 3, 0x0B};
}

TEST_F(TLinkFixture, AtTheEndEveryOpenPortIsClosedAndItsLineGivenBack)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Open(), nullptr);
    CloseAllLinkPorts();
    for (TLinkPort* p : LinkPortTable()) EXPECT_EQ(p, nullptr);
    for (int h = 1; h <= LinkHandlerSlots; ++h) EXPECT_FALSE(HandlerSlotUsed()[size_t(h)]);
    // the line as the port found it comes back
    termios before{};
    ::tcgetattr(pty.slave, &before);
    // The settings were taken with no port open; 1200 baud then makes a change that closing has to
    // undo.
    TLinkPort* a = Open();
    SerialLinkOps().SetLine(a, 1200, lpOdd, 7, 2);
    CloseAllLinkPorts();
    termios after{};
    ::tcgetattr(pty.slave, &after);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
}

}  // namespace
