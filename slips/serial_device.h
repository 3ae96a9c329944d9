// A serial line as the system gives it: a tty device set with termios (raw, the speed and framing
// asked, the hardware handshake, the modem lines), written and read without waiting. Both the slip
// terminals' ports and the link layer of the gadgets stand on it; tests put a stand-in of their own.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The modem status bits, as the line's status register gives them.
constexpr uint8_t msClearToSend = 0x10;
constexpr uint8_t msDataSetReady = 0x20;
constexpr uint8_t msRingIndicator = 0x40;
constexpr uint8_t msCarrierDetect = 0x80;

// Speed, framing and flow of a line. Parity is "N", "E", "O", "M" or "S".
struct TSerialLineSetting {
    uint32_t Baud = 9600;
    uint8_t DataBits = 8;
    char Parity = 'N';
    uint8_t StopBits = 1;
    // CTS/RTS handshake (the kernel holds output while CTS is low).
    bool HardwareFlow = false;
    // XON/XOFF: input (this side sends them), output (this side obeys them), and the two characters.
    bool SoftwareFlowIn = false;
    bool SoftwareFlowOut = false;
    uint8_t XonChar = 0x11;
    uint8_t XoffChar = 0x13;
};

class TSerialDevice {
public:
    virtual ~TSerialDevice() = default;

    // Sets the line; false with Error() set when the system refused it.
    virtual bool SetLine(const TSerialLineSetting& line) = 0;
    // The line as the device holds it now.
    virtual TSerialLineSetting Line() const = 0;
    // Raises or drops DTR and RTS; a device without modem lines (a pseudo-terminal) takes it quietly.
    virtual void SetModemControl(bool dtr, bool rts) = 0;
    virtual void GetModemControl(bool& dtr, bool& rts) const = 0;
    // msClearToSend..msCarrierDetect; a device without modem lines answers CTS and DSR high.
    virtual uint8_t ModemStatus() const = 0;
    // Hands over what the device takes now: the count taken (0 when it is busy), or -1 on an error.
    virtual long WriteSome(const uint8_t* data, size_t count) = 0;
    // What has come in, up to count bytes: the count (0 for nothing), or -1 on an error.
    virtual long ReadSome(uint8_t* data, size_t count) = 0;
    // Bytes received and not read yet.
    virtual size_t InputWaiting() const = 0;
    // Bytes handed over that the device has not sent yet.
    virtual size_t OutputWaiting() const = 0;
    virtual void Flush(bool input, bool output) = 0;
    virtual void SendBreak() = 0;
    // The last error, in the program's words.
    virtual std::string Error() const = 0;
};

// The termios speed nearest a rate of 50..115200 baud, and the rate it stands for.
speed_t NearestSpeed(uint32_t baud, uint32_t* rate = nullptr);
// Makes t raw, with the receiver on and the modem's carrier not waited for, and the line's speed,
// framing and flow; reads return at once.
void SetTermiosLine(termios& t, const TSerialLineSetting& line);
TSerialLineSetting TermiosLine(const termios& t);

class TTtyDevice : public TSerialDevice {
public:
    // Opens the tty at path without becoming its controlling terminal and without waiting for the
    // carrier, raw, 9600 8N1, receiver on, DTR and RTS raised. Null with the reason in error.
    static std::unique_ptr<TTtyDevice> Open(const std::string& path, std::string& error);
    // Gives the line back as it was found, then closes it.
    ~TTtyDevice() override;
    TTtyDevice(const TTtyDevice&) = delete;
    TTtyDevice& operator=(const TTtyDevice&) = delete;

    bool SetLine(const TSerialLineSetting& line) override;
    TSerialLineSetting Line() const override;
    void SetModemControl(bool dtr, bool rts) override;
    void GetModemControl(bool& dtr, bool& rts) const override;
    uint8_t ModemStatus() const override;
    long WriteSome(const uint8_t* data, size_t count) override;
    long ReadSome(uint8_t* data, size_t count) override;
    size_t InputWaiting() const override;
    size_t OutputWaiting() const override;
    void Flush(bool input, bool output) override;
    void SendBreak() override;
    std::string Error() const override { return error_; }

    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

private:
    TTtyDevice() = default;
    bool Apply(const termios& t);

    int fd_ = -1;
    std::string path_;
    termios saved_{};
    bool haveSaved_ = false;
    std::string error_;
};

// A system error's reason in the program's words ("non esiste", "accesso negato", ...).
std::string SerialErrorReason(int error);
