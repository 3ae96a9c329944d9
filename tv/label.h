// The label: a text that names a control; clicking it or typing its hot letter focuses the control,
// and it shows highlighted while the control has the focus.
#pragma once

#include "tv/static_text.h"

// Stream form: the static text's, then Link as a reference to a view of the same owner. Light is not
// stored.
class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string_view text, TView* link);
    TLabel(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    TView* Link;
    bool Light = false;

private:
    void FocusLink();
};
