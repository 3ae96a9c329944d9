// The editor window: a file editor with its scroll bars and indicator in a window whose title is the
// file's name.
#pragma once

#include <string>

#include "tv/file_editor.h"
#include "tv/window.h"

class TIndicator;

class TEditWindow : public TWindow {
public:
    // The editor fills the inside of the frame; an empty name opens a new text. The window is not
    // valid (ValidView refuses it) when the file could not be loaded.
    TEditWindow(const TRect& bounds, std::string_view fileName, int16_t number,
                size_t maxSize = TEditor::DefaultMaxSize);

    // The file's name, shortened from the left when it does not fit.
    std::string GetTitle(int maxSize) override;
    // cmUpdateTitle (broadcast when the file gets another name) redraws the frame.
    void HandleEvent(TEvent& event) override;
    void SizeLimits(TPoint& min, TPoint& max) override;

    TFileEditor* Editor = nullptr;
    TIndicator* Indicator = nullptr;
};
