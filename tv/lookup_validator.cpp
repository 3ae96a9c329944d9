// The lookup validators.
#include "tv/lookup_validator.h"

#include <algorithm>

#include "tv/codepage.h"
#include "tv/stream.h"

// Accepts a finished text when the virtual Lookup finds it, which derived classes decide. The
// string version uses a binary search, so its list must be sorted: both constructors therefore
// fill it through NewStringList, which sorts and removes duplicates.
bool TLookupValidator::IsValid(const std::string& s)
{
    return Lookup(s);
}

bool TLookupValidator::Lookup(const std::string&)
{
    return true;
}

TStringLookupValidator::TStringLookupValidator(std::vector<std::string> strings)
{
    NewStringList(std::move(strings));
}

TStringLookupValidator::TStringLookupValidator(StreamableInit, TStream& s) : TLookupValidator(streamableInit, s)
{
    std::vector<std::string> strings;
    uint16_t count = s.ReadU16();
    // A stream error ends the loop, so a count larger than the data does not go on reading.
    for (uint16_t i = 0; i < count && s.Status == stOk; ++i) strings.push_back(s.ReadStr());
    NewStringList(std::move(strings));
}

void TStringLookupValidator::Store(TStream& s) const
{
    TLookupValidator::Store(s);
    s.WriteU16(uint16_t(strings_.size()));
    for (const std::string& str : strings_) s.WriteStr(str);
}

void TStringLookupValidator::Error()
{
    ValidatorError("Valore non valido."_cp);
}

bool TStringLookupValidator::Lookup(const std::string& s)
{
    return std::binary_search(strings_.begin(), strings_.end(), s);
}

void TStringLookupValidator::NewStringList(std::vector<std::string> strings)
{
    // std::string compares its bytes as unsigned char, as the collection compares code page bytes.
    std::sort(strings.begin(), strings.end());
    // unique drops equal neighbours, hence the sort first: b, a, b becomes a, b, b and then a, b.
    strings.erase(std::unique(strings.begin(), strings.end()), strings.end());
    strings_ = std::move(strings);
}
