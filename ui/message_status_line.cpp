// The program's status line base.
#include "ui/message_status_line.h"

#include "tv/stream.h"

// Reads in the order Store writes: the inherited part, then the flag.
TMessageStatusLine::TMessageStatusLine(StreamableInit, TStream& s) : TStatusLine(streamableInit, s)
{
    RedrawPending = s.ReadBool();
}

void TMessageStatusLine::Store(TStream& s) const
{
    TStatusLine::Store(s);
    s.WriteBool(RedrawPending);
}

void TMessageStatusLine::Update()
{
    // A pending redraw replaces the inherited update for this one call; the next call goes back to
    // it.
    if (RedrawPending) {
        DrawView();
        RedrawPending = false;
    } else {
        TStatusLine::Update();
    }
}
