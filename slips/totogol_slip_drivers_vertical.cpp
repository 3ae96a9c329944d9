// The Totogol slips on the dot-matrix printers taking the slip lengthwise: every column of the slip
// two printed lines, boxes 16 down to 1 and 32 down to 17. A downloaded ">" on the Epson LX/FX, LQ/SQ
// and Bull, bit images on the generic Centronics. One routine; the variants differ only in the data.
#include <array>
#include <string>
#include <string_view>

#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;
constexpr int LineCells = 16;
constexpr int SlipColumns = 6;

struct TVerticalVariant {
    // ESC "$" LeftOffset rather than LeftOffset blanks.
    bool AbsolutePosition = false;
    // The marks as bit images (ESC "K"), not as the downloaded character.
    bool BitImages = false;
    std::string_view Definition;
    std::string_view MarkOn;
    std::string_view MarkOff;
};

constexpr std::string_view Bytes(const char* s, size_t n)
{
    return std::string_view(s, n);
}

// Variants 1..4: Epson LX/FX, Epson LQ/SQ, Bull, generic Centronics.
const std::array<TVerticalVariant, 4> Variants = {{
    {false, false, TotogolNinePinMark, Bytes("\x1B%\x01", 3), Bytes("\x1B%\x00", 3)},
    {true, false, TotogolTwentyFourPinMark, Bytes("\x1B%\x01", 3),
     Bytes("\x1B%\x00", 3)},
    {false, false, TotogolTwentyFourPinMark, Bytes("\x1B%\x01\x00", 4),
     Bytes("\x1B%\x00\x00", 4)},
    {false, true, {}, {}, {}},
}};

class TVerticalPrint {
public:
    TVerticalPrint(const TVerticalVariant& v, const TSlipDriverSettings& s) : v_(v), s_(s), out_(PrinterText()) {}

    void SetUp()
    {
        out_.Send({ESC, '@'});
        if (v_.BitImages) {
            out_.Byte(SI);
            return;
        }
        out_.Send({ESC, 'C', 0x19, ESC, '!', 0x00, ESC, ':', 0x00, 0x00, 0x00});
        out_.Send(v_.Definition);
    }
    void MarkOn() { out_.Send(v_.MarkOn); }
    void MarkOff() { out_.Send(v_.MarkOff); }

    void Slip(int32_t n)
    {
        const TSlipPrintState& p = SlipPrint();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        Margin();
        out_.Byte(DC2);
        out_.Send(p.ColumnFileBaseName + "/" + std::to_string(n) + "/" + std::to_string(p.SlipCost));
        out_.Send({ESC, '3', uint8_t(s_.RowPitch + 4)});
        out_.CrLf();
        out_.CrLf();
        if (v_.BitImages) out_.Byte(SI);
        for (int c = 1; c <= p.SlipColumnCount; ++c) Column(c, [&](int box) { return TotogolBoxMarked(c, box); }, false);
        out_.FormFeed();
    }

    void Calibration()
    {
        MarkOn();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        Margin();
        out_.Byte(DC2);
        out_.Send("TARATURA/0/0000");
        out_.Send({ESC, '3', uint8_t(s_.RowPitch + 4)});
        out_.CrLf();
        out_.CrLf();
        if (v_.BitImages) out_.Byte(SI);
        for (int c = 1; c <= SlipColumns; ++c) Column(c, [](int) { return true; }, true);
        MarkOff();
        out_.FormFeed();
    }

    void Receipt()
    {
        const TSlipPrintState& p = SlipPrint();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        Margin();
        out_.Send({ESC, 'C', '7'});
        out_.CrLf();
        out_.CrLf();
        Column(1, [](int) { return false; }, false);
        out_.Send({ESC, '!', '8'});
        Text(p.ColumnFileBaseName, 1);
        Text(ReceiptLine(1), 3);
        Text(std::to_string(p.ReceiptCost) + " LIRE", 2);
        Text(std::to_string(TotogolBoxesInPlayCount()) + " PARTITE", 1);
        Text(ReceiptLine(2), 1);
        Text(std::to_string(p.SlipCount) + " SCHEDINE", 1);
        Text(ReceiptLine(3), 1);
        out_.Send({ESC, '!', 0x18});
        out_.CrLf();
        Text("PARTITE IN GIOCO:", 1);
        for (int line = 1; line <= 5; ++line) Text(TotogolBoxesInPlayLine(line), 1);
        if (!p.ReceiptsOnly && TotogolFixedLineShown()) Text("FISSE : " + ReceiptLine(4), 0);
        out_.Send({ESC, '!', 0x01});
        out_.FormFeed();
    }

private:
        void Margin()
    {
        if (v_.AbsolutePosition)
            out_.Send({ESC, '$', uint8_t(s_.LeftOffset), 0x00});
        else
            Blanks(s_.LeftOffset);
    }
    void Blanks(int n)
    {
        for (int i = 0; i < n; ++i) out_.Byte(' ');
    }
    // A receipt text line: the blanks, the text, its line ends.
    void Text(const std::string& text, int lineEnds)
    {
        Blanks(s_.LeftOffset);
        out_.Send(text);
        for (int i = 0; i < lineEnds; ++i) out_.CrLf();
    }

    // One line of 16 cells, box first + 15 at the left down to box first at the right. The narrow
    // places (the slip's gaps between its groups of boxes) fall one cell further left on the
    // calibration page.
    template <typename Marked>
    void Line(int first, const Marked& marked, bool calibration)
    {
        const int shift = calibration ? 1 : 0;
        auto narrow = [&](int q) {
            if (v_.BitImages) return q + shift == 2 || q + shift == 3 || q + shift == 8 || q + shift == 9 || q + shift == 14;
            return q + shift == 4 || q + shift == 9 || q + shift == 14;
        };
        Margin();
        if (v_.BitImages) out_.Send({ESC, 'K', 0x9B, 0x00});
        for (int q = 1; q <= LineCells; ++q) {
            const bool on = marked(first + LineCells - q);
            if (v_.BitImages) {
                const int width = narrow(q) ? 9 : 10;
                for (int i = 0; i < width; ++i) out_.Byte(on && i < 6 ? 0xFF : 0x00);
                continue;
            }
            out_.Send({ESC, 'M', uint8_t(on ? '>' : ' ')});
            if (narrow(q))
                out_.Send({ESC, 'P', ESC, SI, 0x20, ESC, DC2});
            else
                out_.Send({' ', ESC, 'P'});
        }
    }

    template <typename Marked>
    void Column(int c, const Marked& marked, bool calibration)
    {
        Line(1, marked, calibration);
        out_.Send({ESC, '3', uint8_t(s_.RowPitch)});
        out_.CrLf();
        Line(17, marked, calibration);
        out_.Send({ESC, '3', uint8_t(s_.RowPitch + (c == 3 || c == 5 ? 6 : 2))});
        out_.CrLf();
    }

    const TVerticalVariant& v_;
    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

}  // namespace

void PrintSlipsVerticalTotogol(const TSlipDriverCall& call)
{
    if (call.Variant < 1 || call.Variant > int(Variants.size())) return;
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TVerticalPrint print(Variants[size_t(call.Variant - 1)], s);
    print.SetUp();
    if (s.PrintMode == 0) {
        print.Calibration();
        return;
    }
    TSlipLoopOptions o;
    print.MarkOn();
    const TSlipLoopResult loop = RunSlipLoop(s, o, [&](int32_t n) { print.Slip(n); });
    if (!loop.Completed) return;
    if (loop.ReceiptWanted && ReceiptLabelSet()) {
        print.Receipt();
        ReceiptPagePrinted();
    }
    print.MarkOff();
}
