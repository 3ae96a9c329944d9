// The two dialog bases: command 813 clears every field, the list box without data keeps its list, and
// the change-tracking dialog notes every key that may change something.
#include <gtest/gtest.h>

#include "tests/ui/dialog_driver.h"
#include "tv/cluster.h"
#include "tv/collections.h"
#include "tv/input_line.h"
#include "tv/static_text.h"
#include "ui/base_dialogs.h"
#include "ui/click_button.h"
#include "ui/no_data_list_box.h"

namespace {

// Every field starts with something to clear, so that a field the command passes over shows up.
// The event goes straight to the dialog's HandleEvent, and a handled one comes back as evNothing.
TEST(ClearableDialog, Command813EmptiesEveryStringAndClearsEveryBox)
{
    TDialogDriver<TClearableDialog> f(TRect(0, 0, 60, 16), "Prova");
    auto* name = f.Add(new TInputLine(TRect(2, 2, 20, 3), 10));
    f.Add(new TStaticText(TRect(2, 3, 20, 4), "Testo"));
    auto* boxes = f.Add(new TCheckBoxes(TRect(2, 4, 20, 6), {"Uno", "Due"}));
    auto* radio = f.Add(new TRadioButtons(TRect(22, 4, 40, 6), {"A", "B"}));
    auto* multi = f.Add(new TMultiCheckBoxes(TRect(2, 7, 20, 9), {"X", "Y"}, 3, cfTwoBits, " 12"));
    auto* items = new TStringCollection(5, 5);
    items->InsertStr("ROMA");
    items->InsertStr("BARI");
    auto* list = f.Add(new TNoDataListBox(TRect(22, 7, 40, 12), 1, nullptr));
    list->NewList(items);
    list->FocusItem(1);
    auto* code = f.Add(new TInputLine(TRect(2, 10, 20, 11), 3));
    name->Data = "BARI 3";
    code->Data = "X2";
    boxes->Value = 3;
    radio->Value = 1;
    // Two bits per box: 9 is binary 10 01, so X is in state 1 and Y in state 2, and both have to
    // go back to 0.
    multi->Value = 0x9;
    f.Show();

    TEvent e;
    e.What = evCommand;
    e.Command = cmClearDialog;
    f.d->HandleEvent(e);
    // Needed for the check of Shown below, which looks at what is on the screen and not at Data.
    f.t.app->Flush();
    EXPECT_EQ(e.What, evNothing);
    EXPECT_EQ(name->Data, "");
    EXPECT_EQ(code->Data, "");
    EXPECT_EQ(boxes->Value, 0u);
    EXPECT_EQ(radio->Value, 0u);
    EXPECT_EQ(multi->Value, 0u);
    // the list box without data still shows its list where it was
    EXPECT_EQ(list->List, items);
    EXPECT_EQ(list->Focused, 1);
    EXPECT_EQ(f.Shown(name), "");
    // The collection belongs to the test; the list box only points to it.
    delete items;
}

// The box takes as many bytes in the record as a plain TListBox but neither reads nor writes them,
// so the fields after it keep their places.
TEST(NoDataListBox, KeepsItsPlaceInTheRecordButTouchesNothing)
{
    TDialogDriver<TClearableDialog> f(TRect(0, 0, 40, 10), "Prova");
    f.Add(new TInputLine(TRect(2, 2, 10, 3), 2));
    auto* box = f.Add(new TNoDataListBox(TRect(2, 4, 20, 8), 1, nullptr));
    f.Add(new TInputLine(TRect(22, 2, 30, 3), 2));
    // An input line of length 2 takes three bytes, the length and two characters. The second line
    // therefore starts at rec.size() - 3, behind the box's part.
    ASSERT_EQ(f.d->DataSize(), 3 + TListBox(TRect(0, 0, 1, 1), 1, nullptr).DataSize() + 3);
    // EEh in the box's part stands for data it must not take for a list; List has to stay null
    // after SetData.
    std::vector<uint8_t> rec(f.d->DataSize(), 0xEE);
    rec[0] = 1;
    rec[1] = 'A';
    rec[rec.size() - 3] = 1;
    rec[rec.size() - 2] = 'B';
    f.d->SetData(rec.data());
    EXPECT_EQ(box->List, nullptr);
    std::vector<uint8_t> back(rec.size(), 0x55);
    f.d->GetData(back.data());
    EXPECT_EQ(back[1], 'A');
    EXPECT_EQ(back[rec.size() - 2], 'B');
    // Runs over the box's bytes only, between the two input lines; the 55h put there beforehand
    // must still be there after GetData.
    for (size_t i = 3; i < rec.size() - 3; ++i) EXPECT_EQ(back[i], 0x55) << i;
}

// The dialog holds only buttons, so no key can alter any data: the mark follows from the kind of
// key alone. Alt-S is the hot key of neither button, which are K and V.
TEST(ChangeTrackingDialog, KeysThatMayChangeSomethingMarkIt)
{
    struct Case {
        const char* name;
        uint16_t key;
        bool modified;
    };
    const Case cases[] = {
        {"a letter on a focused button, although nothing changes", 0x1E61, true},
        {"a blank", kbSpace, true},
        {"Backspace", kbBack, true},
        {"Del", kbDel, true},
        {"a character above 127", 0x0085, true},
        {"Tab", kbTab, false},
        {"an arrow", kbDown, false},
        {"F1", kbF1, false},
        {"an Alt key", kbAltS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each key, because a mark set by one case would falsify the next.
        TDialogDriver<TChangeTrackingDialog> f(TRect(0, 0, 40, 10), "Prova");
        f.Add(new TClickButton(TRect(2, 2, 12, 4), "O~K~", cmOK, bfDefault, kbAltK));
        f.Add(new TClickButton(TRect(14, 2, 24, 4), "~V~ai", 300, bfNormal, kbAltV));
        f.d->SelectNext(false);
        f.Show();
        // Moving the focus and showing the dialog must not count as a change, or the check after
        // the key would prove nothing.
        EXPECT_FALSE(f.d->Modified);
        f.Key(c.key);
        EXPECT_EQ(f.d->Modified, c.modified);
    }
}

// The text is put into Data directly and read back from there, so no Flush is needed.
TEST(ChangeTrackingDialog, ClearsLikeTheClearableDialog)
{
    TDialogDriver<TChangeTrackingDialog> f(TRect(0, 0, 40, 10), "Prova");
    auto* line = f.Add(new TInputLine(TRect(2, 2, 20, 3), 10));
    line->Data = "ROMA";
    f.Show();
    TEvent e;
    e.What = evCommand;
    e.Command = cmClearDialog;
    f.d->HandleEvent(e);
    EXPECT_EQ(line->Data, "");
}

}  // namespace
