// The text of a report as its routines write it: code page 437 lines ended by CR LF, the printer's
// control bytes only in the printer's version and the colour bytes only when the colour is on, so
// that one routine writes both the printer's and the screen's form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/formatting.h"

class TReportText {
public:
    TReportText(bool toPrinter, bool colour) : toPrinter_(toPrinter), colour_(colour) {}

    bool ToPrinter() const { return toPrinter_; }
    bool Colour() const { return colour_; }

    TReportText& Add(std::string_view text)
    {
        out_ += text;
        return *this;
    }
    TReportText& Add(char c)
    {
        out_ += c;
        return *this;
    }
    // The text, then the line end.
    TReportText& Line(std::string_view text = {})
    {
        out_ += text;
        out_ += "\r\n";
        return *this;
    }
    // Bytes of the printer's version only.
    TReportText& Printer(std::string_view bytes)
    {
        if (toPrinter_) out_ += bytes;
        return *this;
    }
    // ESC r n, the print colour n, only when the colour is on.
    TReportText& Ink(uint8_t n)
    {
        if (colour_) {
            out_ += "\x1Br";
            out_ += char(n);
        }
        return *this;
    }
    TReportText& Bold() { return Printer("\x1B" "E"); }
    TReportText& BoldOff() { return Printer("\x1B" "F"); }
    TReportText& Wide() { return Printer("\x0E"); }
    TReportText& WideOff() { return Printer("\x14"); }
    TReportText& Condensed() { return Printer("\x0F"); }
    TReportText& CondensedOff() { return Printer("\x12"); }
    TReportText& Underline() { return Printer("\x1B-\x01"); }
    TReportText& UnderlineOff() { return Printer(std::string_view("\x1B-\x00", 3)); }
    // count characters CDh or C4h, then the line end.
    TReportText& DoubleRule(size_t count = 79) { return Line(std::string(count, '\xCD')); }
    TReportText& SingleRule(size_t count = 79) { return Line(std::string(count, '\xC4')); }
    // The text padded with blanks to width, never cut.
    TReportText& Padded(std::string_view text, size_t width) { return Add(PadRight(text, width)); }

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    bool toPrinter_;
    bool colour_;
    std::string out_;
};

// An entry's number in a list: at least four digits, zeros before (0001).
inline std::string EntryNumber(int n)
{
    std::string text = std::to_string(n);
    return text.size() < 4 ? std::string(4 - text.size(), '0') + text : text;
}

// The colours of the reports.
enum : uint8_t { InkBlack = 0x00, InkTitle = 0x01, InkList = 0x02, InkRaceTitle = 0x05, InkUser = 0x06 };
