// The push button: pressed by mouse, Space, its hot key or, as the default, by Enter; it sends its
// command, or broadcasts it.
#pragma once

#include <string>

#include "tv/view.h"

enum : uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,
    bfLeftJust = 0x02,
    bfBroadcast = 0x04,
    bfGrabFocus = 0x08,
};

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
    // Stream form: the view's, then title, command, flags, whether it is the default.
    TButton(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    virtual void DrawState(bool down);
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void MakeDefault(bool enable);
    virtual void Press();
    // Whether an event just read will press the button once it reaches it: the Alt key of its hot
    // letter (or the letter alone while the focused control is a button), Space while it has the
    // focus, Enter while it is the default, a mouse press on it. For the key watchers of a job,
    // which hear of the event before any view.
    virtual bool PressedBy(const TEvent& event) const;
    void SetState(uint16_t aState, bool enable) override;

    std::string Title;
    uint16_t Command;
    uint8_t Flags;
    bool AmDefault;

protected:
    // Shows the button down for a moment, then presses it (a key stands for a click).
    void PressFromKey();
    // The press of a key: the button shows down (on the screen at once), waits downMs, shows up,
    // waits upMs and is pressed. The events read meanwhile keep their order for the program, and
    // a job's key watchers hear of them as they come; one that stops its job ends the waits.
    void PressWithFeedback(unsigned downMs, unsigned upMs);
    // Whether a plain letter typed now goes past the focused control to the buttons.
    bool LettersReachButtons() const;
};

// The hot letter of a "~" text, upper case; 0 when it has none.
char HotKey(std::string_view s);
