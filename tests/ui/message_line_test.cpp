// The bottom-line message of long work, the status line that redraws itself on request, and the
// static texts in their dialog's other colours.
#include <gtest/gtest.h>

#include "tests/ui/dialog_driver.h"
#include "tv/button.h"
#include "tv/scroll_bar.h"
#include "ui/color_texts.h"
#include "ui/message_line.h"
#include "ui/hint_status_line.h"
#include "ui/message_status_line.h"

namespace {

// The row is copied out, so a snapshot taken before a swap can still be compared after it. One
// pointer is enough because the cells of a row lie side by side, Width() of them from column 0.
std::vector<TCell> BottomRow()
{
    const TScreen& s = Screen();
    const TCell* row = &s.At(0, s.Height() - 1);
    return std::vector<TCell>(row, row + s.Width());
}

TEST(MessageLine, ShownInPlaceOfTheStatusLineAndPutBack)
{
    TTestScreen t;
    std::vector<TCell> before = BottomRow();
    ASSERT_NE(t.driver.Line(24).find("Alt-X Esci"), std::string::npos);

    // The tilde is dropped on the way to the screen: the 33 characters given show as 32, and the
    // 34 compared below take in two of the blanks after them. It switches no colour either, since
    // the whole row must be 0x70.
    SetBottomMessage(" Sto caricando ~/home/SISTEMA.TTC");
    SwapBottomLine(MessageLineBuffer);
    // the terminal shows it at once: the work that follows runs no event loop
    EXPECT_EQ(t.driver.Line(24).substr(0, 34), " Sto caricando /home/SISTEMA.TTC  ");
    for (int x = 0; x < 80; ++x) EXPECT_EQ(t.driver.AttrAt(x, 24), 0x70) << x;
    EXPECT_EQ(MessageLineBuffer, before);  // the buffer holds the status line meanwhile

    // The same call undoes the first one, because the buffer now holds the status line's cells.
    // Swaps must therefore come in pairs, or the message stays on the screen.
    SwapBottomLine(MessageLineBuffer);
    EXPECT_EQ(BottomRow(), before);
    EXPECT_NE(t.driver.Line(24).find("Alt-X Esci"), std::string::npos);
}

TEST(MessageLine, AsWideAsTheScreen)
{
    struct Case {
        int width;
        size_t textLength;
    };
    // Padding and cutting: 20 characters on 80 columns leave 60 blanks, 100 are cut to 80, 90 on
    // 132 leave 42, and 150 on 200 leave 50.
    for (const Case& c : {Case{80, 20}, Case{80, 100}, Case{132, 90}, Case{200, 150}}) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.textLength);
        TTestScreen t(c.width, 25);
        std::string text(c.textLength, 'x');
        SetBottomMessage(text);
        // SetBottomMessage has to size the buffer itself, before any swap: the buffer is shared
        // and still has the width of the case before.
        ASSERT_EQ(MessageLineBuffer.size(), size_t(c.width));
        SwapBottomLine(MessageLineBuffer);
        size_t shown = std::min(c.textLength, size_t(c.width));
        std::string expected = std::string(shown, 'x') + std::string(size_t(c.width) - shown, ' ');
        EXPECT_EQ(t.driver.Line(24), expected);
        for (int x = 0; x < c.width; ++x) ASSERT_EQ(t.driver.AttrAt(x, 24), 0x70) << x;
        SwapBottomLine(MessageLineBuffer);
        EXPECT_NE(t.driver.Line(24).find("Alt-X Esci"), std::string::npos);
    }
}

TEST(MessageLine, AShortBufferGrowsToTheScreen)
{
    TTestScreen t(132, 25);
    std::vector<TCell> cells(80, TCell{'m', 0x70});
    std::vector<TCell> before = BottomRow();
    // The 80 cells cover columns 0 to 79, so the swap has to add 52 blanks. The buffer then holds
    // all 132 cells of the status line, which the second swap needs to restore the row.
    SwapBottomLine(cells);
    ASSERT_EQ(cells.size(), 132u);
    EXPECT_EQ(t.driver.CharAt(79, 24), 'm');
    EXPECT_EQ(t.driver.CharAt(80, 24), ' ');
    SwapBottomLine(cells);
    EXPECT_EQ(BottomRow(), before);
}

// The application's status line replaced by a message status line.
struct TMessageStatusScreen {
    TMessageStatusScreen()
    {
        // The old line's bounds are read before it goes, and it leaves the application before it
        // is deleted. TProgram::StatusLine is then pointed at the new line, since it would
        // otherwise still name the deleted one.
        TStatusLine* old = TProgram::StatusLine;
        TRect r = old->GetBounds();
        t.app->Delete(old);
        delete old;
        line = new TMessageStatusLine(
            r, new TStatusDef(0, 0xFFFF, new TStatusItem("~F1~ Aiuto", kbF1, cmHelp)));
        t.app->Insert(line);
        TProgram::StatusLine = line;
        t.app->Idle();
        t.app->Flush();
    }
    // Writes over the row behind the view's back, so the item's text can return only if the line
    // really draws itself again.
    void Scribble()
    {
        for (int x = 0; x < 80; ++x) Screen().At(x, 24) = TCell{'#', 0x4F};
        t.app->Flush();
    }
    TTestScreen t;
    TMessageStatusLine* line;
};

TEST(MessageStatusLine, RedrawsWholeOnceWhenAsked)
{
    TMessageStatusScreen s;
    ASSERT_NE(s.t.driver.Line(24).find("F1 Aiuto"), std::string::npos);
    s.Scribble();
    // The request is a flag that the next Idle serves and clears, so one request gives one redraw.
    // The second Scribble below, with the flag down, stays on the screen.
    s.line->RedrawPending = true;
    s.t.app->Idle();
    s.t.app->Flush();
    EXPECT_NE(s.t.driver.Line(24).find("F1 Aiuto"), std::string::npos);
    EXPECT_FALSE(s.line->RedrawPending);
    // then it follows the help context like the framework's: nothing changed, nothing drawn
    s.Scribble();
    s.t.app->Idle();
    s.t.app->Flush();
    EXPECT_EQ(s.t.driver.Line(24).find("F1 Aiuto"), std::string::npos);
}

TEST(ColorTexts, TakeTheirColourFromTheDialog)
{
    TDialogDriver<> f(TRect(0, 0, 50, 12), "Prova");
    auto* frameText = f.Add(new TFrameColorText(TRect(2, 2, 20, 3), "Cornice"));
    auto* scrollText = f.Add(new TScrollColorText(TRect(2, 3, 20, 4), "Barra"));
    auto* buttonText = f.Add(new TButtonColorText(TRect(2, 4, 20, 5), "Scelto"));
    auto* plain = f.Add(new TStaticText(TRect(2, 5, 20, 6), "Testo"));
    auto* bar = f.Add(new TScrollBar(TRect(30, 2, 31, 8)));
    auto* button = f.Add(new TButton(TRect(32, 2, 44, 4), "Bottone", cmOK, bfNormal));
    // The button is selected before the dialog is shown because the text is compared with a
    // focused button's title. All the expected colours are read from the dialog's own views, so no
    // palette number is fixed here.
    button->Select();
    f.Show();
    TPoint corner = f.d->MakeGlobal({0, 0});
    uint8_t activeFrame = f.t.driver.AttrAt(corner.x, corner.y);
    EXPECT_EQ(f.AttrAt(frameText, {0, 0}), activeFrame);
    EXPECT_EQ(f.AttrAt(scrollText, {0, 0}), f.AttrAt(bar, {0, 0}));     // the arrow of the bar
    EXPECT_EQ(f.AttrAt(buttonText, {0, 0}), f.AttrAt(button, {3, 0}));  // the focused button's title
    EXPECT_NE(f.AttrAt(plain, {0, 0}), activeFrame);
    EXPECT_EQ(f.Shown(frameText), "Cornice");
}

// A notice stands in place of the hint until the next key.
TEST(HintStatusLine, ANoticeStandsUntilTheNextKey)
{
    TTestScreen t;
    TStatusLine* old = TProgram::StatusLine;
    TRect r = old->GetBounds();
    t.app->Delete(old);
    delete old;
    auto* line = new THintStatusLine(r, new TStatusDef(0, 0xFFFF, new TStatusItem("~F1~ Aiuto", kbF1, cmHelp)));
    t.app->Insert(line);
    TProgram::StatusLine = line;
    ShowStatusNotice("Sospesa: riaprila dal menu, OK la riprende");
    t.app->Flush();
    EXPECT_NE(t.driver.Line(24).find("F1 Aiuto \xe2\x94\x82 Sospesa: riaprila"), std::string::npos) << t.driver.Line(24);
    TEvent key;
    key.What = evKeyDown;
    key.KeyCode = kbDown;
    // The key goes straight to the line, without an event loop. Handling it must empty the notice,
    // which is a static member and would otherwise outlive this line and reach the next test.
    line->HandleEvent(key);
    t.app->Flush();
    EXPECT_TRUE(THintStatusLine::Notice.empty());
    EXPECT_EQ(t.driver.Line(24).find("Sospesa"), std::string::npos) << t.driver.Line(24);
}

}  // namespace
