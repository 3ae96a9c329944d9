// The key rule of a pass that reads keys of its own: which key stops the run under which rule, and the
// rule's lifetime.
#include "expand/expansion_state.h"

#include <gtest/gtest.h>

#include "tv/events.h"

namespace {

TEST(PassKeys, EachRuleStopsOnItsKeys)
{
    struct Case {
        uint8_t rule;
        uint16_t key;
        uint16_t stop;
    };
    const Case cases[] = {
        // the window handles every key, Esc and Alt-F1 included, through its buttons
        {KeysToWindow, kbEsc, StopNone},
        {KeysToWindow, kbAltF1, StopNone},
        {KeysToWindow, 'a', StopNone},
        // a reduction pass with the progress display: Alt-F1 still only ends the try
        {KeysStopButEndTry, kbEsc, StopRun},
        {KeysStopButEndTry, 'a', StopRun},
        {KeysStopButEndTry, kbAltF1, StopNone},
        // a condensation: every key
        {KeysStop, kbAltF1, StopRun},
        {KeysStop, kbEnter, StopRun},
    };
    ExpansionRunState state;
    for (const Case& c : cases) {
        state.PassKeys = c.rule;
        EXPECT_EQ(state.StopForPassKey(c.key), c.stop) << "rule " << int(c.rule) << " key " << c.key;
    }
}

TEST(PassKeys, AScopeGivesBackTheRuleBeforeItAndANewRunStartsWithNone)
{
    ExpansionRunState state;
    {
        PassKeyScope reduction(state, KeysStopButEndTry);
        {
            PassKeyScope condensation(state, KeysStop);
            EXPECT_EQ(state.PassKeys.load(), KeysStop);
        }
        EXPECT_EQ(state.PassKeys.load(), KeysStopButEndTry);
    }
    EXPECT_EQ(state.PassKeys.load(), KeysToWindow);
    state.PassKeys = KeysStop;
    state.ResetExpansionState();
    EXPECT_EQ(state.PassKeys.load(), KeysToWindow);
}

}  // namespace
