// The window that watches an expansion: the columns of the full system, tried, accepted, their cost,
// the time, a bar of 25 cells, the reduction and condensation figures, and the button that stops the
// run (O~K~ once it is over). It is drawn on the program's thread only, from snapshots of the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"
#include "expand/expansion_state.h"
#include "tv/dialog.h"

class TClickButton;
class TElapsedTimeView;

// What the window shows besides the counters.
struct TProgressLayout {
    TGame Game = TGame::Totocalcio;
    uint16_t Options = 0;          // the option word of the run
    uint16_t ReductionMethod = 0;  // 1 or 2 with the reduction on
    uint16_t AllowedErrors = 0;    // the guarantee of the reduction settings
    uint16_t ShareCount = 1;       // for "Costo per Quota Lire"
};

// Help contexts of the window's button.
constexpr uint16_t hcExpansionStop = 2330;
constexpr uint16_t hcExpansionDone = 2331;

class TExpansionProgressWindow : public TDialog {
public:
    static constexpr int ValueColumn = 25;
    static constexpr int BarRow = 7;
    static constexpr int BarColumn = 9;

    TExpansionProgressWindow(const TProgressLayout& layout, ExpansionRunState& state);

    void Draw() override;
    // Command 11 (the button, Esc) asks the run to stop; Alt-F1 ends only the current reduction try.
    void HandleEvent(TEvent& event) override;

    // The running figures of a snapshot (drawn only with the progress display on) and the cells of
    // the bar reached.
    void ShowRunning(const ExpansionCounters& counters);
    void ShowRunningReduction(const ExpansionCounters& counters);
    void ShowRunningCondensation(const ExpansionCounters& counters);
    // The figures at the end: the counters, the whole bar and the accepted share of the tried
    // columns, the cost per share and the slips; with the reduction and condensation blocks when
    // their option bits are on.
    void ShowFinal(const ExpansionCounters& counters);
    // Stop becomes O~K~.
    void ShowProgressEnd();
    void UpdateClock();

    // The text shown on a row of the window's inside, 1..19 (for the tests).
    std::string RowText(int row) const;
    // The value written on a row, empty when none.
    const std::string& Value(int row) const { return values_[size_t(row)]; }
    int BarCellsShown() const { return barCells_; }
    const std::string& BarNote() const { return barNote_; }

    TClickButton* Button = nullptr;
    TElapsedTimeView* Clock = nullptr;

private:
    bool ProgressDisplayOn() const;
    void SetValue(int row, std::string text);
    void ShowCounters(const ExpansionCounters& c, bool final);
    void ShowReductionFigures(const ExpansionCounters& c);
    void ShowCondensationFigures(const ExpansionCounters& c);
    void ShowShareAndSlips(uint32_t cost, uint32_t count);

    TProgressLayout layout_;
    ExpansionRunState& state_;
    std::array<std::string, 20> values_;
    int barCells_ = 0;
    std::string barNote_;
};

// The slips a number of columns fill: (count - 1) div the game's columns per slip + 1; 0 for none.
uint32_t SlipCount(TGame game, uint32_t columns);
// The cost of a share, rounded.
uint32_t CostPerShare(uint32_t cost, uint16_t shares);
// The text of a cost, with ">" before it when it reached the overflow mark.
std::string CostText(uint32_t cost);
