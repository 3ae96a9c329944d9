// A line of cells that a view fills before it writes it to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tv/screen.h"

// Length of a text without its "~" hot-letter markers.
int CStrLen(std::string_view s);

class TDrawBuffer {
public:
    static constexpr int MaxViewWidth = 1024;

    // Each writer stops at the end of the buffer; an attribute of 0 keeps the cell's attribute.
    void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
    void MoveStr(int indent, std::string_view s, uint8_t attr);
    // "~" switches between the low byte of attrs (normal) and the high byte (hot letter).
    void MoveCStr(int indent, std::string_view s, uint16_t attrs);
    void MoveBuf(int indent, const TCell* source, int count);
    void PutChar(int indent, uint8_t c);
    void PutAttribute(int indent, uint8_t attr);

    // A cell outside the buffer reads and takes the writes of a spare cell that nothing shows.
    TCell& operator[](int i) { return i >= 0 && i < MaxViewWidth ? cells_[size_t(i)] : spare_; }
    const TCell& operator[](int i) const { return i >= 0 && i < MaxViewWidth ? cells_[size_t(i)] : spare_; }
    const TCell* Data() const { return cells_.data(); }
    TCell* Data() { return cells_.data(); }

private:
    std::array<TCell, MaxViewWidth> cells_{};
    TCell spare_{};
};
