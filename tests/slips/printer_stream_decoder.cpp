// The reader of ESC/P and PCL printer streams for the tests of the slip drivers.
#include "tests/slips/printer_stream_decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Turns the bytes sent to a printer into a listing of commands and into glyphs and dots placed on
// pages. TDecoder reads the stream with one cursor, at_: plain bytes print, control bytes act at
// once, and escapes go to EscP or Pcl, which check that the sequence is whole, list it, move the
// head h_ and step the cursor on. Printed text is gathered and listed before the next command, so
// the listing keeps the stream's order. The functions after the decoder work on the finished
// TDecodedPrint: they list it, search it by place, draw it or compare it with a stored dump.
constexpr uint8_t ESC = 0x1B;

std::string Hex(uint8_t b)
{
    char s[4];
    std::snprintf(s, sizeof s, "%02X", b);
    return s;
}

// What the print head and the paper do, in 1/10800 inch.
struct THead {
    int Page = 0;
    int64_t X = 0;
    int64_t Y = 0;
    int64_t LeftMargin = 0;
    // Six lines to the inch, 1800 units; the width below is ten characters to the inch, 1080
    // units.
    int64_t LineSpacing = UnitsPerInch / 6;
    int64_t CharWidth = UnitsPerInch / 10;
    int64_t ExtraSpace = 0;
    // The pitch is kept as separate flags and not as one width, so that switching one off brings
    // back what the others give. Width() combines them for each character.
    bool Elite = false;
    bool Fifteen = false;
    bool Condensed = false;
    bool DoubleWidth = false;
    // Ends at the next LF, unlike DoubleWidth, which lasts until a command clears it.
    bool OneLineDoubleWidth = false;
    bool UserCharacters = false;
    bool LetterQuality = false;
    int64_t VerticalUnit = Units(1, 360);  // of ESC ( v
    // PCL: the horizontal and vertical motion indexes.
    int64_t Hmi = UnitsPerInch / 10;
    int64_t Vmi = UnitsPerInch / 6;
};

// Decodes one stream once: b_ refers to the caller's bytes, which must outlive the decoder, and
// Run moves the result out.
class TDecoder {
public:
    TDecoder(const std::vector<uint8_t>& bytes, TPrinterLanguage language) : b_(bytes), lang_(language) {}

    TDecodedPrint Run()
    {
        // The escape handlers move at_ themselves, past the sequence or to the end when it is cut;
        // text and control bytes are stepped over here.
        while (at_ < b_.size()) {
            const uint8_t c = b_[at_];
            if (c == ESC) {
                FlushText();
                if (lang_ == TPrinterLanguage::Pcl)
                    Pcl();
                else
                    EscP();
            } else if (c < 0x20 || c == 0x7F) {
                FlushText();
                Control(c);
                ++at_;
            } else {
                text_ += char(c);
                Print(c);
                ++at_;
            }
        }
        // Text that runs to the end of the stream has no command after it to list it.
        FlushText();
        return std::move(out_);
    }

private:
    // The Bull's 9-pin language counts as nine pins too; EscPBull24Pin takes the 24-pin measures.
    bool Nine() const { return lang_ == TPrinterLanguage::EscP9Pin || lang_ == TPrinterLanguage::EscPBull; }
    // The ESC 3 and ESC J step.
    int64_t FeedUnit() const { return Nine() ? Units(1, 216) : Units(1, 180); }

    int64_t Width() const
    {
        if (lang_ == TPrinterLanguage::Pcl) return h_.Hmi;
        // Twelve to the inch is 900 units, fifteen 720, ten 1080. Condensed turns 900 into 540 and
        // 1080 into 630, and is ignored at fifteen.
        int64_t w = h_.Elite ? UnitsPerInch / 12 : h_.Fifteen ? UnitsPerInch / 15 : UnitsPerInch / 10;
        if (h_.Condensed && !h_.Fifteen) w = h_.Elite ? UnitsPerInch / 20 : Units(7, 120);
        // Doubled once, even when both kinds of double width are on.
        if (h_.DoubleWidth || h_.OneLineDoubleWidth) w *= 2;
        return w;
    }

    void Line(const std::string& s) { out_.Commands.push_back(s); }

    void FlushText()
    {
        if (text_.empty()) return;
        std::string s = "TEXT \"";
        for (char ch : text_) {
            const uint8_t u = uint8_t(ch);
            // Quotes, backslashes and bytes outside printable ASCII are listed in hex, a quote as
            // \x22, so a listing line stays plain text and its closing quote cannot be mistaken.
            if (u >= 0x20 && u < 0x7F && ch != '"' && ch != '\\')
                s += ch;
            else
                s += "\\x" + Hex(u);
        }
        Line(s + "\"");
        text_.clear();
    }

    void Print(uint8_t c)
    {
        const int64_t w = Width();
        // A blank moves the head but leaves no glyph; TextLines puts blanks back from the gaps.
        if (c != ' ') {
            // The downloaded shape is used when user characters are switched on and this code has
            // been defined; otherwise the glyph is the printer's own.
            const bool downloaded = h_.UserCharacters && userChars_.count(c) > 0;
            out_.Glyphs.push_back({h_.Page, h_.X, h_.Y, w, c, downloaded});
            if (downloaded) {
                const std::vector<uint32_t>& columns = userChars_[c];
                const int rows = Nine() ? 8 : 24;
                const int64_t dotY = Nine() ? Units(1, 72) : Units(1, 180);
                // The columns share the width of the character: 11 columns in 1080 units stand 98
                // apart, the remainder being dropped. A character defined with no columns would
                // divide by zero, hence the test.
                const int64_t dotX = columns.empty() ? 0 : w / int64_t(columns.size());
                for (size_t col = 0; col < columns.size(); ++col)
                    for (int r = 0; r < rows; ++r)
                        if (columns[col] & (1u << (rows - 1 - r)))
                            out_.Dots.push_back({h_.Page, h_.X + int64_t(col) * dotX, h_.Y + r * dotY});
            }
        }
        h_.X += w + h_.ExtraSpace;
    }

    void NewLine() { h_.Y += lang_ == TPrinterLanguage::Pcl ? h_.Vmi : h_.LineSpacing; }

    void Control(uint8_t c)
    {
        switch (c) {
        case 0x0D: Line("CR"); h_.X = h_.LeftMargin; break;
        // LF moves down and leaves X where it is; going back to the margin takes a CR.
        case 0x0A: Line("LF"); NewLine(); h_.OneLineDoubleWidth = false; break;
        case 0x0C:
            Line("FF");
            // The next page starts at its top and at the left margin, and keeps the pitch and line
            // spacing.
            ++out_.FormFeeds;
            ++h_.Page;
            h_.Y = 0;
            h_.X = h_.LeftMargin;
            break;
        case 0x0F: Line("SI"); h_.Condensed = true; break;
        case 0x12: Line("DC2"); h_.Condensed = false; break;
        case 0x0E: Line("SO"); h_.OneLineDoubleWidth = true; break;
        case 0x14: Line("DC4"); h_.OneLineDoubleWidth = false; break;
        // Goes back by the width in force now and stops at the left margin.
        case 0x08: Line("BS"); h_.X = std::max(h_.LeftMargin, h_.X - Width()); break;
        case 0x09: {
            Line("HT");
            // Stops stand every eight characters from the left margin, at the present width. With
            // 1080 units a character they are 8640 apart, so from X 9000 and margin 0 the head
            // goes to 17280; from a stop it goes on to the next one.
            const int64_t tab = 8 * Width();
            h_.X = h_.LeftMargin + ((h_.X - h_.LeftMargin) / tab + 1) * tab;
            break;
        }
        // Feeds like LF, but does not end the one-line double width.
        case 0x0B: Line("VT"); NewLine(); break;
        case 0x07: Line("BEL"); break;
        case 0x11: Line("DC1"); break;
        case 0x13: Line("DC3"); break;
        case 0x18: Line("CAN"); break;
        default: Line("CTRL " + Hex(c)); break;
        }
    }

    // The byte i places after the current one; false past the end (the stream is cut).
    bool Have(size_t n) const { return at_ + n <= b_.size(); }
    // Does no check of its own: Have must cover the byte first. At(0) is the ESC, At(1) the
    // command letter and At(2) the first parameter.
    uint8_t At(size_t i) const { return b_[at_ + i]; }

    void Cut(const std::string& what)
    {
        // The cut goes both to the listing and to Unknown. Moving the cursor to the end stops Run,
        // so the rest of a broken sequence is not taken for text.
        Line("CUT " + what);
        out_.Unknown.push_back("cut " + what);
        at_ = b_.size();
    }

    // An ESC/P sequence "ESC c" followed by n parameter bytes, written in decimal.
    std::string Params(const std::string& name, size_t n)
    {
        // Reads from the cursor, so it must run before at_ moves past the sequence.
        std::string s = name;
        for (size_t i = 0; i < n; ++i) s += " " + std::to_string(At(2 + i));
        return s;
    }

    void EscP()
    {
        if (!Have(2)) return Cut("ESC");
        const uint8_t c = At(1);
        // Checks the length, lists the command and steps over it. The effect is applied after it
        // returns true, when the parameters lie behind the cursor: b_[at_ - 1] is the last one and
        // b_[at_ - 2] the one before.
        auto simple = [&](const std::string& name, size_t params) -> bool {
            if (!Have(2 + params)) {
                Cut(name);
                return false;
            }
            Line(Params(name, params));
            at_ += 2 + params;
            return true;
        };
        const int64_t pitch = Width();
        switch (c) {
        case '@': {
            // The reset brings back the default modes and X 0, but does not move the paper, so
            // page and Y are carried over.
            const int page = h_.Page;
            const int64_t y = h_.Y;
            h_ = THead();
            h_.Page = page;
            h_.Y = y;
            simple("ESC @", 0);
            return;
        }
        // For one sixth of an inch, 1800 units, n is 36 on the 9-pin printers (50 units each) and
        // 30 on the others (60 each).
        case '3': if (simple("ESC 3", 1)) h_.LineSpacing = b_[at_ - 1] * FeedUnit(); return;
        case 'A': if (simple("ESC A", 1)) h_.LineSpacing = b_[at_ - 1] * (Nine() ? Units(1, 72) : Units(1, 60)); return;
        case '0': if (simple("ESC 0", 0)) h_.LineSpacing = UnitsPerInch / 8; return;
        case '2': if (simple("ESC 2", 0)) h_.LineSpacing = UnitsPerInch / 6; return;
        case 'J': if (simple("ESC J", 1)) h_.Y += b_[at_ - 1] * FeedUnit(); return;
        case 'j': if (simple("ESC j", 1)) h_.Y -= b_[at_ - 1] * FeedUnit(); return;
        case '$':
            // An absolute place in 1/60 inch from the left margin, low byte first: 44 and 1 make
            // 300, which is 5 inches or 54000 units.
            if (simple("ESC $", 2)) h_.X = h_.LeftMargin + Units(b_[at_ - 2] + 256 * b_[at_ - 1], 60);
            return;
        case '\\':
            if (simple("ESC \\", 2)) {
                // The distance is signed, so the head can go left: bytes 136 and 255 make -120,
                // one inch back at 1/120.
                const int16_t n = int16_t(b_[at_ - 2] | (b_[at_ - 1] << 8));
                h_.X += n * (Nine() || !h_.LetterQuality ? Units(1, 120) : Units(1, 180));
            }
            return;
        case ' ':
            if (simple("ESC SP", 1)) h_.ExtraSpace = b_[at_ - 1] * (Nine() || !h_.LetterQuality ? Units(1, 120) : Units(1, 180));
            return;
        case '!':
            if (simple("ESC !", 1)) {
                // One byte sets these three modes together, and a clear bit switches its mode off:
                // 21h gives elite and double width and ends condensed.
                const uint8_t n = b_[at_ - 1];
                h_.Elite = n & 0x01;
                h_.Condensed = n & 0x04;
                h_.DoubleWidth = n & 0x20;
            }
            return;
        case 'M': if (simple("ESC M", 0)) h_.Elite = true, h_.Fifteen = false; return;
        case 'P': if (simple("ESC P", 0)) h_.Elite = false, h_.Fifteen = false; return;
        case 'g': if (simple("ESC g", 0)) h_.Fifteen = true; return;
        case 0x0F: if (simple("ESC SI", 0)) h_.Condensed = true; return;
        case 0x12: if (simple("ESC DC2", 0)) h_.Condensed = false; return;
        case 0x0E: if (simple("ESC SO", 0)) h_.OneLineDoubleWidth = true; return;
        // The parameter is taken both as the number 1 and as the digit '1'.
        case 'W': if (simple("ESC W", 1)) h_.DoubleWidth = b_[at_ - 1] == 1 || b_[at_ - 1] == '1'; return;
        case 'x': if (simple("ESC x", 1)) h_.LetterQuality = b_[at_ - 1] == 1 || b_[at_ - 1] == '1'; return;
        // The margin is counted in characters at the width in force when the command comes, so a
        // later change of pitch does not move it.
        case 'l': if (simple("ESC l", 1)) h_.LeftMargin = b_[at_ - 1] * pitch; return;
        // Commands that just call simple, like this one, are listed and stepped over without
        // touching the head.
        case 'Q': simple("ESC Q", 1); return;
        case 'C':
            // ESC C n lines, ESC C 0 n inches
            if (!Have(3)) return Cut("ESC C");
            // A zero after the C means that one more byte follows with the inches. Taking the
            // wrong length would leave that byte to be read as text or as a control.
            simple("ESC C", At(2) == 0 ? 2 : 1);
            return;
        case 'N': simple("ESC N", 1); return;
        case 'O': simple("ESC O", 0); return;
        case 't': simple("ESC t", 1); return;
        case 'R': simple("ESC R", 1); return;
        case 'U': simple("ESC U", 1); return;
        case '<': simple("ESC <", 0); return;
        case '6': simple("ESC 6", 0); return;
        case '7': simple("ESC 7", 0); return;
        case '8': simple("ESC 8", 0); return;
        case '9': simple("ESC 9", 0); return;
        case 'E': simple("ESC E", 0); return;
        case 'F': simple("ESC F", 0); return;
        case 'G': simple("ESC G", 0); return;
        case 'H': simple("ESC H", 0); return;
        case '4': simple("ESC 4", 0); return;
        case '5': simple("ESC 5", 0); return;
        case '-': simple("ESC -", 1); return;
        case 'k': simple("ESC k", 1); return;
        case 0x19: simple("ESC EM", 1); return;
        case 'p': simple("ESC p", 1); return;
        case 's': simple("ESC s", 1); return;
        case 'D': {
            // tab stops up to a NUL
            size_t n = 2;
            while (at_ + n < b_.size() && b_[at_ + n] != 0) ++n;
            if (at_ + n >= b_.size()) return Cut("ESC D");
            std::string s = "ESC D";
            for (size_t i = 2; i < n; ++i) s += " " + std::to_string(b_[at_ + i]);
            Line(s + " 0");
            at_ += n + 1;
            return;
        }
        case '%':
            // The two Bull languages send two bytes here and the first one chooses, hence at_ - 2;
            // the others send one.
            if (lang_ == TPrinterLanguage::EscPBull || lang_ == TPrinterLanguage::EscPBull24Pin) {
                if (simple("ESC %", 2)) h_.UserCharacters = b_[at_ - 2] & 1;
            } else if (simple("ESC %", 1)) {
                h_.UserCharacters = b_[at_ - 1] & 1;
            }
            return;
        case ':': simple("ESC :", 3); return;
        case '&': Download(); return;
        case 'K': BitImage("ESC K", 60, false); return;
        case 'L': BitImage("ESC L", 120, false); return;
        case 'Y': BitImage("ESC Y", 120, false); return;
        case 'Z': BitImage("ESC Z", 240, false); return;
        case '*': {
            if (!Have(3)) return Cut("ESC *");
            const uint8_t m = At(2);
            const int dpi[] = {60, 120, 120, 240, 80, 72, 90};
            const bool wide = m >= 32;
            // Modes from 32 up have 24 dots in a column, the lower ones 8. The mode gives the dots
            // to the inch across: 33 is 120 and 39 is 180.
            const int mode = wide ? (m == 32 ? 60 : m == 33 ? 120 : m == 38 ? 90 : m == 39 ? 180 : 360) : (m <= 6 ? dpi[m] : 60);
            ++at_;  // the mode byte stands before the count
            BitImage("ESC * " + std::to_string(m), mode, wide);
            return;
        }
        case '(': {
            if (!Have(5)) return Cut("ESC (");
            const uint8_t kind = At(2);
            const size_t n = size_t(At(3) | (At(4) << 8));
            // The length stands in the sequence itself, so a kind without an effect here is still
            // listed and skipped whole.
            if (!Have(5 + n)) return Cut(std::string("ESC (") + char(kind));
            std::string s = std::string("ESC (") + char(kind) + " " + std::to_string(At(3)) + " " + std::to_string(At(4));
            for (size_t i = 0; i < n; ++i) s += " " + std::to_string(At(5 + i));
            Line(s);
            // Small v moves from the present Y by a signed distance, capital V sets Y outright;
            // both count in the unit that U sets.
            if (kind == 'v' && n == 2) h_.Y += int16_t(At(5) | (At(6) << 8)) * h_.VerticalUnit;
            if (kind == 'V' && n == 2) h_.Y = int16_t(At(5) | (At(6) << 8)) * h_.VerticalUnit;
            // The unit is given in 1/3600 inch: 10 makes 30 units, 1/360 inch, the same as the
            // default.
            if (kind == 'U' && n == 1 && At(5) != 0) h_.VerticalUnit = UnitsPerInch * At(5) / 3600;
            at_ += 5 + n;
            return;
        }
        default: {
            const std::string s = "UNKNOWN ESC " + Hex(c);
            Line(s);
            out_.Unknown.push_back(s);
            // The length of an unknown command cannot be told, so just ESC and its letter are
            // skipped, and what follows is read as ordinary bytes.
            at_ += 2;
            return;
        }
        }
    }

    // ESC & 0 n m, then for each character n..m its attribute byte and its columns: 11 of 8 dots on
    // the 9-pin printers (the Bull's attribute comes after a byte 00h); on the 24-pin ones three bytes
    // (left space, width, right space) and width columns of three bytes.
    void Download()
    {
        if (!Have(5)) return Cut("ESC &");
        const uint8_t first = At(3), last = At(4);
        size_t p = at_ + 5;
        std::string s = "ESC & " + std::to_string(At(2)) + " " + std::to_string(first) + " " + std::to_string(last) + " :";
        const size_t lead = lang_ == TPrinterLanguage::EscPBull ? 1 : 0;
        // The counter is an int: a byte could not pass 255, and a range ending there would not
        // stop.
        for (int ch = first; ch <= last; ++ch) {
            std::vector<uint32_t> columns;
            if (Nine()) {
                // Twelve bytes are the attribute and 11 columns, after the Bull's extra byte. Once
                // p has passed that byte, the columns are at p + 1 to p + 11 for both kinds.
                if (p + lead + 12 > b_.size()) return Cut("ESC &");
                s += " [" + (lead ? Hex(b_[p]) + " " : std::string()) + Hex(b_[p + lead]) + "]";
                p += lead;
                for (int i = 1; i <= 11; ++i) {
                    columns.push_back(b_[p + size_t(i)]);
                    s += " " + Hex(b_[p + size_t(i)]);
                }
                p += 12;
            } else {
                if (p + 3 > b_.size()) return Cut("ESC &");
                const size_t width = b_[p + 1];
                // Checked in two steps, because the width has to be read before the length of the
                // columns is known.
                if (p + 3 + 3 * width > b_.size()) return Cut("ESC &");
                s += " [" + Hex(b_[p]) + " " + Hex(b_[p + 1]) + " " + Hex(b_[p + 2]) + "]";
                for (size_t i = 0; i < width; ++i) {
                    const size_t q = p + 3 + 3 * i;
                    // The first byte holds the upper dots and goes to the high bits, so bit 23 is
                    // the top dot, the order in which Print takes them.
                    columns.push_back(uint32_t(b_[q]) << 16 | uint32_t(b_[q + 1]) << 8 | b_[q + 2]);
                    s += " " + Hex(b_[q]) + Hex(b_[q + 1]) + Hex(b_[q + 2]);
                }
                p += 3 + 3 * width;
            }
            // A new definition replaces the one before. Characters read before a cut stay defined,
            // though the listing then shows just the cut.
            userChars_[uint8_t(ch)] = columns;
        }
        Line(s);
        at_ = p;
    }

    // A bit image of n columns (nL + 256 nH after the command letter, shift bytes further on), each
    // one byte of 8 dots (three bytes of 24 for the wide modes), the top dot in bit 7.
    void BitImage(const std::string& name, int dpi, bool wide)
    {
        const size_t base = 2;
        if (!Have(base + 2)) return Cut(name);
        // Columns are counted, not bytes: 44 and 1 make 300 columns, which take 300 bytes or, in
        // the wide modes, 900.
        const size_t columns = size_t(At(base) | (At(base + 1) << 8));
        const size_t bytesPer = wide ? 3 : 1;
        if (!Have(base + 2 + columns * bytesPer)) return Cut(name);
        std::string s = name + " " + std::to_string(At(base)) + " " + std::to_string(At(base + 1)) + " :";
        // The densities used here divide the inch's 10800 units evenly (240 gives 45, 80 gives
        // 135), so long images gather no rounding error.
        const int64_t dotX = Units(1, dpi);
        const int64_t dotY = wide ? Units(1, 180) : (Nine() ? Units(1, 72) : Units(1, 60));
        for (size_t col = 0; col < columns; ++col) {
            uint32_t bits = 0;
            for (size_t k = 0; k < bytesPer; ++k) {
                const uint8_t v = At(base + 2 + col * bytesPer + k);
                // The blank comes before the first byte of a column, so a 24-dot column is listed
                // as one group of six digits.
                s += (k == 0 ? " " : "") + Hex(v);
                bits = bits << 8 | v;
            }
            const int rows = int(8 * bytesPer);
            for (int r = 0; r < rows; ++r)
                if (bits & (1u << (rows - 1 - r)))
                    out_.Dots.push_back({h_.Page, h_.X + int64_t(col) * dotX, h_.Y + r * dotY});
        }
        Line(s);
        // The head ends at the right edge of the image, blank columns included, and what is
        // printed next goes on from there.
        h_.X += int64_t(columns) * dotX;
        at_ += base + 2 + columns * bytesPer;
    }

    // PCL: ESC E, ESC 9, ESC = and the parameterized sequences: ESC, a character 21h..2Fh, a group
    // character 60h..7Eh (none for "ESC (10U"), then values with their letters, a lower-case letter
    // going on with the next value and an upper-case one ending the sequence.
    void Pcl()
    {
        if (!Have(2)) return Cut("ESC");
        const uint8_t c = At(1);
        if (c == 'E') {
            Line("ESC E");
            // Keeps the page number but, unlike ESC @, takes Y back to the top.
            const int page = h_.Page;
            h_ = THead();
            h_.Page = page;
            at_ += 2;
            return;
        }
        if (c == '9' || c == '=' || c == 'Y' || c == 'Z') {
            Line(std::string("ESC ") + char(c));
            if (c == '=') h_.Y += h_.Vmi / 2;
            at_ += 2;
            return;
        }
        if (c < 0x21 || c > 0x2F) {
            const std::string s = "UNKNOWN ESC " + Hex(c);
            Line(s);
            out_.Unknown.push_back(s);
            at_ += 2;
            return;
        }
        size_t p = at_ + 2;
        char group = 0;
        // The group letter may be missing, as in "ESC (10U"; group then stays 0 and p stays on the
        // first digit.
        if (p < b_.size() && b_[p] >= 0x60 && b_[p] <= 0x7E) group = char(b_[p++]);
        std::string s = std::string("ESC ") + char(c) + (group ? std::string(1, group) : std::string());
        // One turn for each value with its letter. In "ESC *p300x400Y" the small x sets X to 300 *
        // 36 = 10800 and goes on; the capital Y sets Y to 14400 and ends the sequence.
        for (;;) {
            const size_t start = p;
            while (p < b_.size() && (b_[p] == '+' || b_[p] == '-' || b_[p] == '.' || (b_[p] >= '0' && b_[p] <= '9'))) ++p;
            if (p >= b_.size()) return Cut(s);
            const std::string value(b_.begin() + std::ptrdiff_t(start), b_.begin() + std::ptrdiff_t(p));
            const char letter = char(b_[p++]);
            s += value + letter;
            const bool last = letter >= '@' && letter <= '^';
            // The sign decides the meaning: +30 moves from the present place, 30 is the place
            // itself.
            const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
            const double v = value.empty() ? 0 : std::atof(value.c_str());
            const char command = char(std::toupper(static_cast<unsigned char>(letter)));
            if (command == 'W' && (c == '*' || c == '(' || c == ')')) {
                // data bytes follow
                const size_t n = size_t(v);
                // The value counts raw bytes, which may look like digits, letters or ESC, so they
                // are skipped by number and not read as values.
                if (p + n > b_.size()) return Cut(s);
                s += " :";
                for (size_t i = 0; i < n; ++i) s += " " + Hex(b_[p + i]);
                p += n;
            }
            // Applied value by value, because a later value can depend on an earlier one in the
            // same sequence.
            PclEffect(char(c), group, command, v, relative);
            if (last) break;
        }
        Line(s);
        at_ = p;
    }

    void PclEffect(char c, char group, char command, double v, bool relative)
    {
        // Sets the coordinate, or adds to it when the value had a sign.
        auto place = [&](int64_t& coord, int64_t units) { coord = relative ? coord + units : units; };
        if (c == '*' && group == 'p') {
            // One dot is 1/300 inch, 36 units.
            if (command == 'X') place(h_.X, int64_t(v * 36));
            if (command == 'Y') place(h_.Y, int64_t(v * 36));
        } else if (c == '&' && group == 'a') {
            // Columns and rows are measured with the motion indexes in force now; changing an
            // index later does not move the place already set.
            if (command == 'C') place(h_.X, int64_t(v * double(h_.Hmi)));
            if (command == 'R') place(h_.Y, int64_t(v * double(h_.Vmi)));
            if (command == 'H') place(h_.X, int64_t(v * 15));  // decipoints
            if (command == 'V') place(h_.Y, int64_t(v * 15));
        } else if (c == '&' && group == 'k') {
            if (command == 'H') h_.Hmi = int64_t(v * 90);  // 1/120 inch
            // Pitch by code: 2 gives 648 units a character, 4 gives 900 and other values 1080.
            if (command == 'S') h_.Hmi = v == 2 ? Units(3, 50) : v == 4 ? UnitsPerInch / 12 : UnitsPerInch / 10;
        } else if (c == '&' && group == 'l') {
            if (command == 'C') h_.Vmi = int64_t(v * 225);  // 1/48 inch
            // Lines to the inch, so 6 gives 1800 units; zero is left out because it would divide
            // by zero.
            if (command == 'D' && v > 0) h_.Vmi = int64_t(UnitsPerInch / v);
        } else if (c == '(' && group == 's') {
            // Characters to the inch, fractions allowed and the result cut to whole units: 16.67
            // gives 647.
            if (command == 'H' && v > 0) h_.Hmi = int64_t(UnitsPerInch / v);
        }
    }

    const std::vector<uint8_t>& b_;
    TPrinterLanguage lang_;
    size_t at_ = 0;
    THead h_;
    std::string text_;
    // Kept outside THead, so a reset switches user characters off without forgetting their shapes.
    std::map<uint8_t, std::vector<uint32_t>> userChars_;
    TDecodedPrint out_;
};

}  // namespace

std::string TDecodedPrint::Dump() const
{
    std::string s;
    for (const std::string& c : Commands) s += c + "\n";
    return s;
}

std::vector<TPrintedGlyph> TDecodedPrint::GlyphsOn(int page) const
{
    std::vector<TPrintedGlyph> g;
    for (const TPrintedGlyph& x : Glyphs)
        if (x.Page == page) g.push_back(x);
    return g;
}

std::vector<std::pair<int64_t, std::string>> TDecodedPrint::TextLines(int page) const
{
    // Grouped by exact Y and sorted by it, so the lines come out from the top down; glyphs even
    // one unit apart in height make two lines.
    std::map<int64_t, std::vector<TPrintedGlyph>> rows;
    for (const TPrintedGlyph& g : Glyphs)
        if (g.Page == page) rows[g.Y].push_back(g);
    std::vector<std::pair<int64_t, std::string>> lines;
    for (auto& [y, glyphs] : rows) {
        // A driver may print a line in several passes, so the order of printing is not the order
        // on paper. The stable sort keeps glyphs struck on the same X in the order they were
        // printed.
        std::stable_sort(glyphs.begin(), glyphs.end(), [](const TPrintedGlyph& a, const TPrintedGlyph& b) { return a.X < b.X; });
        std::string text;
        int64_t end = glyphs.front().X;
        for (const TPrintedGlyph& g : glyphs) {
            // A gap of at least one character gives one blank, however wide it is. With 1080 units
            // a character, glyphs at 0 and 2160 get a blank between them, those at 0 and 1080 do
            // not.
            if (!text.empty() && g.X >= end + g.Width) text += ' ';
            text += char(g.Char);
            end = g.X + g.Width;
        }
        lines.emplace_back(y, text);
    }
    return lines;
}

std::vector<TPrintedGlyph> TDecodedPrint::GlyphsAt(int page, int64_t x, int64_t y, int64_t tolerance) const
{
    std::vector<TPrintedGlyph> found;
    // The point may fall anywhere across the glyph's width, but must be near its top in height.
    // The right edge is left out, so with no tolerance a point between two neighbours belongs to
    // the right one.
    for (const TPrintedGlyph& g : Glyphs)
        if (g.Page == page && x >= g.X - tolerance && x < g.X + g.Width + tolerance && std::abs(g.Y - y) <= tolerance)
            found.push_back(g);
    return found;
}

TDecodedPrint DecodePrinterStream(const std::vector<uint8_t>& bytes, TPrinterLanguage language)
{
    return TDecoder(bytes, language).Run();
}

TDecodedPrint DecodePrinterStream(const std::string& bytes, TPrinterLanguage language)
{
    // The copy lives until the call returns, which is enough, since the decoded print holds no
    // reference to the bytes.
    return DecodePrinterStream(std::vector<uint8_t>(bytes.begin(), bytes.end()), language);
}

bool WritePagePicture(const TDecodedPrint& print, int page, const std::string& path, int dpi)
{
    // At least one inch each way, so a page with nothing on it still gives a picture.
    int64_t right = UnitsPerInch, bottom = UnitsPerInch;
    for (const TPrintedGlyph& g : print.Glyphs)
        if (g.Page == page) {
            right = std::max(right, g.X + g.Width);
            bottom = std::max(bottom, g.Y + UnitsPerInch / 6);
        }
    for (const TPrintedDot& d : print.Dots)
        if (d.Page == page) {
            right = std::max(right, d.X);
            bottom = std::max(bottom, d.Y);
        }
    const int64_t margin = UnitsPerInch / 4;
    // With nothing printed and 72 dpi this is (10800 + 2700) * 72 / 10800 + 1 = 91 pixels.
    const int width = int((right + margin) * dpi / UnitsPerInch) + 1;
    const int height = int((bottom + margin) * dpi / UnitsPerInch) + 1;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3, 0xFF);
    auto fill = [&](int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t shade) {
        const int px0 = int(std::max<int64_t>(0, x0 * dpi / UnitsPerInch));
        const int py0 = int(std::max<int64_t>(0, y0 * dpi / UnitsPerInch));
        // The far edge is left out but does not go before the near one, so a dot smaller than a
        // pixel still marks one. The limits cut off what lies outside the picture, such as a
        // negative Y after a reverse feed.
        const int px1 = int(std::min<int64_t>(width - 1, std::max(x0 * dpi / UnitsPerInch, x1 * dpi / UnitsPerInch - 1)));
        const int py1 = int(std::min<int64_t>(height - 1, std::max(y0 * dpi / UnitsPerInch, y1 * dpi / UnitsPerInch - 1)));
        for (int y = py0; y <= py1; ++y)
            for (int x = px0; x <= px1; ++x) {
                uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
                // Pixels are just made darker, so where shapes overlap the order of drawing does
                // not matter.
                p[0] = p[1] = p[2] = std::min(p[0], shade);
            }
    };
    for (const TPrintedGlyph& g : print.Glyphs) {
        if (g.Page != page) continue;
        const bool mark = g.Downloaded || g.Char >= 0x80;
        const int64_t height7 = Units(7, 72);
        if (mark && g.Downloaded) continue;  // its dots are drawn below
        // A glyph is drawn as a box seven dots of 1/72 inch high, an eighth of its width free at
        // each side so that neighbours stay apart. Codes from 80h up are black, ordinary text
        // grey.
        fill(g.X + g.Width / 8, g.Y, g.X + g.Width - g.Width / 8, g.Y + height7, mark ? 0x00 : 0x99);
    }
    for (const TPrintedDot& d : print.Dots)
        if (d.Page == page) fill(d.X, d.Y, d.X + Units(1, 72), d.Y + Units(1, 72), 0x00);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "P6\n" << width << " " << height << "\n255\n";
    f.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
    return bool(f);
}

// An empty result means the dumps agree; otherwise it holds a message for the test to show.
std::string CompareWithGoldenDump(const TDecodedPrint& print, const std::string& name)
{
    const std::string path = std::string(VELMAR_SOURCE_DIR) + "/tests/slips/golden/" + name + ".dump";
    const std::string dump = print.Dump();
    const char* update = std::getenv("VELMAR_UPDATE_GOLDEN");
    // With the variable set to 1 the stored dump is replaced by the present one and nothing is
    // compared, so the test passes whatever was printed.
    if (update && std::string(update) == "1") {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << dump;
        return f ? std::string() : "cannot write " + path;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) return "no golden dump " + path + " (VELMAR_UPDATE_GOLDEN=1 writes it)";
    std::stringstream golden;
    golden << f.rdbuf();
    const std::string want = golden.str();
    if (want == dump) return {};
    // the first line that differs, with its number
    std::istringstream a(want), b(dump);
    std::string la, lb;
    for (int line = 1;; ++line) {
        // Both sides are read at each turn, so the line numbers stay in step; a dump that ends
        // early is shown as <end>.
        const bool moreA = bool(std::getline(a, la)), moreB = bool(std::getline(b, lb));
        if (!moreA && !moreB) break;
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ": golden \"" + (moreA ? la : "<end>") + "\", printed \"" +
                   (moreB ? lb : "<end>") + "\"";
    }
    // Reached when the lines are all equal but the bytes are not, as when one dump lacks the last
    // newline, which getline does not show.
    return "the dumps differ";
}
