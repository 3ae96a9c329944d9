// The current game set for a test's life, with the game tables (and the run records the viewer pages
// need) built.
#pragma once

#include "core/game.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "ui/shell_state.h"

// The game for the test's life, with the game tables built.
class TCurrentGame {
public:
    explicit TCurrentGame(TGame game) : saved_(Shell().CurrentGame)
    {
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = game;
    }
    ~TCurrentGame() { Shell().CurrentGame = saved_; }
    TCurrentGame(const TCurrentGame&) = delete;
    TCurrentGame& operator=(const TCurrentGame&) = delete;

private:
    TGame saved_;
};
