// The serial line on a tty: termios for the speed and framing, the modem ioctls for the lines.
#include "slips/serial_device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "tv/codepage.h"

namespace {

// Pairs a rate in baud with its termios constant, whose own value need not be the rate.
struct TSpeedRow {
    uint32_t Rate;
    speed_t Speed;
};

constexpr TSpeedRow Speeds[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},   {200, B200},
    {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400}, {4800, B4800},
    {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

// The reverse of the table lookup; 0 means that the table has no row for the speed.
uint32_t RateOf(speed_t speed)
{
    for (const TSpeedRow& row : Speeds)
        if (row.Speed == speed) return row.Rate;
    return 0;
}

}  // namespace

// Gives the reason alone; the callers put the path in front of it.
std::string SerialErrorReason(int error)
{
    switch (error) {
    case ENOENT: return "non esiste"_cp;
    case EACCES:
    case EPERM: return "accesso negato";
    case EBUSY: return "è occupata da un altro programma"_cp;
    case ENXIO:
    case ENODEV: return "il dispositivo non è collegato"_cp;
    case ENOTTY: return "non è una porta seriale"_cp;
    case EIO: return "errore di ingresso/uscita";
    case EISDIR: return "è una directory"_cp;
    case ENOTDIR: return "il percorso non è valido"_cp;
    default: return "errore di sistema " + std::to_string(error);
    }
}

speed_t NearestSpeed(uint32_t baud, uint32_t* rate)
{
    const TSpeedRow* best = &Speeds[0];
    // The subtraction is signed, so a rate below the one asked does not wrap around. On a tie the
    // lower rate stays, as the rows ascend and the comparison is strict: 14400 lies 4800 from both
    // 9600 and 19200 and gives 9600.
    for (const TSpeedRow& row : Speeds)
        if (std::labs(long(row.Rate) - long(baud)) < std::labs(long(best->Rate) - long(baud))) best = &row;
    if (rate) *rate = best->Rate;
    return best->Speed;
}

std::unique_ptr<TTtyDevice> TTtyDevice::Open(const std::string& path, std::string& error)
{
    // O_NONBLOCK stays on after the open: WriteSome and ReadSome count on it to come back at once.
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + SerialErrorReason(errno);
        return nullptr;
    }
    std::unique_ptr<TTtyDevice> d(new TTtyDevice());
    // From here on the destructor closes the descriptor on each early return.
    d->fd_ = fd;
    d->path_ = path;
    struct stat st {};
    // All three checks report the same reason: whatever is not a character device with termios
    // settings is no serial port.
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::tcgetattr(fd, &d->saved_) != 0) {
        error = path + ": " + SerialErrorReason(ENOTTY);
        return nullptr;
    }
    // Set only once saved_ is filled, so that the destructor never writes blank settings to the
    // device.
    d->haveSaved_ = true;
    termios t = d->saved_;
    SetTermiosLine(t, TSerialLineSetting());
    if (!d->Apply(t)) {
        // The text is copied out because d, which holds it, is destroyed on return.
        error = d->error_;
        return nullptr;
    }
    d->SetModemControl(true, true);
    return d;
}

TTtyDevice::~TTtyDevice()
{
    if (fd_ < 0) return;
    // The settings must go back while the descriptor is still open.
    if (haveSaved_) ::tcsetattr(fd_, TCSANOW, &saved_);
    ::close(fd_);
}

bool TTtyDevice::Apply(const termios& t)
{
    // TCSANOW changes the line at once, without waiting for queued output to leave.
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) {
        error_ = path_ + ": " + SerialErrorReason(errno);
        return false;
    }
    return true;
}

void SetTermiosLine(termios& t, const TSerialLineSetting& line)
{
    // This must come first: it sets 8 data bits without parity and clears IXON, and would undo the
    // framing and flow chosen below.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    // The old bits go before new ones are set: CS7 put over the CS8 that cfmakeraw leaves would
    // still read as CS8.
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    switch (line.DataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    // Any count other than 5, 6 or 7 gives 8 data bits.
    default: t.c_cflag |= CS8; break;
    }
    switch (line.Parity) {
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    // mark and space: the parity bit is fixed at 1 or 0
    case 'M': t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (line.StopBits == 2) t.c_cflag |= CSTOPB;
    if (line.HardwareFlow) t.c_cflag |= CRTSCTS;
    // With IXANY off, only the XON character restarts output that XOFF stopped.
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (line.SoftwareFlowOut) t.c_iflag |= IXON;
    if (line.SoftwareFlowIn) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = cc_t(line.XonChar);
    t.c_cc[VSTOP] = cc_t(line.XoffChar);
    // With both at 0 a read returns what has arrived, or 0 bytes, which ReadSome passes on as
    // nothing received.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = NearestSpeed(line.Baud);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
}

// Reads back what SetTermiosLine writes. The rate is the one in the table, not the one asked: a
// line set to 14400 reads 9600.
TSerialLineSetting TermiosLine(const termios& t)
{
    TSerialLineSetting line;
    line.Baud = RateOf(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5: line.DataBits = 5; break;
    case CS6: line.DataBits = 6; break;
    case CS7: line.DataBits = 7; break;
    default: line.DataBits = 8; break;
    }
    if (!(t.c_cflag & PARENB))
        line.Parity = 'N';
    else if (t.c_cflag & CMSPAR)
        line.Parity = (t.c_cflag & PARODD) ? 'M' : 'S';
    else
        line.Parity = (t.c_cflag & PARODD) ? 'O' : 'E';
    line.StopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    line.HardwareFlow = (t.c_cflag & CRTSCTS) != 0;
    line.SoftwareFlowOut = (t.c_iflag & IXON) != 0;
    line.SoftwareFlowIn = (t.c_iflag & IXOFF) != 0;
    line.XonChar = uint8_t(t.c_cc[VSTART]);
    line.XoffChar = uint8_t(t.c_cc[VSTOP]);
    return line;
}

bool TTtyDevice::SetLine(const TSerialLineSetting& line)
{
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) {
        error_ = path_ + ": " + SerialErrorReason(errno);
        return false;
    }
    // Starting from the device's current settings keeps the fields SetTermiosLine does not touch.
    SetTermiosLine(t, line);
    return Apply(t);
}

TSerialLineSetting TTtyDevice::Line() const
{
    termios t{};
    // A failed read answers the default setting and leaves error_ as it was.
    if (::tcgetattr(fd_, &t) != 0) return TSerialLineSetting();
    return TermiosLine(t);
}

void TTtyDevice::SetModemControl(bool dtr, bool rts)
{
    // Two masks, because one call only raises bits and the other only lowers them; the other modem
    // lines stay untouched. DTR on with RTS off gives raise = TIOCM_DTR and drop = TIOCM_RTS.
    int raise = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
    int drop = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
    // a pseudo-terminal has no modem lines: it refuses both, which changes nothing
    if (raise) ::ioctl(fd_, TIOCMBIS, &raise);
    if (drop) ::ioctl(fd_, TIOCMBIC, &drop);
}

void TTtyDevice::GetModemControl(bool& dtr, bool& rts) const
{
    int bits = 0;
    // Without modem lines both count as raised.
    if (::ioctl(fd_, TIOCMGET, &bits) != 0) bits = TIOCM_DTR | TIOCM_RTS;
    dtr = (bits & TIOCM_DTR) != 0;
    rts = (bits & TIOCM_RTS) != 0;
}

uint8_t TTtyDevice::ModemStatus() const
{
    int bits = 0;
    // CTS reads high here, so a CTS handshake does not hold output for good on a device without
    // the line.
    if (::ioctl(fd_, TIOCMGET, &bits) != 0) return msClearToSend | msDataSetReady;
    uint8_t status = 0;
    if (bits & TIOCM_CTS) status |= msClearToSend;
    if (bits & TIOCM_DSR) status |= msDataSetReady;
    if (bits & TIOCM_RI) status |= msRingIndicator;
    if (bits & TIOCM_CD) status |= msCarrierDetect;
    return status;
}

long TTtyDevice::WriteSome(const uint8_t* data, size_t count)
{
    if (count == 0) return 0;
    for (;;) {
        const ssize_t n = ::write(fd_, data, count);
        if (n >= 0) return long(n);
        // A signal cut the call short before any byte went, so it is tried again.
        if (errno == EINTR) continue;
        // A full device queue is no error: the caller keeps the bytes and offers them later.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        error_ = path_ + ": " + SerialErrorReason(errno);
        return -1;
    }
}

long TTtyDevice::ReadSome(uint8_t* data, size_t count)
{
    if (count == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, data, count);
        if (n >= 0) return long(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        error_ = path_ + ": " + SerialErrorReason(errno);
        return -1;
    }
}

size_t TTtyDevice::InputWaiting() const
{
    int n = 0;
    return ::ioctl(fd_, FIONREAD, &n) == 0 && n > 0 ? size_t(n) : 0;
}

size_t TTtyDevice::OutputWaiting() const
{
    int n = 0;
    // A device that cannot tell counts as having sent everything, so a wait for its queue to empty
    // can still end.
    return ::ioctl(fd_, TIOCOUTQ, &n) == 0 && n > 0 ? size_t(n) : 0;
}

void TTtyDevice::Flush(bool input, bool output)
{
    // tcflush throws the queued bytes away; it does not send them.
    if (input && output)
        ::tcflush(fd_, TCIOFLUSH);
    else if (input)
        ::tcflush(fd_, TCIFLUSH);
    else if (output)
        ::tcflush(fd_, TCOFLUSH);
}

void TTtyDevice::SendBreak()
{
    ::tcsendbreak(fd_, 0);
}
