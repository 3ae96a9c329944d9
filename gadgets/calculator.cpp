// The calculator: its display, the key machine and the dialog of buttons.
#include "gadgets/calculator.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tv/button.h"
#include "tv/drawbuffer.h"
#include "tv/framework_types.h"
#include "tv/stream.h"

// Turns key presses into a chained calculation shown on one line. A key typed or broadcast by a
// button reaches CalcKey, which either edits Number and Sign or applies the pending Operator to
// Operand and the displayed value. The result goes through ShowResult back into the display text,
// and that text is read again as the next Operand. State tells whether a digit starts a new
// number, continues one or is refused after an error.
const char CalculatorKeys[21] = "C\x1B%\xF1"
                                "789/"
                                "456*"
                                "123-"
                                "0.=+";

namespace {

// Also the room in the 16-byte stream field after its length byte; a larger value here alone would
// overrun the buffer in Store.
constexpr size_t NumberLength = 15;

// A value as the 6-byte real holds it; nullopt beyond its range.
std::optional<double> AsReal6(double v)
{
    const std::optional<Real6> r = DoubleToReal6(v);
    if (!r) return std::nullopt;
    return Real6ToDouble(*r);
}

}  // namespace

TCalcDisplay::TCalcDisplay(const TRect& bounds) : TView(bounds)
{
    Options |= ofSelectable;
    EventMask = evKeyDown | evBroadcast;
    Clear();
}

TCalcDisplay::TCalcDisplay(StreamableInit, TStream& s) : TView(streamableInit, s)
{
    State = s.ReadU8();
    uint8_t buffer[16];
    s.Read(buffer, sizeof buffer);
    // The length byte is capped, so a damaged stream cannot make this read past the buffer.
    Number.assign(reinterpret_cast<const char*>(buffer + 1), std::min<size_t>(buffer[0], NumberLength));
    Sign = char(s.ReadU8());
    Operator = char(s.ReadU8());
    Real6 operand;
    s.Read(operand.data(), operand.size());
    Operand = Real6ToDouble(operand);
}

void TCalcDisplay::Store(TStream& s) const
{
    TView::Store(s);
    s.WriteU8(State);
    uint8_t buffer[16] = {};
    buffer[0] = uint8_t(std::min(Number.size(), NumberLength));
    std::copy_n(Number.begin(), buffer[0], buffer + 1);
    s.Write(buffer, sizeof buffer);
    s.WriteU8(uint8_t(Sign));
    s.WriteU8(uint8_t(Operator));
    const Real6 operand = DoubleToReal6(Operand).value_or(Real6{});
    s.Write(operand.data(), operand.size());
}

const TPalette& TCalcDisplay::GetPalette() const
{
    static const TPalette p = MakePalette({19});
    return p;
}

void TCalcDisplay::Draw()
{
    const uint8_t colour = uint8_t(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', colour, Size.x);
    // Leaves one blank column at the right and one for the sign: "0" in 18 columns puts the sign
    // at 15 and the digit at 16.
    const int x = Size.x - int(Number.size()) - 2;
    b.MoveChar(x, uint8_t(Sign), colour, 1);
    b.MoveStr(x + 1, Number, colour);
    WriteLine(0, 0, Size.x, 1, b);
}

void TCalcDisplay::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (event.What == evKeyDown) {
        CalcKey(event.CharCode());
        // Consumed even when CalcKey ignores the key, so Esc corrects a digit here and goes no
        // further.
        ClearEvent(event);
    } else if (event.What == evBroadcast && event.Command == cmCalcButton) {
        // The cast relies on the sender being a TButton; no other kind of object may broadcast
        // cmCalcButton.
        if (const auto* button = static_cast<const TButton*>(event.InfoPtr); button && !button->Title.empty())
            CalcKey(uint8_t(button->Title[0]));
        ClearEvent(event);
    }
}

// Operand keeps its old value: with '=' pending, the next operator key overwrites it without
// reading it.
void TCalcDisplay::Clear()
{
    State = csFirst;
    Number = "0";
    Sign = ' ';
    Operator = '=';
}

void TCalcDisplay::CheckFirst()
{
    if (State != csFirst) return;
    State = csValid;
    Number = "0";
    Sign = ' ';
}

double TCalcDisplay::DisplayValue() const
{
    const std::string text = (Sign == '-' ? "-" : "") + Number;
    return std::strtod(text.c_str(), nullptr);
}

void TCalcDisplay::Error()
{
    State = csError;
    Number = "Errore";
    Sign = ' ';
}

void TCalcDisplay::ShowResult(double r)
{
    const std::optional<double> held = AsReal6(r);
    if (!held || !std::isfinite(r)) {
        Error();
        return;
    }
    char text[400];
    std::snprintf(text, sizeof text, "%.10f", *held);
    std::string s = text;
    Sign = ' ';
    if (!s.empty() && s[0] == '-') {
        s.erase(0, 1);
        Sign = '-';
    }
    // The point and ten decimals take 11 characters, so 26 leaves 15 integer digits, as many as
    // Number can hold; the cut below then drops decimals only.
    if (s.size() > 26) {
        Error();
        return;
    }
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // a result that rounds to nothing shows no sign of its own
    if (s == "0" || s.empty()) {
        s = "0";
        Sign = ' ';
    }
    Number = s.substr(0, NumberLength);
}

void TCalcDisplay::CalcKey(uint8_t key)
{
    key = uint8_t(std::toupper(key));
    if (State == csError && key != 'C') return;
    if (key >= '0' && key <= '9') {
        CheckFirst();
        if (Number == "0") Number.clear();
        if (Number.size() < NumberLength) Number += char(key);
    } else if (key == '.') {
        CheckFirst();
        if (Number.find('.') == std::string::npos && Number.size() < NumberLength) Number += '.';
    } else if (key == 0x08 || key == 0x1B) {
        CheckFirst();
        if (Number.size() <= 1)
            Number = "0";
        else
            Number.pop_back();
    } else if (key == '_' || key == 0xF1) {
        // State stays as it is, so a result can be negated and carried on; before a new number the
        // sign is lost, as CheckFirst resets it at the first digit.
        Sign = Sign == '-' ? ' ' : '-';
    } else if (key == 'C') {
        Clear();
    } else if (key == '+' || key == '-' || key == '*' || key == '/' || key == '%' || key == '=' || key == 0x0D) {
        // Without a newly typed number the operator is just replaced: 5 + * 3 = gives 15.
        if (State == csValid) {
            // Set before the calculation, since Error may change it to csError and that must last.
            State = csFirst;
            double r = DisplayValue();
            // A percentage is of the left operand when adding or subtracting: 200 + 10 % gives
            // 220, while 200 * 10 % gives 20.
            if (key == '%') {
                if (Operator == '*' || Operator == '/')
                    r = r / 100;
                else if (Operator == '+' || Operator == '-')
                    r = Operand * r / 100;
            }
            switch (Operator) {
            case '+': ShowResult(Operand + r); break;
            case '-': ShowResult(Operand - r); break;
            case '*': ShowResult(Operand * r); break;
            case '/':
                if (r != 0)
                    ShowResult(Operand / r);
                else
                    Error();
                break;
            default: break;
            }
        }
        // '%' and Enter match no case of the switch above, so once pending they act as '='.
        Operator = char(key);
        // Taken from the shown text, so the chain continues with the digits on display: 1 / 3 * 3
        // = gives 0.9999999999. "Errore" reads as 0.
        Operand = AsReal6(DisplayValue()).value_or(0);
    }
    DrawView();
}

TCalculator::TCalculator() : TDialog(TRect(31, 3, 55, 18), "Calcolatore")
{
    Options |= ofFirstClick;
    for (int i = 0; i < 20; ++i) {
        // Key 5, the '8', lands in column 1 of row 1, at x 7 and y 6.
        const int x = (i % 4) * 5 + 2, y = (i / 4) * 2 + 4;
        auto* b = new TButton(TRect(x, y, x + 5, y + 2), std::string(1, CalculatorKeys[i]), cmCalcButton, bfBroadcast);
        b->Options &= uint16_t(~ofSelectable);
        Insert(b);
    }
    Insert(new TCalcDisplay(TRect(3, 2, 21, 3)));
}

void RegisterCalculatorTypes()
{
    if (AlreadyRegistered<RegisterCalculatorTypes>()) return;
    RegisterType<TCalcDisplay>(10040);
    RegisterType<TCalculator>(10041);
}
