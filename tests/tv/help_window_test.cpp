// The help window on the memory driver: opening on a context, moving between references with Tab,
// following them with Enter and the mouse, going back, the topic switch command, scrolling and sizes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "tests/tv/test_app.h"
#include "tv/help_window.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"

namespace {

constexpr uint8_t kText = 0x3E, kRef = 0x3F, kSelectedRef = 0x21;

// A help file in memory of the topics given with their contexts.
std::unique_ptr<THelpFile> HelpFileOf(const std::vector<std::pair<std::vector<uint16_t>, THelpTopic>>& topics)
{
    THelpFile file(std::make_unique<TMemoryStream>());
    for (const auto& [contexts, topic] : topics) {
        for (uint16_t c : contexts) file.RecordPositionInIndex(c);
        file.PutTopic(topic);
    }
    file.Flush();
    EXPECT_EQ(file.Status(), stOk);
    return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(file.Stream()).Data()));
}

// Three topics: 10 refers to 20 and 30; 20 is long, with a reference back to 10 at its end; 30 is
// short. Context 40 shares 30's topic.
std::unique_ptr<THelpFile> SampleFile()
{
    THelpTopic first;
    first.AddParagraph("Primo argomento", true);
    first.AddParagraph("Vai al secondo oppure al terzo.", true, {{20, 7, 7}, {30, 25, 5}});

    THelpTopic second;
    second.AddParagraph("Secondo argomento", true);
    std::string rows;
    for (int i = 1; i <= 40; ++i) rows += "riga " + std::to_string(i) + (i < 40 ? "\n" : "");
    second.AddParagraph(rows, false);
    second.AddParagraph("Torna al primo.", true, {{10, 6, 8}});

    THelpTopic third;
    third.AddParagraph("Terzo argomento", true);
    return HelpFileOf({{{10}, first}, {{20}, second}, {{30, 40}, third}});
}

// Runs the window modally; each step looks at the screen when the window waits for input and queues
// what comes next.
struct THelpRun {
    explicit THelpRun(uint16_t context) : window(new THelpWindow(SampleFile(), context)) {}
    ~THelpRun() { delete window; }
    THelpRun(const THelpRun&) = delete;
    THelpRun& operator=(const THelpRun&) = delete;

    uint16_t Run(std::deque<std::function<void()>> steps)
    {
        t.driver.onIdle = [this, &steps] {
            if (steps.empty()) return;
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
        };
        uint16_t r = TProgram::Desktop->ExecView(window);
        EXPECT_TRUE(steps.empty()) << steps.size() << " steps not run";
        return r;
    }
    // The screen cell of a place of the viewer.
    uint8_t Attr(TPoint local) const
    {
        TPoint g = window->Viewer()->MakeGlobal(local);
        return t.driver.AttrAt(g.x, g.y);
    }
    // Where a text shows, in the viewer's coordinates.
    TPoint Place(std::string_view text) const { return window->Viewer()->MakeLocal(t.driver.Find(text)); }
    void Key(uint16_t key) { t.driver.PushKey(key); }
    void Command(uint16_t command, int32_t info)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        e.InfoLong = info;
        t.driver.PushEvent(e);
    }

    TTestScreen t;
    THelpWindow* window;
};

TEST(HelpWindow, TabEnterAndBackWalkTheReferencesAndTheSwitchCommandChangesTheTopic)
{
    THelpRun h(10);
    THelpViewer* v = h.window->Viewer();
    uint16_t r = h.Run({
        [&] {
            // centred on the desktop, cyan, titled "Aiuto"; the text one column in
            EXPECT_EQ(h.window->Origin, (TPoint{15, 2}));
            EXPECT_NE(h.t.driver.Line(3).find(" Aiuto "), std::string::npos) << h.t.driver.Line(3);
            EXPECT_EQ(h.Place("Primo argomento"), (TPoint{1, 0}));
            EXPECT_EQ(h.Attr({1, 0}), kText);
            EXPECT_EQ(h.Attr({0, 0}), kText);
            TPoint ref = h.Place("secondo");
            EXPECT_EQ(ref, (TPoint{8, 2}));
            EXPECT_EQ(h.Attr(ref), kRef);
            EXPECT_EQ(h.Attr({ref.x + 6, 2}), kRef);
            EXPECT_EQ(h.Attr({ref.x + 7, 2}), kText);
            EXPECT_EQ(v->Selected(), -1);
            h.Key(kbTab);
        },
        [&] {
            EXPECT_EQ(v->Selected(), 0);
            EXPECT_EQ(h.Attr(h.Place("secondo")), kSelectedRef);
            EXPECT_EQ(h.Attr(h.Place("terzo")), kRef);
            h.Key(kbTab);
            h.Key(kbTab);  // round to the first again
            h.Key(kbShiftTab);
        },
        [&] {
            EXPECT_EQ(v->Selected(), 1);
            EXPECT_EQ(h.Attr(h.Place("terzo")), kSelectedRef);
            EXPECT_EQ(h.Attr(h.Place("secondo")), kRef);
            h.Key(kbShiftTab);
            h.Key(kbEnter);
        },
        [&] {
            EXPECT_EQ(v->Context(), 20);
            EXPECT_TRUE(h.t.driver.Contains("Secondo argomento"));
            EXPECT_FALSE(h.t.driver.Contains("Primo argomento"));
            EXPECT_EQ(v->Selected(), -1);
            EXPECT_EQ(v->HistoryDepth(), 1);
            h.Key(kbBack);
        },
        [&] {
            // back where it was, with the reference it had
            EXPECT_EQ(v->Context(), 10);
            EXPECT_EQ(v->Selected(), 0);
            EXPECT_EQ(h.Attr(h.Place("secondo")), kSelectedRef);
            EXPECT_EQ(v->HistoryDepth(), 0);
            h.Command(cmHelpTopicSwitch, 40);
        },
        [&] {
            EXPECT_EQ(v->Context(), 40);
            EXPECT_TRUE(h.t.driver.Contains("Terzo argomento"));
            EXPECT_EQ(v->HistoryDepth(), 1);
            // Enter with nothing selected, Tab in a topic without references: nothing happens
            h.Key(kbEnter);
            h.Key(kbTab);
            h.Key(kbAltF1);
        },
        [&] {
            EXPECT_EQ(v->Context(), 10);
            h.Key(kbAltF1);  // nothing left to go back to
            h.Key(kbEsc);
        },
    });
    EXPECT_EQ(r, cmCancel);
    EXPECT_EQ(v->Context(), 10);
}

TEST(HelpWindow, AReferenceOutOfSightScrollsIntoViewAndTheMouseFollowsReferences)
{
    THelpRun h(20);
    THelpViewer* v = h.window->Viewer();
    uint16_t r = h.Run({
        [&] {
            EXPECT_EQ(v->Delta.y, 0);
            EXPECT_EQ(v->Limit.y, 1 + 1 + 40 + 1 + 1);
            EXPECT_FALSE(h.t.driver.Contains("Torna al primo"));
            h.Key(kbTab);
        },
        [&] {
            // the last line at the bottom of the viewer
            EXPECT_EQ(v->Delta.y, 44 - 16);
            EXPECT_EQ(v->VScrollBar->Value, 44 - 16);
            EXPECT_EQ(h.Place("primo"), (TPoint{10, 15}));
            EXPECT_EQ(h.Attr({10, 15}), kSelectedRef);
            // the keys of the scroll bar move the text
            h.Key(kbUp);
            h.Key(kbCtrlPgUp);
        },
        [&] {
            EXPECT_EQ(v->Delta.y, 0);
            EXPECT_TRUE(h.t.driver.Contains("Secondo argomento"));
            h.Key(kbEnter);
        },
        [&] {
            EXPECT_EQ(v->Context(), 10);
            EXPECT_EQ(v->Delta.y, 0);
            // one click selects, a double click follows
            TPoint terzo = h.window->Viewer()->MakeGlobal(h.Place("terzo"));
            h.t.driver.PushClick(terzo);
        },
        [&] {
            EXPECT_EQ(v->Context(), 10);
            EXPECT_EQ(v->Selected(), 1);
            TPoint secondo = h.window->Viewer()->MakeGlobal(h.Place("secondo"));
            h.t.driver.PushClick(secondo);
            h.t.driver.PushClick(secondo);
        },
        [&] {
            EXPECT_EQ(v->Context(), 20);
            h.Key(kbBack);
        },
        [&] {
            // a click beside the references does nothing
            EXPECT_EQ(v->Context(), 10);
            TPoint text = h.window->Viewer()->MakeGlobal(h.Place("Vai"));
            h.t.driver.PushClick(text);
            h.t.driver.PushClick(text);
        },
        [&] {
            EXPECT_EQ(v->Context(), 10);
            EXPECT_EQ(v->Selected(), 0);
            // the close icon ends the modal run
            h.t.driver.PushClick(h.window->MakeGlobal({3, 0}));
        },
    });
    EXPECT_EQ(r, cmCancel);
}

TEST(HelpWindow, AContextWithoutATopicSaysSoAndAnUnreadableFileMakesNoWindow)
{
    THelpRun h(77);
    h.Run({[&] {
        EXPECT_TRUE(h.t.driver.Contains("Nessun aiuto disponibile per questo argomento."));
        EXPECT_EQ(h.window->Viewer()->Topic().NumCrossRefs(), 0);
        h.Key(kbEsc);
    }});
    EXPECT_TRUE(h.window->Valid(cmValid));

    auto bad = std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(std::vector<uint8_t>{'N', 'O'}));
    ASSERT_EQ(bad->Status(), stReadError);
    EXPECT_EQ(TProgram::Application->ValidView(new THelpWindow(std::move(bad), 5)), nullptr);
}

TEST(HelpWindow, RunningTextWrapsToTheWindowsWidthAsItChanges)
{
    TTestScreen t;
    THelpTopic topic;
    std::string words;
    for (int i = 0; i < 30; ++i) words += "parola ";
    topic.AddParagraph(words, true, {{1, 7 * 29, 6}});
    topic.AddParagraph("una riga fissa molto lunga che non va a capo in nessun caso, mai e poi mai", false);
    auto* w = new THelpWindow(HelpFileOf({{{1}, topic}}), 1);
    TProgram::Desktop->Insert(w);
    THelpViewer* v = w->Viewer();
    // 48 columns less the margins: six words a line
    EXPECT_EQ(v->TextWidth(), 46);
    EXPECT_EQ(v->Topic().GetLine(0, v->TextWidth()), "parola parola parola parola parola parola");
    EXPECT_EQ(v->Limit.y, 5 + 1 + 1);
    EXPECT_EQ(v->Limit.x, 74 + 2);
    EXPECT_EQ(v->HScrollBar->Max, 76 - 48);
    w->Zoom();
    EXPECT_EQ(v->TextWidth(), 78 - 2);
    EXPECT_EQ(v->Limit.y, 3 + 1 + 1);
    EXPECT_EQ(v->HScrollBar->Max, 0);
    // the last word is the reference: it shows on the last line of the running text
    v->SelectCrossRef(0);
    t.app->Flush();
    TPoint g = v->MakeGlobal({1 + 7 * 29 - 7 * 22, 2});
    EXPECT_EQ(t.driver.AttrAt(g.x, g.y), kSelectedRef);
    delete w;
}

}  // namespace
