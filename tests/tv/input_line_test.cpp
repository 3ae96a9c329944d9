// Input lines: editing keys, selection, overwrite, scrolling, the mouse, drawing, the byte-exact
// record and the validator's part in all of them.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/input_line.h"
#include "tv/validators.h"

namespace {

// Screen attributes as AttrAt gives them, background colour in the high nibble: text and arrows
// share background 1 and differ in foreground, while the selection changes the background to 2.
constexpr uint8_t kText = 0x1F, kSelection = 0x2F, kArrows = 0x1A;
constexpr uint8_t kShift = kbLeftShift;

struct KeyPress {
    uint16_t key;
    uint8_t shift = 0;
};

// Each key code carries the scan code in its high byte and the character in its low byte. The
// casts to uint8_t matter: where char is signed, '\x8D' would widen to a negative number and its
// sign bits would overwrite the scan code.
std::vector<KeyPress> Typed(std::string_view s)
{
    std::vector<KeyPress> keys;
    for (char c : s) keys.push_back({uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c))});
    return keys;
}

// Joins special keys and typed text into one sequence. The left operand is a copy, so it can be
// extended and returned. In the table it has to be spelled std::vector<KeyPress>{...}, because a
// bare braced list cannot stand before a plus sign.
std::vector<KeyPress> operator+(std::vector<KeyPress> a, const std::vector<KeyPress>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(InputLines, EditingKeys)
{
    struct Case {
        const char* name;
        const char* start;  // the text the line has when it takes the focus (and selects it all)
        std::vector<KeyPress> keys;
        const char* data;
        int curPos, selStart, selEnd;
    };
    // Every row starts with the whole text selected and the cursor at 0, which explains the
    // results without Home or End: one Right on "abc" ends at 1, and Shift-Right on "abcd" moves
    // the near end of the selection and leaves 1 to 4. Shift extends from where the cursor was: in
    // "abcd", End and two Shift-Left select 2 to 4, so typing x gives "abx" with the cursor at 3.
    const Case cases[] = {
        {"typing into an empty line", "", Typed("abc"), "abc", 3, 3, 3},
        {"typing replaces the text selected on focus", "vecchio", Typed("n"), "n", 1, 1, 1},
        {"Home then typing inserts at the start", "abc", std::vector<KeyPress>{{kbHome}} + Typed("x"), "xabc", 1, 1, 1},
        {"End then typing appends", "abc", std::vector<KeyPress>{{kbEnd}} + Typed("d"), "abcd", 4, 4, 4},
        {"Left and Right move inside the text", "abc", {{kbEnd}, {kbLeft}, {kbLeft}, {kbRight}}, "abc", 2, 2, 2},
        {"Right stops at the end", "ab", {{kbEnd}, {kbRight}}, "ab", 2, 2, 2},
        {"Backspace deletes before the cursor", "abc", {{kbEnd}, {kbBack}}, "ab", 2, 2, 2},
        {"Backspace at the start does nothing", "abc", {{kbHome}, {kbBack}}, "abc", 0, 0, 0},
        {"Backspace deletes the selection", "abc", {{kbBack}}, "", 0, 0, 0},
        {"Del deletes under the cursor", "abc", {{kbHome}, {kbDel}}, "bc", 0, 0, 0},
        {"Del deletes the selection", "abc", {{kbDel}}, "", 0, 0, 0},
        {"Del at the end does nothing", "abc", {{kbEnd}, {kbDel}}, "abc", 3, 3, 3},
        {"Ctrl-Left goes to the start of the word", "uno due tre", {{kbEnd}, {kbCtrlLeft}}, "uno due tre", 8, 8, 8},
        {"Ctrl-Left skips the blanks before the word", "uno due tre", {{kbEnd}, {kbCtrlLeft}, {kbCtrlLeft}}, "uno due tre", 4, 4, 4},
        {"Ctrl-Right goes to the start of the next word", "uno due tre", {{kbHome}, {kbCtrlRight}}, "uno due tre", 4, 4, 4},
        {"Ctrl-Right from the last word goes to the end", "uno due tre", {{kbHome}, {kbCtrlRight}, {kbCtrlRight}, {kbCtrlRight}}, "uno due tre", 11, 11, 11},
        {"Shift-Left selects backwards", "abc", {{kbEnd}, {kbLeft, kShift}, {kbLeft, kShift}}, "abc", 1, 1, 3},
        {"Shift-Home selects to the start", "abcd", {{kbEnd}, {kbLeft}, {kbHome, kShift}}, "abcd", 0, 0, 3},
        {"Shift-End selects to the end", "abcd", {{kbHome}, {kbRight}, {kbEnd, kShift}}, "abcd", 4, 1, 4},
        {"Shift-Right shrinks a selection from its start", "abcd", {{kbRight, kShift}}, "abcd", 1, 1, 4},
        {"a typed character replaces a selection made with Shift", "abcd", std::vector<KeyPress>{{kbEnd}, {kbLeft, kShift}, {kbLeft, kShift}} + Typed("x"), "abx", 3, 3, 3},
        {"a plain arrow drops the selection", "abc", {{kbRight}}, "abc", 1, 1, 1},
        {"Ins switches to overwrite", "abc", std::vector<KeyPress>{{kbHome}, {kbIns}} + Typed("xy"), "xyc", 2, 2, 2},
        {"overwrite at the end appends", "abc", std::vector<KeyPress>{{kbEnd}, {kbIns}} + Typed("d"), "abcd", 4, 4, 4},
        {"Ins twice is insert again", "abc", std::vector<KeyPress>{{kbHome}, {kbIns}, {kbIns}} + Typed("x"), "xabc", 1, 1, 1},
        {"Ctrl-Y empties the line", "abc", {{kbEnd}, {kbCtrlY}}, "", 0, 0, 0},
        {"WordStar keys: Ctrl-S Left, Ctrl-A Home, Ctrl-G Del", "abc", {{kbEnd}, {kbCtrlS}, {kbCtrlA}, {kbCtrlG}}, "bc", 0, 0, 0},
        {"code page characters go in as they are", "", Typed("\x8D\x85"), "\x8D\x85", 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog and line for each row, so that the overwrite mode one row switches on with
        // Ins does not reach the next.
        TDialogFixture f;
        auto* line = f.Add(new TInputLine(TRect(2, 2, 26, 3), 20));
        // The text must be in place before Show, since Show gives the line the focus and the
        // selection made then covers only the text already there.
        line->Data = c.start;
        f.Show();
        ASSERT_TRUE(line->GetState(sfFocused));
        EXPECT_EQ(line->SelEnd, int(std::string_view(c.start).size()));
        for (const KeyPress& k : c.keys) f.Key(k.key, k.shift);
        EXPECT_EQ(line->Data, c.data);
        EXPECT_EQ(line->CurPos, c.curPos);
        EXPECT_EQ(line->SelStart, c.selStart);
        EXPECT_EQ(line->SelEnd, c.selEnd);
    }
}

TEST(InputLines, TheTextStopsAtMaxLenAndTheRestOfTheKeysPass)
{
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    f.Show();
    f.Type("123456789");
    EXPECT_EQ(line->Data, "12345678");
    EXPECT_EQ(line->CurPos, 8);
    // keys that are no editing keys are left to the dialog
    for (uint16_t k : {kbEnter, kbEsc, kbTab, kbUp, kbF1, kbAltX}) {
        // The event goes straight to the line, not through the driver, so that no other view can
        // use it up. A line that handled the key would clear the event, and What would no longer
        // be evKeyDown.
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = k;
        line->HandleEvent(e);
        EXPECT_EQ(e.What, evKeyDown) << std::hex << k;
    }
}

TEST(InputLines, InsertAndOverwriteShowAsTheCursorShape)
{
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    f.Show();
    // The flags read the opposite way to their names: both are false while typing inserts, and the
    // screen's becomes true once Ins has switched to overwrite.
    EXPECT_FALSE(line->GetState(sfCursorIns));
    EXPECT_FALSE(Screen().CursorInsert);
    f.Key(kbIns);
    EXPECT_TRUE(Screen().CursorInsert);
}

TEST(InputLines, DrawsTheTextTheSelectionAndTheScrollArrows)
{
    TDialogFixture f;
    auto* other = f.Add(new TInputLine(TRect(2, 4, 8, 5), 20));
    // The view inserted last gets the focus when the dialog shows, so the typing below goes to
    // this line and not to the other. Of its six columns the outer two are kept for the arrows.
    auto* line = f.Add(new TInputLine(TRect(2, 2, 8, 3), 20));
    other->Data = "passive";
    f.Show();
    f.Type("abcdefgh");
    // four characters show; the start scrolled out on the left
    EXPECT_EQ(line->FirstPos, 4);
    EXPECT_EQ(f.RowText(line, 0), "◄efgh ");
    EXPECT_EQ(f.AttrAt(line, {0, 0}), kArrows);
    EXPECT_EQ(f.AttrAt(line, {1, 0}), kText);
    // Text position p shows in column p - FirstPos + 1: after eight characters the cursor is at 8
    // - 4 + 1 = 5, the column kept for the right arrow, which is blank at the end of the text.
    EXPECT_EQ(f.t.driver.cursor, line->MakeGlobal({5, 0}));
    f.Key(kbHome);
    EXPECT_EQ(f.RowText(line, 0), " abcd►");
    EXPECT_EQ(f.AttrAt(line, {5, 0}), kArrows);
    EXPECT_EQ(f.t.driver.cursor, line->MakeGlobal({1, 0}));
    // The cursor goes to position 2 and Shift-Right twice selects 2 to 4, that is columns 3 and 4.
    // Position 4 still fits, so the text does not scroll and the right arrow stays in its own
    // colour.
    f.Keys({kbRight, kbRight});
    f.Key(kbRight, kShift);
    f.Key(kbRight, kShift);
    EXPECT_EQ(f.AttrAt(line, {2, 0}), kText);
    EXPECT_EQ(f.AttrAt(line, {3, 0}), kSelection);
    EXPECT_EQ(f.AttrAt(line, {4, 0}), kSelection);
    EXPECT_EQ(f.AttrAt(line, {5, 0}), kArrows);
    // a line without the focus shows its right arrow but no left one and no selection
    EXPECT_EQ(f.RowText(other, 0), " pass►");
    // End scrolls the text first, so the row read after Tab proves that a line losing the focus
    // shows its start again.
    f.Keys({kbEnd, kbTab});
    EXPECT_TRUE(other->GetState(sfFocused));
    EXPECT_EQ(f.RowText(line, 0), " abcd►");
}

TEST(InputLines, AFieldEnteredByTabHasItsTextSelectedSoTypingReplacesIt)
{
    // a line of the dialog, and a line inside a group of it (as the program's panels hold them)
    TDialogFixture f;
    auto* group = f.Add(new TGroup(TRect(2, 2, 30, 3)));
    // Coordinates inside a group count from the group's corner, so this line starts at (2, 2) of
    // the dialog.
    auto* grouped = new TInputLine(TRect(0, 0, 10, 1), 20);
    group->Insert(grouped);
    auto* plain = f.Add(new TInputLine(TRect(2, 4, 12, 5), 20));
    auto* last = f.Add(new TInputLine(TRect(2, 6, 12, 7), 20));
    grouped->Data = "12";
    plain->Data = "34";
    f.Show();
    ASSERT_EQ(f.d->Current, last);

    f.Key(kbShiftTab);
    EXPECT_TRUE(plain->GetState(sfFocused));
    EXPECT_EQ(plain->SelEnd - plain->SelStart, 2);
    f.Type("5");
    EXPECT_EQ(plain->Data, "5");

    f.Key(kbShiftTab);
    EXPECT_TRUE(grouped->GetState(sfFocused));
    EXPECT_EQ(grouped->SelEnd - grouped->SelStart, 2);
    f.Type("6");
    EXPECT_EQ(grouped->Data, "6");
    // and again once the focus left the group and came back
    f.Key(kbTab);
    // The line holds "6" by now. Without a new selection on coming back, the 7 would be added to
    // it instead of replacing it.
    f.Key(kbShiftTab);
    f.Type("7");
    EXPECT_EQ(grouped->Data, "7");
}

TEST(InputLines, MouseClicksDragsAndDoubleClicks)
{
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 30));
    line->Data = "abcdefghij";
    f.Show();
    // With nothing scrolled, column x stands for position x - 1, so column 3 puts the cursor at 2.
    // The events in the last argument of Press arrive while the button is still down.
    f.Press(line, {3, 0});
    EXPECT_EQ(line->CurPos, 2);
    EXPECT_EQ(line->SelStart, line->SelEnd);
    // Pressed at position 1 and dragged over 3 to 5: the place of the press stays as the anchor
    // and the cursor follows the mouse.
    f.Press(line, {2, 0}, false, {TDialogFixture::MouseAt(evMouseMove, line, {4, 0}), TDialogFixture::MouseAt(evMouseMove, line, {6, 0})});
    EXPECT_EQ(line->CurPos, 5);
    EXPECT_EQ(line->SelStart, 1);
    EXPECT_EQ(line->SelEnd, 5);
    // dragging back past the anchor selects the other way
    f.Press(line, {6, 0}, false, {TDialogFixture::MouseAt(evMouseMove, line, {2, 0})});
    EXPECT_EQ(line->SelStart, 1);
    EXPECT_EQ(line->SelEnd, 5);
    EXPECT_EQ(line->CurPos, 1);
    f.Press(line, {4, 0}, true);
    EXPECT_EQ(line->SelStart, 0);
    EXPECT_EQ(line->SelEnd, 10);
    // a click past the text puts the cursor at its end
    f.Press(line, {11, 0});
    EXPECT_EQ(line->CurPos, 10);
}

TEST(InputLines, HoldingTheMouseOnAnArrowScrolls)
{
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 8, 3), 30));
    line->Data = "abcdefghij";
    f.Show();
    f.Key(kbEnd);
    ASSERT_EQ(line->FirstPos, 6);
    TEvent autoRepeat = TDialogFixture::MouseAt(evMouseAuto, line, {0, 0});
    // The press itself scrolls by one and so does each repeat: 6 to 5, 4 and 3. On the right arrow
    // below, one press and one repeat go from 3 to 5.
    f.Press(line, {0, 0}, false, {autoRepeat, autoRepeat});
    EXPECT_EQ(line->FirstPos, 3);
    f.Press(line, {5, 0}, false, {TDialogFixture::MouseAt(evMouseAuto, line, {5, 0})});
    EXPECT_EQ(line->FirstPos, 5);
}

TEST(InputLines, ALineWithoutTheFocusTakesTheClickThatFocusesIt)
{
    TDialogFixture f;
    auto* a = f.Add(new TInputLine(TRect(2, 2, 14, 3), 30));
    auto* b = f.Add(new TInputLine(TRect(2, 4, 14, 5), 30));
    a->Data = "abcdef";
    f.Show();
    ASSERT_TRUE(b->GetState(sfFocused));
    // The one click has to do both jobs: if it were used up by the change of focus, the cursor
    // would not be at 3.
    f.Press(a, {4, 0});
    EXPECT_TRUE(a->GetState(sfFocused));
    EXPECT_EQ(a->CurPos, 3);
}

TEST(InputLines, TheRecordIsALengthByteAndMaxLenCharacters)
{
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    f.Show();
    EXPECT_EQ(line->DataSize(), 9);
    // The accented letter takes two bytes in this source but becomes the single code page byte
    // 0x8D, so the length byte is 2. The room after the text is filled with zeros.
    f.Type("Sì");
    EXPECT_EQ(f.Record(), (std::vector<uint8_t>{2, 'S', 0x8D, 0, 0, 0, 0, 0, 0}));
    // a length byte beyond the line's room is cut, never read past the record
    const uint8_t tooLong[9] = {200, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    line->SetData(tooLong);
    EXPECT_EQ(line->Data, "abcdefgh");
    EXPECT_EQ(line->SelStart, 0);
    EXPECT_EQ(line->SelEnd, 8);
    // The q bytes lie beyond the length of 3. They must not enter the text, nor come back in the
    // next record, which has zeros there.
    const uint8_t shorter[9] = {3, 'x', 'y', 'z', 'q', 'q', 'q', 'q', 'q'};
    line->SetData(shorter);
    EXPECT_EQ(line->Data, "xyz");
    EXPECT_EQ(f.Record(), (std::vector<uint8_t>{3, 'x', 'y', 'z', 0, 0, 0, 0, 0}));
}

TEST(InputLines, MaxLenIsBoundByTheLengthByte)
{
    // One byte counts to 255 at most, so 400 is brought down to that and the record becomes 1 +
    // 255 bytes.
    TInputLine line(TRect(0, 0, 10, 1), 400);
    EXPECT_EQ(line.MaxLen, 255);
    EXPECT_EQ(line.DataSize(), 256);
}

// --- validators

// Digits only; valid with exactly three; two digits get a "/" after them unless asked not to.
struct TDigits : TValidator {
    // The counter belongs to the test and must outlive the validator, so the tests declare it
    // before the fixture and it is destroyed after it.
    explicit TDigits(int* errors, bool fill = false) : errors(errors), fill(fill) {}
    // Receives the whole text as it would be after the key and may change it in place. The slash
    // has to be accepted as well as the digits, or the completed "12/" would be refused at the
    // next key. suppressFill is what lets a deletion leave "12" as it is.
    bool IsValidInput(std::string& s, bool suppressFill) override
    {
        for (char c : s)
            if ((c < '0' || c > '9') && c != '/') return false;
        if (fill && !suppressFill && s.size() == 2) s += '/';
        return true;
    }
    bool IsValid(const std::string& s) override { return s.size() == 3; }
    // Only counts, so a test can tell a text that was refused quietly from one that was reported.
    void Error() override { ++*errors; }
    int* errors;
    bool fill;
};

TEST(InputLines, TheValidatorRefusesKeysAndTheLineStaysAsItWas)
{
    int errors = 0;
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    line->SetValidator(new TDigits(&errors));
    line->Data = "123";
    f.Show();
    // The x would have replaced the whole selected text. Refusing it must bring back the selection
    // along with "123", which is why the 4 typed next still replaces everything.
    f.Type("x");
    EXPECT_EQ(line->Data, "123");
    EXPECT_EQ(line->SelStart, 0);
    EXPECT_EQ(line->SelEnd, 3);
    f.Type("4a5");
    EXPECT_EQ(line->Data, "45");
    EXPECT_EQ(line->CurPos, 2);
    // Keys refused while typing are dropped without a report; Error is kept for the final check of
    // the text.
    EXPECT_EQ(errors, 0);
}

TEST(InputLines, TheValidatorMayCompleteTheText)
{
    int errors = 0;
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    line->SetValidator(new TDigits(&errors, true));
    f.Show();
    f.Type("12");
    EXPECT_EQ(line->Data, "12/");
    // The cursor moves past the slash the validator added, so that the next digit goes after it.
    EXPECT_EQ(line->CurPos, 3);
    // deleting does not fill again
    f.Key(kbBack);
    EXPECT_EQ(line->Data, "12");
}

TEST(InputLines, AValidatorOnAppendChecksOnlyAtTheEnd)
{
    struct TRefuseAll : TValidator {
        TRefuseAll() { Options = voOnAppend; }
        bool IsValidInput(std::string&, bool) override { return false; }
    };
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    line->SetValidator(new TRefuseAll);
    line->Data = "12";
    f.Show();
    // Home takes the cursor away from the end and also drops the selection, so x is inserted
    // before "12" and the validator, which refuses everything, is not asked. After End the y is an
    // append and is refused.
    f.Key(kbHome);
    f.Type("x");
    EXPECT_EQ(line->Data, "x12");
    f.Key(kbEnd);
    f.Type("y");
    EXPECT_EQ(line->Data, "x12");
}

TEST(InputLines, ValidAsksTheValidatorExceptOnCancel)
{
    int errors = 0;
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    auto* other = f.Add(new TInputLine(TRect(2, 4, 14, 5), 8));
    line->SetValidator(new TDigits(&errors));
    line->Data = "12";
    f.Show();
    ASSERT_EQ(f.d->Current, other);
    EXPECT_TRUE(f.d->Valid(cmCancel));
    // "12" is too short for this validator, yet neither command reports it: like cmCancel, cmValid
    // does not check what was typed.
    EXPECT_TRUE(f.d->Valid(cmValid));
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(f.d->Valid(cmOK));
    EXPECT_EQ(errors, 1);
    // the field in error comes to the front
    EXPECT_EQ(f.d->Current, line);
    line->Data = "123";
    EXPECT_TRUE(f.d->Valid(cmOK));
    EXPECT_EQ(errors, 1);
}

TEST(InputLines, AValidatedLineKeepsTheFocusUntilItIsRight)
{
    int errors = 0;
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    auto* other = f.Add(new TInputLine(TRect(2, 4, 14, 5), 8));
    line->SetValidator(new TDigits(&errors));
    line->Options |= ofValidate;
    // Without this the focus would go to the other line, which was inserted last.
    line->Select();
    f.Show();
    f.Type("12");
    f.Key(kbTab);
    EXPECT_EQ(f.d->Current, line);
    EXPECT_EQ(errors, 1);
    // The 3 must be added to "12" for the next Tab to succeed. Had the refused Tab selected the
    // text again, the 3 would replace it and the line would still be wrong.
    f.Type("3");
    f.Key(kbTab);
    EXPECT_EQ(f.d->Current, other);
}

TEST(InputLines, ATransferringValidatorGivesItsOwnRecord)
{
    // the record is the number as a 16-bit word
    struct TNumber : TValidator {
        TNumber() { Options = voTransfer; }
        // Returns the record's size whatever the flag, which is how the line learns its DataSize;
        // for a flag other than get and set it touches neither text nor buffer.
        uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag) override
        {
            auto* b = static_cast<uint8_t*>(buffer);
            if (flag == vtGetData) {
                // The leading 0 makes an empty text count as zero, where std::stoi would throw. It
                // does not change other numbers, as std::stoi reads base ten by default: "01000"
                // is 1000, or 0x03E8, stored low byte first as E8 03.
                int v = std::stoi("0" + s);
                b[0] = uint8_t(v);
                b[1] = uint8_t(v >> 8);
            } else if (flag == vtSetData) {
                s = std::to_string(b[0] | b[1] << 8);
            }
            return 2;
        }
    };
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(2, 2, 14, 3), 8));
    line->SetValidator(new TNumber);
    f.Show();
    EXPECT_EQ(line->DataSize(), 2);
    f.Type("1000");
    EXPECT_EQ(f.Record(), (std::vector<uint8_t>{0xE8, 0x03}));
    const uint8_t rec[2] = {0x2A, 0x00};
    f.d->SetData(rec);
    EXPECT_EQ(line->Data, "42");
    // a validator that does not transfer leaves the record to the line
    line->SetValidator(new TValidator);
    EXPECT_EQ(line->DataSize(), 9);
}

TEST(InputLines, WorkWithThePictureAndRangeValidators)
{
    std::string shown;
    // The hook is global and the one set here refers to a local string, so the old one must be put
    // back before the test returns. The checks below are all EXPECT, which carries on after a
    // failure; an ASSERT could leave before the last line.
    auto saveHook = ValidatorErrorHook;
    ValidatorErrorHook = [&](const std::string& m) { shown = m; };
    TDialogFixture f;
    auto* date = f.Add(new TInputLine(TRect(2, 2, 14, 3), 5));
    auto* number = f.Add(new TInputLine(TRect(2, 4, 14, 5), 3));
    date->SetValidator(new TPXPictureValidator("{##}/{##}", true));
    number->SetValidator(new TRangeValidator(1, 100));
    date->Select();
    f.Show();
    // the picture puts in the slash, refuses letters and does not put back what was deleted
    f.Type("12x0");
    EXPECT_EQ(date->Data, "12/0");
    f.Type("5");
    EXPECT_EQ(date->Data, "12/05");
    f.Keys({kbBack, kbBack, kbBack});
    EXPECT_EQ(date->Data, "12");
    // The date is incomplete at this point, but without ofValidate the line lets the focus go.
    f.Key(kbTab);
    // The range validator refuses the letter at once but lets 150 be typed, although the limit is
    // 100; the range counts only when the dialog is asked.
    f.Type("1a50");
    EXPECT_EQ(number->Data, "150");
    // the fields are asked from the last inserted: 150 is out of range, then the date is not complete
    EXPECT_FALSE(f.d->Valid(cmOK));
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(f.d->Current, number);
    f.Keys({kbHome, kbDel});
    EXPECT_EQ(number->Data, "50");
    // Emptied so that the next message can only come from the date, now that 50 is within the
    // range.
    shown.clear();
    EXPECT_FALSE(f.d->Valid(cmOK));
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(f.d->Current, date);
    f.Key(kbEnd);
    f.Type("/07");
    EXPECT_EQ(date->Data, "12/07");
    EXPECT_TRUE(f.d->Valid(cmOK));
    ValidatorErrorHook = saveHook;
}

}  // namespace
