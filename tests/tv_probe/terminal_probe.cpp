// A tiny program on the terminal driver for the tests that run it inside tmux: it draws a few cells
// and lists every event it receives with its codes, until Alt-X. F5 hands the terminal to a line
// read in the shell's modes, as a shell command would; F6 saves a megabyte to $VELMAR_PROBE_FILE.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <string>

#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/screen.h"
#include "tv/terminal_driver.h"

namespace {

void Put(TScreen& s, int x, int y, const std::string& cp437, uint8_t attr)
{
    for (size_t i = 0; i < cp437.size() && x + int(i) < s.Width(); ++i) s.At(x + int(i), y) = {uint8_t(cp437[i]), attr};
}

std::string Describe(const TEvent& e, int number)
{
    char buf[96];
    if (e.What == evKeyDown) {
        std::snprintf(buf, sizeof buf, "#%02d KEY %04X %02X", number, unsigned(e.KeyCode), unsigned(e.ShiftState));
    } else {
        const char* what = e.What == evMouseDown ? "DOWN" : e.What == evMouseUp ? "UP" : "MOVE";
        std::snprintf(buf, sizeof buf, "#%02d MOUSE %s %d %d %02X %02X", number, what, e.Where.x, e.Where.y,
                      unsigned(e.Buttons), unsigned(e.ShiftState));
    }
    return buf;
}

void Draw(TScreen& s, TPoint size, const std::deque<std::string>& log)
{
    s.Fill({' ', 0x07});
    Put(s, 0, 0, "Sonda del terminale", 0x4E);
    // a double frame in code page 437 around accented letters
    std::string bar(14, '\xCD');
    Put(s, 2, 1, std::string(1, '\xC9').append(bar).append(1, '\xBB'), 0x1F);
    Put(s, 2, 2, std::string(1, '\xBA').append(" Città è così "_cp).append(1, '\xBA'), 0x1F);
    Put(s, 2, 3, std::string(1, '\xC8').append(bar).append(1, '\xBC'), 0x1F);
    Put(s, 20, 2, " chiaro ", 0xF0);  // bright background
    Put(s, 30, 2, " ombra ", 0x08);   // dark grey on black
    char buf[32];
    std::snprintf(buf, sizeof buf, "SIZE %dx%d", size.x, size.y);
    Put(s, 0, 5, buf, 0x07);
    Put(s, 0, 6, "READY>", 0x0F);
    int y = 8;
    for (const std::string& line : log) Put(s, 0, y++, line, 0x07);
    s.Cursor = {6, 6};
    s.CursorVisible = true;
}

// A save through a temporary file, as the program saves; what it came to.
std::string Save()
{
    const char* path = std::getenv("VELMAR_PROBE_FILE");
    if (!path) return "SALVATAGGIO SENZA FILE";
    TBufStream s(path, stCreateSafe, 4096);
    std::string block(4096, 'x');
    for (int i = 0; i < 256 && s.Status == stOk; ++i) s.Write(block.data(), block.size());
    if (s.Commit()) return "SALVATAGGIO RIUSCITO";
    return "SALVATAGGIO NON RIUSCITO " + std::string(std::strerror(s.ErrorInfo));
}

}  // namespace

int main()
{
    TTerminalDriver driver;
    try {
        driver.Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    TScreen& screen = Screen();
    TPoint size = driver.Size();
    screen.Resize(size.x, size.y);
    std::deque<std::string> log;
    int count = 0;
    auto add = [&](const std::string& line) {
        log.push_back(line);
        if (log.size() > 20) log.pop_front();
    };
    bool done = false;
    while (!done) {
        Draw(screen, size, log);
        driver.Flush(screen);
        TEvent e;
        if (driver.TakeResize()) {
            size = driver.Size();
            screen.Resize(size.x, size.y);
            add("RESIZE");
            continue;
        }
        if (!driver.PollEvent(e, 1000)) continue;
        add(Describe(e, ++count));
        if (e.What == evKeyDown && e.KeyCode == kbAltX) done = true;
        if (e.What == evKeyDown && e.KeyCode == kbF6) add(Save());
        if (e.What == evKeyDown && e.KeyCode == kbF5) {
            driver.Suspend();
            std::printf("SOSPESO: scrivi una riga\n");
            std::fflush(stdout);
            char line[128] = "";
            if (!std::fgets(line, sizeof line, stdin)) line[0] = '\0';  // Ctrl-C meanwhile must not end the probe
            line[std::strcspn(line, "\r\n")] = '\0';
            driver.Resume();
            add(std::string("RIPRESO ") + line);
        }
    }
    Draw(screen, size, log);
    driver.Flush(screen);
    driver.Stop();
    std::printf("PROBE DONE\n");
    return 0;
}
