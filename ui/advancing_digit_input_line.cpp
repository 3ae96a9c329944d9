// The advancing digit field and the complements to 100.
#include "ui/advancing_digit_input_line.h"

#include "tv/group.h"
#include "tv/stream.h"
#include "ui/field_keys.h"

using namespace field_keys;

namespace {

// Filters an input line down to digits, passes the focus on when the line fills up, and recomputes
// complements to 100. After a key is used up, KeyAccepted walks the owner's fields, and each one
// of role 3 reads its two predecessors through FieldNumber. Insertion order therefore decides
// which numbers are used.
constexpr uint8_t kComplementRole = 3;

// The whole number a field holds, as the run time's Val reads it (leading blanks, a sign, digits and
// nothing after them); false for anything else, the empty text included.
bool FieldNumber(const TView* v, long& n)
{
    // A null view fails the cast too, so a missing neighbour simply counts as no number.
    auto* line = dynamic_cast<const TInputLine*>(v);
    if (!line) return false;
    const std::string& s = line->Data;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    n = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        n = n * 10 + (s[i] - '0');
        // Checked after each digit, so n stays at or below 10000009 and cannot overflow however
        // long the text is.
        if (n > 1000000) return false;  // far beyond any field's numbers
    }
    if (negative) n = -n;
    return true;
}

}  // namespace

TAdvancingDigitInputLine::TAdvancingDigitInputLine(const TRect& bounds, int maxLen, uint8_t role)
    : TInputLine(bounds, maxLen), Role(role)
{
}

TAdvancingDigitInputLine::TAdvancingDigitInputLine(StreamableInit, TStream& s) : TInputLine(streamableInit, s)
{
    Role = s.ReadU8();
}

void TAdvancingDigitInputLine::Store(TStream& s) const
{
    TInputLine::Store(s);
    s.WriteU8(Role);
}

void TAdvancingDigitInputLine::HandleEvent(TEvent& event)
{
    // Noted now, because clearing the event wipes what these tests read.
    bool key = event.What == evKeyDown;
    bool digit = key && event.CharCode() >= '0' && event.CharCode() <= '9';
    if (Printable(event) && !digit) ClearEvent(event);
    int before = CurPos;
    TInputLine::HandleEvent(event);
    if (key && event.What == evNothing) KeyAccepted();
    // With MaxLen 2, the second digit moves CurPos from 1 to 2 and the focus goes on; a digit
    // typed at position 2 does not.
    if (digit && before == MaxLen - 1 && CurPos == MaxLen && Owner) Owner->SelectNext(false);
}

void TAdvancingDigitInputLine::KeyAccepted()
{
    if (!Owner) return;
    Owner->ForEachInserted([](TView* v) {
        auto* field = dynamic_cast<TAdvancingDigitInputLine*>(v);
        if (!field || field->Role != kComplementRole) return;
        TView* a = field->InsertedBefore();
        TView* b = a ? a->InsertedBefore() : nullptr;
        long na = 0, nb = 0;
        // 45 and 30 give 25, while 60 and 40 break the limit of 99 and leave the field empty. A
        // shown complement thus lies between 1 and 98.
        bool ok = FieldNumber(a, na) && FieldNumber(b, nb) && na >= 1 && na <= 98 && nb >= 1 && nb <= 98 &&
                  na + nb <= 99;
        field->Data = ok ? std::to_string(100 - na - nb) : std::string();
        if (int(field->Data.size()) > field->MaxLen) field->Data.resize(size_t(field->MaxLen));
        field->CurPos = field->FirstPos = field->SelStart = field->SelEnd = 0;
        field->DrawView();
    });
}

const TPalette& TAdvancingDigitInputLineAlt::GetPalette() const
{
    return AltPalette();
}
