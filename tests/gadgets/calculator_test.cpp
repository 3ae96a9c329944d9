// The calculator: key sequences and what the display shows after them, the key buttons that
// broadcast their character, the drawing of the display, and its stream form 10040.
#include <gtest/gtest.h>

#include "gadgets/calculator.h"
#include "tests/ui/dialog_driver.h"
#include "tv/button.h"
#include "tv/framework_types.h"
#include "tv/memory_stream.h"

namespace {

// Feeds the keys one by one ("\x08" a backspace, "\r" Enter, "\xF1" the sign) and gives the display.
std::string Shown(TCalcDisplay& d, std::string_view keys)
{
    for (char k : keys) d.CalcKey(uint8_t(k));
    return (d.Sign == '-' ? "-" : "") + d.Number;
}

TEST(Calculator, KeySequencesAndTheirResults)
{
    struct TCase {
        const char* keys;
        const char* shows;
    };
    const TCase cases[] = {
        {"7+8=", "15"},
        {"7+8=*2=", "30"},             // the result is the next left operand
        {"2+3*4=", "20"},              // left to right, no precedence
        {"200+10%", "220"},            // ten per cent of 200 added
        {"200*10%", "20"},
        {"200-10%", "180"},
        {"1/3=", "0.3333333333"},
        {"5++3=", "8"},                // a second operator only changes the pending one
        {"5+*3=", "15"},
        {"9\x08", "0"},                // backspace on one digit
        {"12\x08", "1"},
        {"12\x1B", "1"},               // the left-arrow button and Esc do the same
        {"1.5.2", "1.52"},             // one point only
        {"3\xF1", "-3"},               // the sign
        {"3_\xF1", "3"},
        {"3\xF1+5=", "2"},
        {"1234567890123456", "123456789012345"},  // a 16th digit is dropped
        {"2.5*4\r", "10"},             // Enter is "="
        {"7+8=C", "0"},
        {"0.1+0.2=", "0.3"},
        {"999999999999999*10=", "Errore"},  // more than 15 integer digits
        {"999999999999999+1=", "Errore"},
    };
    for (const TCase& c : cases) {
        TTestScreen t;
        TCalcDisplay d(TRect(0, 0, 18, 1));
        EXPECT_EQ(Shown(d, c.keys), c.shows) << c.keys;
    }
}

TEST(Calculator, AfterAnErrorOnlyCClears)
{
    TTestScreen t;
    TCalcDisplay d(TRect(0, 0, 18, 1));
    EXPECT_EQ(Shown(d, "5/0="), "Errore");
    EXPECT_EQ(d.State, TCalcDisplay::csError);
    EXPECT_EQ(Shown(d, "12+\xF1\x08="), "Errore");
    EXPECT_EQ(Shown(d, "c"), "0");  // either case
    EXPECT_EQ(Shown(d, "4*2="), "8");
}

TEST(Calculator, TheButtonsBroadcastTheirCharacterAndTheDisplayHoldsTheFocus)
{
    TDialogDriver<TCalculator> calc;
    calc.Show();
    TCalculator* c = calc.d;
    auto* display = dynamic_cast<TCalcDisplay*>(c->Current);
    ASSERT_NE(display, nullptr);
    std::vector<TButton*> buttons;
    for (TView* v : c->Subviews())
        if (auto* b = dynamic_cast<TButton*>(v)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 20u);
    // the buttons stand in rows of four, 5 x 2 each, from (2, 4); the keys as the table gives them
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->Title, std::string(1, CalculatorKeys[i]));
        EXPECT_EQ(buttons[i]->Origin, TPoint(int(i % 4) * 5 + 2, int(i / 4) * 2 + 4));
        EXPECT_FALSE(buttons[i]->Options & ofSelectable);
    }
    auto press = [&](char key) {
        for (TButton* b : buttons)
            if (b->Title[0] == key) b->Press();
    };
    for (char k : std::string("12+3\x1B" "4="))
        press(k);
    EXPECT_EQ(display->Number, "16");
    // typed keys reach the display and end there: Esc does not close the calculator
    calc.Keys({TDialogDriver<TCalculator>::CharKey('9'), kbEsc});
    EXPECT_EQ(display->Number, "0");
    EXPECT_NE(c->Owner, nullptr);
    EXPECT_EQ(display->Origin, TPoint(3, 2));
    EXPECT_EQ(c->Size, TPoint(24, 15));
}

TEST(Calculator, TheNumberStandsRightWithItsSignBeforeItAndTheLastColumnBlank)
{
    TDialogDriver<TCalculator> calc;
    calc.Show();
    auto* display = dynamic_cast<TCalcDisplay*>(calc.d->Current);
    ASSERT_NE(display, nullptr);
    for (char k : std::string("42\xF1")) display->CalcKey(uint8_t(k));
    calc.t.app->Flush();
    EXPECT_EQ(calc.Shown(display), "              -42");
    EXPECT_EQ(ScreenText(calc.t.driver, display, {17, 0}, 1), " ");
}

TEST(Calculator, TheStreamFormIsTheViewThenTwentyFiveBytes)
{
    TTestScreen t;
    RegisterCalculatorTypes();
    TCalcDisplay d(TRect(3, 2, 21, 3));
    for (char k : std::string("12.5*")) d.CalcKey(uint8_t(k));
    TMemoryStream s;
    d.Store(s);
    TMemoryStream bare;
    TView(TRect(3, 2, 21, 3)).Store(bare);
    ASSERT_EQ(s.GetSize(), bare.GetSize() + 25);
    const std::vector<uint8_t>& bytes = s.Data();
    const uint8_t* tail = bytes.data() + bare.GetSize();
    EXPECT_EQ(tail[0], TCalcDisplay::csFirst);
    EXPECT_EQ(tail[1], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tail + 2), 4), "12.5");
    EXPECT_EQ(tail[17], ' ');
    EXPECT_EQ(tail[18], '*');
    // 12.5 = 1.5625 x 2^3 as the 6-byte real: exponent 3 + 129, the mantissa's .5625 at the top of byte 5
    EXPECT_EQ(tail[19], 0x84);
    EXPECT_EQ(tail[24], 0x48);
    s.Seek(0);
    TCalcDisplay back(streamableInit, s);
    EXPECT_EQ(back.Number, "12.5");
    EXPECT_EQ(back.Operator, '*');
    EXPECT_DOUBLE_EQ(back.Operand, 12.5);
    EXPECT_EQ(Shown(back, "2="), "25");
}

}  // namespace
