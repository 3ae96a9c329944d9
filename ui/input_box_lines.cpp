// The input lines of the input boxes.
#include "ui/input_box_lines.h"

#include "tv/codepage.h"
#include "ui/field_keys.h"
#include "ui/message_box.h"

using namespace field_keys;

// Both lines filter a key event before the inherited handler sees it: one rewrites the character,
// the other swallows it.
void TDosNameInputLine::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) SetChar(event, Upper(event.CharCode()));
    TInputLine::HandleEvent(event);
}

bool TDosNameInputLine::Valid(uint16_t command)
{
    if (!TInputLine::Valid(command)) return false;
    // only a box that closes with an answer checks the name
    if (command == cmValid || command == cmCancel || command == cmReleasedFocus || Data.empty()) return true;
    // The cast keeps characters from 80h up from turning negative before the comparison.
    uint8_t c = Upper(uint8_t(Data[0]));
    bool ok = c == '*' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (!ok) AppMessageBox("Nome non in standard DOS !"_cp, mfError | mfOKButton);
    return ok;
}

void TDigitsOnlyInputLine::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        uint8_t c = event.CharCode();
        // Codes below 20h pass, so control keys still work. "-" (2Dh) and ":" (3Ah, just after
        // "9") are swallowed.
        if ((c >= 0x20 && c <= 0x2F) || c >= 0x3A) {
            ClearEvent(event);
            return;
        }
    }
    TInputLine::HandleEvent(event);
}
