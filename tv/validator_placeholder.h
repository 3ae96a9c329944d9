// The validator as the input line sees it. Once the validators are in (tv/validators.h) this header
// only forwards to them; until then it holds a stand-in base that accepts everything.
#pragma once

#if __has_include("tv/validators.h")
#include "tv/validators.h"
#else

#include <cstdint>
#include <string>

enum : uint16_t {
    vsOk = 0,
    vsSyntax = 1,
};

enum : uint16_t {
    voFill = 0x0001,
    voTransfer = 0x0002,
    voOnAppend = 0x0004,
};

enum TVTransfer { vtDataSize, vtSetData, vtGetData };

class TValidator {
public:
    virtual ~TValidator() = default;

    virtual void Error() {}
    virtual bool IsValidInput(std::string&, bool) { return true; }
    virtual bool IsValid(const std::string&) { return true; }
    virtual uint16_t Transfer(std::string&, void*, TVTransfer) { return 0; }
    bool Valid(const std::string& s)
    {
        if (IsValid(s)) return true;
        Error();
        return false;
    }

    uint16_t Status = vsOk;
    uint16_t Options = 0;
};

#endif
