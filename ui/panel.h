// The panel: a group of a dialog's controls among which Up and Down move, wrapping around, or handing
// the focus on to the dialog below the last control.
#pragma once

#include "tv/group.h"

// Stream form: the group's, then PassDownToOwner (1 byte).
class TPanel : public TGroup {
public:
    TPanel(const TRect& bounds, bool passDownToOwner);
    TPanel(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;

    bool PassDownToOwner;

private:
    bool CurrentIsLast() const;
};
