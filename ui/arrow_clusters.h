// Clusters of the program's dialogs: Left and Right leave the cluster as Shift-Tab and Tab do, Up and
// Down move inside it; the step-by-blank check boxes move on after each toggled box.
#pragma once

#include "tv/cluster.h"
#include "ui/program_commands.h"

// The framework's cluster stream forms, unchanged. Built in code they are framed (ofFramed), so that a
// framed dialog draws a thin box around them.
class TArrowRadioButtons : public TRadioButtons {
public:
    TArrowRadioButtons(const TRect& bounds, std::vector<std::string> strings);
    TArrowRadioButtons(StreamableInit, TStream& s) : TRadioButtons(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

class TArrowCheckBoxes : public TCheckBoxes {
public:
    TArrowCheckBoxes(const TRect& bounds, std::vector<std::string> strings);
    TArrowCheckBoxes(StreamableInit, TStream& s) : TCheckBoxes(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// A blank toggles the current box and moves down to the next one; from the sixteenth box on it leaves
// the cluster.
class TSpaceStepCheckBoxes : public TArrowCheckBoxes {
public:
    using TArrowCheckBoxes::TArrowCheckBoxes;

    void HandleEvent(TEvent& event) override;
};

// As the check boxes above, leaving from the fifteenth item on; a mouse press also broadcasts 900 to
// the owner, so that the dialog can follow a state changed by the mouse.
class TArrowMultiCheckBoxes : public TMultiCheckBoxes {
public:
    TArrowMultiCheckBoxes(const TRect& bounds, std::vector<std::string> strings, uint8_t selRange, uint16_t flags,
                          std::string_view states);
    TArrowMultiCheckBoxes(StreamableInit, TStream& s) : TMultiCheckBoxes(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// A mouse press sends cmRedrawIndicators (app/program_commands.h) to the dialog, which redraws the
// views that show its state.
