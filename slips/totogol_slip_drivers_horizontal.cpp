// The Totogol slips on the dot-matrix printers taking the slip across: sixteen rows, each crossing
// every column with box i and box i + 16. A downloaded ">" on the Epson LX/FX, LQ/SQ and Bull, bit
// images on the generic Centronics and the JET2000. One routine; the variants differ in the data.
#include <array>
#include <string>
#include <string_view>

#include "slips/enalotto_slips.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"

namespace {

// Prints a slip as one page of sixteen rows, with an entry of Variants supplying the escape codes
// and THorizontalPrint the sequence they share. The driver picks the variant, runs SetUp, then
// either prints one calibration page or switches the marks on, lets RunSlipLoop call Slip, and
// switches them off ahead of the receipt. Slip, Calibration and SlipReceipt go through Row, each
// giving it a different test for a marked box. Row leaves the choice between character and image
// to Cell.
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SO = 0x0E;
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;
constexpr uint8_t DC4 = 0x14;
constexpr int SlipColumns = 6;
constexpr int Rows = 16;

struct THorizontalVariant {
    // ESC "$" LeftOffset rather than LeftOffset blanks.
    bool AbsolutePosition = false;
    // The marks as bit images (ESC "K"), not as the downloaded character.
    bool BitImages = false;
    // The JET2000: no heading over the rows, and a text receipt.
    bool Jet2000 = false;
    std::string_view Definition;
    std::string_view MarkOn;
    std::string_view MarkOff;
};

constexpr std::string_view Bytes(const char* s, size_t n)
{
    // The length is passed because the sequences hold zero bytes: built from the pointer alone,
    // ESC % 00h would end after two bytes instead of three.
    return std::string_view(s, n);
}

// Variants 1..5: Epson LX/FX, Epson LQ/SQ, Bull, generic Centronics, JET2000.
const std::array<THorizontalVariant, 5> Variants = {{
    {false, false, false, TotogolNinePinMark, Bytes("\x1B%\x01", 3), Bytes("\x1B%\x00", 3)},
    {true, false, false, TotogolTwentyFourPinMark, Bytes("\x1B%\x01", 3),
     Bytes("\x1B%\x00", 3)},
    {false, false, false, TotogolTwentyFourPinMark, Bytes("\x1B%\x01\x00", 4),
     Bytes("\x1B%\x00\x00", 4)},
    {false, true, false, {}, {}, {}},
    {false, true, true, {}, {}, {}},
}};

class THorizontalPrint {
public:
    THorizontalPrint(const THorizontalVariant& v, const TSlipDriverSettings& s) : v_(v), s_(s), out_(PrinterText()) {}

    void SetUp()
    {
        out_.Send({ESC, '@'});
        if (v_.BitImages) {
            out_.Byte(SI);
            return;
        }
        // ESC : has to come before the definition, as copying the built-in characters afterwards
        // would overwrite the downloaded mark.
        out_.Send({ESC, '!', 0x00, ESC, ':', 0x00, 0x00, 0x00});
        out_.Send(v_.Definition);
    }
    void MarkOn() { out_.Send(v_.MarkOn); }
    void MarkOff() { out_.Send(v_.MarkOff); }

    void Slip(int32_t n)
    {
        const TSlipPrintState& p = SlipPrint();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        if (!v_.Jet2000) {
            out_.Byte(SI);
            out_.Send(std::to_string(p.SlipCost) + "/" + p.ColumnFileBaseName + "/" + std::to_string(n));
        }
        out_.Byte(DC2);
        out_.CrLf();
        const int columns = p.SlipColumnCount;
        for (int i = 1; i <= Rows; ++i) Row(i, columns, [](int c, int box) { return TotogolBoxMarked(c, box); });
        if (v_.BitImages) {
            Margin();
            out_.Send({ESC, '!', ')'});
            out_.Send(std::to_string(p.SlipCost));
            out_.Send({ESC, '!', 0x00});
            out_.Send("/" + p.ColumnFileBaseName + "/" + std::to_string(n));
            out_.Byte(DC2);
        }
        out_.FormFeed();
    }

    void Calibration()
    {
        // The driver returns right after calibration without reaching its own MarkOn, so the page
        // switches the marks on and off itself.
        MarkOn();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        if (!v_.Jet2000) {
            out_.Byte(SI);
            out_.Send("00000/TARATURA/0");
        }
        out_.Byte(DC2);
        out_.CrLf();
        for (int i = 1; i <= Rows; ++i) Row(i, SlipColumns, [](int, int) { return true; });
        MarkOff();
        if (v_.BitImages) {
            Margin();
            out_.Send({ESC, '!', ')'});
            out_.Send("00000");
            out_.Send({ESC, '!', 0x00});
            out_.Send("/TARATURA/000");
            out_.Byte(DC2);
        }
        out_.FormFeed();
    }

    void Receipt()
    {
        if (v_.Jet2000)
            TextReceipt();
        else
            SlipReceipt();
    }

private:
    void Margin()
    {
        // The position goes out in one byte, with the high byte fixed at zero. Blanks are as wide
        // as the print mode in force, so a change of mode before this call shifts the margin.
        if (v_.AbsolutePosition)
            out_.Send({ESC, '$', uint8_t(s_.LeftOffset), 0x00});
        else
            Blanks(s_.LeftOffset);
    }
    void Blanks(int n)
    {
        for (int i = 0; i < n; ++i) out_.Byte(' ');
    }

    void Cell(bool marked)
    {
        if (v_.BitImages) {
            for (int i = 0; i < 11; ++i) out_.Byte(marked && i < 6 ? 0xFF : 0x00);
            return;
        }
        out_.Byte(marked ? '>' : ' ');
        // The gap after the mark is a blank at 12 characters an inch, narrower than the mark's own
        // 10, so a cell is 1/10 + 1/12 inch wide.
        out_.Send({ESC, '!', 0x01, ' ', ESC, '!', 0x00});
    }

    // Row i: box i and box i + 16 of every column; the images padded to the six columns they declare.
    template <typename Marked>
    void Row(int i, int columns, const Marked& marked)
    {
        Margin();
        // 84h = 132 data bytes are announced: 6 columns * 2 cells * 11 bytes. The printer takes
        // that many bytes as image whatever they are, so fewer would make it swallow the line end.
        if (v_.BitImages) out_.Send({ESC, 'K', 0x84, 0x00});
        for (int c = 1; c <= columns; ++c) {
            Cell(marked(c, i));
            Cell(marked(c, i + 16));
        }
        // A slip of 4 columns has sent 88 bytes by now; the two missing columns add 44 to reach
        // 132. Text rows announce no length and simply end.
        if (v_.BitImages)
            for (int c = columns + 1; c <= SlipColumns; ++c) {
                Cell(false);
                Cell(false);
            }
        out_.CrLf();
    }

    void SlipReceipt()
    {
        const TSlipPrintState& p = SlipPrint();
        // The rows follow three line ends, so three row pitches come off the top offset, down to
        // zero at the least. At offset 100 and pitch 24 the move is 28; at pitch 40 it is 0.
        const int16_t top = 3 * s_.RowPitch < s_.TopOffset ? int16_t(s_.TopOffset - 3 * s_.RowPitch) : int16_t(0);
        SendTopMove(top, s_.RowPitch);
        Blanks(s_.LeftOffset);
        out_.Byte(SI);
        out_.Byte(SO);
        out_.Send(p.ColumnFileBaseName + "/" + std::to_string(p.SlipCount) + " SCH/" + std::to_string(p.PrintTotalCost) +
                  " \x9C/");
        out_.Byte(DC4);
        out_.CrLf();
        out_.Byte(DC2);
        out_.CrLf();
        out_.CrLf();
        for (int i = 1; i <= Rows; ++i)
            Row(i, 1, [](int, int box) { return SlipPrint().PrintedBoxUnion[size_t(box - 1)] != 0; });
        out_.FormFeed();
    }

    // The JET2000 receipt, a text page: every line after the prefix of the big print.
    void Prefix()
    {
        // Normal print is restored before the blanks so that the margin keeps one width; the large
        // mode starts only after it.
        out_.Send({ESC, '!', 0x00, DC2});
        Blanks(s_.LeftOffset);
        out_.Send({ESC, '!', '8'});
    }
    void Line(const std::string& text)
    {
        Prefix();
        out_.Send(text);
        out_.CrLf();
    }
    void TextReceipt()
    {
        const TSlipPrintState& p = SlipPrint();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        out_.CrLf();
        out_.Byte(DC2);
        Blanks(s_.LeftOffset);
        out_.Send({ESC, '!', '8'});
        out_.Send(p.ColumnFileBaseName);
        out_.CrLf();
        Line(ReceiptLine(1));
        out_.Send({ESC, '!', 0x00});
        out_.CrLf();
        std::string cost = std::to_string(p.ReceiptCost) + " LIRE";
        // Only shorter texts are padded: 1500 LIRE has 9 characters and gets 11 blanks, while a
        // text of 20 or more stays whole.
        if (cost.size() < 20) cost.resize(20, ' ');
        Line(cost);
        Line(std::to_string(TotogolBoxesInPlayCount()) + " PARTITE");
        Line(ReceiptLine(2));
        Line(std::to_string(p.SlipCount) + " SCHEDINE");
        Line(ReceiptLine(3));
        Line("PARTITE IN GIOCO:");
        for (int l = 1; l <= 5; ++l) Line(TotogolBoxesInPlayLine(l));
        if (!p.ReceiptsOnly) Line(TotogolFixedLineShown() ? "FISSE:" + ReceiptLine(4) : std::string());
        out_.CrLf();
        Line("Velmar v. 4.8 " + std::string(EnalottoMakerLine));
        out_.Send({ESC, '!', 0x00, DC2});
        Blanks(s_.LeftOffset);
        out_.Send({ESC, '!', 0x18});
        out_.Send(UserDataLine(1));
        out_.Send({ESC, '!', 0x00});
        out_.FormFeed();
    }

    const THorizontalVariant& v_;
    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

}  // namespace

void PrintSlipsHorizontalTotogol(const TSlipDriverCall& call)
{
    // Variant counts from 1 and indexes the table below, so a value outside 1..5 leaves before any
    // output.
    if (call.Variant < 1 || call.Variant > int(Variants.size())) return;
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    const THorizontalVariant& v = Variants[size_t(call.Variant - 1)];
    THorizontalPrint print(v, s);
    print.SetUp();
    if (s.PrintMode == 0) {
        print.Calibration();
        return;
    }
    print.MarkOn();
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) { print.Slip(n); });
    if (!loop.Completed) return;
    print.MarkOff();
    // the JET2000's receipt prints the system's label, so it needs one
    if (loop.ReceiptWanted && (!v.Jet2000 || ReceiptLabelSet())) {
        print.Receipt();
        ReceiptPagePrinted();
    }
}
