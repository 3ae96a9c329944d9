// The Enalotto slips on the dot-matrix printers taking the slip lengthwise, each printed line a row of
// the panels: a downloaded ">" on the Epson LX/FX, LQ/SQ and Bull, single-density bit images on the
// generic Centronics and the JET2000. One routine; the variants differ only in the data below.
#include <array>
#include <string>
#include <string_view>

#include "slips/enalotto_slip_drivers.h"
#include "slips/enalotto_slips.h"
#include "slips/printer_text.h"
#include "slips/slip_print_state.h"

namespace {

// Prints the Enalotto slips and their receipt upright, through the shared PrinterText output, for
// five printer variants described by a data table. PrintVertical picks the variant, checks
// settings and fit, then sends the set-up and switches the marks on before anything is printed.
// Every page starts with the top feed, which also sets the row pitch the printing methods rely on,
// and ends with a form feed. Calibration prints a single page and returns; otherwise the slip loop
// calls back for each slip, and the receipt follows if it is wanted. Slip data comes from the
// shared SlipPrint state.
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;

// The strings are views, so they must point at storage that lives as long as the table, as the
// literals and the static arrays do.
struct TVerticalVariant {
    // ESC "$" LeftOffset (1/60 inch) rather than LeftOffset blanks.
    bool AbsolutePosition = false;
    // The marks as bit images (ESC "K"), not as the downloaded character.
    bool BitImages = false;
    // The ESC "&" definition of ">" after the set-up's common part (empty for the bit-image variants).
    std::string_view Definition;
    // Selects the downloaded character set with ESC "%" 1, and MarkOff the printer's own with ESC
    // "%" 0. The bit-image variants need no such switch: they send SI here and nothing for
    // MarkOff.
    std::string_view MarkOn;
    std::string_view MarkOff;
    // The form-6 slip with its heading line and the three lines under it.
    bool Form6Heading = true;
};

// ">" as 9-pin columns: attribute 1Fh, then eleven 1Fh.
constexpr char NinePinMark[] = "\x1B&\x00>>\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F";
// ">" as 24-pin columns: no space left and right, 15 columns of FFh F0h 00h.
constexpr char TwentyFourPinMark[] =
    "\x1B&\x00>>\x00\x0F\x00"
    "\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00"
    "\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00"
    "\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00\xFF\xF0\x00";

// The length is passed because the sequences contain 00h bytes: a view built from the pointer
// alone would end at the first one, turning the three bytes of ESC "%" 0 into two. For the arrays,
// sizeof less 1 drops the closing zero.
constexpr std::string_view Bytes(const char* s, size_t n)
{
    return std::string_view(s, n);
}

// Variants 1..5: Epson LX/FX, Epson LQ/SQ, Bull, generic Centronics, JET2000.
const std::array<TVerticalVariant, 5> Variants = {{
    {false, false, Bytes(NinePinMark, sizeof NinePinMark - 1), Bytes("\x1B%\x01", 3), Bytes("\x1B%\x00", 3), true},
    {true, false, Bytes(TwentyFourPinMark, sizeof TwentyFourPinMark - 1), Bytes("\x1B%\x01", 3), Bytes("\x1B%\x00", 3), true},
    {false, false, Bytes(TwentyFourPinMark, sizeof TwentyFourPinMark - 1), Bytes("\x1B%\x01\x00", 4),
     Bytes("\x1B%\x00\x00", 4), true},
    {false, true, {}, Bytes("\x0F", 1), {}, true},
    {false, true, {}, Bytes("\x0F", 1), {}, false},
}};

// Keeps references to the variant and the settings, so both must outlive the object.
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
        // ESC ":" copies the printer's own characters into the downloadable set, so that headings
        // still print while that set is selected. The definition of ">" has to come after it, or
        // the copy would overwrite the mark. The "*" is a page length of 42 lines.
        out_.Send({ESC, 'C', '*', ESC, '!', 0x00, ESC, ':', 0x00, 0x00, 0x00});
        out_.Send(v_.Definition);
    }
    void MarkOn() { out_.Send(v_.MarkOn); }
    void MarkOff() { out_.Send(v_.MarkOff); }

    // Expects the head at the start of the line, since the blanks add to wherever it stands. Their
    // width follows the pitch and style in force, so callers must position before changing either.
    void Position()
    {
        if (v_.AbsolutePosition)
            out_.Send({ESC, '$', uint8_t(s_.LeftOffset), 0x00});
        else
            Blanks(s_.LeftOffset);
    }

    // The heading line's text: in the normal pitch on the bit-image printers, set back to condensed.
    void HeadingText(const std::string& text)
    {
        if (v_.BitImages) out_.Byte(DC2);
        out_.Send(text);
        if (v_.BitImages) out_.Byte(SI);
        out_.CrLf();
    }

    void StandardSlip(int32_t n, uint16_t slipType)
    {
        const TSlipPrintState& p = SlipPrint();
        Position();
        HeadingText(EnalottoStandardHeading(n) + std::to_string(p.SlipCost));
        out_.Send({ESC, '3', uint8_t(s_.RowPitch - 6)});
        CrLfs(2);
        out_.Send({ESC, '3', uint8_t(s_.RowPitch)});
        Position();
        // Types outside 1 to 5 leave the line empty, but the two feeds after it are sent either
        // way, so the rows stay at the same height.
        if (slipType >= 1 && slipType <= 5) BoxRow(slipType);
        CrLfs(2);
        StandardRows(false);
    }

    // Feeds as far as StandardSlip does before the rows, though in another order: five lines, two
    // of them 6 units shorter. With a RowPitch of 36 both come to 3 * 36 + 2 * 30 = 168, so the
    // calibration marks land where a real slip's do.
    void StandardCalibration()
    {
        Position();
        HeadingText("TARATURA/0 di 0/0000");
        CrLfs(2);
        out_.Send({ESC, '3', uint8_t(s_.RowPitch - 6)});
        CrLfs(2);
        out_.Send({ESC, '3', uint8_t(s_.RowPitch)});
        StandardRows(true);
    }

    void Form6Slip(int32_t n)
    {
        Form6Heading(EnalottoStandardHeading(n) + std::to_string(SlipPrint().SlipCost));
        Form6Panels(false);
    }

    void Form6Calibration()
    {
        Form6Heading("TARATURA/0 di 0/0000");
        Form6Panels(true);
    }

    void Receipt(bool form6)
    {
        const TSlipPrintState& p = SlipPrint();
        const TEnalottoReceipt r = EnalottoReceipt();
        // Form 6 receipts are spaced half as wide again: a RowPitch of 24 gives 36, with the
        // division rounding down.
        if (form6) out_.Send({ESC, '3', uint8_t(s_.RowPitch * 3 / 2)});
        out_.Byte(DC2);
        out_.CrLf();
        Line(0x18, "Velmar(r) v.4.8");
        Line(0x18, EnalottoMakerLine);
        Line(0x18, EnalottoSupportLine);
        if (!r.Block) {
            CrLfs(4);
        } else {
            // With no numbers played two more lines are fed here, and the count line below still
            // prints, as 0.
            CrLfs(r.Numbers.empty() ? 4 : 2);
            Line(0x18, std::to_string(r.Numbers.size()) + " NUMERI " + r.Line4);
            out_.CrLf();
            Line('8', r.Label);
            out_.CrLf();
            Line(0x18, r.Line2);
            Position();
            Style('8');
            if (r.Line3Shown()) {
                out_.Send("con " + r.Line3);
                out_.CrLf();
            }
            Style(0x00);
            out_.CrLf();
            Position();
            if (r.Line5Shown()) {
                // The offset has already been sent by the Position above; sending it again would
                // double it on the variants that use blanks.
                Line(0x18, "FISSE: " + r.Line5, false);
                out_.CrLf();
            }
        }
        CrLfs(5);
        Line(0x18, "Sistema: " + p.ColumnFileBaseName);
        out_.CrLf();
        Line('8', "IN GIOCO:");
        // Six numbers to a line, the offset before the first and a blank before each of the
        // others.
        for (size_t i = 0; i < r.Numbers.size(); ++i) {
            if (i % 6 == 0)
                Position();
            else
                out_.Send(" ");
            Style(0x18);
            out_.Send(TwoDigitNumber(r.Numbers[i]));
            Style(0x00);
            if (i % 6 == 5) out_.CrLf();
        }
        // Also closes a number line left open. Eight numbers leave the second line open, so two
        // blank lines follow; twelve close both lines, and three follow.
        CrLfs(3);
        Line('8', "Schedine: " + std::to_string(p.SlipCount));
        out_.CrLf();
        Line('8', "Lire " + std::to_string(p.ReceiptCost));
        out_.CrLf();
        for (int line = 1; line <= 3; ++line) {
            Position();
            out_.Byte(SI);
            out_.Send("    " + UserDataLine(line));
            out_.Byte(DC2);
            out_.CrLf();
        }
        out_.FormFeed();
    }

private:
    void Blanks(int n)
    {
        for (int i = 0; i < n; ++i) out_.Byte(' ');
    }
    void CrLfs(int n)
    {
        for (int i = 0; i < n; ++i) out_.CrLf();
    }
    // The values are ESC "!" bit masks: 18h is emphasised with double-strike, and the character
    // "8" is 38h, which adds double width.
    void Style(uint8_t n) { out_.Send({ESC, '!', n}); }
    // P, the style, the text, CR LF, the normal style; positioned unless told otherwise.
    void Line(uint8_t style, std::string_view text, bool positioned = true)
    {
        // Goes out before the style, since offset blanks printed under "8" would be twice as wide.
        if (positioned) Position();
        Style(style);
        out_.Send(text);
        out_.CrLf();
        Style(0x00);
    }

    // A bit-image cell: marked, six F0h and six 00h (form 6: five F0h, and the cells of places 4 and 9
    // a column narrower); blank, all 00h.
    void BitCell(bool marked, int width, int ink)
    {
        // All of the width is sent even for a blank cell, because the byte count given to ESC "K"
        // includes it.
        for (int i = 0; i < width; ++i) out_.Byte(marked && i < ink ? 0xF0 : 0x00);
    }
    void TextCell(bool marked) { out_.Send(marked ? "> " : "  "); }

    // The box row after its position: the mark of the type's box and of the box marked with every type.
    void BoxRow(uint16_t slipType)
    {
        if (!v_.BitImages) {
            static constexpr std::string_view Boxes[5] = {"        >         ", "          >       ", "            >     ",
                                                          "              >   ", "                > "};
            // The index needs a type from 1 to 5, which StandardSlip checks. Each cell is two
            // characters, so type 1 has its mark at character 8, over the fifth place of the first
            // panel, and type 5 at 16, over the first place of the second.
            out_.Send(Boxes[slipType - 1]);
            out_.Send("      > ");
            return;
        }
        static constexpr int BoxStart[5] = {48, 60, 72, 83, 94};
        // 9Ah is 154 columns: 106 up to the end of the types' boxes, 36 blank and 12 for the last
        // box. For type 1 the first part is 48 + 12 + 46. A changed width must be changed in this
        // count too.
        out_.Send({ESC, 'K', 0x9A, 0x00});
        const int start = BoxStart[slipType - 1];
        for (int i = 0; i < start; ++i) out_.Byte(0x00);
        BitCell(true, 12, 6);
        for (int i = start + 12; i < 106; ++i) out_.Byte(0x00);
        for (int i = 0; i < 36; ++i) out_.Byte(0x00);
        BitCell(true, 12, 6);
    }

    void StandardRows(bool all)
    {
        for (int r = 1; r <= StandardSlipRows; ++r) {
            Position();
            // A6h is 166 columns: two panels of six 12-column cells and the 22-column gap between
            // them. The bytes sent below must match it exactly, or the printer reads text as
            // graphics or graphics as text.
            if (v_.BitImages) out_.Send({ESC, 'K', 0xA6, 0x00});
            for (int column = 1; column <= StandardSlipColumns; ++column) {
                const uint8_t* cells = EnalottoSlipColumn(column);
                for (int c = 0; c < StandardSlipPlaces; ++c) {
                    const bool marked = all || IsNumberInSlipGridEnalotto(cells, uint8_t(r), uint8_t(c));
                    if (v_.BitImages)
                        BitCell(marked, 12, 6);
                    else
                        TextCell(marked);
                }
                // the gap between the panels
                if (column == 1) {
                    if (v_.BitImages)
                        BitCell(false, 22, 0);
                    else
                        out_.Send("    ");
                }
            }
            out_.CrLf();
        }
    }

    void Form6Heading(const std::string& text)
    {
        // Nothing is fed in this case either, so the panels start directly after the top feed.
        if (!v_.Form6Heading) return;
        Position();
        HeadingText(text);
        CrLfs(3);
    }

    void Form6Panels(bool all)
    {
        for (int p = 1; p <= Form6SlipColumns; ++p) {
            const uint8_t* cells = EnalottoSlipColumn(p);
            for (int r = 1; r <= Form6SlipRows; ++r) {
                Position();
                if (v_.BitImages) out_.Send({ESC, 'K', 0xA6, 0x00});
                for (int q = 1; q <= Form6SlipPlaces; ++q) {
                    const bool marked = all ? IsForm6NumberPlace(r, q)
                                            : IsNumberInSlipGridForm6Enalotto(cells, uint8_t(r), uint8_t(q));
                    // Twelve cells of 12 columns and two of 11 make up the 166 announced by ESC
                    // "K".
                    if (v_.BitImages)
                        BitCell(marked, q == 4 || q == 9 ? 11 : 12, 5);
                    else
                        TextCell(marked);
                }
                // Only the feed after a panel's last row is 2 units longer. The pitch is set back
                // at once, or the next panel's rows would spread.
                if (r == Form6SlipRows) {
                    out_.Send({ESC, '3', uint8_t(s_.RowPitch + 2)});
                    out_.CrLf();
                    out_.Send({ESC, '3', uint8_t(s_.RowPitch)});
                } else {
                    out_.CrLf();
                }
            }
        }
    }

    const TVerticalVariant& v_;
    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

void PrintVertical(const TSlipDriverCall& call, bool form6)
{
    // The variant counts from 1 and indexes the table less 1, so a number outside it ends the call
    // before anything is sent.
    if (call.Variant < 1 || call.Variant > int(Variants.size())) return;
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    const uint16_t slipType = form6 ? 0 : call.SlipType;
    TEnalottoSlipReach reach;
    reach.Columns = form6 ? Form6SlipColumns : StandardSlipColumns;
    reach.TypeBoxes = EnalottoModelMarksTypeBoxes(call.Model);
    if (!EnalottoPrintFits(s, reach, slipType)) return;
    TVerticalPrint print(Variants[size_t(call.Variant - 1)], s);
    TPrinterText& out = PrinterText();
    print.SetUp();
    if (s.PrintMode == 0) {
        print.MarkOn();
        // Comes after SetUp, whose ESC "@" would undo the line spacing it leaves behind.
        SendEnalottoTopFeed(s);
        if (form6)
            print.Form6Calibration();
        else
            print.StandardCalibration();
        print.MarkOff();
        out.FormFeed();
        return;
    }
    print.MarkOn();
    const TSlipLoopResult loop = RunSlipLoop(s, EnalottoLoopOptions(slipType), [&](int32_t n) {
        // Repeated for each slip, because the form feed only reaches the top of the page and the
        // slip before may have left another spacing.
        SendEnalottoTopFeed(s);
        if (form6)
            print.Form6Slip(n);
        else
            print.StandardSlip(n, slipType);
        out.FormFeed();
    });
    if (!loop.Completed) return;
    if (loop.ReceiptWanted) {
        SendEnalottoTopFeed(s);
        print.Receipt(form6);
        ReceiptPagePrinted();
    }
    print.MarkOff();
}

}  // namespace

void PrintSlipsVerticalEnalotto(const TSlipDriverCall& call)
{
    PrintVertical(call, false);
}

void PrintSlipsVerticalForm6Enalotto(const TSlipDriverCall& call)
{
    PrintVertical(call, true);
}
