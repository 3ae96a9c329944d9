// The editor: a view onto a text of lines with a cursor and a selection; it moves, types, joins and
// splits lines, cuts, copies and pastes through the editors' clipboard, undoes, finds and replaces,
// follows its scroll bars and keeps its indicator up to date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/edit_buffer.h"
#include "tv/editor_dialogs.h"
#include "tv/view.h"

class TIndicator;
class TScrollBar;

// The keys (with Shift held, the moves extend the selection):
//   arrows, Home, End, PgUp, PgDn; Ctrl-Left/Right a word; Ctrl-Home/Ctrl-PgUp the start of the text,
//   Ctrl-End/Ctrl-PgDn its end; Enter splits the line (with the indent of the line when AutoIndent);
//   Backspace, Del (joining lines at their ends), Ctrl-T the word, Ctrl-Y the line; Ins switches
//   between inserting and overwriting; Shift-Del cut, Ctrl-Ins copy, Shift-Ins paste, Ctrl-Del clear,
//   Alt-Backspace undo, Ctrl-L search again; the WordStar keys Ctrl-S D E X A F R C G H V, Ctrl-Q with
//   S D R C H Y F A, and Ctrl-K with B H K Y C.
// Commands: cmCut, cmCopy, cmPaste, cmClear, cmUndo, cmFind, cmReplace, cmSearchAgain and the editor
// codes of tv/commands.h (cmCharLeft ...).
class TEditor : public TView {
public:
    TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
            size_t maxSize = DefaultMaxSize);

    void Draw() override;
    // text, selected text
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    // cmValid: whether the editor came up usable.
    bool Valid(uint16_t command) override;

    // --- the text
    const TEditBuffer& Buffer() const { return buffer_; }
    int LineCount() const { return buffer_.LineCount(); }
    const std::string& Line(int i) const { return buffer_.Line(i); }
    // The whole text, lines separated by '\n'.
    std::string GetText() const { return buffer_.AllText(); }
    // Takes a whole new text (the '\n' form) as unchanged: the cursor at the start, nothing to undo.
    // False, with the text as it was, when it is larger than MaxSize.
    bool SetText(std::string_view text);
    // Takes the bytes of a file (see TEditBuffer::Load) in the same way.
    bool LoadBytes(std::string_view bytes);

    // --- the cursor and the selection
    TTextPos CurPos() const { return cur_; }
    // Moves the cursor; with extend the selection runs from where it was anchored.
    void SetCurPos(TTextPos p, bool extend = false);
    // Selects from..to with the cursor at to.
    void SetSelect(TTextPos from, TTextPos to);
    bool HasSelection() const { return anchor_ != cur_; }
    TTextPos SelStart() const { return std::min(anchor_, cur_); }
    TTextPos SelEnd() const { return std::max(anchor_, cur_); }
    std::string SelectedText() const { return buffer_.Text(anchor_, cur_); }

    // --- changes (each one is a step of undo; false when refused: read only, or over the size limit)
    // Puts text (the '\n' form) in place of the selection, or at the cursor; with selectText the new
    // text is left selected.
    bool InsertText(std::string_view text, bool selectText = false);
    bool DeleteSelect();
    bool ClipCut();
    bool ClipCopy();
    bool ClipPaste();
    bool Undo();
    bool CanUndo() const { return !undo_.empty(); }
    // Runs one of the commands above, or an editor code (cmCharLeft ...); extend as for SetCurPos.
    virtual void ExecCommand(uint16_t command, bool extend);

    // --- finding
    // Looks for text from the cursor on; a match becomes the selection. No message.
    bool Search(const std::string& text, uint16_t options);
    // The find, replace and search-again commands: asks through the hooks, searches, replaces.
    void Find();
    void Replace();
    void DoSearchReplace();

    // --- the view
    void ScrollTo(int x, int y);
    // Brings the cursor into sight (in the middle of the view when center and it was out of it).
    void TrackCursor(bool center);
    // Enables the editing commands that apply while the editor is active.
    virtual void UpdateCommands();

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    TIndicator* Indicator;
    // The column and line at the top left corner of the view.
    TPoint Delta;
    bool Overwrite = false;
    bool AutoIndent = true;
    bool Modified = false;
    // Nothing can change the text; moves, selection, copy and find still work.
    bool ReadOnly = false;
    bool IsValid = true;
    // The largest text, in the bytes of its file.
    size_t MaxSize;

    static constexpr size_t DefaultMaxSize = 8u << 20;
    static constexpr int TabSize = 8;
    // Undo steps kept.
    static constexpr size_t UndoLimit = 200;
    // The clipboard of all editors (the '\n' form).
    static std::string Clipboard;
    // What the last find or replace asked, for the next dialog and for search again.
    static std::string FindStr;
    static std::string ReplaceStr;
    static uint16_t EditorFlags;

protected:
    // The column on the screen of a character (tabs stop every TabSize columns).
    int DisplayCol(TTextPos p) const;
    // The character at a screen column of a line.
    int ColAt(int line, int displayCol) const;
    // Notes a change: the indicator, the commands, the bars.
    virtual void TextChanged();
    // Shows a message through the hook.
    uint16_t ShowMessage(const std::string& text, uint16_t options);
    // Whether a change may be made at all.
    bool CanEdit() const { return !ReadOnly && IsValid; }
    // The text as it stands is the one in the file: Modified goes off until the next change.
    void MarkSaved();

    TEditBuffer buffer_;

private:
    enum class TMerge { None, Typing, Backspace, Delete };
    struct TUndoStep {
        TTextPos pos;
        std::string removed;
        std::string inserted;
        uint32_t serial;  // the steps of one change share it
        TTextPos curBefore, anchorBefore;
    };

    // The one way the text changes: erases a..b and puts text there, as a step of undo.
    bool Change(TTextPos a, TTextPos b, std::string_view text, TMerge merge);
    bool FitsSize(size_t removedBytes, std::string_view inserted);
    // A whole new text in place of the old one, as SetText and LoadBytes take it.
    void TakeBuffer(TEditBuffer buffer);
    // Between the two, the changes made are one step of undo (a replace-all).
    void BeginChange();
    void EndChange();
    void ResetHistory();
    void NewLine();
    void BackSpace();
    void DelChar();
    void TypeChar(uint8_t c);
    void MoveCursor(TTextPos p, bool extend, bool keepGoal = false);
    void PlaceCursor();
    void NoteWidth(int fromLine, int toLine);
    TTextPos WordLeft(TTextPos p) const;
    TTextPos WordRight(TTextPos p) const;
    bool IsWordChar(int line, int col) const;
    void SetDelta(int x, int y);
    // The furthest Delta the scroll bars reach: the widest line seen and the last line in sight, or
    // where the view already stands beyond them.
    TPoint ScrollLimit() const;
    void UpdateBars();
    void UpdateIndicator();
    void TrackMouse(TEvent& event);
    uint16_t KeyToCommand(const TEvent& event);
    bool MatchAt(const std::string& line, size_t at, const std::string& text, uint16_t options) const;

    TTextPos cur_;
    TTextPos anchor_;
    int goalCol_ = 0;       // the screen column that up and down keep
    bool selecting_ = false;  // Ctrl-K B: the moves extend the selection
    uint8_t prefix_ = 0;      // Ctrl-Q or Ctrl-K waiting for its second key
    int maxWidth_ = 0;        // the widest line seen, for the horizontal bar
    bool updatingBars_ = false;

    std::vector<TUndoStep> undo_;
    size_t undoChanges_ = 0;  // the changes (serials) among the steps
    // Every state of the text has a serial: Modified is whether it differs from the saved one.
    uint32_t serial_ = 0;       // of the text as it stands
    uint32_t nextSerial_ = 0;   // the last serial given out
    uint32_t savedSerial_ = 0;  // of the text as it was loaded or saved
    uint32_t baseSerial_ = 0;   // of the text below the oldest step kept
    int changeDepth_ = 0;       // inside BeginChange .. EndChange the steps are one change
    bool changeOpen_ = false;
    TMerge lastMerge_ = TMerge::None;

};
