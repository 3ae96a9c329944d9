// The parameter text: a static text shown from a format and its parameters (FormatStr).
#pragma once

#include <cstdint>
#include <vector>

#include "tv/format_str.h"
#include "tv/static_text.h"

// Stream form: the static text's, then ParamCount (16-bit).
class TParamText : public TStaticText {
public:
    TParamText(const TRect& bounds, std::string_view text, int paramCount);
    TParamText(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    // The format with the parameters put in.
    std::string GetText() override;
    // The record is ParamCount 32-bit numbers. The platform kept a pointer into the caller's record
    // (numbers and string pointers); here the numbers are copied, so the text never reads a record
    // that is gone. Texts come in through SetParams.
    uint16_t DataSize() override;
    void SetData(const void* rec) override;
    // Other parameters (texts, characters) and a redraw.
    void SetParams(std::vector<TFormatParam> params);
    // Another format and a redraw.
    void SetText(std::string_view text);

    int16_t ParamCount;
    std::vector<TFormatParam> ParamList;
};
