// The printer ports: settings, files, devices and print queues.
#include "slips/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/run_records.h"
#include "tv/codepage.h"
#include "tv/safe_save.h"
#include "ui/shell_state.h"

namespace {

// Strips spaces, tabs and carriage returns from both ends. The carriage return matters because the
// settings are split at '\n' while FormatPrinterPortSettings ends its lines with "\r\n".
std::string Trim(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed: toupper is undefined for negative values, which
    // accented characters give where char is signed.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Compares without regard to case and sets rest only on a match. With the word "queue:", the value
// "Queue: Sala" leaves "Sala" in rest, trimmed but in its own case.
bool StartsWithWord(const std::string& value, std::string_view word, std::string& rest)
{
    if (value.size() < word.size() || Upper(value.substr(0, word.size())) != Upper(std::string(word))) return false;
    rest = Trim(std::string_view(value).substr(word.size()));
    return true;
}

// Turns the text after "LPTn=" into a setting. What matches no form, an empty value included,
// becomes Invalid with its reason in Problem; the refusal reaches the user when TPrinterPort::Open
// is asked for that port.
TPrinterPortSetting ParsePortValue(const std::string& value)
{
    TPrinterPortSetting s;
    std::string rest;
    // A fresh setting already has Kind File and no target, so it is returned untouched.
    if (Upper(value) == "FILE") return s;
    if (StartsWithWord(value, "device:", rest)) {
        if (rest.empty() || rest.front() != '/') {
            s.Kind = TPrinterPortKind::Invalid;
            s.Problem = "il dispositivo va indicato con il percorso completo (device:/dev/usb/lp0)."_cp;
        } else {
            s.Kind = TPrinterPortKind::Device;
        }
        s.Target = rest;
        return s;
    }
    if (StartsWithWord(value, "queue:", rest)) {
        s.Target = rest;
        if (ValidPrintQueueName(rest)) {
            s.Kind = TPrinterPortKind::Queue;
        } else {
            s.Kind = TPrinterPortKind::Invalid;
            s.Problem = "il nome della coda di stampa \""_cp + rest + "\" non è valido."_cp;
        }
        return s;
    }
    s.Kind = TPrinterPortKind::Invalid;
    s.Target = value;
    s.Problem = "\""_cp + value + "\" non è file, device:PERCORSO o queue:NOME."_cp;
    return s;
}

// SIGPIPE held back while a pipe is written: a pipe whose reader has gone gives EPIPE instead of
// ending the program, and a SIGPIPE that was not pending before is taken away again.
class TPipeSignalHold {
public:
    TPipeSignalHold()
    {
        // The signal is blocked first and the pending set read afterwards. A SIGPIPE already
        // waiting at that point belongs to someone else and has to survive this object.
        sigemptyset(&pipeSet_);
        sigaddset(&pipeSet_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSet_, &oldSet_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~TPipeSignalHold()
    {
        // Takes the signal raised by the failed write, with a zero timeout so that it cannot wait.
        // This must come before the old mask is restored, because unblocking a pending SIGPIPE
        // would deliver it.
        if (broken && !wasPending_) {
            const timespec zero{0, 0};
            sigtimedwait(&pipeSet_, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &oldSet_, nullptr);
    }
    TPipeSignalHold(const TPipeSignalHold&) = delete;
    TPipeSignalHold& operator=(const TPipeSignalHold&) = delete;
    bool broken = false;

private:
    sigset_t pipeSet_, oldSet_;
    bool wasPending_ = false;
};

// Writes all of it to fd.
bool WriteAll(int fd, const uint8_t* data, size_t size, int& error)
{
    TPipeSignalHold hold;
    bool ok = true;
    // write may take less than it was given, so the loop moves on by what was taken: of 1000 bytes
    // with 600 taken, the next round offers the last 400.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ok = false;
            break;
        }
        // A write that takes nothing and reports no error is treated as an input/output error,
        // otherwise the loop could spin forever.
        if (n == 0) {
            error = EIO;
            ok = false;
            break;
        }
        data += n;
        size -= size_t(n);
    }
    // error is set only on the failing paths, so ok is tested first.
    hold.broken = !ok && error == EPIPE;
    return ok;
}

// Whether the print program can be run: 0, or the error its start would meet.
int ProgramMissing(const std::string& program)
{
    // As with execvp, a name containing a slash is used as a path and not searched for in PATH.
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? 0 : errno;
    const char* path = std::getenv("PATH");
    int error = ENOENT;
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty element of PATH stands for the current directory: "/usr/bin::/bin" tries
        // "/usr/bin", "." and "/bin" in turn.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return 0;
        // A program found but not executable is remembered while the search goes on, so that the
        // final answer is "access denied" rather than "does not exist".
        if (errno == EACCES) error = EACCES;
        if (colon == std::string_view::npos) return error;
        dirs.remove_prefix(colon + 1);
    }
}

// Shared by the check made in Open and by a failed exec in StartProgram, so both describe the
// failure in the same words.
std::string ProgramStartError(const std::string& program, const std::string& portName, int error)
{
    return "Non posso avviare il programma di stampa "_cp + program + " per " + portName + ": " + SystemErrorReason(error) + ".";
}

bool SetNonBlocking(int fd)
{
    // The present flags are read first and kept; setting O_NONBLOCK alone would clear the others
    // that F_SETFL can change.
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

std::string SystemErrorReason(int error)
{
    switch (error) {
    case ENOENT: return "non esiste"_cp;
    case EACCES:
    case EPERM: return "accesso negato";
    case ENOSPC: return "il disco è pieno"_cp;
    case EBUSY: return "è occupato"_cp;
    case ENXIO:
    case ENODEV: return "il dispositivo non è pronto"_cp;
    case EIO: return "errore di ingresso/uscita";
    case EPIPE: return "il programma di stampa si è chiuso"_cp;
    case EROFS: return "il disco è protetto in scrittura"_cp;
    case EISDIR: return "è una directory"_cp;
    case ENOTDIR: return "il percorso non è valido"_cp;
    default: return "errore di sistema " + std::to_string(error);
    }
}

bool ValidPrintQueueName(std::string_view name)
{
    // The name is passed to the print program as an argument of its own, so a leading '-' could be
    // taken for an option. The empty test comes first because front() needs at least one
    // character.
    if (name.empty() || name.size() > 127 || name.front() == '-' || name.front() == '.') return false;
    for (char c : name) {
        // Explicit ranges instead of isalnum keep the accepted set the same in every locale.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!plain && c != '_' && c != '.' && c != '-' && c != '@') return false;
    }
    return true;
}

std::string DefaultSerialDevice(int port)
{
    return "/dev/ttyS" + std::to_string(port - 1);
}

TPrinterPortSettings::TPrinterPortSettings()
{
    // Port numbers start at 1 and the array at 0: COM1 is element 0 and gets /dev/ttyS0.
    for (int p = 1; p <= SerialPortCount; ++p) SerialPorts[size_t(p - 1)].Device = DefaultSerialDevice(p);
}

TPrinterPortSettings ParsePrinterPortSettings(std::string_view text)
{
    TPrinterPortSettings settings;
    size_t from = 0;
    // A last line without '\n' is read too: for the text "LP=" end becomes 3 and from 4, which is
    // past the size and ends the loop. An empty text makes one round with an empty line.
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = Trim(text.substr(from, end - from));
        from = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // Only the first '=' separates key and value, so a value may contain others. A line
        // without one is skipped silently, as are unknown keys further down.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Upper(Trim(std::string_view(line).substr(0, eq)));
        const std::string value = Trim(std::string_view(line).substr(eq + 1));
        // The digit is checked before it becomes an index: "LPT2" gives element 1, while "LPT4"
        // matches no branch. When a key is repeated the last line wins.
        if (key.size() == 4 && key.compare(0, 3, "LPT") == 0 && key[3] >= '1' && key[3] <= '3') {
            settings.Ports[size_t(key[3] - '1')] = ParsePortValue(value);
        } else if (key.size() == 4 && key.compare(0, 3, "COM") == 0 && key[3] >= '1' &&
                   key[3] < char('1' + SerialPortCount)) {
            TSerialPortSetting& com = settings.SerialPorts[size_t(key[3] - '1')];
            // The device is stored even when it is refused; a non-empty Problem is what marks it
            // as unusable. Problem is cleared first so that a good line cancels the refusal of an
            // earlier one for the same port.
            com.Device = value;
            com.Problem.clear();
            if (value.empty() || value.front() != '/')
                com.Problem = "la porta seriale va indicata con il percorso completo del dispositivo (/dev/ttyS0)."_cp;
        } else if (key == "LP") {
            settings.LpProgram = value;
            settings.LpProblem.clear();
            // An empty value is accepted and means the system's "lp". A refused program does not
            // stop file and device ports; Open looks at LpProblem for a queue only.
            if (!value.empty() && value.front() != '/')
                settings.LpProblem = "il programma di stampa va indicato con il percorso completo."_cp;
        }
    }
    return settings;
}

std::string FormatPrinterPortSettings(const TPrinterPortSettings& settings)
{
    std::string text =
        "# Le porte di stampa: file (un file nella directory dei dati), device:/dev/usb/lp0 oppure queue:NOME\r\n"_cp;
    for (int p = 0; p < PrinterPortCount; ++p) {
        const TPrinterPortSetting& s = settings.Ports[size_t(p)];
        text += PrinterPortName(p) + "=";
        switch (s.Kind) {
        case TPrinterPortKind::Device: text += "device:" + s.Target; break;
        case TPrinterPortKind::Queue: text += "queue:" + s.Target; break;
        default: text += "file"; break;
        }
        text += "\r\n";
    }
    // An empty program is the default, so its line is left out and reading the text back gives the
    // same setting.
    if (!settings.LpProgram.empty()) text += "LP=" + settings.LpProgram + "\r\n";
    text += "# Le porte seriali dei terminali: il dispositivo di ciascuna (/dev/ttyS0, /dev/ttyUSB0)\r\n";
    for (int p = 1; p <= SerialPortCount; ++p)
        text += "COM" + std::to_string(p) + "=" + settings.SerialPorts[size_t(p - 1)].Device + "\r\n";
    return text;
}

TPrinterPortSettings LoadPrinterPortSettings(const std::string& dataDir)
{
    // The name is appended without a separator, so a non-empty dataDir must already end with '/'.
    // SavePrinterPortSettings has the same need.
    std::ifstream in(dataDir + std::string(PrinterPortsFileName), std::ios::binary);
    if (!in) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParsePrinterPortSettings(text);
}

bool SavePrinterPortSettings(const std::string& dataDir, const TPrinterPortSettings& settings)
{
    const std::string text = FormatPrinterPortSettings(settings);
    return SafeSave(dataDir + std::string(PrinterPortsFileName), [&](TStream& s) { s.Write(text.data(), text.size()); });
}

// Tries one serial after another and lets open decide, since O_CREAT with O_EXCL tests and creates
// in a single step: two prints starting together cannot get the same file. The caller owns the
// descriptor.
int CreateUniqueFile(const std::string& dir, const std::string& stem, const std::string& ext, std::string& path)
{
    // where the last search ended, so that a directory of many prints is not searched from the start
    static std::atomic<unsigned> hint{1};
    // The hint is shared by all directories and stems, so the numbers of one port may have gaps:
    // LPT1_0001 can be followed by LPT2_0002 and LPT1_0003. It starts again from 1 with each run,
    // and existing files are then stepped over.
    const unsigned start = hint.load();
    for (unsigned i = 0; i < 1000000; ++i) {
        const unsigned serial = start + i;
        std::string digits = std::to_string(serial);
        // Pads to four digits, 7 becoming "0007"; from 10000 on the number simply grows longer.
        if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
        std::string candidate = dir + stem + "_" + digits + ext;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            hint.store(serial + 1);
            path = std::move(candidate);
            return fd;
        }
        // Only a taken name is worth another try. Other errors, such as a missing directory or a
        // full disk, would most likely meet the next name too, and errno is left for the caller.
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

std::string PrinterPortName(int port)
{
    return "LPT" + std::to_string(port + 1);
}

int ReportPortOf(TGame game)
{
    // Both tests must come before the array access: the records may not be built yet, and the game
    // is used as an index.
    if (!RunRecordsBuilt() || !IsGame(game)) return 0;
    const uint8_t* word = RunRecords().GamePrinters[size_t(game)].data();
    // The port is a 16-bit word with the low byte first: bytes 2, 0 give port 2 (LPT3), while 3, 0
    // is out of range and falls back to 0 (LPT1).
    const int port = word[0] | (word[1] << 8);
    return port >= 0 && port < PrinterPortCount ? port : 0;
}

std::unique_ptr<TPrinterPort> TPrinterPort::Open(int port, std::string& error)
{
    const std::string& dataDir = Shell().ProgramDir;
    // The settings file is read again at each opening, so a changed STAMPANTI.INI applies from the
    // next print.
    return Open(port, LoadPrinterPortSettings(dataDir), dataDir, error);
}

std::unique_ptr<TPrinterPort> TPrinterPort::Open(int port, const TPrinterPortSettings& settings,
                                                 const std::string& dataDir, std::string& error)
{
    if (port < 0 || port >= PrinterPortCount) port = 0;
    // The constructor is private, so std::make_unique cannot be used here. On the error returns
    // below, the unique_ptr disposes of the half-made port.
    std::unique_ptr<TPrinterPort> p(new TPrinterPort());
    p->portName_ = PrinterPortName(port);
    const TPrinterPortSetting& s = settings.Ports[size_t(port)];
    p->kind_ = s.Kind;
    const std::string where = " in "_cp + std::string(PrinterPortsFileName);
    switch (s.Kind) {
    case TPrinterPortKind::Invalid:
        error = "L'impostazione di "_cp + p->portName_ + where + " non è valida: "_cp + s.Problem;
        return nullptr;
    case TPrinterPortKind::File: {
        std::string dir = dataDir;
        if (!dir.empty() && dir.back() != '/') dir += '/';
        const int fd = CreateUniqueFile(dir, p->portName_, ".PRN", p->target_);
        if (fd < 0) {
            error = "Non posso creare il file di stampa di "_cp + p->portName_ + " in " + dir + ": " + SystemErrorReason(errno) + ".";
            return nullptr;
        }
        p->fd_ = fd;
        return p;
    }
    case TPrinterPortKind::Device: {
        p->target_ = s.Target;
        struct stat st {};
        // The type is checked before opening because opening can itself have effects: a named
        // pipe, for example, would block until a reader appeared.
        if (::stat(s.Target.c_str(), &st) != 0) {
            error = "Non posso aprire la stampante "_cp + p->portName_ + " (" + s.Target + "): " + SystemErrorReason(errno) + ".";
            return nullptr;
        }
        if (!S_ISCHR(st.st_mode)) {
            error = "Non posso stampare su "_cp + p->portName_ + ": " + s.Target + " non è un dispositivo di stampa."_cp;
            return nullptr;
        }
        // Without O_CREAT a wrong path does not leave a new file behind, and O_NOCTTY keeps a tty
        // from becoming the program's controlling terminal.
        const int fd = ::open(s.Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = "Non posso aprire la stampante "_cp + p->portName_ + " (" + s.Target + "): " + SystemErrorReason(errno) + ".";
            return nullptr;
        }
        // Checked again on the open descriptor, since the path may have come to name something
        // else after the first look.
        if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
            ::close(fd);
            error = "Non posso stampare su "_cp + p->portName_ + ": " + s.Target + " non è un dispositivo di stampa."_cp;
            return nullptr;
        }
        p->fd_ = fd;
        return p;
    }
    case TPrinterPortKind::Queue: {
        p->target_ = s.Target;
        if (!settings.LpProblem.empty()) {
            error = "L'impostazione LP"_cp + where + " non è valida: "_cp + settings.LpProblem;
            return nullptr;
        }
        // Tested here as well because the caller may pass settings that did not come through
        // ParsePortValue.
        if (!ValidPrintQueueName(s.Target)) {
            error = "Il nome della coda di stampa di "_cp + p->portName_ + " non è valido."_cp;
            return nullptr;
        }
        p->program_ = settings.LpProgram.empty() ? std::string("lp") : settings.LpProgram;
        // the program starts with the first byte, so that a print that sends nothing leaves no empty
        // job to the queue; one that cannot be run is told now, as when it was started here
        const int missing = ProgramMissing(p->program_);
        if (missing != 0) {
            error = ProgramStartError(p->program_, p->portName_, missing);
            return nullptr;
        }
        return p;
    }
    }
    return nullptr;
}

// Forks the print program with two pipes: data carries the print to its standard input, report
// tells whether the exec worked. On success fd_ is the writing end of data and child_ the process
// to wait for.
bool TPrinterPort::StartProgram(std::string& error)
{
    // Set before anything can fail, so that a failed start is not attempted again by the next
    // write.
    started_ = true;
    // everything the child needs is made before it exists
    std::vector<std::string> args = {program_, "-d", target_, "-o", "raw"};
    // argv points into the strings of args, which must not change from here to the exec.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int data[2], report[2];
    if (::pipe2(data, O_CLOEXEC) != 0) {
        startError_ = errno;
        error = "Non posso avviare il programma di stampa: "_cp + SystemErrorReason(errno) + ".";
        return false;
    }
    if (::pipe2(report, O_CLOEXEC) != 0) {
        // errno is saved because the two closes may overwrite it.
        const int e = startError_ = errno;
        ::close(data[0]);
        ::close(data[1]);
        error = "Non posso avviare il programma di stampa: "_cp + SystemErrorReason(e) + ".";
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0) {
        // only calls that are safe between fork and exec
        ::dup2(data[0], 0);
        if (devNull >= 0) {
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
        }
        ::execvp(argv[0], argv.data());
        // Reached only when execvp has failed. The error number goes back through report, and
        // _exit leaves without running the exit handlers and stream flushes copied from the
        // parent.
        const int e = errno;
        [[maybe_unused]] ssize_t w = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    const int forkError = errno;
    // The parent gives up its copies of the child's ends. With report[1] still open the read below
    // would never see the end of the pipe, and with data[0] open a program that died would not
    // show as EPIPE.
    if (devNull >= 0) ::close(devNull);
    ::close(data[0]);
    ::close(report[1]);
    if (child < 0) {
        ::close(data[1]);
        ::close(report[0]);
        startError_ = forkError;
        error = "Non posso avviare il programma di stampa: "_cp + SystemErrorReason(forkError) + ".";
        return false;
    }
    int execError = 0;
    ssize_t got;
    // Waits for the outcome of the exec. Success closes report[1] through O_CLOEXEC and read
    // returns 0; failure delivers a whole int holding the child's errno.
    do {
        got = ::read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // Stored before the outcome is judged, because WaitForProgram works on these two members to
    // close the pipe and collect the child.
    child_ = child;
    fd_ = data[1];
    if (got == ssize_t(sizeof execError)) {
        WaitForProgram();
        startError_ = execError;
        error = ProgramStartError(program_, portName_, execError);
        return false;
    }
    // A queue has no descriptor when OpenForSpooler returns, so its pipe is made non-blocking
    // here.
    if (nonBlocking_ && !SetNonBlocking(fd_)) {
        startError_ = errno;
        error = "Non posso usare la stampante "_cp + portName_ + " (" + target_ + "): " + SystemErrorReason(errno) + ".";
        return false;
    }
    return true;
}

std::unique_ptr<TPrinterPort> TPrinterPort::OpenForSpooler(int port, const TPrinterPortSettings& settings,
                                                           const std::string& dataDir, std::string& error)
{
    std::unique_ptr<TPrinterPort> p = Open(port, settings, dataDir, error);
    // Remembered for a queue, whose pipe does not exist yet; a device is switched just below.
    // Print files keep blocking writes.
    if (p) p->nonBlocking_ = true;
    if (p && p->kind_ != TPrinterPortKind::File && p->fd_ >= 0) {
        if (!SetNonBlocking(p->fd_)) {
            error = "Non posso usare la stampante "_cp + p->portName_ + " (" + p->target_ + "): " + SystemErrorReason(errno) + ".";
            return nullptr;
        }
    }
    return p;
}

size_t TPrinterPort::WriteSome(const uint8_t* data, size_t count, int& error)
{
    error = 0;
    // The first byte starts the queue's program. The count is tested so that an empty call does
    // not create an empty job.
    if (count > 0 && !closed_ && !started_ && kind_ == TPrinterPortKind::Queue) {
        std::string failure;
        if (!StartProgram(failure)) {
            Fail(failure);
            error = startError_ != 0 ? startError_ : EPIPE;
            return 0;
        }
    }
    if (closed_ || fd_ < 0) {
        error = EBADF;
        return 0;
    }
    TPipeSignalHold hold;
    // Returns after one successful write, even a partial one: if 1000 of 4096 bytes are taken, the
    // caller must offer the other 3096 again. EAGAIN comes back as 0 with error set, and the same
    // bytes can be retried later.
    for (;;) {
        const ssize_t n = ::write(fd_, data, count);
        if (n >= 0) {
            written_ += uint64_t(n);
            return size_t(n);
        }
        if (errno == EINTR) continue;
        error = errno;
        hold.broken = error == EPIPE;
        return 0;
    }
}

int TPrinterPort::Descriptor() const
{
    return fd_;
}

bool TPrinterPort::ProgramEnded()
{
    // No child means a file, a device, a queue that received no bytes, or a program already
    // collected by an earlier call.
    if (child_ < 0) return true;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(child_, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    // Still running: child_ is kept, so the caller can ask again later.
    if (r == 0) return false;
    child_ = -1;
    // The print is over, so Close and the destructor will not wait a second time.
    closed_ = true;
    if (r < 0) {
        Fail("La stampa su "_cp + portName_ + " non è riuscita: il programma di stampa è sparito."_cp);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail("La stampa su "_cp + portName_ + " (coda " + target_ + ") non è riuscita: il programma di stampa "_cp +
             (WIFEXITED(status) ? "ha risposto con il codice "_cp + std::to_string(WEXITSTATUS(status)) + "."
                                : "si è interrotto."_cp));
    }
    return true;
}

TPrinterPort::~TPrinterPort()
{
    // For a queue this waits until the print program ends, so destroying an open port can take
    // time.
    if (!closed_) Close();
}

bool TPrinterPort::Fail(const std::string& message)
{
    // The first failure is kept, since later ones are usually its consequence. The constant false
    // lets callers write "return Fail(...)".
    if (error_.empty()) error_ = message;
    return false;
}

bool TPrinterPort::Write(const uint8_t* data, size_t count)
{
    // An empty write succeeds without starting a queue's program, but not after a failure or after
    // Close.
    if (count == 0 && error_.empty() && !closed_) return true;
    if (error_.empty() && !closed_ && !started_ && kind_ == TPrinterPortKind::Queue) {
        std::string failure;
        if (!StartProgram(failure)) return Fail(failure);
    }
    if (!error_.empty() || closed_ || fd_ < 0) return Fail("Errore scrivendo sulla stampante "_cp + portName_ + ".");
    int e = 0;
    if (!WriteAll(fd_, data, count, e))
        return Fail("Errore scrivendo sulla stampante "_cp + portName_ + ": " + SystemErrorReason(e) + ".");
    // Counted only when all the bytes have gone; a write that fails halfway adds nothing.
    written_ += count;
    return true;
}

bool TPrinterPort::WaitForProgram()
{
    // The pipe must be closed before waiting: the program reads until the end of its input, and
    // both sides would otherwise wait for each other.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (child_ < 0) return true;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(child_, &status, 0);
    } while (r < 0 && errno == EINTR);
    // Cleared whatever the result, because the system may give a collected process number to
    // another process.
    child_ = -1;
    if (r < 0) return Fail("La stampa su "_cp + portName_ + " non è riuscita: il programma di stampa è sparito."_cp);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status))
        return Fail("La stampa su "_cp + portName_ + " (coda " + target_ + ") non è riuscita: il programma di stampa "
                    "ha risposto con il codice "_cp + std::to_string(WEXITSTATUS(status)) + ".");
    return Fail("La stampa su "_cp + portName_ + " (coda " + target_ + ") non è riuscita: il programma di stampa si è "
                "interrotto."_cp);
}

bool TPrinterPort::Close()
{
    // A repeated call does nothing and returns the first outcome again.
    if (closed_) return error_.empty();
    closed_ = true;
    if (kind_ == TPrinterPortKind::Queue) {
        // The result can be ignored because a failure is recorded in error_, which also holds any
        // earlier write error.
        WaitForProgram();
        return error_.empty();
    }
    if (fd_ >= 0) {
        // fsync brings out errors that write had not yet reported, such as a full disk. EINVAL
        // means the target cannot be synchronised and is not counted as a failure.
        if (kind_ == TPrinterPortKind::File && ::fsync(fd_) != 0 && errno != EINVAL)
            Fail("Errore scrivendo sulla stampante "_cp + portName_ + ": " + SystemErrorReason(errno) + ".");
        // After EINTR the descriptor is already released on Linux, so the close is neither
        // repeated nor reported.
        if (::close(fd_) != 0 && errno != EINTR)
            Fail("Errore scrivendo sulla stampante "_cp + portName_ + ": " + SystemErrorReason(errno) + ".");
        fd_ = -1;
    }
    return error_.empty();
}

bool TPrinterPort::Finish(bool keep)
{
    // Closed first in either case, so that a queue's program is collected even when the print is
    // dropped. Without keep the result is false even if the closing went well.
    const bool closed = Close();
    if (!keep && kind_ == TPrinterPortKind::File && !target_.empty()) ::unlink(target_.c_str());
    return closed && keep;
}

TPrinterPortOpener& PrinterPortOpener()
{
    // The static object is returned by reference, so assigning to it redirects later openings made
    // through it. The explicit return type is needed to turn the TPrinterPort pointer into one to
    // TByteSink.
    static TPrinterPortOpener opener = [](int port, std::string& error) -> std::unique_ptr<TByteSink> {
        return TPrinterPort::Open(port, error);
    };
    return opener;
}
