// The idle rules that enable and disable the commands from the current game's state.
#include <gtest/gtest.h>

#include "app/command_rules.h"
#include "tv/view.h"

namespace {

// Checks which commands are enabled for a given state of the game. Check switches all the commands
// on, applies the rules to one set of inputs and compares the resulting TView::CurCommandSet with
// the listed expectations. The first test grows its input structures step by step, so a later step
// keeps what the earlier ones set. The other two look at the reason given for a disabled command
// and at the counts of recovery levels and Links.
struct Expect {
    uint16_t command;
    bool enabled;
};

void Check(const TCommandRuleInputs& in, std::initializer_list<Expect> expected, const char* name)
{
    SCOPED_TRACE(name);
    // The command set is static and still holds the result of the previous check. Filling it first
    // means that a command the rules leave alone reads as enabled, such as 105 in the main menu.
    TView::CurCommandSet.SetAll();
    ApplyCommandRules(in);
    for (const Expect& e : expected) EXPECT_EQ(TView::CommandEnabled(e.command), e.enabled) << "command " << e.command;
}

TEST(CommandRules, FollowTheGameAndItsForecast)
{
    TCommandRuleInputs none;
    Check(none, {{145, false}, {224, false}, {225, false}, {204, false}, {198, false}, {160, false}, {105, true},
                 {207, false}, {208, false}},
          "the main menu touches only the rules of every game");
    for (int n = 1; n <= GameCount; ++n) {
        TCommandRuleInputs game;
        game.Game = TGame(n);
        Check(game, {{207, true}, {208, true}, {209, true}}, "the column files of every game, with or without a forecast");
    }

    TCommandRuleInputs toto;
    toto.Game = TGame::Totocalcio;
    Check(toto, {{105, false}, {155, false}, {241, false}, {148, false}, {123, false}}, "Totocalcio without a forecast");
    toto.ForecastState = 1;
    Check(toto, {{105, true}, {122, true}, {155, true}, {156, true}, {241, true}, {123, false}, {136, false}, {154, true}},
          "Totocalcio with its forecast, no percentages");
    toto.TechnicalPercentages = true;
    Check(toto, {{123, true}, {128, true}, {124, false}, {130, false}, {136, true}, {148, true}, {217, true}},
          "with the technical percentages; the method groups are not active");
    toto.FuturoGroupsActive = true;
    // Two inputs change before one check, and the expectations tell them apart: 124 goes from
    // disabled to enabled with the groups, 154 from enabled to disabled with the summary open.
    toto.SummaryViewerOpen = true;
    Check(toto, {{124, true}, {127, true}, {130, false}, {154, false}}, "the Futuro groups active, the summary open");

    TCommandRuleInputs totogol;
    totogol.Game = TGame::Totogol;
    Check(totogol, {{121, true}, {105, false}, {161, false}}, "Totogol keeps 121 enabled without a forecast");
    totogol.AnalysisAvailable = true;
    Check(totogol, {{161, true}, {171, true}, {179, true}, {160, true}}, "the analysis of Totogol");

    TCommandRuleInputs lotto;
    lotto.Game = TGame::Lotto;
    lotto.ForecastState = 1;
    // Seven numbers are expected to give 245 on and 119 off; the next check, Enalotto with six,
    // expects the reverse.
    lotto.ColumnSize = 7;
    Check(lotto, {{245, true}, {112, true}, {119, false}, {118, false}, {124, true}, {125, true}},
          "Lotto with columns of seven numbers");
    lotto.Game = TGame::Enalotto;
    lotto.ColumnSize = 6;
    Check(lotto, {{245, false}, {119, true}}, "Enalotto with columns of six");

    TCommandRuleInputs tris;
    tris.Game = TGame::Tris;
    tris.ForecastState = 1;
    Check(tris, {{113, true}, {112, true}, {114, true}, {116, true}, {226, true}}, "Tris leaves what it does not name");
}

// The development items greyed out for want of a forecast say so when chosen; nothing else does.
TEST(CommandRules, TheDevelopmentWithoutAForecastSaysWhy)
{
    for (int n = 1; n <= GameCount; ++n) {
        TCommandRuleInputs in;
        in.Game = TGame(n);
        for (uint16_t command : {155, 156, 226, 241}) {
            EXPECT_EQ(DisabledCommandReason(command, in), NoForecastExpansionMessage) << n << " " << command;
            in.ForecastState = 1;
            EXPECT_EQ(DisabledCommandReason(command, in), "") << n << " " << command;
            // Back to no forecast, or the next command of the inner loop would start with the
            // state at 1 and get an empty reason.
            in.ForecastState = 0;
        }
        // Without a forecast 105 is disabled too, as the Totocalcio check shows, but it has no
        // message of its own.
        EXPECT_EQ(DisabledCommandReason(105, in), "");
    }
    EXPECT_EQ(DisabledCommandReason(155, TCommandRuleInputs{}), "");
}

TEST(CommandRules, LinksAndLevelsInUse)
{
    // In the rows an upper bound of 1 means no Link, 2 one group and 3 two groups. Crossing needs
    // two, so {0, 2, 0} leaves 225 off and {0, 3, 0} turns it on.
    struct Case {
        int levels, upper;
        uint32_t unused;
        bool levelsOn, linksOn, crossedOn;
    };
    const Case cases[] = {
        {0, 0, 0, false, false, false},
        {1, 1, 0, true, false, false},
        {0, 2, 0, false, true, false},
        {0, 2, 3, false, true, true},  // Link 2 and conditions without a Link: two groups
        {0, 3, 0, false, true, true},
    };
    for (const Case& c : cases) {
        TCommandRuleInputs in;
        in.Game = TGame::Totip;
        in.ForecastState = 1;
        in.HighestRecoveryLevel = c.levels;
        in.LinkUpperBound = c.upper;
        in.LinksUnusedCount = c.unused;
        Check(in, {{145, c.levelsOn}, {146, c.levelsOn}, {224, c.linksOn}, {225, c.crossedOn}}, "links");
    }
}

}  // namespace
