// The short fields of the data-entry dialogs: what each one lets through, how a full field hands the
// focus on, the complements to 100 and the sign fields with their letters.
#include <gtest/gtest.h>

#include "tests/ui/dialog_driver.h"
#include "tv/cluster.h"
#include "tv/validator.h"
#include "ui/advancing_digit_input_line.h"
#include "ui/base_dialogs.h"
#include "ui/field_input_lines.h"
#include "ui/panel.h"
#include "ui/sign_input_line.h"

namespace {

// One field of the given kind and a plain line after it, in a dialog on the desktop.
template <class L>
struct TOneField : TDialogDriver<> {
    template <class... A>
    explicit TOneField(int maxLen, A&&... extra) : TDialogDriver(TRect(0, 0, 50, 10), "Prova")
    {
        field = Add(new L(TRect(2, 2, 12, 3), maxLen, std::forward<A>(extra)...));
        next = Add(new TInputLine(TRect(2, 4, 12, 5), 5));
        field->Select();
        Show();
    }
    // Puts text in the field with the cursor behind it, nothing selected.
    void Preset(std::string_view text)
    {
        field->Data = text;
        // Equal SelStart and SelEnd make an empty selection, so the next character is added behind
        // the preset and does not replace it. For "13" all three become 2.
        field->CurPos = field->SelStart = field->SelEnd = int16_t(text.size());
    }
    bool Advanced() const { return d->Current == next; }
    L* field;
    TInputLine* next;
};

struct TypedCase {
    const char* preset;
    const char* typed;
    const char* shown;
};

// A new dialog with a field of three characters serves for the case. The presets used here leave
// room, so an unchanged text means that the character was refused, not that the field was full.
template <class L>
void ExpectTyped(const TypedCase& c)
{
    SCOPED_TRACE(testing::Message() << "'" << c.preset << "' + '" << c.typed << "'");
    TOneField<L> f(3);
    f.Preset(c.preset);
    f.Type(c.typed);
    EXPECT_EQ(f.field->Data, c.shown);
}

TEST(FieldInputLine, UpperCasesAndAdvancesWhenFullExceptWithThreeCharacters)
{
    struct Case {
        int maxLen;
        const char* typed;
        const char* shown;
        bool advanced;
    };
    // Being full decides, not the count of keys: one letter leaves a field of two waiting. The
    // full field of three keeps the focus while those of one, two and four give it up.
    const Case cases[] = {
        {2, "ab", "AB", true},
        {2, "a", "A", false},
        {3, "abc", "ABC", false},
        {4, "abcd", "ABCD", true},
        {1, "z", "Z", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TOneField<TFieldInputLine> f(c.maxLen);
        f.Type(c.typed);
        EXPECT_EQ(f.field->Data, c.shown);
        EXPECT_EQ(f.Advanced(), c.advanced);
    }
}

TEST(FieldInputLine, AnEditingKeyOnAFullFieldDoesNotAdvance)
{
    TOneField<TFieldInputLine> f(2);
    f.field->Data = "A";
    f.field->SelectAll(false);
    f.Key(kbEnd);
    f.Type("b");
    EXPECT_TRUE(f.Advanced());
    f.field->Select();
    // The field is still full with AB here. Keys that just move the cursor must not be taken for
    // the character that fills it, or the user could not go back to correct the text.
    f.Keys({kbEnd, kbLeft, kbRight});
    EXPECT_FALSE(f.Advanced());
}

TEST(ArrowInputLine, UpAndDownMoveBetweenFields)
{
    TOneField<TArrowInputLine> f(5);
    f.Key(kbDown);
    EXPECT_TRUE(f.Advanced());
    f.field->Select();
    f.Key(kbUp);  // Shift-Tab wraps round to the last field
    EXPECT_TRUE(f.Advanced());
}

TEST(AltFields, TakeTheDialogsNormalClusterColour)
{
    TOneField<TFieldInputLineAlt> f(5);
    auto* plain = f.Add(new TFieldInputLine(TRect(20, 2, 30, 3), 5));
    auto* cluster = f.Add(new TCheckBoxes(TRect(20, 4, 40, 5), {"Uno"}));
    // The focus goes to the plain line, so that the cluster is drawn in its normal colour and not
    // in that of a focused item.
    f.next->Select();
    f.t.app->Flush();
    EXPECT_EQ(f.AttrAt(f.field, {1, 0}), f.AttrAt(cluster, {6, 0}));
    EXPECT_NE(f.AttrAt(plain, {1, 0}), f.AttrAt(cluster, {6, 0}));
}

// The three percentages of a match: two typed fields and the complement, which cannot be selected.
struct TPercentRow : TDialogDriver<> {
    TPercentRow() : TDialogDriver(TRect(0, 0, 50, 10), "Prova")
    {
        one = Add(new TAdvancingDigitInputLine(TRect(2, 2, 6, 3), 2, 1));
        draw = Add(new TAdvancingDigitInputLineAlt(TRect(6, 2, 10, 3), 2, 2));
        two = Add(new TAdvancingDigitInputLine(TRect(10, 2, 14, 3), 2, 3));
        // Without ofSelectable the focus passes from the second field straight to next. The cast
        // brings the complement, which is computed as int, back to 16 bits.
        two->Options &= uint16_t(~ofSelectable);
        next = Add(new TInputLine(TRect(2, 4, 12, 5), 5));
        one->Select();
        Show();
    }
    TAdvancingDigitInputLine* one;
    TAdvancingDigitInputLine* draw;
    TAdvancingDigitInputLine* two;
    TInputLine* next;
};

TEST(AdvancingDigitInputLine, TheThirdFieldShowsTheComplementTo100)
{
    struct Case {
        const char* first;
        const char* second;
        const char* third;
    };
    // The third field is filled when both typed values are above zero and leave something: 45 and
    // 30 give 100 - 75 = 25. A sum of 100, as 60 and 40, or a zero in either field, as 0 and 30,
    // leaves it empty.
    const Case cases[] = {
        {"45", "30", "25"}, {"50", "50", ""}, {"0", "30", ""},  {"30", "0", ""}, {"98", "1", "1"},
        {"1", "98", "1"},   {"99", "1", ""},  {"60", "39", "1"}, {"60", "40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.second);
        TPercentRow f;
        f.Type(c.first);
        // A single digit does not fill a field of two, so Tab has to move on. After 45 the focus
        // has moved already, and another Tab would pass over the second field.
        if (f.d->Current == f.one) f.Key(kbTab);
        f.Type(c.second);
        EXPECT_EQ(f.two->Data, c.third);
        EXPECT_EQ(f.Shown(f.two), *c.third ? std::string(" ") + c.third : std::string());
    }
}

TEST(AdvancingDigitInputLine, OnlyDigitsAndAFullFieldMovesOn)
{
    TPercentRow f;
    f.Type("a4-");
    EXPECT_EQ(f.one->Data, "4");
    EXPECT_EQ(f.d->Current, f.one);
    f.Type("5");
    EXPECT_EQ(f.d->Current, f.draw);
    f.Type("30");
    EXPECT_EQ(f.d->Current, f.next);  // the complement is skipped
    EXPECT_EQ(f.two->Data, "25");
    // deleting follows at once
    f.draw->Select();
    // End makes sure nothing is selected, so that Back takes one digit: 30 becomes 3 and the
    // complement 100 - 45 - 3 = 52. The second Back empties the field, and without a second value
    // there is no complement.
    f.Keys({kbEnd, kbBack});
    EXPECT_EQ(f.two->Data, "52");
    f.Key(kbBack);
    EXPECT_EQ(f.two->Data, "");
}

TEST(AdvancingDigitInputLine, AFieldOfThreeAdvancesToo)
{
    TOneField<TAdvancingDigitInputLine> f(3, uint8_t(0));
    f.Type("123");
    EXPECT_TRUE(f.Advanced());
}

// Sign fields as the condition dialogs have them: in a panel of a change-tracking dialog.
struct TSignRows : TDialogDriver<TChangeTrackingDialog> {
    TSignRows(bool fillTriple, bool noRepeat) : TDialogDriver(TRect(0, 0, 40, 10), "Prova")
    {
        panel = Add(new TPanel(TRect(2, 2, 10, 5), false));
        for (int i = 0; i < 3; ++i) {
            rows[i] = new TSignInputLine(TRect(0, i, 5, i + 1), 3, fillTriple, noRepeat);
            panel->Insert(rows[i]);
        }
        // The focus has two levels: the dialog's current view is the panel and the panel's is the
        // first row. Both are set, so that typed keys get down to the row.
        panel->Select();
        rows[0]->Select();
        Show();
    }
    TPanel* panel;
    TSignInputLine* rows[3];
};

TEST(SignInputLine, KeysOfTheSignsOfAMatch)
{
    struct Case {
        const char* name;
        bool fillTriple, noRepeat;
        const char* preset;  // with the cursor behind it, nothing selected
        uint16_t key;
        const char* shown;
        bool movedOn;
        bool modified;  // by the field itself (the dialog's own mark for a typed key is cleared first)
    };
    // The low byte of a key code is its character: 0x1E61 is a, 0x1F53 is S. A letter that stands
    // for a group replaces the text, as 2 becomes 1X with A, while a sign is added behind it, as 1
    // becomes 1X with 0.
    const Case cases[] = {
        {"a blank fills the triple on an empty field and moves on", true, false, "", kbSpace, "1X2", true, true},
        {"Down fills the triple on an empty field too", true, false, "", kbDown, "1X2", true, true},
        {"a blank on a field with a sign is typed", true, false, "1", kbSpace, "1 ", false, false},
        {"Down on a field with a sign only moves", true, false, "1", kbDown, "1", true, false},
        {"without the fill a blank is typed", false, false, "", kbSpace, " ", false, false},
        {"A gives 1X", false, false, "2", 0x1E61, "1X", false, true},
        {"S gives 12", false, false, "", 0x1F53, "12", false, true},
        {"D gives X2", false, false, "1", 0x2064, "X2", false, true},
        {"T gives 1X2", false, false, "X", 0x1474, "1X2", false, true},
        {"0 is X", false, false, "1", 0x0B30, "1X", false, false},
        {"3 is X", false, false, "", 0x0433, "X", false, false},
        {"x is upper-cased", false, false, "", 0x2D78, "X", false, false},
        {"other characters are refused", false, false, "1", 0x1071, "1", false, false},
        {"- stands for no sign", false, false, "", 0x0C2D, "-", false, false},
        {"no repeat: 0 is X, already there", false, true, "1X", 0x0B30, "1X", false, false},
        {"no repeat: 2 is new", false, true, "1X", 0x0332, "1X2", false, false},
        {"no repeat: x is X, already there", false, true, "1X", 0x2D78, "1X", false, false},
        {"repeats allowed", false, false, "1X", 0x2D58, "1XX", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSignRows f(c.fillTriple, c.noRepeat);
        TSignInputLine* line = f.rows[0];
        line->Data = c.preset;
        line->CurPos = line->SelStart = line->SelEnd = int16_t(line->Data.size());
        // the key reaches the field as the dialog passes it on, after its own mark
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = c.key;
        // The mark is cleared and the event then goes straight to the panel, past the dialog's own
        // handling, so a mark found afterwards was set below the dialog.
        f.d->Modified = false;
        f.panel->HandleEvent(e);
        EXPECT_EQ(line->Data, c.shown);
        EXPECT_EQ(f.panel->Current == f.rows[1], c.movedOn);
        EXPECT_EQ(f.d->Modified, c.modified);
    }
}

TEST(SignInputLine, ALetterPutsTheCursorBehindTheSigns)
{
    TSignRows f(false, true);
    f.Type("t");
    EXPECT_EQ(f.rows[0]->Data, "1X2");
    EXPECT_EQ(f.rows[0]->CurPos, 3);
    EXPECT_EQ(f.rows[0]->SelStart, f.rows[0]->SelEnd);
}

TEST(SignInputLine, BlanksFillEveryEmptyRowDownThePanel)
{
    TSignRows f(true, false);
    // The first blank fills row 0 and moves the focus to row 1, where the second again finds an
    // empty field. Row 2 gets the focus but no key, so it is not filled.
    f.Keys({kbSpace, kbSpace});
    EXPECT_EQ(f.rows[0]->Data, "1X2");
    EXPECT_EQ(f.rows[1]->Data, "1X2");
    EXPECT_EQ(f.panel->Current, f.rows[2]);
    EXPECT_TRUE(f.d->Modified);
}

TEST(SignInputLine, OutsideAChangeTrackingDialogTheLettersStillWork)
{
    // TOneField has the driver's default dialog around the field instead of a
    // TChangeTrackingDialog, so the letter must do its work without a dialog to mark as modified.
    TOneField<TSignInputLine> f(3, true, false);
    f.Type("d");
    EXPECT_EQ(f.field->Data, "X2");
}

// In the sign field 3 turns into X and a second 1 or E is refused; the digit field refuses repeats
// too. The advice field holds one letter even with room for three: C stays when f follows, and of
// px just P remains.
TEST(LetterFields, WhatEachOneLetsThrough)
{
    // the signs of a condition
    for (const TypedCase& c : {TypedCase{"", "1bx", "1BX"}, TypedCase{"", "3", "X"}, TypedCase{"1", "1", "1"},
                               TypedCase{"", "qa", ""}, TypedCase{"", "jm", "JM"}, TypedCase{"E", "e", "E"}})
        ExpectTyped<TSignLetterInputLine>(c);
    // digits and N
    for (const TypedCase& c : {TypedCase{"", "1n", "1N"}, TypedCase{"1", "1", "1"}, TypedCase{"N", "n", "N"},
                               TypedCase{"", "a-", ""}})
        ExpectTyped<TDigitOrNInputLine>(c);
    // one advice letter
    for (const TypedCase& c : {TypedCase{"", "c", "C"}, TypedCase{"C", "f", "C"}, TypedCase{"", "q", ""},
                               TypedCase{"", "px", "P"}})
        ExpectTyped<TAdviceLetterInputLine>(c);
}

// The Link field takes only what a Link can be, 1..255, and says why it refuses a digit; the text stays
// as it was.
TEST(LinkInputLine, TakesOnlyALinkAndSaysWhy)
{
    struct Case {
        const char* preset;
        const char* typed;
        const char* shown;
        std::vector<std::string> told;
    };
    // The number is judged as it would read with the new digit, before the length comes into it:
    // the field holds three characters, yet 234 followed by 5 is reported as 2345. 255 is the last
    // value taken, and 25 followed by 6 stays 25.
    const std::vector<Case> cases = {
        {"", "2345", "234", {"Link sulla condizione non valido : 2345"}},
        {"", "256", "25", {"Link sulla condizione non valido : 256"}},
        {"", "0", "", {"Link sulla condizione non valido : 0"}},
        {"", "255", "255", {}},
        {"", "107", "107", {}},
        {"9", "9", "99", {}},
        {"99", "9", "99", {"Link sulla condizione non valido : 999"}},
    };
    std::vector<std::string> told;
    const auto saved = ValidatorErrorHook;
    // The hook is global and holds a reference to the local vector, so the former one must be put
    // back before the test ends. The checks up to there are EXPECT, which go on after a failure;
    // an ASSERT would return with this hook still in place.
    ValidatorErrorHook = [&told](const std::string& message) { told.push_back(message); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.preset << "' + '" << c.typed << "'");
        told.clear();
        TOneField<TLinkInputLine> f(3);
        f.Preset(c.preset);
        f.Type(c.typed);
        EXPECT_EQ(f.field->Data, c.shown);
        EXPECT_EQ(told, c.told);
    }
    // a selected Link is replaced by what is typed
    told.clear();
    TOneField<TLinkInputLine> f(3);
    f.field->Data = "234";
    f.field->SelectAll(true);
    f.Type("7");
    EXPECT_EQ(f.field->Data, "7");
    EXPECT_TRUE(told.empty());
    ValidatorErrorHook = saved;
}

TEST(LetterFields, ASelectedAdviceLetterIsReplaced)
{
    TOneField<TAdviceLetterInputLineAlt> f(1);
    // The field of one is full, so the f gets in because the selected C makes room for it. Typed
    // behind an unselected C, the same letter is refused.
    f.field->Data = "C";
    f.field->SelectAll(true);
    f.Type("f");
    EXPECT_EQ(f.field->Data, "F");
}

// The Tris horse field holds distinct placings among 1, 2, 3, or one letter; a letter moves on.
TEST(HorseSignInputLine, PlacingsOrOneLetter)
{
    struct Case {
        const char* preset;
        const char* typed;
        const char* shown;
        bool advanced;
    };
    // A placing already there is refused, as the second 1 behind 13, and a blank becomes N. Text
    // and focus are separate results: a behind 13 leaves the text alone but still moves on, while
    // 2 behind A changes neither.
    for (const Case& c : {Case{"", "13", "13", false}, Case{"13", "1", "13", false}, Case{"13", "a", "13", true},
                          Case{"", " ", "N", true}, Case{"A", "2", "A", false}, Case{"", "v", "V", true},
                          Case{"", "x", "", false}, Case{"", "p", "P", true}}) {
        SCOPED_TRACE(testing::Message() << "'" << c.preset << "' + '" << c.typed << "'");
        TOneField<THorseSignInputLine> f(3);
        f.Preset(c.preset);
        f.Type(c.typed);
        EXPECT_EQ(f.field->Data, c.shown);
        EXPECT_EQ(f.Advanced(), c.advanced);
    }
    // with the whole text selected, a digit replaces it
    TOneField<THorseSignInputLine> f(3);
    f.field->Data = "A";
    f.field->SelectAll(true);
    f.Type("2");
    EXPECT_EQ(f.field->Data, "2");
}

}  // namespace
