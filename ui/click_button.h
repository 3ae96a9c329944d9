// The program's push button: pressed by its own hot key too (the plain letter when no control takes
// it), shown down and up before it acts, and moved off by the arrow keys as by Tab.
#pragma once

#include "tv/button.h"

// Stream form: the button's, then HotKey (16 bits).
class TClickButton : public TButton {
public:
    // The title is cut to 80 characters.
    TClickButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags, uint16_t hotKey);
    TClickButton(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;
    // Its own hot key too, for the key watchers of a job.
    bool PressedBy(const TEvent& event) const override;

    // A key code (scan code and character) that presses the button.
    uint16_t HotKey;

private:
    // The keys that press it when they reach it in the owner's current phase.
    bool HitBy(const TEvent& event) const;
};
