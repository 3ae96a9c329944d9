// The key watchers of a long job: told of each key and mouse press as the program reads it, before any
// view and before a button's press feedback ends; the stop keys of a job; the feedback itself.
#include "tv/key_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/control_fixture.h"

namespace {

// A button that notes its press in a log shared with the test's job.
struct TLoggedButton : TButton {
    TLoggedButton(const TRect& r, std::string_view title, uint16_t command, uint8_t flags, std::vector<std::string>& log)
        : TButton(r, title, command, flags), log_(log)
    {
    }
    void Press() override
    {
        log_.push_back("press");
        TButton::Press();
    }
    std::vector<std::string>& log_;
};

// The next event the program hands on, as the event loop would fetch it.
TEvent Fetch(TTestScreen& t)
{
    TEvent e;
    t.app->GetEvent(e);
    return e;
}

TEST(KeyWatch, AnEscReadWhileTheFeedbackShowsIsSeenByTheJobAtOnce)
{
    TDialogFixture f;
    std::vector<std::string> log;
    auto* ok = f.Add(new TLoggedButton(TRect(2, 2, 12, 4), "~O~K", cmOK, bfDefault, log));
    f.Show();
    const std::string upLook = f.RowText(ok, 0);

    // the fake job: its stop is raised by the watcher, and it looks at the screen meanwhile
    bool stopRaised = false;
    std::string seenWhileStopping;
    TStopKeys stopKeys([&] {
        stopRaised = true;
        log.push_back("stop");
        seenWhileStopping = f.RowText(ok, 0);
    });
    f.t.driver.PushKey(kbEnter);
    f.t.driver.PushKey(kbEsc);
    EXPECT_EQ(f.Run(), cmOK);

    // the Esc came during the press of OK: the job heard of it before the press ended, and the
    // pressed button was on the screen by then
    EXPECT_TRUE(stopRaised);
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "press"}));
    EXPECT_NE(seenWhileStopping, upLook);
    EXPECT_EQ(f.RowText(ok, 0), upLook);
    // and the Esc is not lost: the program still hands it on
    TEvent e = Fetch(f.t);
    EXPECT_EQ(e.What, evKeyDown);
    EXPECT_EQ(e.KeyCode, kbEsc);
}

TEST(KeyWatch, KeysReadDuringTheFeedbackKeepTheirOrderAfterThePress)
{
    TDialogFixture f;
    std::vector<std::string> log;
    f.Add(new TLoggedButton(TRect(2, 2, 12, 4), "~O~K", cmTestOne, bfDefault, log));
    f.Show();
    std::vector<uint16_t> heard;
    TKeyWatch watch([&](const TEvent& e) {
        heard.push_back(e.KeyCode);
        return false;
    });
    f.t.driver.PushKey(kbAltO);
    f.t.driver.PushKey(0x1E61);  // a
    f.t.driver.PushKey(0x3062);  // b
    TEvent first = Fetch(f.t);
    f.d->HandleEvent(first);
    // every key was heard as it was read, the ones behind the hot key during its feedback
    EXPECT_EQ(heard, (std::vector<uint16_t>{kbAltO, 0x1E61, 0x3062}));
    EXPECT_EQ(log, std::vector<std::string>{"press"});
    // the command of the press first, then the keys typed after it
    TEvent e = Fetch(f.t);
    EXPECT_EQ(e.What, evCommand);
    EXPECT_EQ(e.Command, cmTestOne);
    EXPECT_EQ(Fetch(f.t).KeyCode, 0x1E61);
    EXPECT_EQ(Fetch(f.t).KeyCode, 0x3062);
}

TEST(KeyWatch, TheStopKeysAreEscAndWhatPressesTheJobsButtons)
{
    TDialogFixture f;
    auto* stop = f.Add(new TButton(TRect(2, 2, 12, 4), "~S~top", cmCancel, bfNormal));
    auto* other = f.Add(new TButton(TRect(20, 2, 30, 4), "~A~ltro", cmTestTwo, bfNormal));
    f.Show();
    ASSERT_EQ(f.d->Current, other);
    int stops = 0;
    TStopKeys keys([&] { ++stops; }, {stop});

    struct TCase {
        const char* name;
        TEvent event;
        bool stops;
    };
    auto key = [](uint16_t code) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = code;
        return e;
    };
    auto press = [&](TView* v, TPoint local) { return TDialogFixture::MouseAt(evMouseDown, v, local); };
    const TCase cases[] = {
        {"Esc", key(kbEsc), true},
        {"the Alt key of its hot letter", key(kbAltS), true},
        {"the letter alone while a button has the focus", key(0x1F73), true},
        {"a press on its face", press(stop, {3, 0}), true},
        {"a press on its shadow", press(stop, {5, 1}), false},
        {"another button's hot key", key(kbAltA), false},
        {"a press on another button", press(other, {3, 0}), false},
        {"Space goes to the focused button, not to it", key(0x3920), false},
        {"Enter goes to the default, which it is not", key(kbEnter), false},
        {"any other key", key(kbF2), false},
    };
    for (const TCase& c : cases) {
        stops = 0;
        f.t.driver.PushEvent(c.event);
        Fetch(f.t);
        EXPECT_EQ(stops, c.stops ? 1 : 0) << c.name;
    }

    // a disabled button presses nothing
    stop->SetState(sfDisabled, true);
    stops = 0;
    f.t.driver.PushKey(kbAltS);
    Fetch(f.t);
    EXPECT_EQ(stops, 0);
}

TEST(KeyWatch, WatchersComeAndGoWhileTheyAreTold)
{
    TTestScreen t;
    std::vector<std::string> log;
    std::unique_ptr<TKeyWatch> second;
    std::unique_ptr<TKeyWatch> first = std::make_unique<TKeyWatch>([&](const TEvent&) {
        log.push_back("first");
        // the first one goes, and makes another, while they are told
        first.reset();
        second = std::make_unique<TKeyWatch>([&](const TEvent&) {
            log.push_back("second");
            return false;
        });
        return false;
    });
    TKeyWatch third([&](const TEvent&) {
        log.push_back("third");
        return false;
    });
    t.driver.PushKey(kbF2);
    t.driver.PushKey(kbF3);
    Fetch(t);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    Fetch(t);
    EXPECT_EQ(log, (std::vector<std::string>{"third", "second"}));
    // once it is gone, nothing hears of the keys
    second.reset();
    log.clear();
    t.driver.PushKey(kbF4);
    Fetch(t);
    EXPECT_EQ(log, std::vector<std::string>{"third"});
}

}  // namespace
