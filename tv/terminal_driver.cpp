// The terminal driver: cells out through ncursesw, bytes in through poll() and the key decoder,
// and the terminal always given back as it was found.
#include "tv/terminal_driver.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>

#include "tv/codepage.h"

// last, and without its function-like macros, which clash with names of the standard library
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace {

// Mouse reports for presses, releases and motion with a button held, in the SGR form.
constexpr const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// DOS colour order (black, blue, green, cyan, red, magenta, brown, light grey) to curses colours.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// --- what the signal handlers and the exit hook need; one driver holds the terminal at a time
TTerminalDriver* activeDriver = nullptr;
volatile sig_atomic_t resizeFlag = 0;
volatile sig_atomic_t restoreArmed = 0;
volatile sig_atomic_t handedOver = 0;  // suspended: another program has the terminal
int wakePipe[2] = {-1, -1};
char restoreBytes[512];
size_t restoreLength = 0;
struct termios shellModes;

// Whether a signal's default action ends the program. SIGKILL and SIGSTOP cannot be caught, and
// SIGXFSZ is ignored while the driver runs: a write beyond a file-size limit then fails (EFBIG) and
// is reported as a full disk would be, instead of ending the program in the middle of a save.
bool EndsTheProgram(int sig)
{
    switch (sig) {
    case SIGHUP: case SIGINT: case SIGQUIT: case SIGILL: case SIGTRAP: case SIGABRT: case SIGBUS:
    case SIGFPE: case SIGUSR1: case SIGSEGV: case SIGUSR2: case SIGPIPE: case SIGALRM: case SIGTERM:
    case SIGSTKFLT: case SIGXCPU: case SIGVTALRM: case SIGPROF: case SIGIO: case SIGPWR: case SIGSYS:
        return true;
    default:
        return sig >= SIGRTMIN && sig <= SIGRTMAX;
    }
}

// The faults that the processor raises again when the handler returns.
bool RepeatsOnReturn(int sig, const siginfo_t* info)
{
    return (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info && info->si_code > 0;
}

struct sigaction oldFatal[NSIG];
bool caughtFatal[NSIG];
struct sigaction oldWinch;
struct sigaction oldFileSize;

void WriteAll(const char* s, size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s += w;
        n -= size_t(w);
    }
}

void WriteAll(const std::string& s)
{
    WriteAll(s.data(), s.size());
}

void OnResize(int)
{
    int saved = errno;
    resizeFlag = 1;
    if (wakePipe[1] >= 0) {
        ssize_t ignored = ::write(wakePipe[1], "", 1);
        (void)ignored;
    }
    errno = saved;
}

// Puts the terminal back with async-signal-safe calls only, then lets the signal do what it did before.
void OnFatal(int sig, siginfo_t* info, void*)
{
    // Ctrl-C and Ctrl-\ in the program run meanwhile are its own business, as with system()
    if (handedOver && (sig == SIGINT || sig == SIGQUIT)) return;
    if (restoreArmed) {
        restoreArmed = 0;
        WriteAll(restoreBytes, restoreLength);
        tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
    }
    if (sig > 0 && sig < NSIG && caughtFatal[sig]) sigaction(sig, &oldFatal[sig], nullptr);
    // a fault repeats on return and reaches the old handler; a signal sent is raised again
    if (!RepeatsOnReturn(sig, info)) raise(sig);
}

// The signals of a crash: whatever handles them already (a sanitizer, say) gets them after the
// terminal is back.
bool Crash(int sig)
{
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGABRT || sig == SIGTRAP ||
           sig == SIGSYS;
}

// Catches every signal that would end the program. One the program was started to ignore (nohup)
// stays ignored, and one that a handler of the process's own already takes (a profiler's) stays
// with it, unless it is a crash.
void CatchFatalSignals()
{
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    sa.sa_sigaction = OnFatal;
    sa.sa_flags = SA_RESTART | SA_SIGINFO;
    for (int sig = 1; sig < NSIG; ++sig) {
        caughtFatal[sig] = false;
        if (!EndsTheProgram(sig) || sigaction(sig, nullptr, &oldFatal[sig]) != 0) continue;
        bool plain = !(oldFatal[sig].sa_flags & SA_SIGINFO);
        if (plain && oldFatal[sig].sa_handler == SIG_IGN) continue;
        if (!Crash(sig) && !(plain && oldFatal[sig].sa_handler == SIG_DFL)) continue;
        caughtFatal[sig] = sigaction(sig, &sa, nullptr) == 0;
    }
    struct sigaction ignore{};
    sigemptyset(&ignore.sa_mask);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &oldFileSize);
}

// Gives the signals back the handlers they had before Start.
void RestoreSignals()
{
    sigaction(SIGWINCH, &oldWinch, nullptr);
    sigaction(SIGXFSZ, &oldFileSize, nullptr);
    for (int sig = 1; sig < NSIG; ++sig)
        if (caughtFatal[sig]) {
            sigaction(sig, &oldFatal[sig], nullptr);
            caughtFatal[sig] = false;
        }
}

// Whether the terminal is gone: hung up (closed while another program had it, say), or giving errors.
bool TerminalGone()
{
    struct pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return true;
    struct termios modes;
    return tcgetattr(STDIN_FILENO, &modes) != 0;
}

// Without its terminal the program ends as a hang-up ends it; when the hang-up signal is ignored
// (nohup), it still ends, with the status a hang-up gives.
[[noreturn]] void EndOnHangUp()
{
    restoreArmed = 0;  // there is nothing left to put back
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

// Empties the pipe that wakes a wait when the terminal changes its size.
void DrainWakePipe()
{
    char buf[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], buf, sizeof buf) > 0) {
    }
}

void AtExit()
{
    if (activeDriver) activeDriver->Stop();
}

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WindowSize(int& cols, int& rows)
{
    struct winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    cols = ws.ws_col;
    rows = ws.ws_row;
    return true;
}

std::string Capability(const char* name)
{
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

bool IsUtf8Locale()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type: numbers and dates keep the C conventions the program's texts rely on.
bool SetUpLocale()
{
    std::setlocale(LC_CTYPE, "");
    if (IsUtf8Locale()) return true;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && IsUtf8Locale()) return true;
    std::setlocale(LC_CTYPE, "");
    return false;
}

// A stand-in from the terminal's line drawing set for a glyph the locale cannot write.
const cchar_t* LineDrawing(char32_t c)
{
    switch (c) {
    case U'─': case U'═': return WACS_HLINE;
    case U'│': case U'║': return WACS_VLINE;
    case U'┌': case U'╔': case U'╒': case U'╓': return WACS_ULCORNER;
    case U'┐': case U'╗': case U'╕': case U'╖': return WACS_URCORNER;
    case U'└': case U'╚': case U'╘': case U'╙': return WACS_LLCORNER;
    case U'┘': case U'╝': case U'╛': case U'╜': return WACS_LRCORNER;
    case U'├': case U'╠': case U'╞': case U'╟': return WACS_LTEE;
    case U'┤': case U'╣': case U'╡': case U'╢': return WACS_RTEE;
    case U'┬': case U'╦': case U'╤': case U'╥': return WACS_TTEE;
    case U'┴': case U'╩': case U'╧': case U'╨': return WACS_BTEE;
    case U'┼': case U'╬': case U'╪': case U'╫': return WACS_PLUS;
    case U'░': case U'▒': case U'▓': return WACS_CKBOARD;
    case U'█': case U'▄': case U'▀': case U'▌': case U'▐': case U'■': return WACS_BLOCK;
    case U'↑': case U'▲': return WACS_UARROW;
    case U'↓': case U'▼': return WACS_DARROW;
    case U'←': case U'◄': return WACS_LARROW;
    case U'→': case U'►': return WACS_RARROW;
    case U'°': return WACS_DEGREE;
    case U'±': return WACS_PLMINUS;
    case U'·': case U'∙': return WACS_BULLET;
    default: return nullptr;
    }
}

}  // namespace

TTerminalDriver::TTerminalDriver() = default;

TTerminalDriver::~TTerminalDriver()
{
    Stop();
}

void TTerminalDriver::Start()
{
    if (started_) return;
    if (activeDriver) throw TTerminalUnusable("il terminale è già in uso");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw TTerminalUnusable("lo standard input e lo standard output devono essere un terminale");
    std::fflush(stdout);
    utf8_ = SetUpLocale();
    tcgetattr(STDIN_FILENO, &shellModes);
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }

    // our handlers go in first, so that curses keeps its own out of the way
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnResize;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, &oldWinch);
    CatchFatalSignals();

    SCREEN* sp = newterm(nullptr, stdout, stdin);
    if (sp == nullptr) {
        RestoreSignals();
        throw TTerminalUnusable("il terminale non è riconosciuto (variabile TERM)");
    }
    set_term(sp);
    // a terminal that cannot put its cursor on a cell cannot show a screen of cells
    if (Capability("cup").empty()) {
        endwin();
        delscreen(sp);
        RestoreSignals();
        const char* term = std::getenv("TERM");
        throw TTerminalUnusable("il terminale (TERM=" + std::string(term ? term : "") +
                                ") non sa spostare il cursore: serve un terminale a schermo intero, come xterm");
    }
    screen_ = sp;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    typeahead(-1);  // draw whole frames even while keys are waiting
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    // eight clean data bits, and Enter as CR, whatever the shell had set
    struct termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~tcflag_t(ISTRIP | ICRNL | INLCR | IGNCR | IXON | IXOFF);
        modes.c_cflag = (modes.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    def_prog_mode();

    SetUpColors();
    curs_set(0);
    cursorShape_ = 0;
    erase();
    refresh();

    std::string restore = kMouseOff + Capability("rmkx") + Capability("cnorm") + Capability("sgr0") +
                          Capability("rmcup");
    restoreLength = std::min(restore.size(), sizeof restoreBytes);
    std::memcpy(restoreBytes, restore.data(), restoreLength);
    EnableInput();

    static bool exitHook = false;
    if (!exitHook) exitHook = std::atexit(AtExit) == 0;
    activeDriver = this;
    restoreArmed = 1;
    started_ = true;
    suspended_ = false;
    decoder_.Reset();
    decoder_.escapeDelayMs = EscapeDelayOf(std::getenv("ESCDELAY"));
    Invalidate();
}

void TTerminalDriver::Stop()
{
    if (!started_) return;
    restoreArmed = 0;
    if (!suspended_) {
        DisableInput();
        endwin();
    }
    delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
    RestoreSignals();
    activeDriver = nullptr;
    handedOver = 0;
    started_ = false;
    suspended_ = false;
    decoder_.Reset();
    shadow_.clear();
}

void TTerminalDriver::Suspend()
{
    if (!started_ || suspended_) return;
    restoreArmed = 0;
    DisableInput();
    endwin();
    std::fflush(stdout);
    handedOver = 1;
    suspended_ = true;
}

void TTerminalDriver::Resume()
{
    if (!started_ || !suspended_) return;
    // the terminal closed while the other program had it
    if (TerminalGone()) EndOnHangUp();
    suspended_ = false;
    handedOver = 0;
    refresh();  // back to the program's modes and screen
    EnableInput();
    restoreArmed = 1;
    decoder_.Reset();
    cursorShape_ = -1;
    // the other program may have left its size behind
    int cols, rows;
    if (WindowSize(cols, rows) && (cols != COLS || rows != LINES)) resizeFlag = 1;
    Invalidate();
}

void TTerminalDriver::EnableInput()
{
    WriteAll(kMouseOn + Capability("smkx"));
}

void TTerminalDriver::DisableInput()
{
    WriteAll(kMouseOff + Capability("rmkx"));
}

TPoint TTerminalDriver::Size()
{
    if (started_) return {COLS, LINES};
    int cols, rows;
    if (WindowSize(cols, rows)) return {cols, rows};
    return {TScreen::MinWidth, TScreen::MinHeight};
}

bool TTerminalDriver::TakeResize()
{
    if (!started_ || suspended_) return false;
    DrainWakePipe();
    if (!resizeFlag) return false;
    resizeFlag = 0;
    int cols, rows;
    if (!WindowSize(cols, rows) || (cols == COLS && rows == LINES)) return false;
    resizeterm(rows, cols);
    Invalidate();
    return true;
}

void TTerminalDriver::Invalidate()
{
    shadow_.clear();
    noticeSize_ = {-1, -1};
    if (started_ && !suspended_) clearok(curscr, TRUE);
}

void TTerminalDriver::SetUpColors()
{
    // pair 0 stands for the terminal's own default colours, so every combination gets a pair of
    // its own from 1 up; where one pair is missing (64 or 256 pairs), magenta on magenta has none
    // and shows as blanks on magenta
    colorMode_ = ColorMode::Mono;
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 256) colorMode_ = ColorMode::Colors16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64) colorMode_ = ColorMode::Colors8;
    }
    for (int a = 0; a < 256; ++a) blankOf_[a] = false;
    if (colorMode_ == ColorMode::Mono) {
        // the monochrome adapter's attributes: reverse on a lit background, underline for blue
        for (int a = 0; a < 256; ++a) {
            int fg = a & 7, bg = (a >> 4) & 7;
            attr_t attr = A_NORMAL;
            if (bg != 0) attr |= A_REVERSE;
            else if (fg == 1) attr |= A_UNDERLINE;
            if (a & 8) attr |= A_BOLD;
            attrOf_[a] = uint32_t(attr);
            pairOf_[a] = 0;
        }
        return;
    }

    int n = colorMode_ == ColorMode::Colors16 ? 16 : 8;
    bool spare = COLOR_PAIRS > n * n;
    const int skipped = 5 * n + 5;
    auto color = [](int dos) { return short(kCursesColor[dos & 7] + ((dos & 8) ? 8 : 0)); };
    auto pairNumber = [&](int index) { return short(spare || index < skipped ? index + 1 : index); };
    for (int bg = 0; bg < n; ++bg)
        for (int fg = 0; fg < n; ++fg)
            if (spare || bg * n + fg != skipped) init_pair(pairNumber(bg * n + fg), color(fg), color(bg));
    for (int a = 0; a < 256; ++a) {
        int fg = a & 0x0F, bg = (a >> 4) & (n - 1);
        attr_t attr = A_NORMAL;
        if (n == 8 && fg >= 8) {
            attr |= A_BOLD;  // bright foregrounds as bold where the terminal has eight colours
            fg &= 7;
        }
        if (!spare && bg * n + fg == skipped) {
            blankOf_[a] = !(attr & A_BOLD);
            fg = blankOf_[a] ? 0 : 7;  // light magenta on magenta: the nearest is white
        }
        attrOf_[a] = uint32_t(attr);
        pairOf_[a] = pairNumber(bg * n + fg);
    }
}

void TTerminalDriver::WriteCell(int x, int y, TCell cell)
{
    wchar_t text[2] = {blankOf_[cell.Attr] ? L' ' : wchar_t(Cp437ToUnicode(cell.Char)), L'\0'};
    attr_t attr = attr_t(attrOf_[cell.Attr]);
    short pair = pairOf_[cell.Attr];
    cchar_t cc;
    if (!utf8_ && text[0] >= 0x80) {
        char mb[MB_LEN_MAX];
        std::mbstate_t state{};
        if (std::wcrtomb(mb, text[0], &state) == size_t(-1)) {
            if (const cchar_t* line = LineDrawing(char32_t(text[0]))) {
                attr_t lineAttr;
                short linePair;
                wchar_t lineText[CCHARW_MAX + 1];
                getcchar(line, lineText, &lineAttr, &linePair, nullptr);
                setcchar(&cc, lineText, lineAttr | attr, pair, nullptr);
                mvadd_wch(y, x, &cc);
                return;
            }
            text[0] = L'?';
        }
    }
    setcchar(&cc, text, attr, pair, nullptr);
    mvadd_wch(y, x, &cc);  // the bottom right cell reports an error, but is written
}

bool TTerminalDriver::TooSmall() const
{
    return started_ && (COLS < TScreen::MinWidth || LINES < TScreen::MinHeight);
}

void TTerminalDriver::ShowSizeNotice()
{
    if (noticeSize_ == TPoint{COLS, LINES}) return;
    noticeSize_ = {COLS, LINES};
    shadow_.clear();  // the screen comes back whole once it fits
    erase();
    const std::string notice[] = {
        "Il terminale è di "_cp + std::to_string(COLS) + " x " + std::to_string(LINES) + " caratteri:",
        "ne servono almeno "_cp + std::to_string(TScreen::MinWidth) + " x " + std::to_string(TScreen::MinHeight) + ".",
        "Allarga la finestra per continuare.",
    };
    // each text cut into lines of the terminal's width, the whole centred
    std::vector<std::string> lines;
    for (const std::string& text : notice)
        for (size_t at = 0; at < text.size(); at += size_t(COLS)) lines.push_back(text.substr(at, size_t(COLS)));
    int top = std::max(0, (LINES - int(lines.size())) / 2);
    for (size_t i = 0; i < lines.size() && top + int(i) < LINES; ++i) {
        int left = std::max(0, (COLS - int(lines[i].size())) / 2);
        for (size_t x = 0; x < lines[i].size(); ++x) WriteCell(left + int(x), top + int(i), TCell{uint8_t(lines[i][x]), 0x07});
    }
    curs_set(0);
    cursorShape_ = 0;
    refresh();
}

void TTerminalDriver::Flush(const TScreen& screen)
{
    if (!started_ || suspended_) return;
    if (TooSmall()) {
        ShowSizeNotice();
        return;
    }
    noticeSize_ = {-1, -1};
    int w = std::min(screen.Width(), COLS), h = std::min(screen.Height(), LINES);
    bool full = shadow_.empty() || w != shadowWidth_ || h != shadowHeight_;
    if (full) {
        shadow_.assign(size_t(w) * h, TCell{});
        shadowWidth_ = w;
        shadowHeight_ = h;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TCell& cell = screen.At(x, y);
            TCell& shown = shadow_[size_t(y) * w + x];
            if (!full && shown == cell) continue;
            WriteCell(x, y, cell);
            shown = cell;
        }

    TPoint c = screen.Cursor;
    bool visible = screen.CursorVisible && c.x >= 0 && c.y >= 0 && c.x < w && c.y < h;
    int shape = visible ? (screen.CursorInsert ? 2 : 1) : 0;
    if (shape != cursorShape_) {
        if (curs_set(shape) == ERR && shape == 2) curs_set(1);
        cursorShape_ = shape;
    }
    if (visible) move(c.y, c.x);
    else move(h - 1, w - 1);
    refresh();
}

bool TTerminalDriver::ReadInput()
{
    char buf[4096];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        decoder_.Feed(buf, size_t(n), NowMs());
        return true;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) EndOnHangUp();  // the terminal went away
    return false;
}

bool TTerminalDriver::NextEvent(TEvent& event)
{
    // while the screen does not fit, what is typed or clicked goes nowhere: nobody can see it
    while (decoder_.Next(event))
        if (!TooSmall()) return true;
    return false;
}

bool TTerminalDriver::PollEvent(TEvent& event, int timeoutMs)
{
    if (NextEvent(event)) return true;
    if (!started_ || suspended_) return false;
    long long deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
    for (;;) {
        if (decoder_.FlushIfDue(NowMs()) && NextEvent(event)) return true;
        long long now = NowMs();
        long long wait = deadline < 0 ? -1 : std::max(0LL, deadline - now);
        if (long long due = decoder_.EscapeDueMs(); due >= 0) {
            long long escape = std::max(0LL, due - now);
            wait = wait < 0 ? escape : std::min(wait, escape);
        }
        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        int r = poll(fds, 2, int(std::min<long long>(wait, INT_MAX)));
        if (r < 0 && errno != EINTR) return false;
        if (r > 0 && (fds[1].revents & POLLIN)) {
            // a new size: the caller takes it before it waits again
            DrainWakePipe();
            if (resizeFlag) return false;
        }
        if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) && ReadInput() && NextEvent(event))
            return true;
        if (deadline >= 0 && NowMs() >= deadline)
            return decoder_.FlushIfDue(NowMs()) && NextEvent(event);
    }
}

void TTerminalDriver::Beep()
{
    if (started_ && !suspended_) WriteAll("\a", 1);
}
