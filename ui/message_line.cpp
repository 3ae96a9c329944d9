// The bottom-line message of long work.
#include "ui/message_line.h"

#include <utility>

#include "tv/program.h"

namespace {

// The attribute pair of the message (the platform's SysMonoAttr): normal and "highlighted" alike.
constexpr uint16_t kSysMonoAttr = 0x7070;
constexpr TCell kBlank{' ', uint8_t(kSysMonoAttr & 0xFF)};

}  // namespace

std::vector<TCell> MessageLineBuffer;

void SetBottomMessage(std::string_view text)
{
    size_t width = size_t(Screen().Width());
    MessageLineBuffer.assign(width, kBlank);
    bool hot = false;
    size_t i = 0;
    for (char c : text) {
        if (c == '~') {
            hot = !hot;
            continue;
        }
        if (i >= width) break;
        MessageLineBuffer[i].Char = uint8_t(c);
        MessageLineBuffer[i].Attr = uint8_t(hot ? kSysMonoAttr >> 8 : kSysMonoAttr & 0xFF);
        ++i;
    }
}

void SwapBottomLine(std::vector<TCell>& cells)
{
    TScreen& screen = Screen();
    size_t width = size_t(screen.Width());
    if (cells.size() < width) cells.resize(width, kBlank);
    TCell* row = screen.Row(screen.Height() - 1);
    for (size_t x = 0; x < width; ++x) std::swap(row[x], cells[x]);
    // the work that follows runs no event loop: the message must reach the terminal now
    if (TProgram::Application) TProgram::Application->Flush();
}
