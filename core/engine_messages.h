// The messages the engine and the editors' checks hand to the caller, who shows them with the
// program's message box: the box's option word (title and buttons) and the text.
#pragma once

#include <cstdint>
#include <string>

// Title in bits 0..2, buttons in bits 8..11, as the program's message box takes them.
constexpr uint16_t MessageWarningOk = 0x0400;
constexpr uint16_t MessageErrorOk = 0x0401;
constexpr uint16_t MessageInformationOk = 0x0402;

struct EngineMessage {
    uint16_t Options = MessageErrorOk;
    std::string Text;  // code page 437
    friend bool operator==(const EngineMessage&, const EngineMessage&) = default;
};
