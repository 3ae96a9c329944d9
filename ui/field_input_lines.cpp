// The short fields of the data-entry dialogs.
#include "ui/field_input_lines.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/validator.h"
#include "ui/field_keys.h"

using namespace field_keys;

namespace {

// c upper-cased is one of the characters of allowed.
bool OneOf(uint8_t c, std::string_view allowed)
{
    // Only c is upper-cased, so allowed has to be given in capitals.
    return allowed.find(char(Upper(c))) != std::string_view::npos;
}

}  // namespace

// Rewrites the key in the event itself, so whoever handles the event after this line sees Tab or
// Shift-Tab.
void TArrowInputLine::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        if (event.KeyCode == kbUp)
            event.KeyCode = kbShiftTab;
        else if (event.KeyCode == kbDown)
            event.KeyCode = kbTab;
    }
    TInputLine::HandleEvent(event);
}

// The derived fields filter a key first and then come here, so upper-casing and moving on are done
// once for all of them.
void TFieldInputLine::HandleEvent(TEvent& event)
{
    bool typed = Printable(event);
    if (event.What == evKeyDown) SetChar(event, Upper(event.CharCode()));
    int before = CurPos;
    TInputLine::HandleEvent(event);
    // Comparing the cursor before and after shows that the key really filled the field: in a field
    // of 2 the second character takes it from 1 to 2. A character the base class turns down leaves
    // the cursor where it was and the focus stays.
    if (typed && before == MaxLen - 1 && CurPos == MaxLen && MaxLen != 3 && Owner) Owner->SelectNext(false);
}

std::string ConditionLinkFieldMessage(std::string_view text)
{
    return "Link sulla condizione non valido : " + std::string(text);
}

void TLinkInputLine::HandleEvent(TEvent& event)
{
    if (Printable(event) && event.CharCode() >= '0' && event.CharCode() <= '9') {
        // the text the digit would make, in place of the selection or of the character under the
        // cursor in overwrite mode
        std::string text = Data;
        // Keeps the place of insertion within the text, as insert would throw past its end.
        size_t at = size_t(std::min<int>(CurPos, int(text.size())));
        if (SelStart < SelEnd) {
            text.erase(size_t(SelStart), size_t(SelEnd - SelStart));
            // The digit goes where the selection began, since the cursor may stand at its other
            // end.
            at = size_t(SelStart);
        } else if ((State & sfCursorIns) && at < text.size()) {
            text.erase(at, 1);
        }
        text.insert(at, 1, char(event.CharCode()));
        int value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        // The whole resulting text is judged, not the digit: a 9 typed between the digits of "12"
        // gives "192" and passes, while a 6 after "25" gives "256" and is refused.
        if (text.size() > 3 || value < 1 || value > 255) {
            // The event is cleared before the message, so the refused digit does not reach the
            // text.
            ClearEvent(event);
            ValidatorError(ConditionLinkFieldMessage(text));
            return;
        }
    }
    TFieldInputLine::HandleEvent(event);
}

const TPalette& TFieldInputLineAlt::GetPalette() const
{
    return AltPalette();
}

void TSignLetterInputLine::HandleEvent(TEvent& event)
{
    if (Printable(event)) {
        uint8_t c = event.CharCode();
        if (!OneOf(c, "123BCDEJMSTX") || (NothingSelected(*this) && Holds(*this, c))) {
            ClearEvent(event);
            return;
        }
        if (c == '3') SetChar(event, 'X');
    }
    TFieldInputLine::HandleEvent(event);
}

void TDigitOrNInputLine::HandleEvent(TEvent& event)
{
    if (Printable(event)) {
        uint8_t c = event.CharCode();
        // A repeated character is refused only when nothing is selected, so that N can be typed
        // over a selected "N".
        if (!OneOf(c, "0123456789N") || (NothingSelected(*this) && Holds(*this, c))) {
            ClearEvent(event);
            return;
        }
    }
    TFieldInputLine::HandleEvent(event);
}

void THorseSignInputLine::HandleEvent(TEvent& event)
{
    // Keys without a character, such as the arrows, pass by the filter.
    if (event.What != evKeyDown || event.CharCode() == 0) {
        TFieldInputLine::HandleEvent(event);
        return;
    }
    uint8_t c = Upper(event.CharCode());
    // Taken from the key as typed; a blank is not a letter here, even if it becomes N further
    // down.
    const bool letter = OneOf(c, "ANPTV");
    auto holdsAny = [this](std::string_view chars) {
        return Data.find_first_of(chars) != std::string::npos;
    };
    // Characters up to the blank are let through at this point, so that control keys such as
    // Backspace keep working.
    bool refused = c > ' ' && !OneOf(c, "123ANPTV");
    if (!refused && c >= ' ' && NothingSelected(*this)) {
        if (Holds(*this, c))
            refused = true;
        else if (c == ' ')
            c = 'N';
    }
    // Tested again because a blank may have become N: in an empty field it is stored as N, after
    // "12" it is refused as a letter.
    const bool isLetter = OneOf(c, "ANPTV");
    if (!refused && c > ' ' && NothingSelected(*this)) {
        // A letter needs an empty field, and a placing is refused beside a letter: "12" takes 3,
        // "A" does not take 1.
        if (isLetter && (holdsAny("123VPANT") || !Data.empty()))
            refused = true;
        else if (!isLetter && holdsAny("VPANT"))
            refused = true;
    }
    if (refused) {
        ClearEvent(event);
    } else {
        SetChar(event, c);
        TFieldInputLine::HandleEvent(event);
    }
    // Stands outside the branches above so that a refused letter moves the focus too; a refused
    // digit leaves it in the field.
    if (letter || isLetter) {
        if (Owner)
            Owner->SelectNext(false);
    }
}

void TAdviceLetterInputLine::HandleEvent(TEvent& event)
{
    if (Printable(event)) {
        uint8_t c = event.CharCode();
        // the field holds one letter, replaced only by typing over it once selected
        if (!OneOf(c, "CFPX") || (NothingSelected(*this) && !Data.empty())) {
            ClearEvent(event);
            return;
        }
    }
    TFieldInputLine::HandleEvent(event);
}

const TPalette& TAdviceLetterInputLineAlt::GetPalette() const
{
    return AltPalette();
}
