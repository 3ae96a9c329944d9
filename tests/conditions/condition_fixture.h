// A clean condition store for each test: every game reset as at start-up, no editor hooks, the
// messages collected instead of shown, and the program's tables built.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conditions/compiled_links.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/condition_store_services.h"
#include "conditions/link_checks.h"
#include "conditions/link_counts.h"
#include "core/game.h"
#include "core/game_tables.h"
#include "core/system_state.h"
#include "ui/shell_state.h"

// Every test works on the program's shared global state, so the fixture rebuilds it on both sides
// of the test body. SetUp builds the game tables, redirects messages into one list and recreates
// each game's objects. TearDown disposes the objects before it frees the tables. The two static
// helpers then let tests count a game's objects and read the collected texts.
struct TCollectedMessage {
    std::string Text;
    uint16_t Options;
};

// The list outlives each test, so SetUp has to empty it.
inline std::vector<TCollectedMessage>& CollectedMessages()
{
    static std::vector<TCollectedMessage> messages;
    return messages;
}

class ConditionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        // The text is copied because a string_view need not outlive the call.
        ConditionMessageSink() = [](std::string_view text, uint16_t options) {
            CollectedMessages().push_back({std::string(text), options});
        };
        CollectedMessages().clear();
        for (const TConditionKindInfo& info : ConditionKinds()) ConditionKindHooks(info.Kind) = {};
        for (int f = 0; f < 4; ++f) ConditionSummaryEditor(TConditionFamily(f)) = nullptr;
        ConditionStore().Memory = nullptr;
        ResetAllGames();
        Shell().CurrentGame = TGame::Totocalcio;
    }

    void TearDown() override
    {
        // A test may have pointed Memory at a local object that is gone by now.
        ConditionStore().Memory = nullptr;
        for (TGame g : AllGames) {
            Shell().CurrentGame = g;
            DisposeConditionObjects(g);
            ClearConditionStates(g);
        }
        Shell().CurrentGame = TGame::None;
        FreeGameTables();
    }

    static void ResetAllGames()
    {
        // All games are emptied before any is refilled, so no table shared within a family
        // survives from the previous test.
        for (TGame g : AllGames) {
            Shell().CurrentGame = g;
            DisposeConditionObjects(g);
            ClearConditionStates(g);
        }
        for (TGame g : AllGames) {
            Shell().CurrentGame = g;
            CreateConditionObjects(g);
        }
    }

    static int ObjectCountOfGame(TGame game)
    {
        int n = 0;
        for (const TConditionKindInfo& info : ConditionKinds())
            if (KindData(game, info.Kind)) ++n;
        return n;
    }

    static std::vector<std::string> MessageTexts()
    {
        std::vector<std::string> texts;
        for (const TCollectedMessage& m : CollectedMessages()) texts.push_back(m.Text);
        return texts;
    }
};
