// Points and rectangles of the character screen.
#pragma once

#include <algorithm>

// Gives the integer arithmetic for positions and areas on the screen. Rectangles are half-open, so
// the width is simply b.x - a.x and neighbours can share an edge coordinate without sharing a
// cell. The changing operations work in place and return the object for chaining, and none of them
// puts crossed corners right.
struct TPoint {
    int x = 0;
    int y = 0;

    friend TPoint operator+(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend TPoint operator-(TPoint a, TPoint b) { return {a.x - b.x, a.y - b.y}; }
    TPoint& operator+=(TPoint o) { x += o.x; y += o.y; return *this; }
    TPoint& operator-=(TPoint o) { x -= o.x; y -= o.y; return *this; }
    friend bool operator==(TPoint a, TPoint b) = default;
};

// A is the top left corner, B the cell just past the bottom right corner.
struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint pa, TPoint pb) : a(pa), b(pb) {}

    TRect& Move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
    // Both sides move, so the width changes by 2 * dx; a negative dx shrinks, and Grow(-1, -1)
    // takes a 10 by 5 area to 8 by 3.
    TRect& Grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
    TRect& Intersect(const TRect& r)
    {
        // Areas without a common cell leave a at or past b, which Empty reports.
        a.x = std::max(a.x, r.a.x); a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x); b.y = std::min(b.y, r.b.y);
        return *this;
    }
    TRect& Union(const TRect& r)
    {
        a.x = std::min(a.x, r.a.x); a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x); b.y = std::max(b.y, r.b.y);
        return *this;
    }
    bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    friend bool operator==(const TRect& l, const TRect& r) = default;
};
