// The parameter text: a static text shown from a format and the parameters of its data record.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/static_text.h"

// Stream form (to be written with the stream layer): the static text's, then ParamCount (16-bit).
class TParamText : public TStaticText {
public:
    TParamText(const TRect& bounds, std::string_view text, int paramCount);

    // The text to show. Until the framework's FormatStr is in, the format is shown as it stands.
    std::string GetText() override;
    // The record is ParamCount 32-bit parameters. The platform kept a pointer into the caller's
    // record; here they are copied, so the text never reads a record that is gone.
    uint16_t DataSize() override;
    void SetData(const void* rec) override;
    // Puts a new format (or a text already formatted) and shows it.
    void SetText(std::string_view text);

    int16_t ParamCount;
    std::vector<int32_t> ParamList;
};
