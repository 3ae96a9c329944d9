// The validator base and the hook that shows its errors.
#include "tv/validator.h"

#include "tv/sound.h"
#include "tv/stream.h"

// Supplies the accept-everything defaults that a concrete validator overrides, and sends error
// text to the hook or, while that is empty, to a beep. Valid asks IsValid first and calls Error
// only on a refusal, so a plain TValidator reports nothing.
std::function<void(const std::string& message)> ValidatorErrorHook;

void ValidatorError(const std::string& message)
{
    if (ValidatorErrorHook)
        ValidatorErrorHook(message);
    else
        Beep();
}

TValidator::TValidator(StreamableInit, TStream& s) : Options(s.ReadU16()) {}

void TValidator::Store(TStream& s) const
{
    s.WriteU16(Options);
}

void TValidator::Error() {}

bool TValidator::IsValidInput(std::string&, bool)
{
    return true;
}

bool TValidator::IsValid(const std::string&)
{
    return true;
}

uint16_t TValidator::Transfer(std::string&, void*, TVTransfer)
{
    return 0;
}

bool TValidator::Valid(const std::string& s)
{
    if (IsValid(s)) return true;
    Error();
    return false;
}
