// The message box sized to its text.
#include "ui/long_message_box.h"

#include <algorithm>

#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/message_box.h"

namespace {

// The lines the text takes at a width, broken at blanks as the box breaks them.
int LinesAt(const std::string& text, int width)
{
    int lines = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        size_t line = at;
        do {
            ++lines;
            if (end - line <= size_t(width)) break;
            size_t cut = text.rfind(' ', line + size_t(width));
            if (cut == std::string::npos || cut <= line) cut = line + size_t(width);
            line = cut + (text[cut] == ' ' ? 1 : 0);
        } while (line < end);
        at = end + 1;
    }
    return std::max(lines, 1);
}

}  // namespace

uint16_t LongMessageBox(const std::string& text, uint16_t options)
{
    if (!TProgram::Desktop) return AppMessageBoxText(text, options);
    const TPoint room = TProgram::Desktop->Size;
    // the box of 40 x 9 holds four lines of 35
    if (LinesAt(text, 35) <= 4) return AppMessageBoxText(text, options);
    const int width = std::min(76, room.x);
    const int height = std::min(LinesAt(text, width - 5) + 5, room.y);
    TRect box(0, 0, width, height);
    box.Move((room.x - width) / 2, (room.y - height) / 2);
    const TFormatParam params[] = {text};
    return AppMessageBoxRect(box, "%s", params, options);
}
