// Memos.
#include "tv/memo.h"

#include <algorithm>
#include <cstring>

// Moves an editor's text in and out of a fixed-size dialog record. The buffer is held to 0xFFFD
// bytes because DataSize adds the 2 length bytes in 16 bits: 65533 + 2 is 65535, the largest that
// fits.
TMemo::TMemo(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
             size_t bufSize)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, std::min<size_t>(bufSize, 0xFFFD))
{
}

const TPalette& TMemo::GetPalette() const
{
    static const TPalette p = MakePalette({26, 27});
    return p;
}

void TMemo::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown && event.KeyCode == kbTab) return;
    TEditor::HandleEvent(event);
}

uint16_t TMemo::DataSize()
{
    return uint16_t(MaxSize + 2);
}

void TMemo::GetData(void* rec)
{
    auto* p = static_cast<uint8_t*>(rec);
    std::string bytes = buffer_.Bytes();
    size_t room = DataSize() - 2u;
    // A text longer than the record's room is cut, and the length written is that of the cut text.
    size_t n = std::min(bytes.size(), room);
    p[0] = uint8_t(n);
    p[1] = uint8_t(n >> 8);
    std::memcpy(p + 2, bytes.data(), n);
    std::memset(p + 2 + n, 0, room - n);
}

void TMemo::SetData(const void* rec)
{
    auto* p = static_cast<const uint8_t*>(rec);
    // Low byte first: 0x34, 0x12 means 0x1234.
    size_t n = std::min<size_t>(size_t(p[0] | p[1] << 8), DataSize() - 2u);
    LoadBytes(std::string_view(reinterpret_cast<const char*>(p + 2), n));
}
