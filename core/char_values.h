// One-character codes of the condition dialogs: digit values, recovery-level letters, and the tests
// of whether a row's level bytes name a given recovery level.
#pragma once

#include <cstdint>
#include <span>

// '0'..'9' give 0..9; any other character its code minus 55 ('A' gives 10), without a range check.
constexpr uint8_t DigitCharValue(char c)
{
    const uint8_t code = static_cast<uint8_t>(c);
    if (code >= '0' && code <= '9')
        return uint8_t(code - '0');
    return uint8_t(code - 55);
}

// A recovery level typed as one character: 'A'..'Z' are 1..26, '0'..'9' are 27..36; anything else
// names no level and gives 0.
constexpr uint8_t RecoveryLevelCharValue(char c)
{
    const uint8_t code = static_cast<uint8_t>(c);
    if (code >= 'A' && code <= 'Z')
        return uint8_t(code - 64);
    if (code >= '0' && code <= '9')
        return uint8_t(code - 21);
    return 0;
}

// The engine's name for the same reading.
constexpr uint8_t LinkCharValue(char c)
{
    return RecoveryLevelCharValue(c);
}

// A level byte is 0 (value not allowed), 1 (allowed, no level) or level + 1; bit 7 is not part of
// the level, so the test is ((entry - 1) and 127) = level on 16 bits.
constexpr bool LevelByteNames(uint8_t entry, uint8_t level)
{
    return ((uint16_t(entry) - 1u) & 127u) == level;
}

// Whether any of the entries names the level.
bool IsRecoveryLevelInList(std::span<const uint8_t> entries, uint8_t level);

// The lists of the condition rows; those with Last test entries 0..Last only (a Last past the end
// of the list stops at its end).
bool IsRecoveryLevelInList27(std::span<const uint8_t, 27> list, int last, uint8_t level);
bool IsRecoveryLevelInList14(std::span<const uint8_t, 14> list, int last, uint8_t level);
bool IsRecoveryLevelInList13(std::span<const uint8_t, 13> list, int last, uint8_t level);
bool IsRecoveryLevelInList11(std::span<const uint8_t, 11> list, uint8_t level);
bool IsRecoveryLevelInList10(std::span<const uint8_t, 10> list, uint8_t level);
bool IsRecoveryLevelInList9(std::span<const uint8_t, 9> list, uint8_t level);
bool IsRecoveryLevelInList7(std::span<const uint8_t, 7> list, uint8_t level);
bool IsRecoveryLevelInList6(std::span<const uint8_t, 6> list, uint8_t level);
bool IsRecoveryLevelInList5(std::span<const uint8_t, 5> list, uint8_t level);
bool IsRecoveryLevelInList4(std::span<const uint8_t, 4> list, uint8_t level);
