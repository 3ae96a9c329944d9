// The file editor: an editor on a text file that it loads, saves (never losing the file it replaces)
// and asks about when a modified text would be closed.
#pragma once

#include <string>

#include "tv/editor.h"

class TFileEditor : public TEditor {
public:
    // Loads the file when a name is given (made absolute, so that a later change of the current
    // directory does not move it). A missing file gives an empty text with the name kept; a file that
    // cannot be read, or is larger than maxSize, is reported and leaves the editor not valid.
    TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
                std::string_view fileName, size_t maxSize = DefaultMaxSize);

    // cmSave and cmSaveAs.
    void HandleEvent(TEvent& event) override;
    // cmValid: whether the file could be loaded. Any closing command (cmClose, cmQuit, ...) with the
    // text modified asks whether to save it: Yes saves (and a failed save keeps it open), No closes
    // without saving, Cancel keeps it open.
    bool Valid(uint16_t command) override;
    void UpdateCommands() override;
    void SetState(uint16_t aState, bool enable) override;

    virtual bool LoadFile();
    // Saves under FileName; a text without a name asks for one first.
    virtual bool Save();
    // Asks for a name (through EditorSaveAsHook) and saves under it.
    virtual bool SaveAs();
    // Writes the text to FileName through a temporary file renamed over the old one; a failure is
    // reported and leaves the old file as it was.
    virtual bool SaveFile();

    // The name shown in titles and questions: the file's own name, or UntitledName.
    std::string DisplayName() const;

    std::string FileName;
    // Whether the text came from an existing file (false for a new one).
    bool FileLoaded = false;

    static const std::string UntitledName;
};
