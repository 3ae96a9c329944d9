// The pocket calculator of the desktop: a one-line display and twenty key buttons, the four
// operations, percentages, sign change and correction, chained from left to right.
#pragma once

#include <cstdint>
#include <string>

#include "core/real6.h"
#include "tv/dialog.h"

// The command the key buttons broadcast; the display takes the first character of the sender's title.
constexpr uint16_t cmCalcButton = 100;

// Stream form (10040): the view's, then State (1), Number as a string[15] (16), Sign (1), Operator (1)
// and Operand as the 6-byte real (6).
class TCalcDisplay : public TView {
public:
    enum : uint8_t { csFirst = 0, csValid = 1, csError = 2 };

    explicit TCalcDisplay(const TRect& bounds);
    TCalcDisplay(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void CalcKey(uint8_t key);
    void Clear();

    uint8_t State = csFirst;
    std::string Number;
    char Sign = ' ';
    char Operator = '=';
    // Every result is held as the program's 6-byte real holds it.
    double Operand = 0;

private:
    void CheckFirst();
    double DisplayValue() const;
    void ShowResult(double r);
    void Error();
};

// "Calcolatore", 24 x 15; the display holds the focus (the buttons are not selectable). Stream form
// (10041): the dialog's.
class TCalculator : public TDialog {
public:
    TCalculator();
    TCalculator(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}
};

// The key of each button, in order, four a row.
extern const char CalculatorKeys[21];

// 10040 and 10041.
void RegisterCalculatorTypes();
