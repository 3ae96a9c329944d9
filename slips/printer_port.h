// The printer ports LPT1..LPT3: each one is a device (/dev/usb/lp0), a print queue (lp -d QUEUE
// -o raw, run without a shell) or a file in the data directory, as the settings file STAMPANTI.INI
// says; every printing subsystem writes its bytes through this layer, exactly as it makes them. A port
// is a byte sink, and the printing routines open their port through PrinterPortOpener, so that each of
// them can print on memory.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/byte_sink.h"
#include "core/game.h"

enum class TPrinterPortKind : uint8_t { File, Device, Queue, Invalid };

struct TPrinterPortSetting {
    TPrinterPortKind Kind = TPrinterPortKind::File;
    // The device's path or the queue's name.
    std::string Target;
    // Why the setting was refused (Kind Invalid).
    std::string Problem;
};

// The serial port COMn: the tty device it stands for.
struct TSerialPortSetting {
    std::string Device;
    // Why the setting was refused (the device is then not used).
    std::string Problem;
};

constexpr int SerialPortCount = 4;

// The lines of STAMPANTI.INI, one a port, plus the print program:
//     LPT1=file
//     LPT2=device:/dev/usb/lp0
//     LPT3=queue:NAME
//     LP=/usr/bin/lp
//     COM1=/dev/ttyS0
// Keys and the words file, device and queue are taken without regard to case; blank lines and lines
// beginning with '#' or ';' are comments; a port that is not named prints to a file. COM1..COM4 are
// /dev/ttyS0../dev/ttyS3 unless named.
struct TPrinterPortSettings {
    TPrinterPortSettings();
    std::array<TPrinterPortSetting, 3> Ports;
    // An absolute path; empty for the system's "lp".
    std::string LpProgram;
    std::string LpProblem;
    // COM1..COM4.
    std::array<TSerialPortSetting, SerialPortCount> SerialPorts;
};

// "/dev/ttyS0".."/dev/ttyS3" for COM1..COM4 (port 1..4).
std::string DefaultSerialDevice(int port);

inline constexpr std::string_view PrinterPortsFileName = "STAMPANTI.INI";
constexpr int PrinterPortCount = 3;

// A queue name: 1..127 letters, digits and "_.-@", not beginning with "-" or ".".
bool ValidPrintQueueName(std::string_view name);

TPrinterPortSettings ParsePrinterPortSettings(std::string_view text);
std::string FormatPrinterPortSettings(const TPrinterPortSettings& settings);
// The settings file of the directory; a missing file gives the defaults (every port a file).
TPrinterPortSettings LoadPrinterPortSettings(const std::string& dataDir);
// Saved through a temporary file; false when it could not be written (the old file stays).
bool SavePrinterPortSettings(const std::string& dataDir, const TPrinterPortSettings& settings);

// Creates dir + stem + "_" + a serial of at least 4 digits + ext ("LPT1_0001.PRN"), never an
// existing file (O_EXCL); the open descriptor, or -1 with errno set. path receives the name.
int CreateUniqueFile(const std::string& dir, const std::string& stem, const std::string& ext, std::string& path);

// The reason of a system error (errno) in the program's words: "non esiste", "il disco è pieno"...
std::string SystemErrorReason(int error);

// "LPT1".."LPT3" for 0..2.
std::string PrinterPortName(int port);
// The game's report printer port (0..2) from the settings; 0 before they are read.
int ReportPortOf(TGame game);

class TPrinterPort : public TByteSink {
public:
    // Port 0..2 (LPT1..LPT3) as the settings say; files go into dataDir. Null with the reason in
    // error when the port cannot be opened.
    static std::unique_ptr<TPrinterPort> Open(int port, const TPrinterPortSettings& settings, const std::string& dataDir,
                                              std::string& error);
    // With the settings file of the program's data directory.
    static std::unique_ptr<TPrinterPort> Open(int port, std::string& error);

    // The same port for the spooler, which never waits for it: a device and the print program's pipe
    // take what they can and answer EAGAIN when they can take nothing now.
    static std::unique_ptr<TPrinterPort> OpenForSpooler(int port, const TPrinterPortSettings& settings,
                                                        const std::string& dataDir, std::string& error);

    // Closes without checking what became of the print (use Close to know).
    ~TPrinterPort() override;
    TPrinterPort(const TPrinterPort&) = delete;
    TPrinterPort& operator=(const TPrinterPort&) = delete;

    // All or nothing from the caller's side; false with Error set, and every later write fails too.
    bool Write(const uint8_t* data, size_t count) override;
    bool Write(const void* data, size_t size) { return Write(static_cast<const uint8_t*>(data), size); }
    using TByteSink::Write;
    uint64_t BytesWritten() const override { return written_; }
    // Ends the print: the file or device is closed, the print program waited for. False with Error
    // set when anything went wrong, before or now.
    bool Close();
    // Close; without keep a print file is removed (what went to a device or a queue is gone).
    bool Finish(bool keep) override;
    std::string Failure() const override { return error_; }

    // Of the spooler's port: as much of data as the port takes now (0 with error EAGAIN when it takes
    // nothing), error the system's error number of a failure; nothing of it is kept in Error.
    size_t WriteSome(const uint8_t* data, size_t count, int& error);
    // The descriptor written (-1 once closed), for a wait until the port takes more.
    int Descriptor() const;
    // A print queue's program given all its bytes: the pipe closed, then whether the program has ended,
    // without waiting; Error says why when it failed. True at once for the other kinds.
    bool ProgramEnded();

    const std::string& Error() const { return error_; }
    TPrinterPortKind Kind() const { return kind_; }
    // The file written, the device, or the queue.
    const std::string& Target() const { return target_; }
    const std::string& PortName() const { return portName_; }

private:
    TPrinterPort() = default;
    bool Fail(const std::string& message);
    bool WaitForProgram();
    // A print queue's program, started with the first byte; false with the reason in error.
    bool StartProgram(std::string& error);

    TPrinterPortKind kind_ = TPrinterPortKind::File;
    std::string portName_;
    std::string target_;
    std::string program_;
    int fd_ = -1;
    pid_t child_ = -1;
    bool closed_ = false;
    // the print queue's program was started (or failed to start)
    bool started_ = false;
    // the spooler's port: the program's pipe, once made, takes what it can
    bool nonBlocking_ = false;
    int startError_ = 0;
    uint64_t written_ = 0;
    std::string error_;
};

// Opens port 0..2 (LPT1..LPT3) for a printing routine: null with the reason in error when it cannot.
using TPrinterPortOpener = std::function<std::unique_ptr<TByteSink>(int port, std::string& error)>;
// The ports of the program's settings; tests put their own sinks.
TPrinterPortOpener& PrinterPortOpener();
