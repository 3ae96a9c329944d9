// The editor: editing keys, selection and clipboard, undo, find and replace, the size limit, read-only
// texts, scrolling and the mouse.
#include <gtest/gtest.h>

#include <variant>

#include "tests/tv/editor_fixture.h"
#include "tv/key_decoder.h"
#include "tv/memo.h"

namespace {

// Goes to the fixture as the shift state of a key, which turns a move into a selection.
constexpr uint8_t kShift = kbLeftShift;

// Keys, and texts typed as their characters.
std::vector<uint16_t> Seq(std::initializer_list<std::variant<uint16_t, const char*>> parts)
{
    // Characters become key codes with a zero scan code. The cast through uint8_t matters for code
    // page letters: where char is signed, \x8A would otherwise be extended to 0xFF8A and no longer
    // be a plain character.
    std::vector<uint16_t> keys;
    for (const auto& p : parts) {
        if (const uint16_t* k = std::get_if<uint16_t>(&p))
            keys.push_back(*k);
        else
            for (const char* c = std::get<const char*>(p); *c; ++c) keys.push_back(uint16_t(uint8_t(*c)));
    }
    return keys;
}

TEST(Editor, EditingKeys)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<uint16_t> keys;
        const char* expected;
        // Line and column, both counted from 0, with the column in characters and not in screen
        // cells.
        TTextPos cursor;
    };
    // Each case starts at {0, 0}. For example, Ctrl-Q H: End and Left put the cursor at column 6
    // of "uno due", before the "e", and the six characters to its left go. For the indent, Enter
    // copies the two blanks, so "due" ends at column 5.
    const Case cases[] = {
        {"typing inserts at the cursor", "", Seq({"ciao"}), "ciao", {0, 4}},
        {"typing in the middle", "cao", Seq({kbRight, "i"}), "ciao", {0, 2}},
        {"Enter splits the line keeping its indent", "  uno", Seq({kbEnd, kbEnter, "due"}), "  uno\n  due", {1, 5}},
        {"Enter in the middle of a line", "unodue", Seq({kbRight, kbRight, kbRight, kbEnter}), "uno\ndue", {1, 0}},
        {"Backspace at a line start joins it to the line before", "uno\ndue", Seq({kbDown, kbBack}), "unodue", {0, 3}},
        {"Del at a line end joins the next line", "uno\ndue", Seq({kbEnd, kbDel}), "unodue", {0, 3}},
        {"Backspace at the start of the text does nothing", "ab", Seq({kbBack}), "ab", {0, 0}},
        {"Del at the end of the text does nothing", "ab", Seq({kbCtrlPgDn, kbDel}), "ab", {0, 2}},
        {"overwrite replaces, Ins goes back to inserting", "abcd", Seq({kbIns, "XY", kbIns, "Z"}), "XYZcd", {0, 3}},
        {"overwrite at the line end appends", "ab\ncd", Seq({kbEnd, kbIns, "xy"}), "abxy\ncd", {0, 4}},
        {"Ctrl-Y deletes the line", "uno\ndue\ntre", Seq({kbDown, kbCtrlY}), "uno\ntre", {1, 0}},
        {"Ctrl-Y on the last line empties it", "uno\ndue", Seq({kbDown, kbCtrlY}), "uno\n", {1, 0}},
        {"Ctrl-T deletes up to the next word", "uno  due", Seq({kbCtrlT}), "due", {0, 0}},
        {"Ctrl-Q Y deletes to the line end", "uno due", Seq({kbRight, kbCtrlQ, "y"}), "u", {0, 1}},
        {"Ctrl-Q H deletes to the line start", "uno due", Seq({kbEnd, kbLeft, kbCtrlQ, kbCtrlH}), "e", {0, 0}},
        {"Tab is a character of the text", "", Seq({kbTab, "x"}), "\tx", {0, 2}},
        {"a code page letter", "", Seq({"\x8A"}), "è", {0, 1}},
        {"Ctrl-Home and Ctrl-End", "a\nbc\nd", Seq({kbCtrlEnd, "!", kbCtrlHome, "?"}), "?a\nbc\nd!", {0, 1}},
        {"Ctrl-PgUp and Ctrl-PgDn", "a\nbc\nd", Seq({kbCtrlPgDn, "!", kbCtrlPgUp, "?"}), "?a\nbc\nd!", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFixture f;
        // The texts of this table are UTF-8, as is what Text() gives back, while the editor holds
        // code page 437 bytes.
        f.SetText(Utf8ToCp437(c.text));
        for (uint16_t k : c.keys) f.Key(k);
        EXPECT_EQ(f.Text(), c.expected);
        EXPECT_EQ(f.Cur(), c.cursor);
        // No case changes the text and then restores it, so Modified must be set exactly when the
        // result differs from the start. The std::string makes this a comparison of characters and
        // not of pointers.
        EXPECT_EQ(f.E()->Modified, std::string(c.text) != c.expected);
    }
}

TEST(Editor, CursorMoves)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<uint16_t> keys;
        TTextPos cursor;
    };
    // Up and Down work with screen columns, in which a tab reaches to the next multiple of 8. From
    // column 9 of "abcdefghi" Up lands after the "a" of "\tabc", character 2. In "x\tab" the tab
    // covers columns 1 to 7, so column 3 falls back to character 1. A short line does not spoil
    // the wanted column: from 6 the cursor passes through "ab" and comes back to 6.
    const Case cases[] = {
        {"Ctrl-Right goes to the next word", "uno due  tre", Seq({kbCtrlRight, kbCtrlRight}), {0, 9}},
        {"Ctrl-Right at a line end goes to the next line", "uno\ndue", Seq({kbEnd, kbCtrlRight}), {1, 0}},
        {"Ctrl-Left goes to the start of the word", "uno due", Seq({kbEnd, kbCtrlLeft}), {0, 4}},
        {"Ctrl-Left at a line start goes to the line before", "ab\ncd", Seq({kbDown, kbCtrlLeft}), {0, 2}},
        {"accented letters belong to words", "perch\x8A no", Seq({kbCtrlRight}), {0, 7}},
        {"Up and Down keep the column", "abcdef\nab\nabcdef", Seq({kbEnd, kbDown, kbDown}), {2, 6}},
        {"Down to a shorter line", "abcdef\nab", Seq({kbEnd, kbDown}), {1, 2}},
        {"Right at a line end goes to the next line", "ab\ncd", Seq({kbEnd, kbRight}), {1, 0}},
        {"Left at a line start goes to the line before", "ab\ncd", Seq({kbDown, kbLeft}), {0, 2}},
        {"the WordStar arrows", "abc\ndef", Seq({kbCtrlD, kbCtrlD, kbCtrlX, kbCtrlS}), {1, 1}},
        {"Up on the first line stays", "abc", Seq({kbRight, kbUp}), {0, 1}},
        {"a tab is crossed as one character", "\tabc\nabcdefghi", Seq({kbDown, kbEnd, kbUp}), {0, 2}},
        {"a column inside a tab stands before it", "x\tab\nabcdef", Seq({kbDown, kbRight, kbRight, kbRight, kbUp}), {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFixture f;
        // Unlike the table of editing keys, this one is already in code page bytes, so there is no
        // conversion.
        f.SetText(c.text);
        for (uint16_t k : c.keys) f.Key(k);
        EXPECT_EQ(f.Cur(), c.cursor);
        EXPECT_FALSE(f.E()->HasSelection());
    }
}

TEST(Editor, SelectionAndClipboard)
{
    TEditorFixture f;
    f.SetText("uno due tre");
    // Nothing is selected and the clipboard is empty, so neither command has anything to work on.
    EXPECT_FALSE(TView::CommandEnabled(cmCopy));
    EXPECT_FALSE(TView::CommandEnabled(cmPaste));

    // Shift with a move selects; the selection shows in the selected colour
    f.Key(kbCtrlRight, kShift);
    EXPECT_EQ(f.E()->SelectedText(), "uno ");
    // The four characters "uno " are selected, so column 0 has the selected colour and column 5
    // the normal one. The cast keeps the low byte of what GetColor returns, which is the part the
    // screen shows.
    EXPECT_EQ(f.AttrAt(0, 0), uint8_t(f.E()->GetColor(2)));
    EXPECT_EQ(f.AttrAt(5, 0), uint8_t(f.E()->GetColor(1)));
    EXPECT_TRUE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(cmCut));

    // Ctrl-Ins copies, Shift-Ins pastes at the cursor
    f.Key(kbCtrlIns);
    EXPECT_EQ(TEditor::Clipboard, "uno ");
    EXPECT_TRUE(TView::CommandEnabled(cmPaste));
    f.Key(kbEnd);
    EXPECT_FALSE(f.E()->HasSelection());
    f.Key(kbShiftIns);
    EXPECT_EQ(f.Text(), "uno due treuno ");

    // Shift-Del cuts a selection over lines; the paste puts the line end back
    f.SetText("a1\nb2\nc3");
    // From the start of a line, Shift-Down takes the line with its line end, so the cut below
    // removes the line whole.
    f.Key(kbDown, kShift);
    EXPECT_EQ(f.E()->SelectedText(), "a1\n");
    f.Key(kbShiftDel);
    EXPECT_EQ(f.Text(), "b2\nc3");
    EXPECT_EQ(TEditor::Clipboard, "a1\n");
    f.Key(kbCtrlEnd);
    f.Key(kbShiftIns);
    EXPECT_EQ(f.Text(), "b2\nc3a1\n");
    // The pasted text ends with a line end, which leaves the cursor on a new, empty last line.
    EXPECT_EQ(f.Cur(), (TTextPos{2, 0}));

    // typing replaces the selection; a move without Shift drops it
    f.SetText("abc");
    f.Keys({kbRight, kbRight}, kShift);
    f.Type("X");
    EXPECT_EQ(f.Text(), "Xc");
    // After the replacement the cursor stands behind the X, so Shift-Left selects one character.
    f.Key(kbLeft, kShift);
    EXPECT_TRUE(f.E()->HasSelection());
    f.Key(kbRight);
    EXPECT_FALSE(f.E()->HasSelection());

    // Backspace and Del take the selection; Ctrl-Del clears it without touching the clipboard
    TEditor::Clipboard = "keep";
    f.SetText("uno due");
    // SetText leaves the cursor at the start of the text, so Shift-End selects the whole line.
    f.Key(kbEnd, kShift);
    f.Key(kbCtrlDel);
    EXPECT_EQ(f.Text(), "");
    EXPECT_EQ(TEditor::Clipboard, "keep");

    // Ctrl-K B starts a selection the plain moves extend, Ctrl-K H hides it; the commands do the same
    f.SetText("abcdef");
    // Ctrl-K is a prefix: the letter after it is taken as part of the command and not typed. The
    // mark is set at column 0, and three plain moves carry the other end to column 3.
    f.Keys({kbCtrlK, 'b', kbRight, kbRight, kbRight});
    EXPECT_EQ(f.E()->SelectedText(), "abc");
    f.Keys({kbCtrlK, 'h'});
    EXPECT_FALSE(f.E()->HasSelection());
    // Once hidden, the selection is no longer extended by plain moves. This step also takes the
    // cursor to column 4, so the Shift-Home that follows selects "abcd".
    f.Key(kbRight);
    EXPECT_FALSE(f.E()->HasSelection());
    f.Key(kbHome, kShift);
    f.Command(cmCut);
    EXPECT_EQ(f.Text(), "ef");
    // The cut left the cursor at the start, and each paste leaves it behind the pasted text, so
    // the two copies stand before "ef".
    f.Command(cmPaste);
    f.Command(cmPaste);
    EXPECT_EQ(f.Text(), "abcdabcdef");
}

TEST(Editor, UndoTakesBackWholeChanges)
{
    TEditorFixture f;
    // a run of typed characters is one change, and so is a run of Backspace
    f.Type("abc");
    f.Key(kbAltBack);
    EXPECT_EQ(f.Text(), "");
    // Undoing back to the starting text clears Modified as well, so the editor does not go on
    // reporting a change that is gone.
    EXPECT_FALSE(f.E()->Modified);
    EXPECT_FALSE(f.E()->CanUndo());

    f.Type("ab");
    f.Key(kbEnter);
    f.Type("cd");
    // The three Backspaces take "d", "c" and the line end. They are one change, so the first undo
    // below brings back the three together; then "cd", the Enter and "ab" are undone one by one.
    f.Keys({kbBack, kbBack, kbBack});
    EXPECT_EQ(f.Text(), "ab");
    f.Command(cmUndo);
    EXPECT_EQ(f.Text(), "ab\ncd");
    EXPECT_EQ(f.Cur(), (TTextPos{1, 2}));
    f.Command(cmUndo);
    EXPECT_EQ(f.Text(), "ab\n");
    f.Command(cmUndo);
    EXPECT_EQ(f.Text(), "ab");
    f.Command(cmUndo);
    EXPECT_EQ(f.Text(), "");

    // a cut comes back selected as it was; moving between typed characters starts a new change
    f.SetText("uno due");
    f.Key(kbCtrlRight, kShift);
    f.Key(kbShiftDel);
    EXPECT_EQ(f.Text(), "due");
    f.Key(kbAltBack);
    EXPECT_EQ(f.Text(), "uno due");
    EXPECT_EQ(f.E()->SelectedText(), "uno ");
    f.Key(kbEnd);
    f.Type("xy");
    // The move ends the run of typed characters. "z" is then a change of its own, and the first
    // undo leaves "xy" in place.
    f.Key(kbLeft);
    f.Type("z");
    EXPECT_EQ(f.Text(), "uno duexzy");
    f.Key(kbAltBack);
    EXPECT_EQ(f.Text(), "uno duexy");
    // One change is still to be undone; Modified goes out with the next step, when the starting
    // text is back.
    EXPECT_TRUE(f.E()->Modified);
    f.Key(kbAltBack);
    EXPECT_EQ(f.Text(), "uno due");
    EXPECT_FALSE(f.E()->Modified);
}

TEST(Editor, SearchOptions)
{
    struct Case {
        const char* name;
        const char* text;
        const char* find;
        uint16_t options;
        bool found;
        TTextPos start;
    };
    // With whole words, the "uno" at the start of "unodue uno" is passed over because a letter
    // follows it, and the match is the one at column 7. A search that fails is expected to leave
    // no selection.
    const Case cases[] = {
        {"any case", "Uno DUE", "due", 0, true, {0, 4}},
        {"case sensitive", "Uno DUE due", "due", efCaseSensitive, true, {0, 8}},
        {"an accented letter matches its capital without the accent", "CITTA citt\x85", "citt\x85", 0, true, {0, 0}},
        {"whole words", "unodue uno", "uno", efWholeWordsOnly, true, {0, 7}},
        {"whole words, none", "unodue", "uno", efWholeWordsOnly, false, {0, 0}},
        {"on a later line", "a\nb\nxx c", "c", 0, true, {2, 3}},
        {"not there", "abc", "d", 0, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFixture f;
        f.SetText(c.text);
        EXPECT_EQ(f.E()->Search(c.find, c.options), c.found);
        if (c.found) {
            EXPECT_EQ(f.E()->SelStart(), c.start);
            // Lengths are compared and not texts, as a match in any case may be spelled
            // differently: "due" selects "DUE".
            EXPECT_EQ(f.E()->SelectedText().size(), std::string(c.find).size());
        } else {
            EXPECT_FALSE(f.E()->HasSelection());
        }
    }
}

TEST(Editor, FindThroughItsDialogAndSearchAgain)
{
    TEditorFixture f;
    f.SetText("Uno due\nuno DUE");
    // The keys are queued before the command, because cmFind opens a modal dialog and comes back
    // only after it has closed.
    f.t.driver.PushText("due");
    f.t.driver.PushKey(kbEnter);
    f.Command(cmFind);
    EXPECT_EQ(TEditor::FindStr, "due");
    EXPECT_EQ(f.E()->SelStart(), (TTextPos{0, 4}));
    EXPECT_EQ(f.E()->SelEnd(), (TTextPos{0, 7}));

    // Searching again goes on from the match just found. From the second line's match there is
    // nothing further on, and the search does not wrap to the first line: it shows the message.
    f.Key(kbCtrlL);
    EXPECT_EQ(f.E()->SelStart(), (TTextPos{1, 4}));
    EXPECT_TRUE(f.asked.empty());
    f.Key(kbCtrlL);
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].text, "Testo non trovato.");
    EXPECT_EQ(f.asked[0].options, mfInformation | mfOKButton);
    EXPECT_FALSE(f.E()->Modified);

    // the dialog shows the last text; Esc cancels and nothing moves
    std::string shown;
    // From here the hook stands in for the dialog: it notes the text it is offered and answers as
    // Esc would. The fixture's destructor puts the real dialog back.
    EditorFindDialogHook = [&](TFindDialogRec& rec) {
        shown = rec.Find;
        return uint16_t(cmCancel);
    };
    TTextPos before = f.Cur();
    f.Command(cmFind);
    EXPECT_EQ(shown, "due");
    EXPECT_EQ(f.Cur(), before);
}

TEST(Editor, ReplaceAskingForEachMatchAndUndoneAtOnce)
{
    TEditorFixture f;
    f.SetText("a-a-a\na");
    EditorReplaceDialogHook = [](TReplaceDialogRec& rec) {
        rec.Find = "a";
        rec.Replace = "bb";
        rec.Options = efPromptOnReplace | efReplaceAll;
        return uint16_t(cmOK);
    };
    // The four answers go to the matches in order: the first is replaced, the second kept, the
    // third replaced, and Cancel stops at the fourth, on the second line, which stays "a".
    f.answers = {cmYes, cmNo, cmYes, cmCancel};
    f.Command(cmReplace);
    EXPECT_EQ(f.Text(), "bb-a-bb\na");
    ASSERT_EQ(f.asked.size(), 4u);
    EXPECT_EQ(f.asked[0].text, "Sostituire questa occorrenza ?");
    EXPECT_EQ(f.asked[0].options, mfConfirmation | mfYesNoCancel);
    // A single undo takes back both replacements, as they were made by one command.
    f.Command(cmUndo);
    EXPECT_EQ(f.Text(), "a-a-a\na");
    EXPECT_FALSE(f.E()->Modified);
}

TEST(Editor, ReplaceAllWithoutAsking)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replace;
        const char* expected;
    };
    // In the last case the "uno" at the end has no blank after it, so it does not match "uno " and
    // stays.
    const Case cases[] = {
        {"x x\nx", "x", "yy", "yy yy\nyy"},
        {"aa", "a", "aa", "aaaa"},  // the new text holds the old: each match is replaced once
        {"uno due uno", "uno ", "", "due uno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TEditorFixture f;
        f.SetText(c.text);
        // The hook refers to c, so it may be called only within this turn of the loop; the
        // fixture, destroyed at its end, resets it.
        EditorReplaceDialogHook = [&](TReplaceDialogRec& rec) {
            rec.Find = c.find;
            rec.Replace = c.replace;
            rec.Options = efReplaceAll;
            return uint16_t(cmOK);
        };
        f.Command(cmReplace);
        EXPECT_EQ(f.Text(), c.expected);
        // Without efPromptOnReplace no question may come up, however many matches there are.
        EXPECT_TRUE(f.asked.empty());
    }
}

TEST(Editor, ReplaceThroughItsDialog)
{
    TEditorFixture f;
    f.SetText("uno due uno");
    // The answer has to be in the list before the command runs: with an empty list the fixture
    // answers Cancel, and nothing would be replaced.
    f.answers = {cmYes};
    // find text, Tab, new text, then Enter: the dialog asks before replacing, and replaces one match
    f.t.driver.PushText("uno");
    f.t.driver.PushKey(kbTab);
    f.t.driver.PushText("tre");
    f.t.driver.PushKey(kbEnter);
    f.Command(cmReplace);
    EXPECT_EQ(f.Text(), "tre due uno");
    EXPECT_EQ(TEditor::ReplaceStr, "tre");
    ASSERT_EQ(f.asked.size(), 1u);
    // search again goes on replacing
    f.answers = {cmYes};
    // The command repeats the last operation, here a replace, from behind the new text. It skips
    // "due", finds the "uno" at column 8 and asks again.
    f.Command(cmSearchAgain);
    EXPECT_EQ(f.Text(), "tre due tre");
}

TEST(Editor, SizeLimitRefusesWhatDoesNotFit)
{
    // The limit is in bytes of the file, where a line end counts as two. Eight characters and one
    // Enter make exactly 10, which is still taken; one more character is refused with a message.
    TEditorFixture f("", 10);
    f.Type("12345678");
    f.Key(kbEnter);  // CR LF: 10 bytes
    EXPECT_EQ(f.Text(), "12345678\n");
    EXPECT_TRUE(f.asked.empty());
    f.Type("x");
    EXPECT_EQ(f.Text(), "12345678\n");
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].text, "Il testo non può superare 10 byte: la modifica non è stata fatta.");
    EXPECT_EQ(f.asked[0].options, mfError | mfOKButton);

    // a paste that does not fit is refused whole; one that replaces a longer selection is taken
    TEditor::Clipboard = "ab";
    f.Key(kbShiftIns);
    EXPECT_EQ(f.Text(), "12345678\n");
    f.Key(kbCtrlHome);
    // With three characters selected, the paste makes 10 - 3 + 2 = 9 bytes and fits, while the
    // same paste without a selection would have made 12.
    f.Keys({kbRight, kbRight, kbRight}, kShift);
    f.Key(kbShiftIns);
    EXPECT_EQ(f.Text(), "ab45678\n");
    // SetText is held to the limit too: 11 bytes are refused with false, and the old text stays.
    EXPECT_FALSE(f.E()->SetText("12345678901"));
    EXPECT_EQ(f.Text(), "ab45678\n");
}

TEST(Editor, ReadOnlyTextMovesAndCopiesButNeverChanges)
{
    TEditorFixture f;
    f.SetText("uno due");
    // The flag is set after SetText, when the text is already in. UpdateCommands then brings the
    // enabled commands into line with it.
    f.E()->ReadOnly = true;
    f.E()->UpdateCommands();
    // With a text in the clipboard, a disabled cmPaste below can be due only to the read-only
    // state.
    TEditor::Clipboard = "zz";
    f.Type("x");
    f.Keys({kbEnter, kbBack, kbDel, kbShiftIns, kbCtrlY, kbCtrlT, kbTab});
    f.Key(kbEnd, kShift);
    f.Key(kbShiftDel);
    f.Key(kbAltBack);
    f.Command(cmPaste);
    f.Command(cmClear);
    EXPECT_EQ(f.Text(), "uno due");
    EXPECT_FALSE(f.E()->Modified);
    // The selection made by Shift-End runs from the very start, so none of the refused keys moved
    // the cursor, and the refused cut and clear left the selection standing.
    EXPECT_EQ(f.E()->SelectedText(), "uno due");
    f.Key(kbCtrlIns);
    EXPECT_EQ(TEditor::Clipboard, "uno due");
    EXPECT_TRUE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(cmFind));
    EXPECT_FALSE(TView::CommandEnabled(cmCut));
    EXPECT_FALSE(TView::CommandEnabled(cmPaste));
    EXPECT_FALSE(TView::CommandEnabled(cmReplace));
    // find still works
    f.Key(kbCtrlHome);
    EXPECT_TRUE(f.E()->Search("due", 0));
}

TEST(Editor, ScrollingFollowsTheCursorAndTheBars)
{
    TEditorFixture f;
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "riga " + std::to_string(i) + (i < 100 ? "\n" : "");
    f.SetText(text);
    int rows = f.E()->Size.y;
    EXPECT_EQ(f.Row(0), "riga 1");
    EXPECT_EQ(f.IndicatorText(), "══════ 1:1 ═══");

    f.Key(kbCtrlPgDn);
    EXPECT_EQ(f.Cur(), (TTextPos{99, 8}));
    // This offset puts the last of the 100 lines in the bottom row; the bar's value is the number
    // of lines scrolled off the top.
    EXPECT_EQ(f.E()->Delta.y, 100 - rows);
    EXPECT_EQ(f.E()->VScrollBar->Value, 100 - rows);
    EXPECT_EQ(f.Row(rows - 1), "riga 100");
    // The indicator counts from 1, so the position {99, 8} reads 100:9.
    EXPECT_NE(f.IndicatorText().find("100:9"), std::string::npos);
    EXPECT_TRUE(f.t.driver.cursorVisible);
    EXPECT_EQ(f.t.driver.cursor, f.E()->MakeGlobal({8, rows - 1}));

    f.Key(kbPgUp);
    // A page is one row less than the height, so one line of the old page stays in sight. The view
    // moves by the same amount as the cursor.
    EXPECT_EQ(f.Cur().Line, 99 - (rows - 1));
    EXPECT_EQ(f.E()->Delta.y, 100 - rows - (rows - 1));

    // the bar scrolls the view and leaves the cursor where it is
    TTextPos cur = f.Cur();
    // SetValue does what a user's move of the bar does: the editor follows it with its Delta, and
    // the flush brings the rows to the screen.
    f.E()->VScrollBar->SetValue(10);
    f.t.app->Flush();
    EXPECT_EQ(f.E()->Delta.y, 10);
    EXPECT_EQ(f.Row(0), "riga 11");
    EXPECT_EQ(f.Cur(), cur);

    // a long line scrolls sideways
    f.SetText(std::string(100, 'x') + "END");
    f.Key(kbEnd);
    EXPECT_GT(f.E()->Delta.x, 0);
    // Row cuts trailing blanks, so its last three characters are the end of the line only if the
    // view was moved far enough to show it.
    EXPECT_EQ(f.Row(0).substr(f.Row(0).size() - 3), "END");
    EXPECT_EQ(f.E()->HScrollBar->Value, f.E()->Delta.x);

    // tabs stop every eight columns
    f.SetText("a\tb\n\t\tc");
    // The "a" fills column 0 and the tab the seven columns up to 8; on the next line two tabs
    // reach column 16.
    EXPECT_EQ(f.Row(0), "a       b");
    EXPECT_EQ(f.Row(1), "                c");
}

// When the bar cannot count the lines one by one, its value is a proportion of the way: Max must
// still mean the last page and 0 the first, with a small error allowed in between.
TEST(Editor, BarsOfMoreLinesThanTheirRangeAreScaled)
{
    TEditorFixture f;
    std::string text;
    // The last line end leaves an empty line behind it, so 40000 of them make 40001 lines and the
    // last index is 40000.
    for (int i = 0; i < 40000; ++i) text += "n\n";
    f.SetText(text);
    f.Key(kbCtrlPgDn);
    TScrollBar* bar = f.E()->VScrollBar;
    EXPECT_EQ(f.Cur().Line, 40000);
    EXPECT_GT(bar->Max, 0);
    EXPECT_EQ(bar->Value, bar->Max);
    bar->SetValue(bar->Max / 2);
    // The offset of the last page is the number of lines less the rows in view; half the bar
    // should give about half of that, within 2 lines for the rounding of the scale.
    int expected = (40001 - f.E()->Size.y) / 2;
    EXPECT_NEAR(f.E()->Delta.y, expected, 2);
    bar->SetValue(0);
    EXPECT_EQ(f.E()->Delta.y, 0);
}

TEST(Editor, MousePlacesTheCursorAndSelects)
{
    TEditorFixture f;
    f.SetText("uno due\ntre quattro");
    // Points are column then row, text places line then column: {5, 1} on the screen is {1, 5} in
    // the text.
    f.Press({5, 1});
    EXPECT_EQ(f.Cur(), (TTextPos{1, 5}));
    EXPECT_FALSE(f.E()->HasSelection());
    // The button goes down at column 1 of the first line and up at column 2 of the second. The
    // point passed in between leaves no trace: the selection runs from the press to the last
    // place.
    f.Press({1, 0}, false, {{3, 0}, {2, 1}});
    EXPECT_EQ(f.E()->SelectedText(), "no due\ntr");
    // A double click takes the whole word around the point: column 5 is inside "quattro", which
    // starts at column 4.
    f.Press({5, 1}, true);
    EXPECT_EQ(f.E()->SelectedText(), "quattro");
    // beyond the end of a line the cursor stops at it
    f.Press({30, 0});
    EXPECT_EQ(f.Cur(), (TTextPos{0, 7}));
}

TEST(Memo, TextIsTheDataRecord)
{
    // Gives the memo a running application and screen. It is declared first and so outlives the
    // memo.
    TTestScreen t;
    TMemo memo(TRect(0, 0, 30, 5), nullptr, nullptr, nullptr, 12);
    // The record has a fixed size whatever the text: 2 bytes of length and the 12 of the buffer.
    EXPECT_EQ(memo.DataSize(), 14);
    // The length comes first, low byte first. It counts 5 bytes, with CR LF as two, so the two x
    // after them are not part of the text.
    const uint8_t in[14] = {5, 0, 'a', 'b', '\r', '\n', 'c', 'x', 'x'};
    memo.SetData(in);
    EXPECT_EQ(memo.LineCount(), 2);
    EXPECT_EQ(memo.GetText(), "ab\nc");
    EXPECT_FALSE(memo.Modified);

    // The cursor is put behind the "c". The inserted line end becomes CR LF in the record, so 5 +
    // 3 gives a length of 8.
    memo.SetCurPos({1, 1});
    memo.InsertText("\nd");
    // The 0xEE filling shows that the unused end of the buffer is written with zeros.
    std::vector<uint8_t> out(14, 0xEE);
    memo.GetData(out.data());
    const std::vector<uint8_t> expected = {8, 0, 'a', 'b', '\r', '\n', 'c', '\r', '\n', 'd', 0, 0, 0, 0};
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(memo.Modified);

    // the buffer is full: nothing more goes in; a length beyond the buffer is cut
    EditorMessageBoxHook = [](const std::string&, uint16_t) { return uint16_t(cmOK); };
    // The text has 8 bytes, and five more would make 13, one beyond the 12. The hook set above
    // answers the message, which would otherwise wait for a key.
    EXPECT_FALSE(memo.InsertText("12345"));
    // No editor fixture is used here to reset the hook, so the test does it itself for those that
    // follow.
    EditorMessageBoxHook = MessageBox;
    const uint8_t big[14] = {200, 0, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2'};
    memo.SetData(big);
    EXPECT_EQ(memo.GetText(), "123456789012");

    // Tab is left to the dialog
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = kbTab;
    memo.HandleEvent(e);
    // The event is still a key press after HandleEvent, so the memo has not consumed it and a
    // dialog can use Tab to move the focus.
    EXPECT_EQ(e.What, evKeyDown);
}

}  // namespace
