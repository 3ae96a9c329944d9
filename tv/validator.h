// The validator: the object an input line asks whether a text may be typed and whether it is valid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tv/streamable.h"

// Status
enum : uint16_t {
    vsOk = 0,
    vsSyntax = 1,  // the validator itself is wrong (a picture that does not parse)
};

// Options
enum : uint16_t {
    voFill = 0x0001,      // the picture validator adds the literal characters that must follow
    voTransfer = 0x0002,  // the validator converts the field's data record itself (Transfer)
    voOnAppend = 0x0004,
    // the picture validator takes a text it could still complete as valid: the field's owner says
    // itself, with its own message, that the text is incomplete
    voIncompleteValid = 0x0008,
};

enum TVTransfer { vtDataSize, vtSetData, vtGetData };

// Shows a validator's error message (code page 437). The application sets it to its own message
// box; while it is empty an error only rings the bell.
extern std::function<void(const std::string& message)> ValidatorErrorHook;

// Shows message through ValidatorErrorHook, or beeps.
void ValidatorError(const std::string& message);

// Stream form: Options (16 bits).
class TValidator : public TStreamable {
public:
    TValidator() = default;
    TValidator(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;

    // Tells the user why the text is not valid.
    virtual void Error();
    // Whether s may stand in the field while it is being typed; the validator may complete or
    // correct s (the picture validator upper-cases and adds literals). suppressFill is set when
    // the user deleted, so that what was deleted is not added back.
    virtual bool IsValidInput(std::string& s, bool suppressFill);
    // Whether s is a valid, finished value.
    virtual bool IsValid(const std::string& s);
    // With voTransfer: the size of the field's data (vtDataSize), s from the buffer (vtSetData)
    // or the buffer from s (vtGetData). Answers the size used, 0 when the input line must do its
    // own transfer of the text.
    virtual uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag);

    // IsValid, or Error and false.
    bool Valid(const std::string& s);

    uint16_t Status = vsOk;
    uint16_t Options = 0;
};
