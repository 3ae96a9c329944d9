// Store then Load of the framework's views, menus, status lines and validators gives the same objects.
#include <gtest/gtest.h>

#include "tests/tv/test_app.h"
#include "tv/frame.h"
#include "tv/framework_types.h"
#include "tv/memory_stream.h"
#include "tv/static_text.h"
#include "tv/validators.h"

namespace {

// Get can rebuild an object only if its type has been registered. Each test calls this itself so
// that it can also run alone; in a full run the registrations are therefore repeated in one
// process and have to bear that.
void RegisterAll()
{
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterApp();
    RegisterValidate();
}

// Starts from an empty stream, so the bytes are those of this one object. EXPECT is used because
// ASSERT cannot stand in a function that returns a value.
std::vector<uint8_t> Stored(const TStreamable* obj)
{
    TMemoryStream s;
    s.Put(obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Data();
}

// The caller owns the result, which is null if the load failed. The final position must be the end
// of the bytes: a Load that reads less than Store wrote would otherwise go unnoticed.
std::unique_ptr<TStreamable> Loaded(const std::vector<uint8_t>& bytes)
{
    TMemoryStream s(bytes);
    std::unique_ptr<TStreamable> obj = s.Get();
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.GetPos(), int32_t(bytes.size()));
    return obj;
}

// Storing what was loaded gives the same bytes: every field made the trip.
void ExpectRoundTrip(const TStreamable* obj)
{
    std::vector<uint8_t> first = Stored(obj);
    std::unique_ptr<TStreamable> back = Loaded(first);
    // A failure here leaves only this function; the calling test goes on with its next object. It
    // has to come before typeid, which throws when given a null pointer dereferenced.
    ASSERT_TRUE(back);
    EXPECT_EQ(typeid(*back), typeid(*obj));
    EXPECT_EQ(Stored(back.get()), first);
}

// The caller owns the dialog, and the dialog its views. Together with the dialog's own frame the
// subviews are frame, text, O~K~ and Annulla, in that order, which a test below relies on.
TDialog* SampleDialog()
{
    auto* d = new TDialog(TRect(0, 0, 40, 10), "Prova");
    d->Insert(new TStaticText(TRect(2, 2, 38, 4), "Testo\r\nsu due righe"));
    d->Insert(new TButton(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault));
    d->Insert(new TButton(TRect(14, 6, 26, 8), "Annulla", cmCancel, bfNormal));
    // Set after construction, so that the round trip also covers values the constructor is not
    // given.
    d->HelpCtx = 1234;
    d->Options |= ofCentered;
    return d;
}

TEST(ViewStreams, EveryFrameworkTypeMakesTheRoundTrip)
{
    RegisterAll();
    // Declared before the views so that it is destroyed after them.
    TTestScreen t;
    std::unique_ptr<TDialog> d(SampleDialog());
    ExpectRoundTrip(d.get());
    std::unique_ptr<TWindow> w(new TWindow(TRect(1, 1, 30, 12), "Finestra", 3));
    w->Palette = wpCyanWindow;
    w->Insert(new TView(TRect(2, 2, 5, 3)));
    ExpectRoundTrip(w.get());
    TBackground b(TRect(0, 0, 80, 23), 0xB1);
    ExpectRoundTrip(&b);
    TDeskTop desk(TRect(0, 1, 80, 24));
    desk.InsertBackground();
    ExpectRoundTrip(&desk);
    TMenuBar bar(TRect(0, 0, 80, 1),
                 NewMenu(NewSubMenu("~F~ile", 5, NewMenu(NewItem("~N~uovo", "F3", kbF3, 300, 6, NewLine(NewItem("~E~sci", "Alt-X", kbAltX, cmQuit, 7)))),
                                    NewItem("~A~iuto", "", kbF1, cmHelp, 8))));
    // The default is a pointer into the item list. It is set to the second item, Aiuto, so that a
    // load falling back to the first one would give different bytes.
    bar.Menu->Default = bar.Menu->Items->Next;
    ExpectRoundTrip(&bar);
    TMenuPopup popup(TRect(0, 0, 20, 5), NewMenu(NewItem("~U~no", "", kbNoKey, 301, 0)));
    ExpectRoundTrip(&popup);
    // Two definitions, for the help contexts 0 to 99 and 100 to 65535, the first with two items,
    // so that both linked lists have more than one element. The item for F10 has an empty text.
    TStatusLine status(TRect(0, 24, 80, 25),
                       new TStatusDef(0, 99, new TStatusItem("~F1~ Aiuto", kbF1, cmHelp, new TStatusItem("", kbF10, cmMenu)),
                                      new TStatusDef(100, 0xFFFF, new TStatusItem("~Alt-X~ Esci", kbAltX, cmQuit))));
    ExpectRoundTrip(&status);
    TPXPictureValidator picture("{#[#]}/{#[#]}/{####}", true);
    ExpectRoundTrip(&picture);
    TRangeValidator range(-5, 90);
    range.Options |= voTransfer;
    ExpectRoundTrip(&range);
    TFilterValidator filter(TCharSet("0123456789X"));
    ExpectRoundTrip(&filter);
    TStringLookupValidator lookup({"BARI", "ROMA", "TORINO"});
    ExpectRoundTrip(&lookup);
}

TEST(ViewStreams, ALoadedDialogWorksLikeTheBuiltOne)
{
    RegisterAll();
    TTestScreen t;
    std::unique_ptr<TDialog> built(SampleDialog());
    auto bytes = Stored(built.get());
    // A null from the cast, for a failed load or another type, stops the test at the next line.
    std::unique_ptr<TDialog> d(dynamic_cast<TDialog*>(Loaded(bytes).release()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Title, "Prova");
    ASSERT_NE(d->Frame, nullptr);
    EXPECT_EQ(d->Frame->Owner, d.get());
    EXPECT_EQ(d->Subviews().size(), 4u);
    // the focus stood on the last button when it was stored
    auto* cancel = dynamic_cast<TButton*>(d->Subviews()[3]);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(d->Current, cancel);
    // The keys are queued first because ExecView returns only when the dialog ends. Shift-Tab
    // moves the focus from Annulla back to O~K~, and Enter presses it.
    t.driver.PushKey(kbShiftTab);
    t.driver.PushKey(kbEnter);
    EXPECT_EQ(TProgram::Desktop->ExecView(d.get()), cmOK);
    TMenuBar bar(TRect(0, 0, 80, 1), NewMenu(NewSubMenu("~F~ile", 0, NewMenu(NewItem("~N~uovo", "F3", kbF3, 300, 6)))));
    std::unique_ptr<TMenuBar> loadedBar(dynamic_cast<TMenuBar*>(Loaded(Stored(&bar)).release()));
    ASSERT_TRUE(loadedBar);
    // F3 belongs to an item inside the submenu, so the search has to go down from the bar.
    // FindItem gets a small f for the marked letter of "~F~ile".
    EXPECT_EQ(loadedBar->HotKey(kbF3)->Command, 300);
    EXPECT_EQ(loadedBar->FindItem('f')->SubMenu->Items->Name, "~N~uovo");
}

// Writes the bytes by hand, since a menu this deep is not worth building. Forty levels are opened,
// each inside the one before, and none is closed; the loader has to give up with an error status
// and no object.
TEST(ViewStreams, AMenuNestedBeyondAnyMenuIsADamagedStream)
{
    RegisterAll();
    TMemoryStream s;
    s.WriteU16(40);  // a menu bar
    TView plain(TRect(0, 0, 80, 1));
    // Store writes only the view's own fields; the type number was written above, where Put would
    // have placed it.
    plain.Store(s);
    for (int depth = 0; depth < 40; ++depth) {
        s.WriteU16(1);
        s.WriteStr("~X~");
        s.WriteU16(0);
        s.WriteBool(false);
        s.WriteU16(0);
        s.WriteU16(0);
        s.WriteStr("");
        s.WriteBool(true);
    }
    // Writing left the position at the end, and Get reads from the current position.
    s.Seek(0);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_NE(s.Status, stOk);
}

TEST(ViewStreams, AViewLargerThanTheScreenIsADamagedStream)
{
    RegisterAll();
    TTestScreen t;  // 80 x 25
    struct TCase {
        const char* name;
        TDialog* dialog;
        bool loads;
    };
    // The dialog itself is small enough here, so the outcome depends on the button alone.
    auto withButton = [](const TRect& r) {
        auto* d = new TDialog(TRect(0, 0, 40, 10), "Prova");
        d->Insert(new TButton(r, "O~K~", cmOK, bfDefault));
        return d;
    };
    // The limit is inclusive: 80 x 25 loads, 81 columns do not. The tall button runs from row 2 to
    // row 32000, so it is 31998 rows high, and being inside a dialog must not hide it from the
    // check.
    const TCase cases[] = {
        {"a dialog as large as the screen", new TDialog(TRect(0, 0, 80, 25), "Prova"), true},
        {"a dialog wider than the screen", new TDialog(TRect(0, 0, 81, 10), "Prova"), false},
        {"a dialog of thirty thousand rows", new TDialog(TRect(0, 0, 40, 30000), "Prova"), false},
        {"a button beyond the screen inside a dialog", withButton(TRect(2, 2, 12, 32000)), false},
        {"a button of no size", withButton(TRect(2, 2, 2, 2)), true},
    };
    for (const TCase& c : cases) {
        // Each dialog was created with the table and is taken over here, one per pass.
        std::unique_ptr<TDialog> d(c.dialog);
        TMemoryStream s;
        s.Put(d.get());
        s.Seek(0);
        std::unique_ptr<TStreamable> back = s.Get();
        EXPECT_EQ(back != nullptr, c.loads) << c.name;
        EXPECT_EQ(s.Status == stOk, c.loads) << c.name;
    }
}

}  // namespace
