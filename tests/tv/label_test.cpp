// Labels and parameter texts: the label's link takes the focus by click and hot letter, and the
// label lights up while its control has the focus.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/param_text.h"

namespace {

// The tests drive a small dialog by keys, typed text and clicks, then read the focus, the label's
// Light flag and the attributes on the screen. A shared struct builds the dialog anew for each
// test or case, so no focus carries over. The last test fills a parameter text from a raw record,
// then from a parameter list.
constexpr uint8_t kNormal = 0x70, kLight = 0x7F, kHot = 0x7E;

// name is created before label because the label takes its pointer as the link. The first test
// asserts that the button has the focus after Show, so there the label starts unlit.
struct Labelled {
    TDialogFixture f;
    TInputLine* name;
    TLabel* label;
    TInputLine* other;
    TButton* ok;
    Labelled()
    {
        name = f.Add(new TInputLine(TRect(10, 2, 30, 3), 20));
        label = f.Add(new TLabel(TRect(2, 2, 9, 3), "~N~ome", name));
        other = f.Add(new TInputLine(TRect(10, 4, 30, 5), 20));
        ok = f.Add(new TButton(TRect(2, 8, 14, 10), "O~K~", cmOK, bfDefault));
        f.Show();
    }
};

TEST(Labels, LightUpWhileTheirControlHasTheFocus)
{
    Labelled l;
    ASSERT_EQ(l.f.d->Current, l.ok);
    EXPECT_EQ(l.f.Shown(l.label, 0), " Nome");
    EXPECT_FALSE(l.label->Light);
    EXPECT_EQ(l.f.AttrAt(l.label, {1, 0}), kHot);
    EXPECT_EQ(l.f.AttrAt(l.label, {2, 0}), kNormal);
    l.name->Focus();
    l.f.t.app->Flush();
    EXPECT_TRUE(l.label->Light);
    // The hot letter keeps its colour in both states; only the cells beside it tell a lit label
    // from an unlit one.
    EXPECT_EQ(l.f.AttrAt(l.label, {1, 0}), kHot);
    EXPECT_EQ(l.f.AttrAt(l.label, {2, 0}), kLight);
    l.f.Key(kbTab);
    EXPECT_FALSE(l.label->Light);
    EXPECT_EQ(l.f.AttrAt(l.label, {2, 0}), kNormal);
}

TEST(Labels, FocusTheirControl)
{
    struct Case {
        const char* name;
        bool fromLine;  // the other input line has the focus instead of the button
        std::function<void(Labelled&)> act;
        bool focused;
    };
    const Case cases[] = {
        {"Alt and the hot letter", false, [](Labelled& l) { l.f.Key(kbAltN); }, true},
        {"Alt and the hot letter from an input line", true, [](Labelled& l) { l.f.Key(kbAltN); }, true},
        {"the plain letter from a button", false, [](Labelled& l) { l.f.Type("n"); }, true},
        {"the plain letter goes into a focused input line instead", true, [](Labelled& l) { l.f.Type("n"); }, false},
        {"a click on the label", false, [](Labelled& l) { l.f.Press(l.label, {3, 0}); }, true},
        {"another letter does nothing", false, [](Labelled& l) { l.f.Type("m"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Labelled l;
        if (c.fromLine) l.other->Focus();
        c.act(l);
        EXPECT_EQ(l.name->GetState(sfFocused), c.focused);
        // Light must agree with the focus in the refused cases too, so one flag serves both
        // checks.
        EXPECT_EQ(l.label->Light, c.focused);
    }
}

TEST(Labels, ADisabledControlIsNotFocused)
{
    Labelled l;
    l.name->SetState(sfDisabled, true);
    l.f.Key(kbAltN);
    EXPECT_EQ(l.f.d->Current, l.ok);
}

TEST(ParamTexts, ShowTheirFormatWithTheParametersOfTheRecord)
{
    TDialogFixture f;
    auto* p = f.Add(new TParamText(TRect(2, 2, 40, 3), "Colonne: %d di %-4d|", 2));
    f.Show();
    EXPECT_EQ(p->DataSize(), 8);
    EXPECT_EQ(f.d->DataSize(), 8);
    // Two parameters of four bytes, low byte first: 0x0A is 10 and four 0xFF bytes are -1, which
    // %-4d pads to "-1  " before the bar.
    const uint8_t rec[8] = {0x0A, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    f.d->SetData(rec);
    f.t.app->Flush();
    EXPECT_EQ(f.Shown(p, 0), "Colonne: 10 di -1  |");
    p->SetText("%s: %d");
    // The new format wants a string where the record gave an integer, so the parameters are
    // replaced before the next flush.
    p->SetParams({"Sistema", 81});
    f.t.app->Flush();
    EXPECT_EQ(f.Shown(p, 0), "Sistema: 81");
}

}  // namespace
