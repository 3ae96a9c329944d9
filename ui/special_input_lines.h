// The input lines with rules of their own that the condition and forecast dialogs place: a field
// shown as asterisks, fields that refuse a character they already hold, the advice fields that fill
// themselves on command 148, and the forecast field of the group conditions that may not grow
// longer than its partner.
#pragma once

#include "ui/field_input_lines.h"
#include "ui/hook.h"

// The command that asks an advice field for its advice ("Consiglio").
constexpr uint16_t cmForecastAdvice = 148;

// Edits the real text, draws as many "*".
class TMaskedInputLine : public TArrowInputLine {
public:
    using TArrowInputLine::TArrowInputLine;
    void Draw() override;
};

// With NoRepeat a character already in the text (compared upper-cased) is refused while nothing is
// selected. Stream form: the input line's, then NoRepeat (1 byte).
class TUniqueCharInputLine : public TFieldInputLine {
public:
    TUniqueCharInputLine(const TRect& bounds, int maxLen, bool noRepeat);
    TUniqueCharInputLine(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    void HandleEvent(TEvent& event) override;

    bool NoRepeat = false;
};

class TUniqueCharInputLineAlt : public TUniqueCharInputLine {
public:
    using TUniqueCharInputLine::TUniqueCharInputLine;
    const TPalette& GetPalette() const override;
};

// Fills itself with the values the forecast advice proposes for the measure its help context names.
class TAdviceInputLine : public TUniqueCharInputLine {
public:
    using TUniqueCharInputLine::TUniqueCharInputLine;
    void HandleEvent(TEvent& event) override;
};

class TAdviceInputLineAlt : public TAdviceInputLine {
public:
    using TAdviceInputLine::TAdviceInputLine;
    const TPalette& GetPalette() const override;
};

// The forecast of a group condition: no longer than the signs of its partner, the input line
// inserted two views before it.
class TForecastInputLine : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    void HandleEvent(TEvent& event) override;
};

class TForecastInputLineAlt : public TForecastInputLine {
public:
    using TForecastInputLine::TForecastInputLine;
    const TPalette& GetPalette() const override;
};

// The points of a points column, filled by the sign advice; each character once.
class TAdviceSignInputLine : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    void HandleEvent(TEvent& event) override;
};

// The advice routines, above this floor.
struct TAdviceHooks {
    THook<void(TInputLine& line)> RunForecastAdvice{"Advice.RunForecastAdvice"};
    THook<void(TInputLine& line)> RunSignAdvice{"Advice.RunSignAdvice"};
};
TAdviceHooks& AdviceHooks();

// 104, 198, 197, 103, 196, 105, 106, 115.
void RegisterSpecialInputLineTypes();
