// Validators that accept a text found in a list.
#pragma once

#include <string>
#include <vector>

#include "tv/validator.h"

// A finished text is valid when Lookup finds it; the base finds everything.
class TLookupValidator : public TValidator {
public:
    TLookupValidator() = default;
    TLookupValidator(StreamableInit, TStream& s) : TValidator(streamableInit, s) {}
    bool IsValid(const std::string& s) override;
    virtual bool Lookup(const std::string& s);
};

// The list is kept as the platform's string collection keeps it: sorted byte by byte, without
// duplicates; the comparison is exact (case counts).
// Stream form: the validator's, then the number of strings and each string.
class TStringLookupValidator : public TLookupValidator {
public:
    explicit TStringLookupValidator(std::vector<std::string> strings);
    TStringLookupValidator(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Error() override;
    bool Lookup(const std::string& s) override;
    // Replaces the list.
    void NewStringList(std::vector<std::string> strings);

    const std::vector<std::string>& Strings() const { return strings_; }

private:
    std::vector<std::string> strings_;
};
