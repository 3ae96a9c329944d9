// The analysis of a running expansion: the collector that an analysed run starts, which clears the
// game's record and guaranteed-win tables, gathers the inputs of its family's collector, counts the
// accepted columns handed to it (on a few threads of its own) and, once finished, leaves every
// column counted in the record.
#pragma once

#include <memory>

#include "core/game.h"
#include "expand/accepted_column_collector.h"

// A new analysed run of the game, its columns counted on up to `threads` threads.
std::unique_ptr<TAcceptedColumnCollector> StartAnalysisRun(TGame game, int threads);
