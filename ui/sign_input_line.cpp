// The field of the signs of one match.
#include "ui/sign_input_line.h"

#include "tv/stream.h"
#include "ui/base_dialogs.h"
#include "ui/field_keys.h"

using namespace field_keys;

namespace {

// Edits the signs of one match by treating keys before the base input line sees them. A key passes
// the allowed characters, then the triple fill, the letter expansion, or the digit and repeat
// rules; if it survives, it goes on to TFieldInputLine, sometimes rewritten. The fill and the
// letters work only when MaxLen is 3, and since they set the text directly they mark the owning
// dialog modified themselves.
constexpr std::string_view kAllowed = " -0123ADSTX";

void MarkModified(TView* line)
{
    if (TChangeTrackingDialog* d = OwningChangeTrackingDialog(line)) d->Modified = true;
}

// The signs a letter stands for; empty for any other character.
std::string_view LetterSigns(uint8_t c)
{
    switch (Upper(c)) {
    case 'A': return "1X";
    case 'S': return "12";
    case 'D': return "X2";
    case 'T': return "1X2";
    default: return {};
    }
}

}  // namespace

TSignInputLine::TSignInputLine(const TRect& bounds, int maxLen, bool fillTriple, bool noRepeat)
    : TFieldInputLine(bounds, maxLen), FillTriple(fillTriple), NoRepeat(noRepeat)
{
}

TSignInputLine::TSignInputLine(StreamableInit, TStream& s) : TFieldInputLine(streamableInit, s)
{
    // Read in the order Store writes them, after the base class's part.
    FillTriple = s.ReadBool();
    NoRepeat = s.ReadBool();
}

void TSignInputLine::Store(TStream& s) const
{
    TFieldInputLine::Store(s);
    s.WriteBool(FillTriple);
    s.WriteBool(NoRepeat);
}

void TSignInputLine::SetText(std::string_view text)
{
    Data.assign(text.substr(0, size_t(MaxLen)));
    CurPos = int16_t(Data.size());
    FirstPos = 0;
    SelStart = SelEnd = CurPos;
    DrawView();
}

void TSignInputLine::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        uint8_t c = event.CharCode();
        // The test is on the upper-cased character, so "x" passes as "X"; keys that are not
        // printable skip it.
        if (Printable(event) && kAllowed.find(char(Upper(c))) == std::string_view::npos) {
            ClearEvent(event);
            return;
        }
        bool triple = MaxLen == 3;
        if (FillTriple && triple && Data.empty() && (c == ' ' || event.KeyCode == kbDown)) {
            // the panel around the fields takes the Down on to the next match
            SetText("1X2");
            event.KeyCode = kbDown;
            MarkModified(this);
        } else if (triple && !LetterSigns(c).empty()) {
            SetText(LetterSigns(c));
            // End takes the letter's place, so the base class does not insert it as well: "s" over
            // "1X" leaves "12" with the cursor at the end.
            event.KeyCode = kbEnd;
            MarkModified(this);
        } else {
            // c changes along with the event so that the repeat test below looks for the X: with
            // NoRepeat, a 0 typed into "1X" is refused.
            if (c == '3' || c == '0') {
                SetChar(event, 'X');
                c = 'X';
            }
            if (NoRepeat && triple && Printable(event) && NothingSelected(*this) && Holds(*this, c)) {
                ClearEvent(event);
                return;
            }
        }
    }
    TFieldInputLine::HandleEvent(event);
}

const TPalette& TSignInputLineAlt::GetPalette() const
{
    return AltPalette();
}
