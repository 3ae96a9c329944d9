// The editor view: keys and commands, changes with their undo, finding, drawing and scrolling.
#include "tv/editor.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "tv/codepage.h"
#include "tv/group.h"
#include "tv/indicator.h"
#include "tv/key_decoder.h"
#include "tv/scroll_bar.h"

// Static, so the editors share one clipboard and one search: text cut in one can be pasted in
// another, and Search Again repeats a search begun elsewhere.
std::string TEditor::Clipboard;
std::string TEditor::FindStr;
std::string TEditor::ReplaceStr;
uint16_t TEditor::EditorFlags = efPromptOnReplace;

namespace {

// A key that only started a two-key command (Ctrl-Q, Ctrl-K): swallowed.
constexpr uint16_t kSwallowed = 0xFFFF;
constexpr uint8_t kPrefixQ = 'Q';
constexpr uint8_t kPrefixK = 'K';

// Scroll bars hold 16-bit values: a longer range is shown scaled onto this one.
constexpr int kBarRange = 32000;

// The product is taken in 64 bits because v * 32000 can overflow an int. With a max of 64000,
// place 1000 becomes bar value 500, and FromBar turns 500 back into 1000. Neighbouring places
// share a bar value, so the way there and back is not exact; FromBar rounds to the nearest.
int ToBar(int v, int max)
{
    if (max <= kBarRange) return v;
    return int(int64_t(v) * kBarRange / max);
}

int FromBar(int v, int max)
{
    if (max <= kBarRange) return v;
    return int((int64_t(v) * max + kBarRange / 2) / kBarRange);
}

// Digits, ASCII letters, the underscore and the accented letters of code page 437 make up words.
// The gap between the two upper ranges holds currency signs.
bool IsWordByte(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5);
}

bool IsShift(uint8_t shiftState)
{
    return shiftState & (kbLeftShift | kbRightShift);
}

const TCommandSet& EditorCommands()
{
    static const TCommandSet s{cmUndo, cmCut, cmCopy, cmPaste, cmClear, cmFind, cmReplace, cmSearchAgain};
    return s;
}

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
                 size_t maxSize)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), Indicator(indicator), MaxSize(maxSize)
{
    GrowMode = gfGrowHiX | gfGrowHiY;
    Options |= ofSelectable;
    EventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    ShowCursor();
    ResetHistory();
    UpdateBars();
}

const TPalette& TEditor::GetPalette() const
{
    // text, selected text
    static const TPalette p = MakePalette({6, 7});
    return p;
}

bool TEditor::Valid(uint16_t command)
{
    if (command == cmValid) return IsValid;
    return true;
}

uint16_t TEditor::ShowMessage(const std::string& text, uint16_t options)
{
    // without a hook the plain box still asks: a question nobody answers would keep a window open for good
    return EditorMessageBoxHook ? EditorMessageBoxHook(text, options) : MessageBox(text, options);
}

// ---------------------------------------------------------------- the whole text

void TEditor::ResetHistory()
{
    undo_.clear();
    undoChanges_ = 0;
    // Serials name states of the text: serial_ is the present one, savedSerial_ the one last
    // saved, and baseSerial_ the one reached when every kept step is undone. All three start
    // equal, so the text counts as unmodified.
    serial_ = ++nextSerial_;
    baseSerial_ = savedSerial_ = serial_;
    lastMerge_ = TMerge::None;
    Modified = false;
}

// The undo steps stay, so undoing past the save makes the text modified again. Ending the merge
// run keeps later typing out of a step that belongs to the saved state.
void TEditor::MarkSaved()
{
    savedSerial_ = serial_;
    lastMerge_ = TMerge::None;
    Modified = false;
    UpdateIndicator();
}

void TEditor::TakeBuffer(TEditBuffer buffer)
{
    buffer_ = std::move(buffer);
    cur_ = anchor_ = {0, 0};
    goalCol_ = 0;
    selecting_ = false;
    Delta = {0, 0};
    maxWidth_ = 0;
    // The widths are measured only after the new buffer is in place and maxWidth_ is back at 0, or
    // the widest line of the old text would go on counting.
    NoteWidth(0, LineCount() - 1);
    // Must come before TextChanged, which works out Modified from the serials.
    ResetHistory();
    TextChanged();
}

// Builds the new text aside, with the present line end, and tests its file size first; a refused
// text leaves the old one and its history as they were.
bool TEditor::SetText(std::string_view text)
{
    TEditBuffer b;
    b.LineEnd = buffer_.LineEnd;
    if (b.FileSizeOf(text) > MaxSize) return false;
    b.Insert({0, 0}, text);
    TakeBuffer(std::move(b));
    return true;
}

bool TEditor::LoadBytes(std::string_view bytes)
{
    if (bytes.size() > MaxSize) return false;
    TEditBuffer b;
    b.Load(bytes);
    TakeBuffer(std::move(b));
    return true;
}

// ---------------------------------------------------------------- changes

bool TEditor::FitsSize(size_t removedBytes, std::string_view inserted)
{
    size_t added = buffer_.FileSizeOf(inserted);
    // The first test lets a change that does not grow the text through, even when the text is
    // already over the limit. In a CR LF file, putting "a\nb" (4 bytes) in place of 1 byte adds 3
    // to the size.
    if (added <= removedBytes || buffer_.ByteSize() - removedBytes + added <= MaxSize) return true;
    ShowMessage("Il testo non può superare "_cp + std::to_string(MaxSize) + " byte: la modifica non è stata fatta."_cp,
                mfError | mfOKButton);
    return false;
}

void TEditor::BeginChange()
{
    // Calls may nest. Only the outermost one resets changeOpen_, which Change sets at the group's
    // first step so that the following steps take the same serial and are undone together.
    if (changeDepth_++ == 0) changeOpen_ = false;
}

void TEditor::EndChange()
{
    if (changeDepth_ > 0 && --changeDepth_ == 0) {
        changeOpen_ = false;
        lastMerge_ = TMerge::None;
    }
}

// Every edit goes through here: it replaces the text from a to b, records the undo step and leaves
// the cursor after the new text with nothing selected. False means that nothing changed: the
// editor cannot edit, the change is empty, or the result would be too long.
bool TEditor::Change(TTextPos a, TTextPos b, std::string_view text, TMerge merge)
{
    if (!CanEdit()) return false;
    a = buffer_.Clamp(a);
    b = buffer_.Clamp(b);
    if (b < a) std::swap(a, b);
    if (a == b && text.empty()) return false;
    // Counted in file bytes, as MaxSize is, so a removed line break counts for the full line end.
    size_t removedBytes = a == b ? 0 : buffer_.FileSizeOf(buffer_.Text(a, b));
    if (!FitsSize(removedBytes, text)) return false;

    TTextPos curBefore = cur_, anchorBefore = anchor_;
    std::string removed = buffer_.Erase(a, b);
    TTextPos end = buffer_.Insert(a, text);

    // typing, Backspace and Del run on into the step before them while the cursor does not leave it
    bool merged = false;
    // A merged step keeps its serial, so merging into the saved state would leave Modified false
    // although the text differs. That is why a run breaks at a save; inside a group steps are not
    // merged either.
    if (merge != TMerge::None && merge == lastMerge_ && changeDepth_ == 0 && !undo_.empty() &&
        serial_ != savedSerial_) {
        TUndoStep& top = undo_.back();
        switch (merge) {
        case TMerge::Typing:
            // The new text must start where the step's text ends: after "ab" typed at column 3,
            // only a character at column 5 of that line joins it. Characters overwritten on the
            // way are gathered in removed, in text order.
            if (TEditBuffer::Advance(top.pos, top.inserted) == a && text.find('\n') == std::string_view::npos) {
                top.removed += removed;
                top.inserted += text;
                merged = true;
            }
            break;
        case TMerge::Backspace:
            // Backspace moves left, so the new character goes in front and the step's place moves
            // with it: after "c" and then "b" are removed, the step holds "bc" at the place of
            // "b".
            if (top.inserted.empty() && text.empty() && b == top.pos) {
                top.removed = removed + top.removed;
                top.pos = a;
                merged = true;
            }
            break;
        case TMerge::Delete:
            // Del removes at a fixed place, so the place stays and the characters are added at the
            // end.
            if (top.inserted.empty() && text.empty() && a == top.pos) {
                top.removed += removed;
                merged = true;
            }
            break;
        case TMerge::None:
            break;
        }
    }
    if (!merged) {
        // A step outside a group, or the first one in a group, starts a new change with its own
        // serial; the other steps of the group reuse it and do not count towards UndoLimit.
        bool fresh = changeDepth_ == 0 || !changeOpen_;
        if (fresh) {
            serial_ = ++nextSerial_;
            changeOpen_ = changeDepth_ > 0;
            ++undoChanges_;
        }
        undo_.push_back({a, std::move(removed), std::string(text), serial_, curBefore, anchorBefore});
        // keep the newest UndoLimit changes
        if (fresh && undoChanges_ > UndoLimit) {
            uint32_t oldest = undo_.front().serial;
            // A change can be several steps, so all leading steps with the oldest serial go
            // together. The step just added has another serial, so the search finds an end. The
            // dropped serial becomes baseSerial_, the state that undoing the rest leads back to.
            auto it = std::find_if(undo_.begin(), undo_.end(), [&](const TUndoStep& s) { return s.serial != oldest; });
            undo_.erase(undo_.begin(), it);
            baseSerial_ = oldest;
            --undoChanges_;
        }
    }
    lastMerge_ = changeDepth_ > 0 ? TMerge::None : merge;
    cur_ = anchor_ = end;
    goalCol_ = DisplayCol(cur_);
    selecting_ = false;
    NoteWidth(a.Line, end.Line);
    TextChanged();
    return true;
}

// Takes back the newest change, which may be a group of steps with one serial. The steps go newest
// first, because the place in each is valid only for the text as it was right after that step.
bool TEditor::Undo()
{
    if (!CanEdit() || undo_.empty()) return false;
    uint32_t serial = undo_.back().serial;
    TTextPos cur, anchor;
    while (!undo_.empty() && undo_.back().serial == serial) {
        TUndoStep& s = undo_.back();
        // The step stores no end place; Advance works it out from the inserted text.
        buffer_.Erase(s.pos, TEditBuffer::Advance(s.pos, s.inserted));
        TTextPos end = buffer_.Insert(s.pos, s.removed);
        NoteWidth(s.pos.Line, end.Line);
        // Overwritten on each round, so what remains is the cursor from before the group's first
        // step.
        cur = s.curBefore;
        anchor = s.anchorBefore;
        undo_.pop_back();
    }
    --undoChanges_;
    // Returns to the serial of the state now reached. If that is the saved one, TextChanged clears
    // Modified.
    serial_ = undo_.empty() ? baseSerial_ : undo_.back().serial;
    lastMerge_ = TMerge::None;
    cur_ = buffer_.Clamp(cur);
    anchor_ = buffer_.Clamp(anchor);
    goalCol_ = DisplayCol(cur_);
    TextChanged();
    TrackCursor(false);
    return true;
}

// Runs after the serials and the cursor are settled, since Modified, the indicator and the enabled
// commands are all derived from them.
void TEditor::TextChanged()
{
    Modified = serial_ != savedSerial_;
    UpdateBars();
    UpdateIndicator();
    UpdateCommands();
    DrawView();
}

bool TEditor::InsertText(std::string_view text, bool selectText)
{
    // Kept from before the change, because Change moves both ends of the selection behind the new
    // text. With selectText the anchor goes back here, which selects what was inserted.
    TTextPos start = SelStart();
    if (!Change(start, SelEnd(), text, TMerge::None)) return false;
    if (selectText) anchor_ = start;
    TrackCursor(false);
    DrawView();
    return true;
}

bool TEditor::DeleteSelect()
{
    if (!HasSelection()) return false;
    return Change(SelStart(), SelEnd(), {}, TMerge::None);
}

bool TEditor::ClipCopy()
{
    if (!HasSelection()) return false;
    Clipboard = SelectedText();
    UpdateCommands();
    return true;
}

bool TEditor::ClipCut()
{
    if (!HasSelection() || !CanEdit()) return false;
    // The text is taken before the deletion and reaches the clipboard only if the deletion
    // succeeds. UpdateCommands then runs again, as the update inside Change still saw the old
    // clipboard.
    std::string text = SelectedText();
    if (!DeleteSelect()) return false;
    Clipboard = std::move(text);
    UpdateCommands();
    return true;
}

bool TEditor::ClipPaste()
{
    if (Clipboard.empty() || !CanEdit()) return false;
    return InsertText(Clipboard, false);
}

// Replacing a selection is an undo step of its own, while plain typing may join the step before.
// At the end of a line overwrite mode inserts, so the line break is not eaten.
void TEditor::TypeChar(uint8_t c)
{
    std::string text(1, char(c));
    if (HasSelection())
        Change(SelStart(), SelEnd(), text, TMerge::None);
    else if (Overwrite && cur_.Col < buffer_.LineLength(cur_.Line))
        Change(cur_, {cur_.Line, cur_.Col + 1}, text, TMerge::Typing);
    else
        Change(cur_, cur_, text, TMerge::Typing);
}

void TEditor::NewLine()
{
    std::string text = "\n";
    if (AutoIndent) {
        const std::string& line = buffer_.Line(cur_.Line);
        // Counts the leading blanks, but no further than the column where the break goes: Enter at
        // column 2 of a line that starts with four spaces carries over two.
        size_t n = 0;
        while (n < line.size() && int(n) < SelStart().Col && (line[n] == ' ' || line[n] == '\t')) ++n;
        if (SelStart().Line == cur_.Line) text += line.substr(0, n);
    }
    Change(SelStart(), SelEnd(), text, TMerge::None);
}

void TEditor::BackSpace()
{
    if (HasSelection())
        DeleteSelect();
    else if (cur_ != TTextPos{0, 0})
        Change(buffer_.Prev(cur_), cur_, {}, TMerge::Backspace);
}

void TEditor::DelChar()
{
    if (HasSelection())
        DeleteSelect();
    else if (cur_ != buffer_.End())
        Change(cur_, buffer_.Next(cur_), {}, TMerge::Delete);
}

// ---------------------------------------------------------------- moving

int TEditor::DisplayCol(TTextPos p) const
{
    // Tab stops lie at multiples of TabSize, so a tab's width depends on the column it starts in
    // and the line must be walked from its start. With a TabSize of 8, a tab at column 3 takes 5
    // cells and the next character stands at 8.
    p = buffer_.Clamp(p);
    const std::string& line = buffer_.Line(p.Line);
    int col = 0;
    for (int i = 0; i < p.Col; ++i) col += line[size_t(i)] == '\t' ? TabSize - col % TabSize : 1;
    return col;
}

// The reverse of DisplayCol: gives the character whose cells cover displayCol, or the line's
// length beyond its end. With a TabSize of 8, in "\tx" column 5 gives 0 (the tab), 8 gives 1 and 9
// gives 2.
int TEditor::ColAt(int line, int displayCol) const
{
    const std::string& l = buffer_.Line(std::clamp(line, 0, LineCount() - 1));
    int col = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        int w = l[i] == '\t' ? TabSize - col % TabSize : 1;
        if (col + w > displayCol) return int(i);
        col += w;
    }
    return int(l.size());
}

// Measures only the lines from fromLine to toLine, which spares a pass over the whole text at each
// change. maxWidth_ only grows here; TakeBuffer is what resets it.
void TEditor::NoteWidth(int fromLine, int toLine)
{
    toLine = std::min(toLine, LineCount() - 1);
    for (int i = std::max(fromLine, 0); i <= toLine; ++i)
        maxWidth_ = std::max(maxWidth_, DisplayCol({i, buffer_.LineLength(i)}));
}

bool TEditor::IsWordChar(int line, int col) const
{
    const std::string& l = buffer_.Line(line);
    return col >= 0 && col < int(l.size()) && IsWordByte(uint8_t(l[size_t(col)]));
}

// Skips the rest of the word and then what separates it from the next: in "foo, bar" column 0
// leads to 5. It stops at the line's end, and only a call from there goes on to the next line.
TTextPos TEditor::WordRight(TTextPos p) const
{
    int len = buffer_.LineLength(p.Line);
    if (p.Col >= len) return buffer_.Next(p);
    while (p.Col < len && IsWordChar(p.Line, p.Col)) ++p.Col;
    while (p.Col < len && !IsWordChar(p.Line, p.Col)) ++p.Col;
    return p;
}

// Skips separators and then the word before them, so in "foo, bar" column 5 leads to 0. From
// column 0 it goes to the end of the line before.
TTextPos TEditor::WordLeft(TTextPos p) const
{
    if (p.Col == 0) return buffer_.Prev(p);
    while (p.Col > 0 && !IsWordChar(p.Line, p.Col - 1)) --p.Col;
    while (p.Col > 0 && IsWordChar(p.Line, p.Col - 1)) --p.Col;
    return p;
}

// With extend the anchor stays and the selection stretches to p. keepGoal is for vertical moves:
// goalCol_ keeps the display column they began in, so passing a short line does not lose it.
void TEditor::MoveCursor(TTextPos p, bool extend, bool keepGoal)
{
    p = buffer_.Clamp(p);
    bool hadSelection = HasSelection();
    cur_ = p;
    if (!extend) anchor_ = p;
    if (!keepGoal) goalCol_ = DisplayCol(cur_);
    // A move ends the merge run, so typing after it is undone separately.
    lastMerge_ = TMerge::None;
    TrackCursor(false);
    // A plain move changes no cell of the text; only a selection that was there or is there now
    // needs a redraw.
    if (hadSelection || HasSelection()) DrawView();
    UpdateIndicator();
    UpdateCommands();
}

void TEditor::SetCurPos(TTextPos p, bool extend)
{
    MoveCursor(p, extend);
}

void TEditor::SetSelect(TTextPos from, TTextPos to)
{
    anchor_ = buffer_.Clamp(from);
    MoveCursor(to, true);
    // The anchor has already changed when MoveCursor looks for an old selection, so it can miss
    // one that must disappear from the screen.
    DrawView();
}

void TEditor::PlaceCursor()
{
    SetCursor(DisplayCol(cur_) - Delta.x, cur_.Line - Delta.y);
}

void TEditor::TrackCursor(bool center)
{
    int x = DisplayCol(cur_), y = cur_.Line;
    TPoint d = Delta;
    int h = std::max(Size.y, 1), w = std::max(Size.x, 1);
    if (y < d.y || y >= d.y + h) d.y = center ? y - h / 2 : (y < d.y ? y : y - h + 1);
    if (x < d.x || x >= d.x + w) d.x = center ? x - w / 2 : (x < d.x ? x : x - w + 1);
    SetDelta(d.x, d.y);
    PlaceCursor();
}

void TEditor::ScrollTo(int x, int y)
{
    SetDelta(x, y);
    PlaceCursor();
}

void TEditor::SetDelta(int x, int y)
{
    x = std::max(x, 0);
    // The last line may be scrolled up to the top row, but not out of the view.
    y = std::clamp(y, 0, std::max(LineCount() - 1, 0));
    if (x == Delta.x && y == Delta.y) return;
    Delta = {x, y};
    UpdateBars();
    DrawView();
}

TPoint TEditor::ScrollLimit() const
{
    // The extra column leaves room for the cursor after the widest line: with a width of 100 in an
    // 80-column view the limit is 21, which shows columns 21 to 100. Delta is included so that the
    // present position never lies beyond the range of the bar.
    return {std::max({maxWidth_ + 1 - Size.x, Delta.x, 0}), std::max({LineCount() - Size.y, Delta.y, 0})};
}

void TEditor::UpdateBars()
{
    // While this is set, HandleEvent ignores cmScrollBarChanged; otherwise a scaled, rounded bar
    // value could come back and shift the view.
    updatingBars_ = true;
    if (IsFellow(HScrollBar)) {
        int max = ScrollLimit().x;
        int page = std::max(Size.x / 2, 1);
        // Scaling can bring a small page down to 0, and the bar would then not move: a page of 10
        // in a range of 640000 comes to 0, so at least 1 is given.
        HScrollBar->SetParams(ToBar(Delta.x, max), 0, ToBar(max, max), std::max(ToBar(page, max), 1), 1);
    }
    if (IsFellow(VScrollBar)) {
        int max = ScrollLimit().y;
        int page = std::max(Size.y - 1, 1);
        VScrollBar->SetParams(ToBar(Delta.y, max), 0, ToBar(max, max), std::max(ToBar(page, max), 1), 1);
    }
    updatingBars_ = false;
}

void TEditor::UpdateIndicator()
{
    if (IsFellow(Indicator))
        Indicator->SetValue({DisplayCol(cur_), cur_.Line}, Modified);
}

void TEditor::UpdateCommands()
{
    // Commands are set for the active editor only, or a background editor would switch them
    // according to its own selection.
    if (!GetState(sfActive)) return;
    SetCmdState({cmUndo}, CanUndo() && CanEdit());
    SetCmdState({cmCut, cmClear}, HasSelection() && CanEdit());
    SetCmdState({cmCopy}, HasSelection());
    SetCmdState({cmPaste}, !Clipboard.empty() && CanEdit());
    SetCmdState({cmFind, cmSearchAgain}, true);
    SetCmdState({cmReplace}, CanEdit());
}

// ---------------------------------------------------------------- finding

bool TEditor::MatchAt(const std::string& line, size_t at, const std::string& text, uint16_t options) const
{
    // Keeps the loop inside the line. A match lies within one line, so a search text with a line
    // break is not found.
    if (at + text.size() > line.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t a = uint8_t(line[at + i]), b = uint8_t(text[i]);
        if (a != b && ((options & efCaseSensitive) || UpCaseChar(a) != UpCaseChar(b))) return false;
    }
    // A word byte on either side rules the match out: "cat" is not found in "concat", while the
    // line's start and end count as borders.
    if (options & efWholeWordsOnly) {
        if (at > 0 && IsWordByte(uint8_t(line[at - 1]))) return false;
        size_t after = at + text.size();
        if (after < line.size() && IsWordByte(uint8_t(line[after]))) return false;
    }
    return true;
}

// Looks from the cursor to the end of the text and does not wrap round. The match becomes the
// selection with the cursor behind it, so the next call goes on after it and InsertText replaces
// it.
bool TEditor::Search(const std::string& text, uint16_t options)
{
    if (text.empty()) return false;
    for (int line = cur_.Line; line < LineCount(); ++line) {
        const std::string& l = buffer_.Line(line);
        size_t from = line == cur_.Line ? size_t(cur_.Col) : 0;
        // Written as a sum because l.size() - text.size() would wrap round when the line is
        // shorter than the text.
        for (size_t i = from; i + text.size() <= l.size(); ++i) {
            if (MatchAt(l, i, text, options)) {
                anchor_ = {line, int(i)};
                cur_ = {line, int(i + text.size())};
                goalCol_ = DisplayCol(cur_);
                lastMerge_ = TMerge::None;
                TrackCursor(true);
                DrawView();
                UpdateIndicator();
                UpdateCommands();
                return true;
            }
        }
    }
    return false;
}

void TEditor::Find()
{
    if (!EditorFindDialogHook) return;
    TFindDialogRec rec{FindStr, uint16_t(EditorFlags & (efCaseSensitive | efWholeWordsOnly))};
    if (EditorFindDialogHook(rec) == cmCancel) return;
    FindStr = rec.Find;
    // Drops efDoReplace and efReplaceAll, so a later Search Again only finds. The prompt flag is
    // kept for the next replace dialog.
    EditorFlags = uint16_t((EditorFlags & efPromptOnReplace) | (rec.Options & (efCaseSensitive | efWholeWordsOnly)));
    DoSearchReplace();
}

void TEditor::Replace()
{
    if (!CanEdit() || !EditorReplaceDialogHook) return;
    TReplaceDialogRec rec{FindStr, ReplaceStr,
                          uint16_t(EditorFlags & (efCaseSensitive | efWholeWordsOnly | efPromptOnReplace | efReplaceAll))};
    if (EditorReplaceDialogHook(rec) == cmCancel) return;
    FindStr = rec.Find;
    ReplaceStr = rec.Replace;
    // efDoReplace stays set after this, which makes Search Again repeat the replacement.
    EditorFlags = uint16_t((rec.Options & (efCaseSensitive | efWholeWordsOnly | efPromptOnReplace | efReplaceAll)) |
                           efDoReplace);
    DoSearchReplace();
}

void TEditor::DoSearchReplace()
{
    if (FindStr.empty()) return;
    bool replace = (EditorFlags & efDoReplace) && CanEdit();
    int found = 0;
    // All replacements of one run form one change, so a single Undo takes them back together.
    BeginChange();
    try {
        do {
            if (!Search(FindStr, EditorFlags)) {
                if (found == 0) ShowMessage("Testo non trovato."_cp, mfInformation | mfOKButton);
                break;
            }
            ++found;
            // A plain find stops at the first match, whatever the other flags say. When replacing,
            // the cursor ends up behind the new text, which is not searched again: replacing "a"
            // with "aa" comes to an end.
            if (!replace) break;
            uint16_t answer = cmYes;
            if (EditorFlags & efPromptOnReplace)
                answer = ShowMessage("Sostituire questa occorrenza ?"_cp, mfConfirmation | mfYesNoCancel);
            if (answer == cmCancel) break;
            // on No the cursor stands after the match, so the search goes on from there
            if (answer == cmYes && !InsertText(ReplaceStr, false)) break;
        } while (EditorFlags & efReplaceAll);
    } catch (...) {
        // Without this the depth would stay raised and later edits would all fall into one change.
        // The exception goes on to ExecCommand, which reports lack of memory.
        EndChange();
        throw;
    }
    EndChange();
}

// ---------------------------------------------------------------- events

uint16_t TEditor::KeyToCommand(const TEvent& event)
{
    // A prefix holds for one key only and is cleared before that key is looked at. An unknown
    // second key is swallowed rather than typed into the text.
    if (prefix_) {
        uint8_t p = prefix_;
        prefix_ = 0;
        uint8_t c = event.CharCode();
        // Control characters become their letters, 6 becoming 'F', so Ctrl-Q Ctrl-F, Ctrl-Q F and
        // Ctrl-Q f do the same.
        if (c >= 1 && c <= 26) c = uint8_t('A' + c - 1);
        c = UpCaseChar(c);
        if (p == kPrefixQ) {
            switch (c) {
            case 'S': return cmLineStart;
            case 'D': return cmLineEnd;
            case 'R': return cmTextStart;
            case 'C': return cmTextEnd;
            case 'H': return cmDelStart;
            case 'Y': return cmDelEnd;
            case 'F': return cmFind;
            case 'A': return cmReplace;
            default: return kSwallowed;
            }
        }
        switch (c) {
        case 'B': return cmStartSelect;
        case 'H': return cmHideSelect;
        case 'K': return cmCopy;
        case 'Y': return cmCut;
        case 'C': return cmPaste;
        default: return kSwallowed;
        }
    }
    switch (event.KeyCode) {
    case kbLeft: case kbCtrlS: return cmCharLeft;
    case kbRight: case kbCtrlD: return cmCharRight;
    case kbCtrlLeft: case kbCtrlA: return cmWordLeft;
    case kbCtrlRight: case kbCtrlF: return cmWordRight;
    case kbHome: return cmLineStart;
    case kbEnd: return cmLineEnd;
    case kbUp: case kbCtrlE: return cmLineUp;
    case kbDown: case kbCtrlX: return cmLineDown;
    case kbPgUp: case kbCtrlR: return cmPageUp;
    case kbPgDn: case kbCtrlC: return cmPageDown;
    case kbCtrlHome: case kbCtrlPgUp: return cmTextStart;
    case kbCtrlEnd: case kbCtrlPgDn: return cmTextEnd;
    case kbEnter: return cmNewLine;
    case kbBack: case kbCtrlH: return cmBackSpace;
    case kbDel: case kbCtrlG: return cmDelChar;
    case kbCtrlT: return cmDelWord;
    case kbCtrlY: return cmDelLine;
    case kbIns: case kbCtrlV: return cmInsMode;
    case kbShiftDel: return cmCut;
    case kbCtrlIns: return cmCopy;
    case kbShiftIns: return cmPaste;
    case kbCtrlDel: return cmClear;
    case kbAltBack: return cmUndo;
    case kbCtrlL: return cmSearchAgain;
    case kbCtrlQ: prefix_ = kPrefixQ; return kSwallowed;
    case kbCtrlK: prefix_ = kPrefixK; return kSwallowed;
    default: return 0;
    }
}

void TEditor::ExecCommand(uint16_t command, bool extend)
{
    // One line less than the view, so a line of the old page stays visible as a link to the new
    // one.
    int page = std::max(Size.y - 1, 1);
    try {
        switch (command) {
        case cmCharLeft: MoveCursor(buffer_.Prev(cur_), extend); break;
        case cmCharRight: MoveCursor(buffer_.Next(cur_), extend); break;
        case cmWordLeft: MoveCursor(WordLeft(cur_), extend); break;
        case cmWordRight: MoveCursor(WordRight(cur_), extend); break;
        case cmLineStart: MoveCursor({cur_.Line, 0}, extend); break;
        case cmLineEnd: MoveCursor({cur_.Line, buffer_.LineLength(cur_.Line)}, extend); break;
        case cmLineUp:
            if (cur_.Line > 0) MoveCursor({cur_.Line - 1, ColAt(cur_.Line - 1, goalCol_)}, extend, true);
            break;
        case cmLineDown:
            if (cur_.Line + 1 < LineCount()) MoveCursor({cur_.Line + 1, ColAt(cur_.Line + 1, goalCol_)}, extend, true);
            break;
        case cmPageUp:
        case cmPageDown: {
            int step = command == cmPageUp ? -page : page;
            int line = std::clamp(cur_.Line + step, 0, LineCount() - 1);
            // The view scrolls before the cursor moves, so the cursor keeps its row where the text
            // allows it; TrackCursor alone would leave it at the edge.
            SetDelta(Delta.x, Delta.y + step);
            MoveCursor({line, ColAt(line, goalCol_)}, extend, true);
            break;
        }
        case cmTextStart: MoveCursor({0, 0}, extend); break;
        case cmTextEnd: MoveCursor(buffer_.End(), extend); break;
        case cmNewLine: NewLine(); break;
        case cmBackSpace: BackSpace(); break;
        case cmDelChar: DelChar(); break;
        case cmDelWord:
            if (HasSelection())
                DeleteSelect();
            else
                Change(cur_, WordRight(cur_), {}, TMerge::None);
            break;
        case cmDelStart: Change({cur_.Line, 0}, cur_, {}, TMerge::None); break;
        case cmDelEnd: Change(cur_, {cur_.Line, buffer_.LineLength(cur_.Line)}, {}, TMerge::None); break;
        case cmDelLine:
            // The last line has no break after it to remove, so it is only emptied.
            if (cur_.Line + 1 < LineCount())
                Change({cur_.Line, 0}, {cur_.Line + 1, 0}, {}, TMerge::None);
            else
                Change({cur_.Line, 0}, {cur_.Line, buffer_.LineLength(cur_.Line)}, {}, TMerge::None);
            break;
        case cmInsMode:
            Overwrite = !Overwrite;
            SetState(sfCursorIns, Overwrite);
            break;
        case cmIndentMode: AutoIndent = !AutoIndent; break;
        case cmStartSelect:
            anchor_ = cur_;
            selecting_ = true;
            DrawView();
            break;
        case cmHideSelect:
            selecting_ = false;
            anchor_ = cur_;
            DrawView();
            UpdateCommands();
            break;
        case cmCut: ClipCut(); break;
        case cmCopy: ClipCopy(); break;
        case cmPaste: ClipPaste(); break;
        case cmClear: DeleteSelect(); break;
        case cmUndo: Undo(); break;
        case cmFind: Find(); break;
        case cmReplace: Replace(); break;
        case cmSearchAgain: DoSearchReplace(); break;
        default: return;
        }
    } catch (const std::bad_alloc&) {
        ShowMessage("Memoria insufficiente per questa operazione."_cp, mfError | mfOKButton);
    }
    TrackCursor(false);
}

void TEditor::TrackMouse(TEvent& event)
{
    // Turns a place in the view into one in the text; a point below the last line falls on that
    // line, one right of a line's text on its end.
    auto at = [this](TPoint m) {
        int line = std::clamp(Delta.y + m.y, 0, LineCount() - 1);
        return TTextPos{line, ColAt(line, Delta.x + std::max(m.x, 0))};
    };
    TPoint m = MakeLocal(event.Where);
    if (event.Double) {
        TTextPos p = at(m);
        // The word is widened both ways from the click. A click just behind a word still takes it,
        // since the character before the place is tested; away from any word the selection is
        // empty.
        TTextPos from = p, to = p;
        while (from.Col > 0 && IsWordChar(p.Line, from.Col - 1)) --from.Col;
        while (IsWordChar(p.Line, to.Col)) ++to.Col;
        SetSelect(from, to);
        while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        return;
    }
    bool extend = false;
    do {
        m = MakeLocal(event.Where);
        // Only auto-repeat events scroll, by one cell each in the direction in which the mouse is
        // outside, so the pace does not depend on how the mouse moves.
        if (event.What == evMouseAuto) {
            int dy = m.y < 0 ? -1 : m.y >= Size.y ? 1 : 0;
            int dx = m.x < 0 ? -1 : m.x >= Size.x ? 1 : 0;
            if (dx || dy) SetDelta(Delta.x + dx, Delta.y + dy);
        }
        // The point is held inside the view so that the cursor follows the edge and TrackCursor
        // does not scroll a second time. The first round sets the anchor, the later ones extend
        // from it.
        MoveCursor(at({std::clamp(m.x, 0, Size.x - 1), std::clamp(m.y, 0, Size.y - 1)}), extend);
        extend = true;
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TEditor::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown:
        if (MouseInView(event.Where)) {
            TrackMouse(event);
            ClearEvent(event);
        }
        break;
    case evKeyDown: {
        uint16_t command = KeyToCommand(event);
        if (command == kSwallowed) {
            ClearEvent(event);
        } else if (command != 0) {
            ExecCommand(command, IsShift(event.ShiftState) || selecting_);
            ClearEvent(event);
        } else if (event.CharCode() >= 0x20 || (event.KeyCode == kbTab && CanEdit())) {
            try {
                // Tab lies below 0x20 and is let in only when the editor can edit; otherwise it
                // stays uncleared for other handlers. Printable keys are cleared even when nothing
                // is typed.
                if (CanEdit()) TypeChar(event.CharCode());
            } catch (const std::bad_alloc&) {
                ShowMessage("Memoria insufficiente per questa operazione."_cp, mfError | mfOKButton);
            }
            TrackCursor(false);
            ClearEvent(event);
        }
        break;
    }
    case evCommand:
        // Relies on the order of the command numbers: an editing command outside these ranges must
        // be named here, or ExecCommand never gets it.
        if ((event.Command >= cmCharLeft && event.Command <= cmIndentMode) ||
            (event.Command >= cmCut && event.Command <= cmClear) || event.Command == cmFind ||
            event.Command == cmReplace || event.Command == cmSearchAgain) {
            ExecCommand(event.Command, selecting_);
            ClearEvent(event);
        }
        break;
    case evBroadcast:
        // The user moved a bar. The value is scaled back to a place in the text and only the view
        // moves; the cursor keeps its place in the text, even out of sight.
        if (event.Command == cmScrollBarChanged && !updatingBars_ && event.InfoPtr &&
            (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
            auto* bar = static_cast<TScrollBar*>(event.InfoPtr);
            if (bar == HScrollBar)
                SetDelta(FromBar(bar->Value, ScrollLimit().x), Delta.y);
            else
                SetDelta(Delta.x, FromBar(bar->Value, ScrollLimit().y));
            PlaceCursor();
        }
        break;
    default:
        break;
    }
}

void TEditor::SetState(uint16_t aState, bool enable)
{
    // Has to come first, since UpdateCommands reads sfActive and does nothing without it.
    TView::SetState(aState, enable);
    if (aState == sfActive) {
        for (TView* v : {static_cast<TView*>(HScrollBar), static_cast<TView*>(VScrollBar), static_cast<TView*>(Indicator)}) {
            if (!IsFellow(v)) continue;
            if (enable)
                v->Show();
            else
                v->Hide();
        }
        if (enable)
            UpdateCommands();
        else
            DisableCommands(EditorCommands());
    }
}

void TEditor::ChangeBounds(const TRect& bounds)
{
    SetBounds(bounds);
    // The page sizes and limits depend on Size, so the bars are set even when the view does not
    // scroll. DrawView below is needed for the same reason: SetDelta draws only when Delta
    // changes.
    UpdateBars();
    TrackCursor(false);
    DrawView();
}

// ---------------------------------------------------------------- drawing

void TEditor::Draw()
{
    uint8_t normal = uint8_t(GetColor(1)), selected = uint8_t(GetColor(2));
    bool hasSel = HasSelection();
    TTextPos s = SelStart(), e = SelEnd();
    int width = std::min(Size.x, TDrawBuffer::MaxViewWidth);
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        int line = Delta.y + row;
        b.MoveChar(0, ' ', normal, width);
        if (line < LineCount()) {
            const std::string& l = buffer_.Line(line);
            int col = 0;
            // Starts at the first character even when the view is scrolled right, because the tab
            // widths depend on it, and stops at the right edge.
            for (size_t i = 0; i < l.size() && col < Delta.x + width; ++i) {
                uint8_t c = uint8_t(l[i]);
                int w = c == '\t' ? TabSize - col % TabSize : 1;
                TTextPos p{line, int(i)};
                uint8_t attr = hasSel && p >= s && p < e ? selected : normal;
                for (int k = 0; k < w; ++k) {
                    // A tab can begin left of the view and end inside it, so each of its cells is
                    // tested separately.
                    int x = col + k - Delta.x;
                    if (x >= 0 && x < width) b[x] = TCell{c == '\t' ? uint8_t(' ') : c, attr};
                }
                col += w;
            }
            // a line end inside the selection shows as one selected cell
            TTextPos lineEnd{line, int(l.size())};
            // The end of the selection is exclusive, so the last line's end is not marked. An
            // empty line inside the selection still shows through its one cell.
            if (hasSel && lineEnd >= s && lineEnd < e) {
                int x = DisplayCol(lineEnd) - Delta.x;
                if (x >= 0 && x < width) b[x].Attr = selected;
            }
        }
        WriteLine(0, row, width, 1, b);
    }
    PlaceCursor();
}
