// The Enalotto slips on the dot-matrix printers taking the slip across, each printed line one place of
// the panels crossing their rows; the marks stand apart by a gap of blank graphic columns the user
// gives before each print. One routine; the Epson LX/FX, LQ/SQ, Bull and generic Centronics variants
// differ only in the data below.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "slips/enalotto_slip_drivers.h"
#include "slips/enalotto_slips.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_print_state.h"
#include "tv/commands.h"
#include "tv/geometry.h"

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;

struct THorizontalVariant {
    bool AbsolutePosition = false;
    bool BitImages = false;
    std::string_view Definition;
    std::string_view MarkOn;
    std::string_view MarkOff;
    // The standard receipt sends SI once and then DC2 ... SI on each line (else SI ... DC2 each line).
    bool ReceiptCondensedFirst = false;
};

// ">" as 9-pin columns: attribute 8Bh, eleven FFh.
constexpr char NinePinMark[] = "\x1B&\x00>>\x8B\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
// ">" as 24-pin columns: 17 columns of FFh FFh 00h.
constexpr char TwentyFourPinMark[] =
    "\x1B&\x00>>\x00\x11\x00"
    "\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00"
    "\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00"
    "\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00";

// Variants 1..4: Epson LX/FX, Epson LQ/SQ, Bull, generic Centronics.
const std::array<THorizontalVariant, 4> Variants = {{
    {false, false, std::string_view(NinePinMark, sizeof NinePinMark - 1), std::string_view("\x1B%\x01", 3),
     std::string_view("\x1B%\x00", 3), false},
    {true, false, std::string_view(TwentyFourPinMark, sizeof TwentyFourPinMark - 1), std::string_view("\x1B%\x01", 3),
     std::string_view("\x1B%\x00", 3), true},
    {false, false, std::string_view(TwentyFourPinMark, sizeof TwentyFourPinMark - 1),
     std::string_view("\x1B%\x01\x00", 4), std::string_view("\x1B%\x00\x00", 4), false},
    {false, true, {}, std::string_view("\x0F", 1), {}, true},
}};

// The width of the receipt's two blocks and its lines.
constexpr size_t ReceiptLines = 15;
constexpr size_t RightBlockWidth = 30;

class THorizontalPrint {
public:
    THorizontalPrint(const THorizontalVariant& v, const TSlipDriverSettings& s, uint8_t spacing)
        : v_(v), s_(s), spacing_(spacing), out_(PrinterText())
    {
    }

    void SetUp()
    {
        out_.Send({ESC, '@'});
        if (v_.BitImages) {
            out_.Byte(DC2);
            return;
        }
        out_.Send({ESC, '!', 0x00, ESC, ':', 0x00, 0x00, 0x00});
        out_.Send(v_.Definition);
    }
    void MarkOn() { out_.Send(v_.MarkOn); }
    void MarkOff() { out_.Send(v_.MarkOff); }

    void StandardSlip(int32_t n, bool all)
    {
        StandardPanel(EnalottoSlipColumn(2), all);
        Position();
        out_.Send(all ? std::string("TARATURA/0 di 0/0000") : EnalottoStandardHeading(n) + std::to_string(SlipPrint().SlipCost));
        out_.CrLf();
        out_.CrLf();
        StandardPanel(EnalottoSlipColumn(1), all);
    }

    // Fourteen lines, place 14 down to 1, each crossing the rows of the five panels; the two heading
    // columns read downwards beside them.
    void Form6Slip(const std::string& h1, const std::string& h2, bool all)
    {
        const std::string first = FixedWidth(h1, Form6SlipPlaces), second = FixedWidth(h2, Form6SlipPlaces);
        for (int j = 1; j <= Form6SlipPlaces; ++j) {
            const int q = Form6SlipPlaces + 1 - j;
            Position();
            for (int p = 1; p <= Form6SlipColumns; ++p) {
                const uint8_t* cells = EnalottoSlipColumn(p);
                for (int r = 1; r <= Form6SlipRows; ++r) {
                    const bool marked = all ? IsForm6NumberPlace(r, q)
                                            : IsNumberInSlipGridForm6Enalotto(cells, uint8_t(r), uint8_t(q));
                    Cell(marked, true);
                    Gap(r == Form6SlipRows ? spacing_ + 1 : spacing_);
                }
            }
            if (!v_.BitImages) out_.Byte(SI);
            out_.Send(std::string(1, first[size_t(j - 1)]) + " " + second[size_t(j - 1)]);
            if (!v_.BitImages) out_.Byte(DC2);
            if (q == 3 || q == 6 || q == 9 || q == 12) {
                out_.Send({ESC, '3', uint8_t(s_.RowPitch + 1)});
                out_.CrLf();
                out_.Send({ESC, '3', uint8_t(s_.RowPitch)});
            } else {
                out_.CrLf();
            }
        }
    }

    void Receipt(bool form6)
    {
        const TSlipPrintState& p = SlipPrint();
        const TEnalottoReceipt r = EnalottoReceipt();
        const size_t leftWidth = form6 ? 35 : 50;
        std::vector<std::string> left(ReceiptLines + 1, std::string(leftWidth, ' '));
        std::vector<std::string> right(ReceiptLines + 2, std::string(RightBlockWidth, ' '));
        auto setLeft = [&](size_t i, const std::string& text) { left[i] = FixedWidth(text, leftWidth); };
        auto setRight = [&](size_t i, const std::string& text) {
            if (i < right.size()) right[i] = FixedWidth(text, RightBlockWidth);
        };
        for (int line = 1; line <= 3; ++line) setLeft(size_t(line), UserDataLine(line));
        if (!r.Block) {
            setLeft(9, "       Velmar v.4.8");
            setLeft(10, std::string(EnalottoMakerLine));
            setLeft(11, std::string(EnalottoSupportLine));
        } else {
            const size_t i = r.Numbers.empty() ? 9 : 7;
            setLeft(i, std::to_string(r.Numbers.size()) + " NUMERI" + r.Line4);
            setLeft(i + 2, r.Label);
            setLeft(i + 4, r.Line2);
            setLeft(i + 5, r.Line3);
            if (r.Line5Shown()) setLeft(i + 6, "FISSE: " + r.Line5);
        }
        setRight(1, "Sistema: " + p.ColumnFileBaseName);
        setRight(3, "NUMERI IN GIOCO");
        size_t k = 4;
        for (size_t i = 0; i < r.Numbers.size(); ++i) {
            // the first number of a line takes the line's place, the others follow after a blank
            if (i % 10 == 0)
                right[k] = TwoDigitNumber(r.Numbers[i]);
            else
                right[k] += " " + TwoDigitNumber(r.Numbers[i]);
            if (i % 10 == 9) {
                right[k] = FixedWidth(right[k], RightBlockWidth);
                ++k;
            }
        }
        if (k < 9) ++k;
        setRight(++k, "SCHEDINE: " + std::to_string(p.SlipCount));
        if (k < 13) ++k;
        setRight(++k, "Costo: L." + std::to_string(p.ReceiptCost));
        const size_t lines = right[15].front() != ' ' ? 15 : 14;
        if (!form6 && v_.ReceiptCondensedFirst) out_.Byte(SI);
        for (size_t i = 1; i <= lines; ++i) {
            Position();
            if (form6) {
                out_.Byte(DC2);
                out_.Send(left[i] + right[i]);
                out_.Byte(SI);
            } else if (v_.ReceiptCondensedFirst) {
                out_.Send(left[i]);
                out_.Byte(DC2);
                out_.Send(right[i]);
                out_.Byte(SI);
            } else {
                out_.Byte(SI);
                out_.Send(left[i]);
                out_.Byte(DC2);
                out_.Send(right[i]);
            }
            out_.CrLf();
        }
        out_.FormFeed();
    }

private:
    void Position()
    {
        if (v_.AbsolutePosition) {
            out_.Send({ESC, '$', uint8_t(s_.LeftOffset), 0x00});
            return;
        }
        for (int i = 0; i < s_.LeftOffset; ++i) out_.Byte(' ');
    }

    // A mark cell: ">" or a blank, or its bit image (standard slip seven columns, form 6 four).
    void Cell(bool marked, bool form6)
    {
        if (!v_.BitImages) {
            out_.Byte(marked ? '>' : ' ');
            return;
        }
        if (form6) {
            out_.Send({ESC, 'K', 0x04, 0x00});
            for (int i = 0; i < 4; ++i) out_.Byte(marked ? 0xF8 : 0x00);
        } else {
            out_.Send({ESC, 'K', 0x07, 0x00});
            for (int i = 0; i < 7; ++i) out_.Byte(marked && i >= 1 && i <= 5 ? 0xF8 : 0x00);
        }
    }

    // k blank columns of double-density graphics (the count in two bytes: 256 after a spacing of 255
    // is 256 columns, not none followed by stray bytes).
    void Gap(int k)
    {
        out_.Send({ESC, 'Y', uint8_t(k & 0xFF), uint8_t(k >> 8)});
        for (int i = 0; i < k; ++i) out_.Byte(0x00);
    }

    // Six lines, place 5 down to 0, each crossing the 15 rows of the panel; the rows in groups of three.
    void StandardPanel(const uint8_t* cells, bool all)
    {
        for (int c = StandardSlipPlaces - 1; c >= 0; --c) {
            Position();
            for (int r = 1; r <= StandardSlipRows; ++r) {
                Cell(all || IsNumberInSlipGridEnalotto(cells, uint8_t(r), uint8_t(c)), false);
                Gap(r % 3 == 0 && r < StandardSlipRows ? spacing_ + 1 : spacing_);
            }
            out_.CrLf();
        }
    }

    const THorizontalVariant& v_;
    const TSlipDriverSettings& s_;
    int spacing_;
    TPrinterText& out_;
};

// The mark spacing asked before anything is sent; false when the print does not go on (cancelled, or
// a text that is not a number from 0 to 255, which is said).
bool AskSpacing(uint8_t& spacing)
{
    std::string text = "6";
    if (PrintServices().InputNumber(TRect(22, 8, 62, 15), "Stampa Enalotto Ori.", "Spaziatura tra segni : ", text, 3, 2342,
                                    2343) == cmCancel)
        return false;
    const std::optional<int32_t> value = NumberTextValue(text);
    if (!value || *value < 0 || *value > 255) {
        PrintError("La spaziatura tra segni va da 0 a 255: la stampa non parte.");
        return false;
    }
    spacing = uint8_t(*value);
    return true;
}

void PrintHorizontal(const TSlipDriverCall& call, bool form6)
{
    if (call.Variant < 1 || call.Variant > int(Variants.size())) return;
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    const uint16_t slipType = form6 ? 0 : call.SlipType;
    TEnalottoSlipReach reach;
    reach.Columns = form6 ? Form6SlipColumns : StandardSlipColumns;
    reach.TypeBoxes = EnalottoModelMarksTypeBoxes(call.Model);
    if (!EnalottoPrintFits(s, reach, slipType)) return;
    uint8_t spacing = 0;
    if (!AskSpacing(spacing)) return;
    THorizontalPrint print(Variants[size_t(call.Variant - 1)], s, spacing);
    TPrinterText& out = PrinterText();
    print.SetUp();
    auto slip = [&](int32_t n, bool all) {
        const TSlipPrintState& p = SlipPrint();
        if (!form6)
            print.StandardSlip(n, all);
        else if (all)
            print.Form6Slip("TARATURA", "0/0 L.0000", true);
        else
            print.Form6Slip(p.ColumnFileBaseName,
                            std::to_string(n) + "/" + std::to_string(p.SlipCount) + " L." + std::to_string(p.SlipCost), false);
    };
    print.MarkOn();
    if (s.PrintMode == 0) {
        SendEnalottoTopFeed(s, true);
        slip(0, true);
        print.MarkOff();
        out.FormFeed();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, EnalottoLoopOptions(slipType), [&](int32_t n) {
        SendEnalottoTopFeed(s, true);
        slip(n, false);
        out.FormFeed();
    });
    if (!loop.Completed) return;
    if (loop.ReceiptWanted) {
        SendEnalottoTopFeed(s, true);
        print.Receipt(form6);
        ReceiptPagePrinted();
    }
    print.MarkOff();
}

}  // namespace

void PrintSlipsHorizontalEnalotto(const TSlipDriverCall& call)
{
    PrintHorizontal(call, false);
}

void PrintSlipsHorizontalForm6Enalotto(const TSlipDriverCall& call)
{
    PrintHorizontal(call, true);
}
