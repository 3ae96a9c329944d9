// Parameter texts.
#include "tv/param_text.h"

#include <algorithm>

#include "tv/stream.h"

// Keeps a format and a list of parameters and joins them afresh each time GetText is called, so
// SetData, SetParams and SetText only replace their part and redraw.
TParamText::TParamText(const TRect& bounds, std::string_view text, int paramCount)
    : TStaticText(bounds, text), ParamCount(int16_t(std::max(paramCount, 0)))
{
}

TParamText::TParamText(StreamableInit, TStream& s) : TStaticText(streamableInit, s)
{
    ParamCount = int16_t(std::max<int>(s.ReadI16(), 0));
}

void TParamText::Store(TStream& s) const
{
    TStaticText::Store(s);
    s.WriteI16(ParamCount);
}

std::string TParamText::GetText()
{
    return FormatStr(Text, ParamList);
}

uint16_t TParamText::DataSize()
{
    return uint16_t(ParamCount * 4);
}

void TParamText::SetData(const void* rec)
{
    auto* p = static_cast<const uint8_t*>(rec);
    ParamList.clear();
    // The number is put together byte by byte, low byte first, so the record needs no alignment:
    // 01 02 00 00 gives 513.
    for (int i = 0; i < ParamCount; ++i, p += 4)
        ParamList.emplace_back(int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24));
    DrawView();
}

void TParamText::SetParams(std::vector<TFormatParam> params)
{
    ParamList = std::move(params);
    DrawView();
}

void TParamText::SetText(std::string_view text)
{
    Text = text;
    DrawView();
}
