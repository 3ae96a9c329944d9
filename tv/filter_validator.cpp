// The filter and range validators.
#include "tv/filter_validator.h"

#include <cstring>

#include "tv/codepage.h"
#include "tv/format_str.h"
#include "tv/stream.h"

// Restricts a field's text to a set of characters and, for ranges, to whole numbers between two
// limits. The filter looks up each character in ValidChars; the range check runs the filter first,
// then parses the text with ParseInt32, which Transfer also uses to exchange the field as a 32-bit
// value. In a stream the base class's part comes first, and each loading constructor has to read
// in the order its Store writes.
void TCharSet::ToBytes(uint8_t out[32]) const
{
    for (int i = 0; i < 32; ++i) {
        uint8_t b = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (bits_.test(i * 8 + bit)) b |= static_cast<uint8_t>(1u << bit);
        // The digits '0' to '9' (48 to 57) fill byte 6 with 0xFF and set bits 0 and 1 of byte 7,
        // giving 0x03.
        out[i] = b;
    }
}

TCharSet TCharSet::FromBytes(const uint8_t in[32])
{
    TCharSet set;
    for (int i = 0; i < 32; ++i)
        for (int bit = 0; bit < 8; ++bit)
            if (in[i] & (1u << bit)) set.bits_.set(i * 8 + bit);
    return set;
}

void TFilterValidator::Error()
{
    ValidatorError("Carattere non valido."_cp);
}

// The qualified call avoids the override in TRangeValidator; with it, typing 15 into a range of 10
// to 20 would be refused at the "1".
bool TFilterValidator::IsValidInput(std::string& s, bool)
{
    // while typing, the filter asks what it asks of a finished text (and not what a range adds)
    return TFilterValidator::IsValid(s);
}

bool TFilterValidator::IsValid(const std::string& s)
{
    for (char c : s)
        if (!ValidChars.Contains(c)) return false;
    return true;
}

bool ParseInt32(std::string_view s, int32_t& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) return false;
    int64_t n = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        n = n * 10 + (s[i] - '0');
        // Stopping here keeps n far from overflow however long the text is. The one value past
        // INT32_MAX is let through so that "-2147483648" parses; without the minus the last test
        // refuses it.
        if (n > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) n = -n;
    if (n > INT32_MAX || n < INT32_MIN) return false;
    value = static_cast<int32_t>(n);
    return true;
}

TFilterValidator::TFilterValidator(StreamableInit, TStream& s) : TValidator(streamableInit, s)
{
    uint8_t bytes[32];
    s.Read(bytes, sizeof bytes);
    ValidChars = TCharSet::FromBytes(bytes);
}

void TFilterValidator::Store(TStream& s) const
{
    TValidator::Store(s);
    uint8_t bytes[32];
    ValidChars.ToBytes(bytes);
    s.Write(bytes, sizeof bytes);
}

TRangeValidator::TRangeValidator(StreamableInit, TStream& s)
    : TFilterValidator(streamableInit, s), Min(s.ReadI32()), Max(s.ReadI32())
{
}

void TRangeValidator::Store(TStream& s) const
{
    TFilterValidator::Store(s);
    s.WriteI32(Min);
    s.WriteI32(Max);
}

TRangeValidator::TRangeValidator(int32_t min, int32_t max) : TFilterValidator(TCharSet("+-0123456789")), Min(min), Max(max)
{
    if (min >= 0) ValidChars.Remove('-');
}

void TRangeValidator::Error()
{
    ValidatorError(FormatStr("Il valore non è compreso fra %d e %d."_cp, {Min, Max}));
}

bool TRangeValidator::IsValid(const std::string& s)
{
    if (!TFilterValidator::IsValid(s)) return false;
    int32_t value = 0;
    return ParseInt32(s, value) && value >= Min && value <= Max;
}

uint16_t TRangeValidator::Transfer(std::string& s, void* buffer, TVTransfer flag)
{
    if (!(Options & voTransfer)) return 0;
    switch (flag) {
    case vtGetData: {
        int32_t value = 0;
        if (!ParseInt32(s, value)) value = 0;
        // Copied bytewise because a group packs its fields' data without padding, so buffer may
        // not be aligned for an int32_t.
        std::memcpy(buffer, &value, sizeof value);
        break;
    }
    case vtSetData: {
        int32_t value;
        std::memcpy(&value, buffer, sizeof value);
        s = std::to_string(value);
        break;
    }
    case vtDataSize:
        break;
    }
    return sizeof(int32_t);
}
