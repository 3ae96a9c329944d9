// The analysis of the running expansion: its start (the game's record cleared and the inputs of its
// collector gathered), the accepted columns fed to the collector, and its end, after which the
// record holds every column fed. Only the thread that runs the expansion's accept path feeds.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"

// A new analysed run of the game: the game's record and guaranteed-win tables cleared, the weekly
// result and the other inputs read, the columns counted on up to `threads` threads.
void StartAnalysisRun(TGame game, int threads);

void FeedAnalysis1X2(const SignMasks& column);
void FeedAnalysisTotogol(const std::array<uint8_t, 8>& boxes);
void FeedAnalysisTris(int first, int second, int third);
void FeedAnalysisLottoEnalotto(const NumberListBytes& numbers, int k);

// The columns fed so far all counted into the record (a run stopped keeps what was counted). The
// windows call it before they read a record; it does nothing when no run is pending.
void FinishAnalysisRun();
