// Store then Load of the controls: every field and every link between the views of a dialog make
// the trip, and the loaded dialog works as the one built in code.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/cluster.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "tv/history.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/memory_stream.h"
#include "tv/param_text.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/validators.h"

namespace {

void RegisterAll()
{
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterValidate();
}

std::vector<uint8_t> Stored(const TStreamable* obj)
{
    TMemoryStream s;
    s.Put(obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Data();
}

template <class T>
std::unique_ptr<T> Loaded(const std::vector<uint8_t>& bytes)
{
    TMemoryStream s(bytes);
    std::unique_ptr<T> obj = s.GetAs<T>();
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.GetPos(), int32_t(bytes.size()));
    return obj;
}

template <class T>
T* Nth(TGroup* g, int n)
{
    for (TView* v : g->Subviews())
        if (auto* t = dynamic_cast<T*>(v); t && n-- == 0) return t;
    return nullptr;
}

struct Sample {
    std::unique_ptr<TDialog> d;
    TInputLine* line;
    TListBox* box;
};

Sample MakeSample(TCollection* items)
{
    Sample s;
    s.d = std::make_unique<TDialog>(TRect(0, 0, 70, 20), "Tutti i controlli");
    TDialog* d = s.d.get();
    s.line = new TInputLine(TRect(12, 2, 30, 3), 12);
    // the label comes before its line: its link is set once the whole dialog is read
    d->Insert(new TLabel(TRect(2, 2, 11, 3), "~D~ata", s.line));
    d->Insert(s.line);
    s.line->SetValidator(new TPXPictureValidator("{##}/{##}", true));
    s.line->Data = "12/05";
    d->Insert(new THistory(TRect(30, 2, 33, 3), s.line, 100));
    auto* radio = new TRadioButtons(TRect(2, 4, 20, 7), {"~Z~eta", "~A~lfa", "~M~u"});
    radio->Value = 2;
    radio->Sel = 2;
    radio->SetButtonState(0b010, false);
    radio->HelpCtx = 670;
    d->Insert(radio);
    auto* check = new TCheckBoxes(TRect(22, 4, 40, 7), {"Uno", "Due"});
    check->Value = 0b10;
    d->Insert(check);
    auto* multi = new TMultiCheckBoxes(TRect(42, 4, 60, 8), {"1", "2", "3"}, 3, cfTwoBits, " FX");
    multi->Value = 0b100110;
    d->Insert(multi);
    d->Insert(new TParamText(TRect(2, 9, 40, 10), "%d colonne", 1));
    auto* bar = new TScrollBar(TRect(40, 11, 41, 17));
    d->Insert(bar);
    s.box = new TListBox(TRect(2, 11, 40, 17), 1, bar);
    d->Insert(s.box);
    s.box->NewList(items);
    s.box->FocusItem(2);
    auto* h = new TScrollBar(TRect(42, 17, 60, 18));
    auto* v = new TScrollBar(TRect(60, 11, 61, 17));
    d->Insert(h);
    d->Insert(v);
    auto* scroller = new TScroller(TRect(42, 11, 60, 17), h, v);
    d->Insert(scroller);
    scroller->SetLimit(100, 40);
    scroller->ScrollTo(7, 3);
    d->Insert(new TListViewer(TRect(62, 11, 68, 17), 2, nullptr, v));
    return s;
}

TEST(ControlStreams, ADialogOfEveryControlMakesTheRoundTrip)
{
    RegisterAll();
    TTestScreen t;
    std::unique_ptr<TStringCollection> items(new TStringCollection(10, 5));
    for (const char* s : {"Bari", "Napoli", "Roma", "Torino"}) items->InsertStr(s);
    Sample a = MakeSample(items.get());
    std::vector<uint8_t> first = Stored(a.d.get());
    std::unique_ptr<TDialog> b = Loaded<TDialog>(first);
    ASSERT_TRUE(b);
    EXPECT_EQ(Stored(b.get()), first);
    ASSERT_EQ(b->Subviews().size(), a.d->Subviews().size());

    // the links point into the loaded dialog
    auto* line = Nth<TInputLine>(b.get(), 0);
    ASSERT_TRUE(line);
    EXPECT_EQ(Nth<TLabel>(b.get(), 0)->Link, line);
    EXPECT_EQ(Nth<THistory>(b.get(), 0)->Link, line);
    EXPECT_EQ(Nth<THistory>(b.get(), 0)->HistoryId, 100);
    EXPECT_NE(dynamic_cast<TPXPictureValidator*>(line->Validator), nullptr);
    EXPECT_EQ(line->Data, "12/05");
    EXPECT_EQ(line->MaxLen, 12);
    auto* box = Nth<TListBox>(b.get(), 0);
    EXPECT_EQ(box->VScrollBar, Nth<TScrollBar>(b.get(), 0));
    ASSERT_NE(box->List, nullptr);
    EXPECT_NE(box->List, items.get());
    EXPECT_EQ(box->GetText(3, 255), "Torino");
    EXPECT_EQ(box->Focused, 2);
    auto* scroller = Nth<TScroller>(b.get(), 0);
    EXPECT_EQ(scroller->HScrollBar, Nth<TScrollBar>(b.get(), 1));
    EXPECT_EQ(scroller->VScrollBar, Nth<TScrollBar>(b.get(), 2));
    EXPECT_EQ(scroller->Delta, (TPoint{7, 3}));
    EXPECT_EQ(scroller->Limit, (TPoint{100, 40}));
    // a list viewer is no list box, but is found as one of them by its base type
    auto* viewer = dynamic_cast<TListViewer*>(b->Subviews().back());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->NumCols, 2);
    EXPECT_EQ(viewer->VScrollBar, scroller->VScrollBar);
    auto* radio = Nth<TRadioButtons>(b.get(), 0);
    EXPECT_EQ(radio->Strings, (std::vector<std::string>{"~Z~eta", "~A~lfa", "~M~u"})) << "items keep their order";
    EXPECT_FALSE(radio->ButtonState(1));
    EXPECT_EQ(radio->GetHelpCtx(), 672);
    auto* multi = Nth<TMultiCheckBoxes>(b.get(), 0);
    EXPECT_EQ(multi->States, " FX");
    EXPECT_EQ(multi->Flags, cfTwoBits);
    EXPECT_EQ(multi->SelRange, 3);
    EXPECT_EQ(Nth<TParamText>(b.get(), 0)->ParamCount, 1);

    // the same record, apart from the list box's pointer to its own list
    ASSERT_EQ(b->DataSize(), a.d->DataSize());
    std::vector<uint8_t> ra(a.d->DataSize()), rb(b->DataSize());
    a.d->GetData(ra.data());
    b->GetData(rb.data());
    size_t boxAt = 13 + 2 + 2 + 4 + 4;
    EXPECT_EQ(std::vector<uint8_t>(ra.begin(), ra.begin() + boxAt), std::vector<uint8_t>(rb.begin(), rb.begin() + boxAt));
    a.d.reset();  // the box in code leaves its list to the test
}

TEST(ControlStreams, TheLoadedDialogWorks)
{
    RegisterAll();
    TTestScreen t;
    ClearHistory();
    std::unique_ptr<TStringCollection> items(new TStringCollection(10, 5));
    items->InsertStr("Roma");
    Sample a = MakeSample(items.get());
    std::vector<uint8_t> bytes = Stored(a.d.get());
    a.d.reset();
    TDialog* d = Loaded<TDialog>(bytes).release();
    auto* line = Nth<TInputLine>(d, 0);
    line->Select();
    t.driver.PushKey(kbAltD);  // the label gives the line the focus back
    t.driver.PushKey(kbEnd);
    t.driver.PushKey(kbBack);
    t.driver.PushText("7");
    t.driver.PushKey(kbTab);  // the history records the line
    t.driver.PushKey(kbEsc);
    EXPECT_EQ(TProgram::Desktop->ExecView(d), cmCancel);
    EXPECT_EQ(line->Data, "12/07");
    EXPECT_EQ(HistoryStr(100, 0), "12/07");
    delete d;
}

TEST(ControlStreams, DamagedPositionsAreBroughtInsideTheText)
{
    RegisterAll();
    TInputLine line(TRect(0, 0, 10, 1), 5);
    line.Data = "abc";
    std::vector<uint8_t> bytes = Stored(&line);
    // after the type number (2) and the view's 22 bytes: MaxLen, CurPos, FirstPos, SelStart, SelEnd
    size_t at = 2 + 22;
    ASSERT_EQ(bytes[at], 5);
    ASSERT_EQ(bytes[at + 10], 3);
    bytes[at + 2] = 90;  // CurPos
    bytes[at + 6] = 200; // SelStart
    bytes[at + 10] = 0x80;  // a length byte of 128 for a line of 5
    bytes.insert(bytes.begin() + long(at + 10 + 1 + 3), 125, 'x');
    std::unique_ptr<TInputLine> back = Loaded<TInputLine>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Data.size(), 5u);
    EXPECT_EQ(back->CurPos, 5);
    EXPECT_EQ(back->SelStart, 5);
    EXPECT_EQ(back->SelEnd, 5);
}

}  // namespace
