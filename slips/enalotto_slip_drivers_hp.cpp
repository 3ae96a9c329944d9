// The Enalotto slips on the HP DeskJet and LaserJet (PCL): lengthwise, each line a row of the panels,
// or across, each line a place of the panels; the marks are PC-8 block characters, the places PCL
// cursor positions, the gaps motion indexes.
#include <string>
#include <vector>

#include "slips/enalotto_slip_drivers.h"
#include "slips/enalotto_slips.h"
#include "slips/printer_text.h"
#include "slips/slip_print_state.h"

namespace {

// Turns one print call into PCL for one of four layouts. PrintHP checks the settings, builds a
// THPPrint on them and sends the set-up once; then a page starts with an absolute top position, is
// filled by Slip or Receipt, and ends with a form feed, which PrintHP sends for slips and the
// receipt methods send themselves. The layout picks the panel routine, the mark and the resting
// character width. Width and line spacing are printer state, so the slip routines that change them
// put the resting value back before going on.
constexpr uint8_t ESC = 0x1B;
// These codes are blocks only in the PC-8 symbol set chosen by SetUp. The lower half serves the
// lengthwise standard slip, the upper half the lengthwise form 6 and the standard slip across, the
// small square form 6 across.
constexpr uint8_t LowerHalfBlock = 0xDC;
constexpr uint8_t UpperHalfBlock = 0xDF;
constexpr uint8_t SmallSquare = 0xFE;

// The horizontal receipt's page: its lines and the width of its two blocks.
constexpr size_t HorizontalReceiptPageLines = 12;
constexpr size_t LeftBlockWidth = 50;
constexpr size_t RightBlockWidth = 30;

enum class THPLayout { VerticalStandard, VerticalForm6, HorizontalStandard, HorizontalForm6 };

class THPPrint {
public:
    THPPrint(THPLayout layout, const TSlipDriverSettings& s) : layout_(layout), s_(s), out_(PrinterText()) {}

    void SetUp()
    {
        // ESC E resets the printer and so must lead. The literals are split because a hex escape
        // takes as many hex digits as follow: "\x1BE" would be read as one escape, not ESC and the
        // letter E.
        out_.Send("\x1B" "E" "\x1B(10U" "\x1B&k0S" "\x1B(s3T");
        LineSpacing(s_.RowPitch);
        switch (layout_) {
        case THPLayout::VerticalStandard:
        // The width is in 1/120 inch, so 12 is ten characters an inch. It must follow the pitch
        // and typeface selection above, which sets the width anew.
        case THPLayout::VerticalForm6: Hmi(12); break;
        case THPLayout::HorizontalStandard: Hmi(11); break;
        case THPLayout::HorizontalForm6: Hmi(7); break;
        }
    }

    void TopFeed()
    {
        // A number without a sign is an absolute position, so the offset does not add up from page
        // to page; it has to be sent again after a form feed.
        out_.Send("\x1B*p");
        out_.Digits(s_.TopOffset);
        out_.Send("Y");
    }

    void Slip(int32_t n, uint16_t slipType, bool all)
    {
        const TSlipPrintState& p = SlipPrint();
        // Calibration comes with n = 0 and replaces this heading by fixed text. Form 6 across does
        // not use it either: it needs two strings, one for each heading column.
        const std::string heading = EnalottoStandardHeading(n) + std::to_string(p.SlipCost);
        switch (layout_) {
        case THPLayout::VerticalStandard: VerticalStandard(heading, slipType, all); break;
        case THPLayout::VerticalForm6: VerticalForm6(heading, all); break;
        case THPLayout::HorizontalStandard: HorizontalStandard(all ? std::string("TARATURA/0 di 0/0000") : heading, all); break;
        case THPLayout::HorizontalForm6:
            if (all)
                HorizontalForm6("TARATURA", "0/0 L.0000", true);
            else
                HorizontalForm6(p.ColumnFileBaseName,
                                std::to_string(n) + "/" + std::to_string(p.SlipCount) + " L." + std::to_string(p.SlipCost),
                                false);
            break;
        }
    }

    void Receipt()
    {
        if (layout_ == THPLayout::VerticalStandard || layout_ == THPLayout::VerticalForm6)
            VerticalReceipt(layout_ == THPLayout::VerticalForm6);
        else
            HorizontalReceipt();
    }

private:
    void Position()
    {
        out_.Send("\x1B*p");
        out_.Digits(s_.LeftOffset);
        out_.Send("X");
    }
    void LineSpacing(int n)
    {
        out_.Send("\x1B&l");
        out_.Digits(n);
        out_.Send("C");
    }
    void Hmi(int n)
    {
        // The width holds for blanks and marks alike until the next call. Code that alters it for
        // a gap must return to the value SetUp gave the layout, or the marks after it drift.
        out_.Send("\x1B&k");
        out_.Digits(n);
        out_.Send("H");
    }
    // A line 1/48 inch shorter than the others.
    void ShortLineEnd()
    {
        LineSpacing(s_.RowPitch - 1);
        out_.CrLf();
        LineSpacing(s_.RowPitch);
    }
    void CrLfs(int n)
    {
        for (int i = 0; i < n; ++i) out_.CrLf();
    }
    void Blanks(int n) { out_.Send(std::string(size_t(n), ' ')); }

    // A lengthwise cell: the mark and a blank, or two blanks.
    void WideCell(bool marked, uint8_t mark)
    {
        // Both branches advance two characters, 24/120 inch at width 12, so an empty place keeps
        // the following ones aligned.
        if (marked) {
            out_.Byte(mark);
            out_.Byte(' ');
        } else {
            Blanks(2);
        }
    }

    void VerticalStandard(const std::string& heading, uint16_t slipType, bool all)
    {
        Position();
        // Both branches feed four full lines and one short one before the first row, so the
        // calibration marks stand where a slip's do.
        if (all) {
            out_.Send("TARATURA/0 di 0/");
            out_.Send("00000");
            out_.CrLf();
            CrLfs(3);
            ShortLineEnd();
        } else {
            out_.Send(heading);
            CrLfs(3);
            Position();
            if (slipType >= 1 && slipType <= 5) {
                // In 1/120 inch, the mark starts at 8 * 12 = 96 for type 1 and 120 for type 2.
                // Types 3 to 5 begin with two blanks of 11, which gives 142, 166 and 190. Type 5
                // so stands above the first place of the second panel: 144 + 22 + 24 = 190.
                if (slipType <= 2) {
                    Blanks(slipType == 1 ? 8 : 10);
                } else {
                    Hmi(11);
                    Blanks(2);
                    Hmi(12);
                    Blanks(slipType == 3 ? 10 : slipType == 4 ? 12 : 14);
                }
                WideCell(true, LowerHalfBlock);
                // the box marked with every type
                Blanks(6);
                WideCell(true, LowerHalfBlock);
            }
            // Sent for a type outside 1..5 as well: the box row is then blank but still takes its
            // height.
            out_.CrLf();
            ShortLineEnd();
        }
        for (int r = 1; r <= StandardSlipRows; ++r) {
            Position();
            for (int c = 0; c < StandardSlipPlaces; ++c)
                WideCell(all || IsNumberInSlipGridEnalotto(EnalottoSlipColumn(1), uint8_t(r), uint8_t(c)), LowerHalfBlock);
            // The gap between the panels is 2 * 11 + 2 * 12 = 46/120 inch, two units less than
            // four plain blanks.
            Hmi(11);
            Blanks(2);
            Hmi(12);
            Blanks(2);
            for (int c = 0; c < StandardSlipPlaces; ++c)
                WideCell(all || IsNumberInSlipGridEnalotto(EnalottoSlipColumn(2), uint8_t(r), uint8_t(c)), LowerHalfBlock);
            // Line spacing is sent in whole 1/48 inch, so a finer average pitch comes from
            // spreading short lines over the panel. Seven of the fifteen are short: with RowPitch
            // 8 the panel takes 8 * 8 + 7 * 7 = 113 units instead of 120.
            if (r == 3 || r == 5 || r == 8 || r == 9 || r == 11 || r == 13 || r == 15)
                ShortLineEnd();
            else
                out_.CrLf();
        }
        if (all) out_.CrLf();
    }

    void VerticalForm6(const std::string& heading, bool all)
    {
        Position();
        if (all) {
            out_.Send("TARATURA/0 di 0/");
            out_.Send("00000");
        } else {
            out_.Send(heading);
        }
        out_.CrLf();
        CrLfs(4);
        for (int p = 1; p <= Form6SlipColumns; ++p) {
            const uint8_t* cells = EnalottoSlipColumn(p);
            for (int r = 1; r <= Form6SlipRows; ++r) {
                Position();
                for (int q = 1; q <= Form6SlipPlaces; ++q)
                    WideCell(all ? IsForm6NumberPlace(r, q) : IsNumberInSlipGridForm6Enalotto(cells, uint8_t(r), uint8_t(q)),
                             UpperHalfBlock);
                // Two short lines make a panel 2/48 inch lower than its rows at full pitch; the
                // error would otherwise grow from panel to panel.
                if (r == 2 || r == 5)
                    ShortLineEnd();
                else
                    out_.CrLf();
            }
        }
    }

    // Six lines a panel, place 5 down to 0, crossing its 15 rows; the column-2 panel first.
    void HorizontalPanel(const uint8_t* cells, bool all)
    {
        for (int c = StandardSlipPlaces - 1; c >= 0; --c) {
            Position();
            for (int r = 1; r <= StandardSlipRows; ++r) {
                out_.Byte(all || IsNumberInSlipGridEnalotto(cells, uint8_t(r), uint8_t(c)) ? UpperHalfBlock : ' ');
                // The same spreading, sideways: after eight of the fifteen rows the blank is 10
                // wide instead of 11, so a line measures 15 * 22 - 8 = 322/120 inch. Only the
                // blank is narrowed, not the mark.
                if (r == 3 || r == 4 || r == 6 || r == 8 || r == 9 || r == 10 || r == 12 || r == 14) {
                    Hmi(10);
                    Blanks(1);
                    Hmi(11);
                } else {
                    Blanks(1);
                }
            }
            // Places 5, 3 and 1 end with a full line, 4, 2 and 0 with a short one, so a panel is
            // 3/48 inch lower than six full lines.
            if (c % 2 == 1)
                out_.CrLf();
            else
                ShortLineEnd();
        }
    }

    void HorizontalStandard(const std::string& heading, bool all)
    {
        HorizontalPanel(EnalottoSlipColumn(2), all);
        Position();
        out_.Send(heading);
        CrLfs(2);
        HorizontalPanel(EnalottoSlipColumn(1), all);
    }

    void HorizontalForm6(const std::string& h1, const std::string& h2, bool all)
    {
        // The loop reads character j - 1 of both strings for j up to Form6SlipPlaces, so both must
        // have that full length.
        const std::string first = FixedWidth(h1, Form6SlipPlaces), second = FixedWidth(h2, Form6SlipPlaces);
        for (int j = 1; j <= Form6SlipPlaces; ++j) {
            const int q = Form6SlipPlaces + 1 - j;
            Position();
            for (int p = 1; p <= Form6SlipColumns; ++p) {
                const uint8_t* cells = EnalottoSlipColumn(p);
                for (int r = 1; r <= Form6SlipRows; ++r) {
                    const bool marked = all ? IsForm6NumberPlace(r, q) : IsNumberInSlipGridForm6Enalotto(cells, uint8_t(r), uint8_t(q));
                    out_.Byte(marked ? SmallSquare : ' ');
                    if (r == Form6SlipRows) {
                        Hmi(8);
                        Blanks(1);
                        Hmi(7);
                    } else {
                        Blanks(1);
                    }
                }
            }
            // The first character is made a string before the blank is added; a plain char plus a
            // literal would be pointer arithmetic, not text.
            out_.Send(std::string(1, first[size_t(j - 1)]) + " " + second[size_t(j - 1)]);
            ShortLineEnd();
        }
    }

    void VerticalReceipt(bool form6)
    {
        const TSlipPrintState& p = SlipPrint();
        const TEnalottoReceipt r = EnalottoReceipt();
        if (form6) LineSpacing(s_.RowPitch * 3 / 2);
        CrLfs(2);
        Position();
        out_.Send(form6 ? "       Velmar (r) v. 4.8" : "       Velmar(r) v. 4.8");
        out_.CrLf();
        Position();
        out_.Send(EnalottoMakerLine);
        out_.CrLf();
        Position();
        out_.Send(EnalottoSupportLine);
        out_.CrLf();
        if (!r.Block) {
            CrLfs(4);
        } else {
            // Without numbers the block starts two lines lower.
            CrLfs(r.Numbers.empty() ? 4 : 2);
            // bold for the rest of the page
            out_.Send("\x1B(s6B");
            Position();
            out_.Send(std::to_string(r.Numbers.size()) + " NUMERI " + r.Line4);
            CrLfs(2);
            Position();
            out_.Send(r.Label);
            CrLfs(2);
            Position();
            out_.Send(r.Line2);
            out_.CrLf();
            Position();
            if (r.Line3Shown()) {
                out_.Send("con " + r.Line3);
                out_.CrLf();
            }
            out_.CrLf();
            Position();
            if (r.Line5Shown()) {
                out_.Send("FISSE: " + r.Line5);
                CrLfs(2);
            }
        }
        CrLfs(5);
        Position();
        out_.Send("Sistema: " + p.ColumnFileBaseName);
        CrLfs(2);
        Position();
        out_.Send("NUMERI IN GIOCO:");
        out_.CrLf();
        for (size_t i = 0; i < r.Numbers.size(); ++i) {
            if (i % 6 == 0)
                Position();
            else
                out_.Send(" ");
            out_.Send(TwoDigitNumber(r.Numbers[i]));
            // Six numbers a line: with 13, lines end after the sixth and twelfth, and the feeds
            // below end the line holding the thirteenth.
            if (i % 6 == 5) out_.CrLf();
        }
        CrLfs(2);
        Position();
        out_.Send("Schedine: " + std::to_string(p.SlipCount));
        CrLfs(2);
        Position();
        out_.Send("Costo: L." + std::to_string(p.ReceiptCost));
        CrLfs(2);
        for (int line = 1; line <= 3; ++line) {
            Position();
            out_.Send(UserDataLine(line));
            out_.CrLf();
        }
        out_.FormFeed();
    }

    // A page of 12 lines of two blocks; the right block's lines past the twelfth (from 50 numbers in
    // play) go on a second page rather than off the first.
    void HorizontalReceipt()
    {
        const TSlipPrintState& p = SlipPrint();
        const TEnalottoReceipt r = EnalottoReceipt();
        std::vector<std::string> left(HorizontalReceiptPageLines + 1, std::string(LeftBlockWidth, ' '));
        for (int line = 1; line <= 3; ++line) left[size_t(line)] = FixedWidth(UserDataLine(line), LeftBlockWidth);
        left[9] = FixedWidth("    Velmar (r) v. 4.8", LeftBlockWidth);
        left[10] = FixedWidth(std::string(EnalottoMakerLine), LeftBlockWidth);
        left[11] = FixedWidth(std::string(EnalottoSupportLine), LeftBlockWidth);
        std::vector<std::string> right(4, std::string(RightBlockWidth, ' '));
        right[1] = FixedWidth("Sistema: " + p.ColumnFileBaseName, RightBlockWidth);
        right[3] = FixedWidth("NUMERI IN GIOCO", RightBlockWidth);
        for (size_t i = 0; i < r.Numbers.size(); ++i) {
            if (i % 10 == 0)
                right.push_back(TwoDigitNumber(r.Numbers[i]));
            else
                right.back() += " " + TwoDigitNumber(r.Numbers[i]);
            if (i % 10 == 9) right.back() = FixedWidth(right.back(), RightBlockWidth);
        }
        // k stands on the last line of numbers, or on the line after a full one
        size_t k = 4;
        if (!r.Numbers.empty()) k = right.size() - 1 + (r.Numbers.size() % 10 == 0 ? 1 : 0);
        right.resize(k + 5, std::string(RightBlockWidth, ' '));
        right[k + 2] = FixedWidth("SCHEDINE: " + std::to_string(p.SlipCount), RightBlockWidth);
        right[k + 4] = FixedWidth("Costo: L." + std::to_string(p.ReceiptCost), RightBlockWidth);
        out_.CrLf();
        for (size_t i = 1; i < right.size(); ++i) {
            // The new page gets the same top position and leading line end as the first, so its
            // lines start at the same height.
            if (i == HorizontalReceiptPageLines + 1) {
                out_.FormFeed();
                TopFeed();
                out_.CrLf();
            }
            Position();
            out_.Send(i < left.size() ? left[i] : std::string(LeftBlockWidth, ' '));
            out_.Send(right[i]);
            out_.CrLf();
        }
        out_.FormFeed();
    }

    THPLayout layout_;
    // A reference, not a copy: the settings must outlive this object, as the local ones in PrintHP
    // do.
    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

void PrintHP(const TSlipDriverCall& call, THPLayout layout)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    const bool form6 = layout == THPLayout::VerticalForm6 || layout == THPLayout::HorizontalForm6;
    const uint16_t slipType = form6 ? 0 : call.SlipType;
    TEnalottoSlipReach reach;
    reach.Columns = form6 ? Form6SlipColumns : StandardSlipColumns;
    reach.TypeBoxes = EnalottoModelMarksTypeBoxes(call.Model);
    if (!EnalottoPrintFits(s, reach, slipType)) return;
    THPPrint print(layout, s);
    TPrinterText& out = PrinterText();
    print.SetUp();
    if (s.PrintMode == 0) {
        print.TopFeed();
        print.Slip(0, 0, true);
        out.FormFeed();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, EnalottoLoopOptions(slipType), [&](int32_t n) {
        print.TopFeed();
        print.Slip(n, slipType, false);
        out.FormFeed();
    });
    // The receipt needs both a completed loop and a wish for it; ReceiptPagePrinted is called
    // after the page has been ejected.
    if (!loop.Completed || !loop.ReceiptWanted) return;
    print.TopFeed();
    print.Receipt();
    ReceiptPagePrinted();
}

}  // namespace

void PrintSlipsHPVerticalEnalotto(const TSlipDriverCall& call)
{
    PrintHP(call, THPLayout::VerticalStandard);
}

void PrintSlipsHPVerticalForm6Enalotto(const TSlipDriverCall& call)
{
    PrintHP(call, THPLayout::VerticalForm6);
}

void PrintSlipsHPHorizontalEnalotto(const TSlipDriverCall& call)
{
    PrintHP(call, THPLayout::HorizontalStandard);
}

void PrintSlipsHPHorizontalForm6Enalotto(const TSlipDriverCall& call)
{
    PrintHP(call, THPLayout::HorizontalForm6);
}
