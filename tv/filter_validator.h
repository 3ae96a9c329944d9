// Validators that admit only a set of characters: the filter, and the range of whole numbers.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "tv/validator.h"

// A set of code page 437 characters.
class TCharSet {
public:
    TCharSet() = default;
    // Every character of chars.
    explicit TCharSet(std::string_view chars) { Add(chars); }
    void Add(std::string_view chars)
    {
        for (char c : chars) bits_.set(static_cast<uint8_t>(c));
    }
    void AddRange(uint8_t first, uint8_t last)
    {
        for (unsigned c = first; c <= last; ++c) bits_.set(c);
    }
    void Remove(uint8_t c) { bits_.reset(c); }
    bool Contains(char c) const { return bits_.test(static_cast<uint8_t>(c)); }
    // The platform's 32-byte form: bit c mod 8 of byte c div 8.
    void ToBytes(uint8_t out[32]) const;
    static TCharSet FromBytes(const uint8_t in[32]);

private:
    std::bitset<256> bits_;
};

// Stream form: the validator's, then ValidChars as 32 bytes.
class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const TCharSet& validChars) : ValidChars(validChars) {}
    TFilterValidator(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Error() override;
    bool IsValidInput(std::string& s, bool suppressFill) override;
    bool IsValid(const std::string& s) override;

    TCharSet ValidChars;
};

// Whole numbers from Min to Max: the digits and "+", and "-" when Min is negative.
// Stream form: the filter's, then Min and Max as 32-bit integers.
class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(int32_t min, int32_t max);
    TRangeValidator(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Error() override;
    bool IsValid(const std::string& s) override;
    // With voTransfer the field's data is a 32-bit integer; a text that is not a number gives 0.
    uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag) override;

    int32_t Min;
    int32_t Max;
};

// The number in s, as the platform's Val reads it: an optional sign and decimal digits, nothing
// else, within 32 bits. False for anything else (an empty text too).
bool ParseInt32(std::string_view s, int32_t& value);
