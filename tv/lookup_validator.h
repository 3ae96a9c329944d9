// Validators that accept a text found in a list.
#pragma once

#include <string>
#include <vector>

#include "tv/validator.h"

// A finished text is valid when Lookup finds it; the base finds everything.
// stored as: TValidator's form.
class TLookupValidator : public TValidator {
public:
    bool IsValid(const std::string& s) override;
    virtual bool Lookup(const std::string& s);
};

// The list is kept as the platform's string collection keeps it: sorted byte by byte, without
// duplicates; the comparison is exact (case counts).
// stored as: TValidator's form, then the string collection.
class TStringLookupValidator : public TLookupValidator {
public:
    explicit TStringLookupValidator(std::vector<std::string> strings);

    void Error() override;
    bool Lookup(const std::string& s) override;
    // Replaces the list.
    void NewStringList(std::vector<std::string> strings);

    const std::vector<std::string>& Strings() const { return strings_; }

private:
    std::vector<std::string> strings_;
};
