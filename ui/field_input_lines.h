// The short fields of the data-entry dialogs: arrows move between fields, a filled field hands the
// focus on, and each kind of field refuses what cannot stand in it.
#pragma once

#include <string>
#include <string_view>

#include "tv/input_line.h"

// Up and Down move the focus as Shift-Tab and Tab do.
class TArrowInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    TArrowInputLine(StreamableInit, TStream& s) : TInputLine(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// Letters are upper-cased; the character that fills the field moves the focus to the owner's next
// control, except in a field of 3 (the signs of a match, which are corrected in place).
class TFieldInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    TFieldInputLine(StreamableInit, TStream& s) : TInputLine(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// The Link of a condition row: a Link number 1..255, or nothing for no Link. A digit that would make
// the text something no Link can be ("2345", "256", "0") is refused and the user told why.
class TLinkInputLine : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    void HandleEvent(TEvent& event) override;
};

// "Link sulla condizione non valido : " + text, the message of a text that is no Link.
std::string ConditionLinkFieldMessage(std::string_view text);

// The "Alt" fields: the same control in the dialog's cluster colour, for banded rows.
class TFieldInputLineAlt : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    const TPalette& GetPalette() const override;
};

// The signs of a condition: 1, 2, 3 (as X), B, C, D, E, J, M, S, T, X, each once.
class TSignLetterInputLine : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    void HandleEvent(TEvent& event) override;
};

// Digits and N, each once.
class TDigitOrNInputLine : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    void HandleEvent(TEvent& event) override;
};

// The Tris horse field: a set of distinct placings among 1, 2, 3, or exactly one play letter A, N,
// P, T, V. A blank in an empty field is N; a letter, taken or refused, moves on to the next field.
class THorseSignInputLine : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    void HandleEvent(TEvent& event) override;
};

// One of the letters C, F, P, X; another one replaces it only once it is selected.
class TAdviceLetterInputLine : public TFieldInputLine {
public:
    using TFieldInputLine::TFieldInputLine;
    void HandleEvent(TEvent& event) override;
};

class TAdviceLetterInputLineAlt : public TAdviceLetterInputLine {
public:
    using TAdviceLetterInputLine::TAdviceLetterInputLine;
    const TPalette& GetPalette() const override;
};
