// The texts of the receipt page printed after the slips: the system label (for example "RIDOTTO")
// and its 15 lines. A label that is not set means no receipt page.
#pragma once

#include <array>
#include <optional>
#include <string>

struct TReceiptTexts {
    std::optional<std::string> SystemLabel;
    std::array<std::optional<std::string>, 15> TextLines;
};

TReceiptTexts& ReceiptTexts();

// The label and every line become a single blank (the expansion's command 226).
void BlankReceiptTexts();
