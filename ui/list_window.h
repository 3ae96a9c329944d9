// The windows that show a list of lines built in code: a gray dialog with the list and its scroll
// bar, the headings over it, a rule under it, and the "O~K~" and "Aiuto" buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tv/geometry.h"

struct TListWindowLayout {
    TRect Bounds;
    std::string Title;
    TRect Bar, List;
    uint16_t ListHelpCtx = 0;
    // the headings, linked to the list
    std::vector<std::pair<TRect, std::string>> Headings;
    // a line of RuleLength characters C4h in the rectangle
    TRect Rule;
    size_t RuleLength = 0;
    TRect OkButton, HelpButton;
    uint16_t HelpButtonHelpCtx = 0;
    // the list's collection: its first size and its growth
    int Limit = 30, Delta = 10;
};

// Runs the window centred on the desktop, the list focused; nothing without a desktop.
void RunListWindow(const TListWindowLayout& layout, const std::vector<std::string>& lines);
