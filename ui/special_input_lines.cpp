// The special input lines of the condition and forecast dialogs.
#include "ui/special_input_lines.h"

#include "tv/codepage.h"
#include "tv/group.h"
#include "tv/stream.h"
#include "ui/field_keys.h"
#include "ui/message_box.h"

using namespace field_keys;

namespace {

// The owner's selected-cluster colour for the text.
const TPalette& SelectedClusterPalette()
{
    // Static because callers get a reference, which must outlive the call.
    static const TPalette p = MakePalette({17, 17, 20, 21});
    return p;
}

bool IsRepeat(const TInputLine& line, const TEvent& event)
{
    // With text selected a repeat is let through, since the typed character replaces the
    // selection.
    return Printable(event) && NothingSelected(line) && Holds(line, event.CharCode());
}

// F4 while the advice cannot run (the week has no technical percentages, so its command is off):
// the user is told why instead of nothing happening.
bool ToldWhyNoAdvice(TView& line, TEvent& event)
{
    // False lets the key go on to the field's normal handling, as when the command is enabled;
    // true means the event is used up and the caller must stop.
    if (event.What != evKeyDown || event.KeyCode != kbF4 || TView::CommandEnabled(cmForecastAdvice)) return false;
    AppMessageBox("Il Consiglio si calcola dalle percentuali tecniche della settimana, che mancano: "
                  "scrivile nei Dati settimanali del gioco, poi premi di nuovo F4."_cp,
                  mfInformation | mfOKButton);
    line.ClearEvent(event);
    return true;
}

}  // namespace

void TMaskedInputLine::Draw()
{
    // The base class draws from Data, so the text is swapped for as many asterisks and put back
    // afterwards: "1234" shows as "****" and is still "1234" for editing and storing.
    const std::string real = Data;
    Data.assign(real.size(), '*');
    TArrowInputLine::Draw();
    Data = real;
}

TUniqueCharInputLine::TUniqueCharInputLine(const TRect& bounds, int maxLen, bool noRepeat)
    : TFieldInputLine(bounds, maxLen), NoRepeat(noRepeat)
{
}

TUniqueCharInputLine::TUniqueCharInputLine(StreamableInit, TStream& s) : TFieldInputLine(streamableInit, s)
{
    NoRepeat = s.ReadU8() != 0;
}

void TUniqueCharInputLine::Store(TStream& s) const
{
    TFieldInputLine::Store(s);
    s.WriteU8(NoRepeat ? 1 : 0);
}

void TUniqueCharInputLine::HandleEvent(TEvent& event)
{
    // There is no return here: the cleared event still goes to the base class, which finds no key
    // left in it to insert.
    if (NoRepeat && IsRepeat(*this, event))
        ClearEvent(event);
    TFieldInputLine::HandleEvent(event);
}

const TPalette& TUniqueCharInputLineAlt::GetPalette() const
{
    return SelectedClusterPalette();
}

void TAdviceInputLine::HandleEvent(TEvent& event)
{
    if (ToldWhyNoAdvice(*this, event)) return;
    // The hook gets this very field to work on; the command is not cleared and goes on to the base
    // classes.
    if (event.What == evCommand && event.Command == cmForecastAdvice)
        AdviceHooks().RunForecastAdvice(*this);
    TUniqueCharInputLine::HandleEvent(event);
}

const TPalette& TAdviceInputLineAlt::GetPalette() const
{
    return SelectedClusterPalette();
}

void TForecastInputLine::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown && MaxLen > 1 && Owner) {
        const uint8_t c = event.CharCode();
        // Only blanks, digits and letters are held to the partner's length; cursor and editing
        // keys must still work at the limit.
        const bool limited = c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (limited) {
            // the partner: the input line inserted two views before this one
            const std::vector<TView*>& views = Owner->Subviews();
            // Starting at 2 keeps i - 2 within the list; a field in the first two places has no
            // partner and no limit. The pairing rests on insertion order alone, so adding a view
            // between the two fields breaks it.
            for (size_t i = 2; i < views.size(); ++i)
                if (views[i] == this) {
                    // With "1X2" in the partner, a character typed at cursor position 3 is
                    // dropped, while one at position 2 goes on. A view that is not an input line
                    // sets no limit.
                    if (auto* partner = dynamic_cast<TInputLine*>(views[i - 2]);
                        partner && CurPos == int(partner->Data.size()))
                        ClearEvent(event);
                    break;
                }
        }
    }
    TFieldInputLine::HandleEvent(event);
}

const TPalette& TForecastInputLineAlt::GetPalette() const
{
    return SelectedClusterPalette();
}

void TAdviceSignInputLine::HandleEvent(TEvent& event)
{
    if (ToldWhyNoAdvice(*this, event)) return;
    if (event.What == evCommand && event.Command == cmForecastAdvice)
        AdviceHooks().RunSignAdvice(*this);
    // Unlike in TUniqueCharInputLine no flag governs this: repeats are refused in every field of
    // this class.
    if (IsRepeat(*this, event))
        ClearEvent(event);
    TFieldInputLine::HandleEvent(event);
}

TAdviceHooks& AdviceHooks()
{
    static TAdviceHooks hooks;
    return hooks;
}

void RegisterSpecialInputLineTypes()
{
    // This function has its own check because it can be called directly as well as from
    // RegisterSharedControlTypes.
    if (AlreadyRegistered<RegisterSpecialInputLineTypes>())
        return;
    RegisterType<TMaskedInputLine>(104);
    RegisterType<TUniqueCharInputLine>(198);
    RegisterType<TUniqueCharInputLineAlt>(197);
    RegisterType<TAdviceInputLine>(103);
    RegisterType<TAdviceInputLineAlt>(196);
    RegisterType<TForecastInputLine>(105);
    RegisterType<TForecastInputLineAlt>(106);
    RegisterType<TAdviceSignInputLine>(115);
}
