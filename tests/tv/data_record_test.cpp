// A dialog's data record: the controls' records side by side in insertion order, byte for byte,
// after the user typed and pressed, and back into the controls.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/cluster.h"
#include "tv/input_line.h"
#include "tv/static_text.h"

namespace {

// The test that deletes the form deletes d alone: the inserted controls go with it.
struct Form {
    TDialog* d;
    TInputLine* line;
    TRadioButtons* radio;
    TCheckBoxes* check;
    TMultiCheckBoxes* multi;
};

// The order of the Insert calls fixes the layout of the record. The closing SelectNext brings the
// focus to the input line, where the keys of the tests start.
Form MakeForm()
{
    Form f;
    f.d = new TDialog(TRect(0, 0, 60, 18), "Scheda");
    f.line = new TInputLine(TRect(2, 2, 12, 3), 8);
    f.radio = new TRadioButtons(TRect(2, 4, 20, 7), {"~U~no", "~D~ue", "~T~re"});
    f.check = new TCheckBoxes(TRect(22, 4, 40, 7), {"~A~lfa", "~B~eta", "~G~amma"});
    f.multi = new TMultiCheckBoxes(TRect(42, 4, 58, 8), {"1", "2", "3", "4"}, 3, cfTwoBits, " FX");
    f.d->Insert(f.line);
    f.d->Insert(f.radio);
    f.d->Insert(f.check);
    f.d->Insert(f.multi);
    f.d->Insert(new TStaticText(TRect(2, 10, 40, 11), "Un testo che non porta dati"));
    f.d->Insert(new TButton(TRect(2, 14, 14, 16), "O~K~", cmOK, bfDefault));
    f.d->SelectNext(false);
    return f;
}

TEST(DataRecords, TheRecordFollowsWhatTheUserDid)
{
    TTestScreen t;
    Form f = MakeForm();
    ASSERT_EQ(f.d->Current, f.line);
    // The line takes a length byte and 8 characters, the multi-state cluster 4 bytes; the static
    // text and the button add nothing.
    EXPECT_EQ(f.d->DataSize(), 9 + 2 + 2 + 4 + 0);
    t.driver.PushText("Roma");
    t.driver.PushKey(kbTab);
    t.driver.PushKey(kbDown);
    t.driver.PushKey(kbDown);
    t.driver.PushKey(kbTab);
    // Space sets bit 0 and, two items further down, bit 2: 1 + 4 gives the 0x05 expected below.
    t.driver.PushKey(0x3920);
    t.driver.PushKey(kbDown);
    t.driver.PushKey(kbDown);
    t.driver.PushKey(0x3920);
    t.driver.PushKey(kbTab);
    // A press steps the state down and wraps: one takes item 1 from 0 to 2, two take item 2 from 0
    // through 2 to 1. With two bits an item, 2 + (1 << 2) is 0x06.
    t.driver.PushKey(0x3920);
    t.driver.PushKey(kbDown);
    t.driver.PushKey(0x3920);
    t.driver.PushKey(0x3920);
    t.driver.PushKey(kbAltK);
    ASSERT_EQ(TProgram::Desktop->ExecView(f.d), cmOK);
    // The 0xEE filling shows that GetData itself writes the zeros after "Roma".
    std::vector<uint8_t> rec(f.d->DataSize(), 0xEE);
    f.d->GetData(rec.data());
    const std::vector<uint8_t> expected = {
        4, 'R', 'o', 'm', 'a', 0, 0, 0, 0,  // input line
        0x02, 0x00,                         // radio buttons: the third
        0x05, 0x00,                         // check boxes: the first and the third
        0x06, 0x00, 0x00, 0x00,             // multi-state: item 1 state 2, item 2 state 1
    };
    EXPECT_EQ(rec, expected);
    delete f.d;
}

TEST(DataRecords, ExecuteDialogPutsTheRecordInAndTakesItBack)
{
    TTestScreen t;
    Form f = MakeForm();
    // The 0x20 in the last group is state 2 shifted by 4 bits, so it belongs to item 3 and shows
    // as X, the character at index 2 of " FX".
    std::vector<uint8_t> rec = {
        3, 'a', 'b', 'c', 0, 0, 0, 0, 0,
        0x01, 0x00,
        0x02, 0x00,
        0x20, 0x00, 0x00, 0x00,
    };
    bool looked = false;
    t.driver.onIdle = [&] {
        // Idle can come again while the dialog is open; the flag keeps the keys from being queued
        // twice.
        if (looked) return;
        looked = true;
        EXPECT_EQ(ScreenText(t.driver, f.line, {1, 0}, 3), "abc");
        EXPECT_EQ(ScreenText(t.driver, f.radio, {0, 1}, 8), " (•) Due");
        EXPECT_EQ(ScreenText(t.driver, f.check, {0, 1}, 9), " [X] Beta");
        EXPECT_EQ(ScreenText(t.driver, f.multi, {0, 2}, 6), " [X] 3");
        t.driver.PushKey(kbEnd);
        t.driver.PushText("d");
        t.driver.PushKey(kbAltK);
    };
    EXPECT_EQ(TProgram::Application->ExecuteDialog(f.d, rec.data()), cmOK);
    EXPECT_TRUE(looked);
    EXPECT_EQ(rec, (std::vector<uint8_t>{4, 'a', 'b', 'c', 'd', 0, 0, 0, 0, 0x01, 0x00, 0x02, 0x00, 0x20, 0x00, 0x00, 0x00}));
}

TEST(DataRecords, ACancelledDialogLeavesTheRecordAlone)
{
    TTestScreen t;
    Form f = MakeForm();
    std::vector<uint8_t> rec(17, 0);
    const std::vector<uint8_t> before = rec;
    // The typed text makes the dialog differ from the record, so a copy back on Esc would show.
    t.driver.PushText("xyz");
    t.driver.PushKey(kbEsc);
    EXPECT_EQ(TProgram::Application->ExecuteDialog(f.d, rec.data()), cmCancel);
    EXPECT_EQ(rec, before);
}

}  // namespace
