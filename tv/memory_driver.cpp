// The memory driver of the tests.
#include "tv/memory_driver.h"

#include "tv/codepage.h"

// Runs a program without a terminal: queued events are handed out by PollEvent, and Flush copies
// the drawn cells for the reading methods. Resize changes the size reported at once, but the text
// read back keeps its old shape until the next Flush.
TMemoryDriver::TMemoryDriver(int width, int height) : size_{width, height} {}

bool TMemoryDriver::TakeResize()
{
    // A resize is reported once, then forgotten.
    bool r = resized_;
    resized_ = false;
    return r;
}

void TMemoryDriver::Resize(int width, int height)
{
    size_ = {width, height};
    resized_ = true;
}

void TMemoryDriver::Flush(const TScreen& screen)
{
    ++flushCount;
    // Kept with the cells, as size_ may already have changed.
    width_ = screen.Width();
    cells_ = screen.Cells();
    cursorVisible = screen.CursorVisible;
    cursor = screen.Cursor;
}

bool TMemoryDriver::PollEvent(TEvent& event, int timeoutMs)
{
    // the test looks at the screen once the program has drawn it and waits
    bool waits = timeoutMs != 0;
    // A poll with timeout 0 is not a wait: it neither calls onIdle nor counts as empty.
    if (waits) lastWaitMs = timeoutMs;
    // Runs before the queue is tested again, so an event queued by onIdle is returned by this same
    // call.
    if (events_.empty() && waits && onIdle) onIdle();
    if (events_.empty()) {
        // With idleLimit 200 the 201st empty wait in a row throws. The count restarts, as it does
        // whenever an event is delivered.
        if (waits && ++emptyPolls_ > idleLimit) {
            emptyPolls_ = 0;
            throw TInputExhausted();
        }
        if (timeoutMs > 0) pretendedMs_ += uint64_t(timeoutMs);
        return false;
    }
    emptyPolls_ = 0;
    event = events_.front();
    events_.pop_front();
    return true;
}

void TMemoryDriver::PushKey(uint16_t keyCode, uint8_t shiftState)
{
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = keyCode;
    e.ShiftState = shiftState;
    events_.push_back(e);
}

void TMemoryDriver::PushText(std::string_view utf8)
{
    for (char c : Utf8ToCp437(utf8)) {
        uint8_t ch = uint8_t(c);
        // Scan code in the high byte, character in the low one: 0x1E and 0x61 make 0x1E61.
        PushKey(uint16_t(ScanCodeOfChar(ch) << 8 | ch));
    }
}

void TMemoryDriver::PushMouse(uint16_t what, TPoint where, uint8_t buttons)
{
    TEvent e;
    e.What = what;
    e.Where = where;
    e.Buttons = what == evMouseUp ? 0 : buttons;
    events_.push_back(e);
}

void TMemoryDriver::PushClick(TPoint where)
{
    PushMouse(evMouseDown, where);
    PushMouse(evMouseUp, where, 0);
}

std::string TMemoryDriver::Line(int y) const
{
    std::string s;
    // A row that is not wholly within the copied cells reads as empty, as does any row before the
    // first Flush.
    if (width_ == 0 || y < 0 || size_t(y + 1) * width_ > cells_.size()) return s;
    for (int x = 0; x < width_; ++x) s += char(cells_[size_t(y) * width_ + x].Char);
    return Cp437ToUtf8(s, true);
}

std::string TMemoryDriver::Text() const
{
    std::string all;
    int rows = width_ ? int(cells_.size() / width_) : 0;
    for (int y = 0; y < rows; ++y) {
        std::string line = Line(y);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        all += line;
        if (y + 1 < rows) all += '\n';
    }
    return all;
}

uint8_t TMemoryDriver::AttrAt(int x, int y) const
{
    return cells_.at(size_t(y) * width_ + x).Attr;
}

uint8_t TMemoryDriver::CharAt(int x, int y) const
{
    return cells_.at(size_t(y) * width_ + x).Char;
}

TPoint TMemoryDriver::Find(std::string_view utf8) const
{
    std::string needle = Utf8ToCp437(utf8);
    int rows = width_ ? int(cells_.size() / width_) : 0;
    for (int y = 0; y < rows; ++y) {
        std::string row;
        // The row is searched in code page bytes, one per cell, so the offset found is the column;
        // in UTF-8 a glyph could take several bytes.
        for (int x = 0; x < width_; ++x) row += char(cells_[size_t(y) * width_ + x].Char);
        size_t p = row.find(needle);
        if (p != std::string::npos) return {int(p), y};
    }
    return {-1, -1};
}
