// The small progress window of the column-file split: a bar of twenty steps under a percentage, one
// window for each part file written.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TGroup;
class TWindow;

struct TSplitProgressState {
    // Threshold[i] = total / 100 x i for i = 1..100 (element i - 1).
    std::array<double, 100> Thresholds{};
    uint8_t Percentage = 1;
    double NextThreshold = 0;
    int32_t NextThresholdCount = 0;
    bool EscapePressed = false;
    // The percentage the window shows (0 before the first update).
    uint8_t Shown = 0;
    TWindow* Window = nullptr;
};

TSplitProgressState& SplitProgress();

void InitProgressThresholds(int32_t total);
// A window on (x, y, x + 30, y + 7) of owner, without icons, grey, help context 7.
void OpenProgressWindow(TGroup* owner, int x, int y, const std::string& title);
// Advances the bar while count passes the thresholds; takes a waiting key (Esc sets EscapePressed)
// and lets the application's idle work run.
void UpdateProgressBar(double count);
void CloseProgressWindow(TGroup* owner);

// The three lines of the box as the window shows them (line 2 holds the percentage, line 3 the bar).
std::array<std::string, 3> ProgressBoxLines(uint8_t shown);
