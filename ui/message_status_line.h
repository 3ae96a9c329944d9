// The base of the program's status line: one that may be told to redraw itself whole at the next idle
// call, whatever the help context.
#pragma once

#include "tv/statusline.h"

// Stream form: the status line's, then RedrawPending (1 byte).
class TMessageStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    TMessageStatusLine(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Update() override;

    bool RedrawPending = false;
};
