// The distribution window of Totocalcio and Totip: one dialog type for the 28 kinds of distribution
// of their analysis record, each drawn in place as a table of the values of its measure with their
// counts and percentages; and the commands that open it.
#pragma once

#include <cstdint>

#include "check/analysis_records.h"
#include "tv/dialog.h"

constexpr int DistributionKinds1X2 = 28;

class TDistributionDialog : public TDialog {
public:
    // The window of the kind (1..28) over the counts, for the game's positions (Totocalcio 13,
    // Totip 12; kind 5 also Enalotto's 6); kind 1 labels its rows with the matches or the races.
    TDistributionDialog(uint16_t kind, TGame game, const TAnalysis1X2Counts& counts);
    void Draw() override;

    uint16_t Kind;

private:
    void DrawSignPresence();
    void DrawTable();

    TGame game_;
    int positions_;
    const TAnalysis1X2Counts& counts_;
};

// The title of a kind, as the window shows it (code page 437).
std::string DistributionTitle1X2(uint16_t kind, int positions);

// Kind k + 1 for the current game (commands 161, 164..177, 187..197).
void ShowDistribution1X2(int k);
