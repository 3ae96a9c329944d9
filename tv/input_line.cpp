// Input lines: editing keys, selection by keys and mouse, scrolling, the record and the validator.
#include "tv/input_line.h"

#include <algorithm>
#include <cstring>

#include "tv/stream.h"
#include "tv/validator.h"

namespace {

// Edits one line of text that may be longer than its view. The text occupies the columns between
// the first and the last, which are kept for the scroll arrows, and FirstPos is the text position
// shown in column 1. A key is handled in steps: the state is saved, the key changes text and
// cursor, CheckValid puts the change to the validator and restores the saved state on a refusal,
// and finally the selection and FirstPos are brought into line with CurPos. Mouse and Shift
// selections both run from anchor_ to CurPos.
constexpr uint8_t kArrowLeft = 0x11;   // ◄
constexpr uint8_t kArrowRight = 0x10;  // ►
constexpr uint8_t kCtrlY = 0x19;

// Keys that extend the selection when a Shift key is held: Home, Left, Right, End, Ctrl-Left, Ctrl-Right.
bool IsPadKey(uint8_t scan)
{
    switch (scan) {
    case 0x47: case 0x4B: case 0x4D: case 0x4F: case 0x73: case 0x74: return true;
    default: return false;
    }
}

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(int16_t(std::clamp(maxLen, 0, 255)))
{
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

TInputLine::TInputLine(StreamableInit, TStream& s) : TView(streamableInit, s)
{
    // Read in the order Store writes. The limit of 255 lets the text's length fit the single
    // length byte of the data record.
    MaxLen = int16_t(std::clamp<int>(s.ReadI16(), 0, 255));
    CurPos = s.ReadI16();
    FirstPos = s.ReadI16();
    SelStart = s.ReadI16();
    SelEnd = s.ReadI16();
    Data = s.ReadStr();
    if (int(Data.size()) > MaxLen) Data.resize(size_t(MaxLen));
    // positions that do not fit the text are brought inside it
    int len = int(Data.size());
    CurPos = int16_t(std::clamp<int>(CurPos, 0, len));
    FirstPos = int16_t(std::clamp<int>(FirstPos, 0, len));
    SelStart = int16_t(std::clamp<int>(SelStart, 0, len));
    // The lower bound is SelStart, so a stored pair in the wrong order becomes an empty selection.
    SelEnd = int16_t(std::clamp<int>(SelEnd, SelStart, len));
    // The line owns its validator: the destructor and SetValidator delete it.
    Validator = s.GetAs<TValidator>().release();
}

void TInputLine::Store(TStream& s) const
{
    TView::Store(s);
    s.WriteI16(MaxLen);
    s.WriteI16(CurPos);
    s.WriteI16(FirstPos);
    s.WriteI16(SelStart);
    s.WriteI16(SelEnd);
    s.WriteStr(Data);
    s.Put(Validator);
}

TInputLine::~TInputLine()
{
    delete Validator;
}

void TInputLine::SetValidator(TValidator* validator)
{
    // Without this test, setting the same validator again would delete the object that is to be
    // kept.
    if (validator == Validator) return;
    delete Validator;
    Validator = validator;
}

const TPalette& TInputLine::GetPalette() const
{
    // passive, active, selected text, arrows
    static const TPalette p = MakePalette({19, 19, 20, 21});
    return p;
}

bool TInputLine::CanScroll(int delta) const
{
    if (delta < 0) return FirstPos > 0;
    // The 2 stands for the arrow columns. With 20 characters in a view 12 wide, FirstPos 0 gives
    // 22 > 12 and can scroll; FirstPos 10 gives 12 > 12 and cannot, as the last ten characters are
    // showing.
    if (delta > 0) return int(Data.size()) - FirstPos + 2 > Size.x;
    return false;
}

void TInputLine::Draw()
{
    bool focused = State & sfFocused;
    uint8_t color = uint8_t(GetColor(focused ? 2 : 1));
    int room = std::max(Size.x - 2, 0);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (FirstPos < int(Data.size())) b.MoveStr(1, std::string_view(Data).substr(size_t(FirstPos), size_t(room)), color);
    if (CanScroll(1)) b.MoveChar(Size.x - 1, kArrowRight, uint8_t(GetColor(4)), 1);
    if (focused) {
        if (CanScroll(-1)) b.MoveChar(0, kArrowLeft, uint8_t(GetColor(4)), 1);
        // The selection is cut to the visible part: with FirstPos 5, a selection from 3 to 9
        // covers text columns 0 to 3, drawn one further right.
        int l = std::max(SelStart - FirstPos, 0);
        int r = std::min(SelEnd - FirstPos, room);
        // Character 0 makes MoveChar change the colour only and leave the text drawn before.
        if (l < r) b.MoveChar(l + 1, 0, uint8_t(GetColor(3)), r - l);
    }
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(CurPos - FirstPos + 1, 0);
}

int TInputLine::MouseDelta(const TEvent& event) const
{
    TPoint mouse = MakeLocal(event.Where);
    if (mouse.x <= 0) return -1;
    if (mouse.x >= Size.x - 1) return 1;
    return 0;
}

int TInputLine::MousePos(const TEvent& event) const
{
    TPoint mouse = MakeLocal(event.Where);
    // Column 1 stands for FirstPos, so column 4 with FirstPos 5 is position 8. Column 0 counts as
    // column 1, and a click beyond the text gives its end.
    int pos = std::max(mouse.x, 1) + FirstPos - 1;
    return std::clamp(pos, 0, int(Data.size()));
}

void TInputLine::DeleteSelect()
{
    if (SelStart < SelEnd) {
        Data.erase(size_t(SelStart), size_t(SelEnd - SelStart));
        // The other positions are left stale here; HandleEvent sets them right after the key.
        CurPos = SelStart;
    }
}

void TInputLine::AdjustSelectBlock()
{
    // CurPos may lie on either side of the anchor; taking minimum and maximum keeps SelStart <=
    // SelEnd.
    SelStart = int16_t(std::min(CurPos, int16_t(anchor_)));
    SelEnd = int16_t(std::max(CurPos, int16_t(anchor_)));
}

void TInputLine::SaveState()
{
    oldData_ = Data;
    oldCurPos_ = CurPos;
    oldFirstPos_ = FirstPos;
    oldSelStart_ = SelStart;
    oldSelEnd_ = SelEnd;
}

void TInputLine::RestoreState()
{
    Data = oldData_;
    CurPos = oldCurPos_;
    FirstPos = oldFirstPos_;
    SelStart = oldSelStart_;
    SelEnd = oldSelEnd_;
}

// The validator's say on the text as it stands after an edit. A refusal puts back the text as it
// was before the key; an acceptance may have completed the text (auto-fill), and the cursor follows
// what was added at the end.
bool TInputLine::CheckValid(bool noAutoFill)
{
    if (!Validator) return true;
    int oldLen = int(Data.size());
    // With voOnAppend the validator is asked only when the cursor is at the end; edits further in
    // pass unchecked.
    if ((Validator->Options & voOnAppend) && CurPos != oldLen) return true;
    // The validator works on a copy because it may change the text.
    std::string newData = Data;
    if (!Validator->IsValidInput(newData, noAutoFill)) {
        RestoreState();
        return false;
    }
    if (int(newData.size()) > MaxLen) newData.resize(size_t(MaxLen));
    Data = newData;
    int len = int(Data.size());
    // If "12" with the cursor at 2 is completed to "12/", the cursor moves to 3. A cursor inside
    // the text stays where it is.
    if (CurPos >= oldLen && len > oldLen) CurPos = int16_t(len);
    CurPos = int16_t(std::min<int>(CurPos, len));
    SelStart = int16_t(std::min<int>(SelStart, len));
    SelEnd = int16_t(std::min<int>(SelEnd, len));
    return true;
}

void TInputLine::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    // A click that is to act must first have made the line selected, which the base class's
    // handler sees to.
    if (!(State & sfSelected)) return;

    if (event.What == evMouseDown) {
        int delta = MouseDelta(event);
        if (CanScroll(delta)) {
            // held on an arrow: the text scrolls while the button stays down
            do {
                if (CanScroll(delta)) {
                    FirstPos = int16_t(FirstPos + delta);
                    DrawView();
                }
            } while (MouseEvent(event, evMouseAuto));
        } else if (event.Double) {
            SelectAll(true);
        } else {
            // The loop's first pass still has the mouse-down event, so a plain click puts cursor
            // and anchor on the same place and leaves an empty selection.
            anchor_ = MousePos(event);
            do {
                if (event.What == evMouseAuto) {
                    int d = MouseDelta(event);
                    // Automatic events keep coming while the button is held, so a drag resting on
                    // an edge goes on scrolling and selecting.
                    if (CanScroll(d)) FirstPos = int16_t(FirstPos + d);
                }
                CurPos = int16_t(MousePos(event));
                AdjustSelectBlock();
                DrawView();
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
        }
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;

    // Must come before any change, since CheckValid goes back to this state when the validator
    // refuses.
    SaveState();
    uint16_t key = CtrlToArrow(event.KeyCode);
    bool extend = false;
    if (IsPadKey(uint8_t(key >> 8)) && (event.ShiftState & (kbLeftShift | kbRightShift))) {
        // With Shift these keys can carry a character in the low byte; without it they match the
        // plain key cases below.
        key &= 0xFF00;
        // The anchor is the end of the selection away from the cursor. With no selection both ends
        // are at the cursor, so the selection starts there.
        anchor_ = CurPos == SelEnd ? SelStart : SelEnd;
        extend = true;
    }
    int len = int(Data.size());
    bool refused = false;
    switch (key) {
    case kbLeft:
        if (CurPos > 0) --CurPos;
        break;
    case kbRight:
        if (CurPos < len) ++CurPos;
        break;
    // Skips blanks, then the word before them: in "one two" the cursor goes from 7 to 4, and from
    // 4 to 0.
    case kbCtrlLeft: {
        int p = CurPos;
        while (p > 0 && Data[size_t(p) - 1] == ' ') --p;
        while (p > 0 && Data[size_t(p) - 1] != ' ') --p;
        CurPos = int16_t(p);
        break;
    }
    // Skips the rest of the word, then the blanks: in "one two" from 0 to 4, and from there to the
    // end at 7.
    case kbCtrlRight: {
        int p = CurPos;
        while (p < len && Data[size_t(p)] != ' ') ++p;
        while (p < len && Data[size_t(p)] == ' ') ++p;
        CurPos = int16_t(p);
        break;
    }
    case kbHome:
        CurPos = 0;
        break;
    case kbEnd:
        CurPos = int16_t(len);
        break;
    case kbBack:
        if (SelStart < SelEnd) {
            DeleteSelect();
        } else if (CurPos > 0) {
            Data.erase(size_t(CurPos) - 1, 1);
            --CurPos;
            // Scrolling back along with the deletion keeps the cursor in its screen column while
            // text is hidden on the left.
            if (FirstPos > 0) --FirstPos;
        }
        // Auto-fill is off for deletions, otherwise the validator could put back at once what was
        // just removed.
        refused = !CheckValid(true);
        break;
    case kbDel:
        if (SelStart == SelEnd && CurPos < len) {
            // Without a selection, the character under the cursor is made one, so that
            // DeleteSelect serves both cases.
            SelStart = CurPos;
            SelEnd = int16_t(CurPos + 1);
        }
        DeleteSelect();
        refused = !CheckValid(true);
        break;
    case kbIns:
        SetState(sfCursorIns, !(State & sfCursorIns));
        break;
    default: {
        uint8_t ch = uint8_t(key);
        if (ch >= ' ') {
            // a typed character takes the place of the selection, or in overwrite mode of the
            // character under the cursor
            if (SelStart < SelEnd)
                DeleteSelect();
            else if ((State & sfCursorIns) && CurPos < len)
                Data.erase(size_t(CurPos), 1);
            // The text is checked once after the removal and again with the new character. A
            // refusal at either point brings back the removed part too, as the saved state dates
            // from before the key.
            if (CheckValid(true)) {
                // A full line takes no further character, unless the selection or overwrite mode
                // has just made room.
                if (int(Data.size()) < MaxLen) {
                    if (FirstPos > CurPos) FirstPos = CurPos;
                    Data.insert(size_t(CurPos), 1, char(ch));
                    ++CurPos;
                }
                refused = !CheckValid(false);
            } else {
                refused = true;
            }
        } else if (ch == kCtrlY) {
            Data.clear();
            CurPos = 0;
        } else {
            // The event stays uncleared so that other views can use the key; the history button
            // gets its Down key this way.
            return;
        }
        break;
    }
    }
    // a refused key leaves the line as it was, selection included
    if (!refused) {
        if (extend) {
            AdjustSelectBlock();
        } else {
            SelStart = CurPos;
            SelEnd = CurPos;
        }
    }
    if (FirstPos > CurPos) FirstPos = CurPos;
    // The smallest FirstPos that keeps the cursor in view: for width 12 and CurPos 15 it is 5,
    // which puts the cursor in column 15 - 5 + 1 = 11, the last one.
    int first = CurPos - Size.x + 2;
    if (FirstPos < first) FirstPos = int16_t(first);
    DrawView();
    ClearEvent(event);
}

void TInputLine::SelectAll(bool enable)
{
    // The cursor goes to the start, not to the end of the selection, so a long text shows its
    // beginning. Shift with a cursor key then extends from the far end.
    CurPos = 0;
    FirstPos = 0;
    SelStart = 0;
    SelEnd = enable ? int16_t(Data.size()) : int16_t(0);
    DrawView();
}

void TInputLine::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    // the text is selected whenever the line is entered, also when the focus comes through its
    // group (a panel entered by Tab): what is typed then replaces it
    if (aState == sfSelected || (aState == sfActive && (State & sfSelected)) || (aState == sfFocused && enable))
        SelectAll(enable);
    else if (aState == sfFocused)
        DrawView();
}

bool TInputLine::Valid(uint16_t command)
{
    if (!TView::Valid(command)) return false;
    if (!Validator) return true;
    // cmValid asks whether the validator itself is in order, not whether the text is.
    if (command == cmValid) return Validator->Status == vsOk;
    // Cancelling must be possible with an unfinished text, so cmCancel skips the check.
    if (command != cmCancel && !Validator->Valid(Data)) {
        // the field stays in front of the user to be put right
        Select();
        return false;
    }
    return true;
}

uint16_t TInputLine::DataSize()
{
    uint16_t n = 0;
    if (Validator && (Validator->Options & voTransfer)) n = Validator->Transfer(Data, nullptr, vtDataSize);
    // A size of 0 means the validator does not transfer this text; the record is then a length
    // byte and MaxLen characters.
    return n ? n : uint16_t(MaxLen + 1);
}

void TInputLine::GetData(void* rec)
{
    if (Validator && (Validator->Options & voTransfer) && Validator->Transfer(Data, rec, vtGetData) != 0) return;
    auto* bytes = static_cast<uint8_t*>(rec);
    // The whole field is cleared first, so nothing old remains behind a short text: with MaxLen 5,
    // "ab" becomes 2, 'a', 'b', 0, 0, 0.
    std::memset(bytes, 0, size_t(MaxLen) + 1);
    size_t len = std::min(Data.size(), size_t(MaxLen));
    bytes[0] = uint8_t(len);
    std::memcpy(bytes + 1, Data.data(), len);
}

void TInputLine::SetData(const void* rec)
{
    bool transferred = Validator && (Validator->Options & voTransfer) &&
                       Validator->Transfer(Data, const_cast<void*>(rec), vtSetData) != 0;
    if (!transferred) {
        // a length byte beyond the line's room is cut to MaxLen
        auto* bytes = static_cast<const uint8_t*>(rec);
        size_t len = std::min<size_t>(bytes[0], size_t(MaxLen));
        Data.assign(reinterpret_cast<const char*>(bytes + 1), len);
    }
    // Needed for the transferred case, where the validator sets the text without regard to MaxLen
    // being applied above.
    if (int(Data.size()) > MaxLen) Data.resize(size_t(MaxLen));
    SelectAll(true);
}
