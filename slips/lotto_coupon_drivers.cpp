// The Lotto coupons: the two layouts (lengthwise and across) as lines of cells, and the three ways
// of putting a cell on paper (HP characters, the Canon's downloaded block, the generic bit images).
#include "slips/lotto_coupon_drivers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/column_file_reader.h"
#include "slips/lotto_stakes.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"

namespace {

constexpr uint8_t ESC = 0x1B;

// One place of a run of cells: a cell, marked or empty, or the short gap after amount group 1..4.
struct TCouponItem {
    enum TKind : uint8_t { Empty, Mark, Gap } Kind = Empty;
    int Group = 0;
};
using TCouponRun = std::vector<TCouponItem>;

void AddCells(TCouponRun& run, int count, bool marked = false)
{
    for (int i = 0; i < count; ++i) run.push_back({marked ? TCouponItem::Mark : TCouponItem::Empty, 0});
}
void AddCell(TCouponRun& run, bool marked)
{
    AddCells(run, 1, marked);
}
// A run of 13 cells, the ones listed (1..13) marked.
TCouponRun MarkedCells(std::initializer_list<int> marked)
{
    TCouponRun run;
    AddCells(run, 13);
    for (int c : marked) run[size_t(c - 1)].Kind = TCouponItem::Mark;
    return run;
}
TCouponRun MarkedRange(TCouponRun run, int from, int to)
{
    for (int c = from; c <= to; ++c) run[size_t(c - 1)].Kind = TCouponItem::Mark;
    return run;
}

// Lengthwise on the Canon and the generic printers the gap after an amount group feeds 22 steps less
// than the row pitch; a pitch of 22 or less (21 is every fresh configuration's) leaves no room for it,
// and a feed of less than nothing cannot be sent, so the gap then feeds nothing.
void SendShortGroupGap(TPrinterText& out, int32_t rowPitch)
{
    out.Send({ESC, '3', uint8_t(std::max<int32_t>(rowPitch - 22, 0))});
    out.CrLf();
    out.Send({ESC, '3', uint8_t(rowPitch)});
}

// How a printer puts the coupon's lines on paper. A line is one or more runs of cells: the generic
// printers send each run as one bit image.
class TCouponPen {
public:
    explicit TCouponPen(const TSlipDriverSettings& s) : s_(s), out_(PrinterText()) {}
    virtual ~TCouponPen() = default;

    virtual void SetUp() = 0;
    virtual void Top() { SendTopMove(s_.TopOffset, s_.RowPitch); }
    virtual void LineStart() = 0;
    virtual void Run(const TCouponRun& run) = 0;
    // The short gap after an amount group lengthwise: a feed shorter than a line.
    virtual void GroupGap() = 0;
    // The heading line, its line end included: lead ("NAME/3/ ") and the total.
    virtual void Heading(const std::string& lead, const std::string& total)
    {
        LineStart();
        out_.Send(lead + total);
        out_.CrLf();
    }

    void Line(std::initializer_list<TCouponRun> runs, bool lineEnd = true)
    {
        LineStart();
        for (const TCouponRun& r : runs) Run(r);
        if (lineEnd) out_.CrLf();
    }
    void BlankLine() { out_.CrLf(); }

protected:
    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

// HP DeskJet and LaserJet: PCL, two characters a cell at a tenth of an inch, the mark "▄".
class THPPen : public TCouponPen {
public:
    using TCouponPen::TCouponPen;

    void SetUp() override
    {
        out_.Send({ESC, 'E'});
        out_.Send("\x1B(10U\x1B&k0S\x1B(s3T\x1B&l");
        out_.Digits(s_.RowPitch);
        out_.Send("C\x1B&k10H");
    }
    void Top() override
    {
        out_.Send("\x1B*p");
        out_.Digits(s_.TopOffset);
        out_.Byte('Y');
    }
    void LineStart() override
    {
        out_.Send("\x1B*p");
        out_.Digits(s_.LeftOffset);
        out_.Byte('X');
    }
    void Run(const TCouponRun& run) override
    {
        for (const TCouponItem& item : run) {
            if (item.Kind == TCouponItem::Gap) {
                // across, the gap after the first group is a whole blank, the others a narrower one
                if (item.Group == 1)
                    out_.Byte(' ');
                else
                    out_.Send("\x1B&k6H \x1B&k10H");
            } else {
                out_.Send(item.Kind == TCouponItem::Mark ? "\xDC " : "  ");
            }
        }
    }
    void GroupGap() override
    {
        out_.Send("\x1B&l");
        out_.Digits(s_.RowPitch - 6);
        out_.Byte('C');
        out_.CrLf();
        out_.Send("\x1B&l");
        out_.Digits(s_.RowPitch);
        out_.Byte('C');
    }
};

// Canon BJ/BJC in its ESC/P mode: one character a cell, ">" downloaded as a block.
class TCanonPen : public TCouponPen {
public:
    using TCouponPen::TCouponPen;

    void SetUp() override
    {
        out_.Send({ESC, '@', ESC, '!', 0x01, ESC, 'x', 0x00, ESC, ':', 0x00, 0x00, 0x00});
        out_.Send({ESC, '&', 0x00, '>', '>', 0x00, 0x0F, 0x00});
        for (int i = 0; i < 12; ++i) out_.Send({0x0F, 0xFF, 0xF0});
        for (int i = 0; i < 9; ++i) out_.Byte(0x00);
        out_.Send({ESC, '%', 0x01, ESC, ' ', 0x0A});
    }
    void LineStart() override { out_.Send({ESC, '$', uint8_t(s_.LeftOffset), 0x00}); }
    void Run(const TCouponRun& run) override
    {
        for (const TCouponItem& item : run)
            if (item.Kind != TCouponItem::Gap) out_.Byte(item.Kind == TCouponItem::Mark ? '>' : ' ');
    }
    void GroupGap() override { SendShortGroupGap(out_, s_.RowPitch); }
    // The total printed large, the space between characters off for the heading.
    void Heading(const std::string& lead, const std::string& total) override
    {
        LineStart();
        out_.Send({ESC, ' ', 0x00});
        out_.Send(lead);
        out_.Send({ESC, '!', '9'});
        out_.Send(total);
        out_.Send({ESC, '!', 0x01});
        out_.CrLf();
        out_.Send({ESC, ' ', 0x0A});
    }
};

// Any ESC/P printer: each run one ESC "K" bit image, ten columns a cell; the mark a bar across
// (lengthwise) or down (across) the cell.
class TGenericPen : public TCouponPen {
public:
    TGenericPen(const TSlipDriverSettings& s, bool lengthwise) : TCouponPen(s), lengthwise_(lengthwise) {}

    void SetUp() override { out_.Send({ESC, '@', 0x0F}); }
    void LineStart() override
    {
        for (int i = 0; i < s_.LeftOffset; ++i) out_.Byte(' ');
    }
    void Run(const TCouponRun& run) override
    {
        static constexpr uint8_t LengthwiseMark[10] = {0x00, 0x00, 0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x00, 0x00};
        static constexpr uint8_t AcrossMark[10] = {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x00, 0x00, 0x00, 0x00};
        std::string image;
        for (const TCouponItem& item : run) {
            if (item.Kind == TCouponItem::Gap) {
                // 5, 4 and 3 columns after the first three groups, none after the last
                static constexpr size_t GapColumns[5] = {0, 5, 4, 3, 0};
                image.append(GapColumns[item.Group], '\0');
            } else if (item.Kind == TCouponItem::Mark) {
                image.append(reinterpret_cast<const char*>(lengthwise_ ? LengthwiseMark : AcrossMark), 10);
            } else {
                image.append(10, '\0');
            }
        }
        out_.Send({ESC, 'K', uint8_t(image.size() & 0xFF), uint8_t(image.size() >> 8)});
        out_.Send(image);
    }
    void GroupGap() override { SendShortGroupGap(out_, s_.RowPitch); }
    void Heading(const std::string& lead, const std::string& total) override
    {
        LineStart();
        if (lengthwise_) out_.Byte(0x0F);
        out_.Send(lead + total);
        out_.CrLf();
    }

private:
    bool lengthwise_;
};

// What the models of a layout do differently.
struct TCouponModel {
    bool Lengthwise = true;
    // Lengthwise: the blank line before the heading (else after it). Across: a blank line after it.
    bool BlankBeforeHeading = false;
    bool BlankAfterHeading = false;
    // The zeros of the calibration page's heading.
    const char* CalibrationTotal = "0000";
};

bool NumberMarked(int number)
{
    const TSlipPrintState& p = SlipPrint();
    for (int k = 1; k <= int(SlipCellsPerColumn); ++k)
        if (p.Cell(1, k) == number) return true;
    return false;
}

bool WheelMarked(int bit)
{
    return (LottoStakes().LottoWheels >> bit) & 1;
}

void Headings(TCouponPen& pen, const TCouponModel& m, const std::string& lead, const std::string& total)
{
    if (m.BlankBeforeHeading) pen.BlankLine();
    pen.Heading(lead, total);
    if (m.BlankAfterHeading) pen.BlankLine();
}

// The coupon lengthwise: the grid, the heading, the wheels, the amounts.
void LengthwiseCoupon(TCouponPen& pen, const TCouponModel& m, const std::string& lead, const std::string& total,
                      const std::array<int64_t, StakeEntries>& stakes)
{
    for (int r = 1; r <= 10; ++r) {
        TCouponRun run;
        AddCells(run, 4);
        for (int c = 8; c >= 0; --c) AddCell(run, NumberMarked(c * 10 + r));
        pen.Line({run});
    }
    Headings(pen, m, lead, total);
    TCouponRun wheels;
    AddCell(wheels, WheelMarked(10));
    AddCells(wheels, 2);
    for (int bit = 9; bit >= 0; --bit) AddCell(wheels, WheelMarked(bit));
    pen.Line({wheels});
    for (int i = 0; i < 3; ++i) pen.BlankLine();
    // the columns cinquina .. estratto, then the total
    std::array<std::array<bool, LengthwiseAmountValues.size()>, StakeEntries> marks{};
    for (int e = 0; e < StakeEntries; ++e) marks[size_t(e)] = AmountMarks(stakes[size_t(5 - e)], LengthwiseAmountValues);
    TCouponRun left;
    AddCells(left, 7);
    for (size_t v = 0; v < LengthwiseAmountValues.size(); ++v) {
        TCouponRun amounts;
        for (int e = 0; e < StakeEntries; ++e) AddCell(amounts, marks[size_t(e)][v]);
        pen.Line({left, amounts});
        if (v == 4 || v == 9 || v == 14) pen.GroupGap();
    }
}

// The coupon across: the heading, nine lines of ten numbers with a wheel each and on the first six
// the amounts of one stake, then Venezia and "TUTTE" apart.
void AcrossCoupon(TCouponPen& pen, const TCouponModel& m, const std::string& lead, const std::string& total,
                  const std::array<int64_t, StakeEntries>& stakes)
{
    Headings(pen, m, lead, total);
    for (int r = 1; r <= 9; ++r) {
        TCouponRun numbers;
        for (int n = (r - 1) * 10 + 1; n <= r * 10; ++n) AddCell(numbers, NumberMarked(n));
        AddCells(numbers, 2);
        AddCell(numbers, WheelMarked(r - 1));
        if (r > StakeEntries) {
            pen.Line({numbers});
            continue;
        }
        TCouponRun amounts;
        AddCells(amounts, 3);
        const auto marks = AmountMarks(stakes[size_t(r - 1)], AcrossAmountValues);
        for (size_t v = 0; v < marks.size(); ++v) {
            AddCell(amounts, marks[v]);
            if (v % 5 == 4) amounts.push_back({TCouponItem::Gap, int(v / 5) + 1});
        }
        pen.Line({numbers, amounts});
    }
    TCouponRun apart;
    AddCells(apart, 12);
    apart.push_back({WheelMarked(9) ? TCouponItem::Mark : TCouponItem::Empty, 0});
    pen.Line({apart});
    pen.BlankLine();
    pen.BlankLine();
    apart.back().Kind = WheelMarked(10) ? TCouponItem::Mark : TCouponItem::Empty;
    pen.Line({apart}, false);
}

void LengthwiseCalibration(TCouponPen& pen, const TCouponModel& m)
{
    const TCouponRun grid = MarkedRange(MarkedCells({1, 3}), 5, 13);
    for (int r = 1; r <= 9; ++r) pen.Line({grid});
    pen.Line({MarkedRange(MarkedCells({1}), 5, 13)});
    Headings(pen, m, "TARATURA/0/", m.CalibrationTotal);
    pen.Line({MarkedRange(MarkedCells({1}), 4, 13)}, false);
}

void AcrossCalibration(TCouponPen& pen, const TCouponModel& m)
{
    Headings(pen, m, "TARATURA/0/", m.CalibrationTotal);
    const TCouponRun numbers = MarkedRange(MarkedCells({13}), 1, 10);
    for (int r = 1; r <= 9; ++r) pen.Line({numbers});
    pen.Line({MarkedCells({13})});
    pen.Line({MarkedRange(MarkedCells({}), 1, 9)});
    pen.BlankLine();
    pen.Line({numbers}, false);
}

// The flow every coupon driver follows: the calibration page, or the stakes asked and checked, then
// one coupon for each slip of the range.
void PrintCoupons(TCouponPen& pen, const TCouponModel& m, const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    if (s.PrintMode == 0) {
        pen.SetUp();
        pen.Top();
        if (m.Lengthwise)
            LengthwiseCalibration(pen, m);
        else
            AcrossCalibration(pen, m);
        out.FormFeed();
        return;
    }
    TSlipPrintState& p = SlipPrint();
    if (p.ColumnFileStream) {
        ReadLottoWheels(*p.ColumnFileStream);
        ReadLottoNumbers(*p.ColumnFileStream);
    }
    // asked before anything is sent: stakes refused or cancelled leave the printer untouched
    if (!ExecLottoStakesDialog()) return;
    pen.SetUp();
    RunSlipLoop(s, {}, [&](int32_t n) {
        // the amounts are used up box by box on each coupon, from the stakes as the dialog took them
        std::array<int64_t, StakeEntries> stakes{};
        for (int e = 0; e < StakeEntries; ++e) stakes[size_t(e)] = std::llround(LottoStakes().Stakes[size_t(e)]);
        const std::string lead = p.ColumnFileBaseName + "/" + std::to_string(n) + (m.Lengthwise ? "/ " : "/");
        const std::string total = std::to_string(stakes[0]);
        pen.Top();
        if (m.Lengthwise)
            LengthwiseCoupon(pen, m, lead, total, stakes);
        else
            AcrossCoupon(pen, m, lead, total, stakes);
        out.FormFeed();
    });
}

template <typename Pen, typename... Args>
void RunCouponDriver(const TSlipDriverCall& call, const TCouponModel& m, Args... args)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    Pen pen(s, args...);
    PrintCoupons(pen, m, s);
}

}  // namespace

void PrintCouponsCanonBJLotto(const TSlipDriverCall& call)
{
    RunCouponDriver<TCanonPen>(call, {true, true, false, "00000"});
}

void PrintCouponsGenericHorizontalLotto(const TSlipDriverCall& call)
{
    RunCouponDriver<TGenericPen>(call, {false, false, true, "0000"}, false);
}

void PrintCouponsGenericVerticalLotto(const TSlipDriverCall& call)
{
    RunCouponDriver<TGenericPen>(call, {true, false, true, "0000"}, true);
}

void PrintCouponsHPVerticalLotto(const TSlipDriverCall& call)
{
    RunCouponDriver<THPPen>(call, {true, true, false, "00000"});
}

void PrintCouponsHPHorizontalLotto(const TSlipDriverCall& call)
{
    RunCouponDriver<THPPen>(call, {false, false, false, "0000"});
}
