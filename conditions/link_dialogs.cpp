// The Link and recovery-level editors: each loads its dialog, adds the game's rows and forecast, and
// runs until its check accepts the ranges or the user cancels.
#include "conditions/link_dialogs.h"

#include <functional>
#include <new>
#include <string>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_dispatch.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/link_counts.h"
#include "core/formatting.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "tv/stream.h"
#include "ui/color_texts.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

// The text is stored as UTF-8 and holds an "è", so it passes through Utf8ToCp437 before it is
// shown. The memory message below is plain ASCII and goes out unconverted.
const char* const CrossLinksOffMessage = "Link Incrociati disattivati : è inserito un solo quadro Link !";
const char* const CrossLinkMemoryMessage = "Memoria insufficiente per una nuova Link Incrociata !";

namespace {

// Pads to at least two characters, so 7 gives "07" while 100 stays "100".
std::string TwoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// Takes a header text out of its dialog and puts a new one in its place.
template <class T>
TView* ReplaceText(TGroup& dialog, TView*& slot, const TRect& r, const std::string& text)
{
    // A null slot only skips the removal. The old view leaves the group before it is deleted, or
    // the dialog would keep a pointer to a destroyed subview. The slot then holds the new view, so
    // that the next call can find and replace it.
    if (slot) {
        dialog.Delete(slot);
        delete slot;
    }
    slot = new T(r, text);
    dialog.Insert(slot);
    return slot;
}

// Common to the four editors: the contest rows and the forecast of the sign games and Totogol, the
// race header and the horses of Tris.
void PrepareEditor(TGroup& dialog)
{
    switch (Shell().CurrentGame) {
    case TGame::Totocalcio:
    case TGame::Totip:
    case TGame::Totogol:
        InsertContestRowLabels(dialog);
        InsertForecastColumn(dialog);
        break;
    case TGame::Tris:
        TrisDialogParts().InsertRaceHeaderTris(dialog);
        TrisDialogParts().InsertHorseGridTris(dialog);
        break;
    default: break;
    }
}

// One run of an editor; false when it ended with Cancel. The data are taken back into the record that
// the dialog shows at its end (the paging editors move while they run).
bool RunEditor(TChangeTrackingDialog& dialog, const std::function<void*()>& shown)
{
    // The call is modal and returns the command that ended the dialog. Only cmCancel skips the
    // transfer below; any other ending command accepts the fields.
    const uint16_t command = TProgram::Desktop->ExecView(&dialog);
    if (command == cmCancel) return false;
    // shown() is called only now, after the modal run, because paging changes the current number.
    // An editor opened on Link 1 and left on Link 7 must write its fields into record 7, not 1.
    dialog.GetData(shown());
    if (dialog.Modified) MarkSystemChanged(Shell().CurrentGame);
    return true;
}

// Goes by the order of Subviews() and gives null when no subview can be selected, which the caller
// has to test.
TView* FirstSelectable(TGroup& group)
{
    for (TView* v : group.Subviews())
        if (v->Options & ofSelectable) return v;
    return nullptr;
}

// The group of the 14 single-point lines fitted to the scores the game can reach.
void FitSinglePointGroup(TGroup& dialog)
{
    // The group is recognised by its height alone, SinglePointScores rows, so another group of
    // that height placed before it in the dialog would be taken instead. Without a match the
    // dialog stays as it was loaded.
    TGroup* lines = nullptr;
    for (TView* v : dialog.Subviews()) {
        auto* g = dynamic_cast<TGroup*>(v);
        if (g && g->Size.y == SinglePointScores) {
            lines = g;
            break;
        }
    }
    if (!lines) return;
    const TGame game = Shell().CurrentGame;
    // Scores start at 0, so the group needs one row more than the highest score: 14 rows for
    // Totocalcio, 13 for Totip and 9 for the other games.
    const int highest = game == TGame::Totocalcio ? 13 : game == TGame::Totip ? 12 : 8;
    lines->GrowTo(lines->Size.x, highest + 1);
    // the lines of scores that cannot occur are out of reach, for every game
    for (TView* v : lines->Subviews()) {
        // A line's row inside the group is its score. In Totip, with 12 as the highest, the line
        // at row 13 is hidden and also loses ofSelectable, so the focus cannot land on it.
        if (v->Origin.y <= highest) continue;
        v->Hide();
        v->Options &= uint16_t(~ofSelectable);
    }
}

}  // namespace

// Runs a small number dialog and returns what was typed. A dialog that cannot be loaded, a Cancel
// and a text that is no number all give 0, which callers can treat as "no target" because Links
// and crossed Links are numbered from 1.
uint16_t ExecGoToDialog(std::string_view key)
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>(key);
    if (!d) return 0;
    TShortString<4> text;
    text.Set("0");
    // The dialog's data record is this one short string. Confirming it unchanged returns 0, the
    // same as Cancel.
    d->SetData(&text);
    const uint16_t command = TProgram::Desktop->ExecView(d.get());
    if (command == cmCancel) return 0;
    d->GetData(&text);
    const long n = ReadRangeNumber(text.Get());
    return n < 0 ? 0 : uint16_t(n);
}

// ------------------------------------------------------------------ stream forms

TLinkDialog::TLinkDialog(StreamableInit, TStream& s) : TChangeTrackingDialog(streamableInit, s)
{
    // The base constructor has already loaded the subviews, which these pointers refer to. They
    // must be read in the order in which Store writes them, or each would be bound to the wrong
    // view.
    s.GetSubViewPtr(FiltersCountText);
    s.GetSubViewPtr(LinkNumberText);
    s.GetSubViewPtr(OfText);
    s.GetSubViewPtr(FourthView);
}

void TLinkDialog::Store(TStream& s) const
{
    // The base part goes first because it writes the subviews that the pointers after it refer to.
    // A change of order here needs the same change in the stream constructor.
    TChangeTrackingDialog::Store(s);
    s.PutSubViewPtr(FiltersCountText);
    s.PutSubViewPtr(LinkNumberText);
    s.PutSubViewPtr(OfText);
    s.PutSubViewPtr(FourthView);
}

TCrossLinkDialog::TCrossLinkDialog(StreamableInit, TStream& s) : TChangeTrackingDialog(streamableInit, s)
{
    s.GetSubViewPtr(CountText);
    s.GetSubViewPtr(NumberText);
    s.GetSubViewPtr(EditPanel);
}

void TCrossLinkDialog::Store(TStream& s) const
{
    TChangeTrackingDialog::Store(s);
    s.PutSubViewPtr(CountText);
    s.PutSubViewPtr(NumberText);
    s.PutSubViewPtr(EditPanel);
}

void RegisterLinkDialogTypes()
{
    if (AlreadyRegistered<RegisterLinkDialogTypes>())
        return;
    // The numbers identify the types inside stored streams, so they must stay as they are for
    // existing dialog resources to load. Registration has to come before the first LoadResource of
    // these dialogs.
    RegisterType<TLinkDialog>(1202);
    RegisterType<TCrossLinkDialog>(1204);
}

// ------------------------------------------------------------------ the Link editor

void UpdateLinkHeader(TLinkDialog& d)
{
    // Rebuilds the three header texts from CurrentLink and the present counters. It needs Game and
    // CurrentLink set beforehand, since both serve as indexes. The bound is one more than the
    // highest Link, so a bound of 6 shows "su 05".
    const TLinkCounts& counts = LinkCounts();
    const int upper = counts.LinkUpperBound[size_t(d.Game)];
    ReplaceText<TFrameColorText>(d, d.LinkNumberText, TRect(39, 2, 52, 3),
                                 "Link Nº "_cp + TwoDigits(d.CurrentLink) + " : ");
    ReplaceText<TFrameColorText>(d, d.FiltersCountText, TRect(52, 2, 71, 3),
                                 std::to_string(counts.LinkUseCounts[size_t(d.CurrentLink)]) + " Filtri Inseriti");
    ReplaceText<TStaticText>(d, d.OfText, TRect(59, 0, 66, 1), "su " + TwoDigits(upper - 1));
    d.DrawView();
}

void TLinkDialog::TakeBack()
{
    // Writes the fields into the record of CurrentLink, so it must run before that number changes.
    // Without a table there is nowhere to write and nothing happens.
    if (Table) GetData(&Table->Link(CurrentLink));
}

void TLinkDialog::HandleEvent(TEvent& event)
{
    if (Table) {
        // The last reachable Link is one below the bound. With a bound of 0 this is -1, and the
        // End key then falls back to Link 1.
        const int last = LinkCounts().LinkUpperBound[size_t(Game)] - 1;
        // 0 means that no move was asked for, as Links start at 1. "+" on the last Link sets the
        // current number as target, so the page is reloaded and the key is used up; "-" on Link 1
        // leaves 0, and the event goes on to the base class.
        int target = 0;
        if (event.What == evKeyDown) {
            if (event.KeyCode == kbHome)
                target = 1;
            else if (event.KeyCode == kbEnd)
                target = std::max(last, 1);
            else if (event.CharCode() == '+')
                target = CurrentLink < last ? CurrentLink + 1 : CurrentLink;
            else if (event.CharCode() == '-' && CurrentLink > 1)
                target = CurrentLink - 1;
        } else if (event.What == evCommand) {
            if (event.Command == cmNextLink)
                target = CurrentLink < last ? CurrentLink + 1 : CurrentLink;
            else if (event.Command == cmPreviousLink && CurrentLink > 1)
                target = CurrentLink - 1;
            else if (event.Command == cmGoToLink) {
                // Cancel also comes back as 0, so it beeps just like a number beyond the last
                // Link. Clearing the event keeps the base class from handling the command again.
                const uint16_t to = ExecGoToLinkDialog();
                if (to == 0 || to > last) {
                    Beep();
                    ClearEvent(event);
                } else {
                    target = to;
                }
            }
        }
        if (target != 0) {
            // The order matters: the old page is saved while CurrentLink still names it, then the
            // number moves, and only then are header and fields filled from the new record.
            TakeBack();
            CurrentLink = target;
            UpdateLinkHeader(*this);
            SetData(&Table->Link(CurrentLink));
            ClearEvent(event);
        }
    }
    TChangeTrackingDialog::HandleEvent(event);
}

void ExecLinkDialog(TLinkTable& table)
{
    std::unique_ptr<TLinkDialog> d = LoadResource<TLinkDialog>("DgLink");
    if (!d) return;
    // The dialog only borrows the table. Until this is set, HandleEvent passes everything to the
    // base class. Game must also be set before UpdateLinkHeader indexes the counters with it.
    d->Table = &table;
    d->Game = Shell().CurrentGame;
    PrepareEditor(*d);
    FitSinglePointGroup(*d);
    // When PrepareLinks refuses the ranges, the dialog opens again on Link 1 with the entered
    // values, because they are already in the table.
    for (;;) {
        d->CurrentLink = 1;
        UpdateLinkHeader(*d);
        d->SetData(&table.Link(d->CurrentLink));
        if (!RunEditor(*d, [&] { return &table.Link(d->CurrentLink); })) break;
        if (PrepareLinks(table)) break;
    }
    d->Table = nullptr;
    ConditionMarks().MarkLinksItem();
}

uint16_t ExecGoToLinkDialog()
{
    return ExecGoToDialog("DgVaiLink");
}

// ------------------------------------------------------------------ the crossed-Link editor

void UpdateCrossLinkHeader(TCrossLinkDialog& d)
{
    const int count = d.List ? d.List->Count() : 1;
    ReplaceText<TStaticText>(d, d.NumberText, TRect(36, 1, 38, 2), TwoDigits(d.CurrentCrossLink));
    ReplaceText<TStaticText>(d, d.CountText, TRect(71, 0, 76, 1), "su " + TwoDigits(count));
    d.DrawView();
}

void TCrossLinkDialog::TakeBack()
{
    // Needs List to be set; HandleEvent returns early when it is null.
    GetData(&List->Node(CurrentCrossLink));
}

void TCrossLinkDialog::DropEmptyLast(int leaving)
{
    // Only the last node may go, and never the first, so no other node changes its number. The
    // test reads the stored node, not the fields, so TakeBack has to come first. Leaving an empty
    // node 3 of 3 shrinks the list to 2; leaving node 2 of 3 removes nothing.
    if (leaving > 1 && leaving == List->Count() && IsCrossLinkNodeEmpty(List->Node(leaving))) List->Remove(leaving);
}

void TCrossLinkDialog::ShowCurrent()
{
    // CurrentCrossLink must already name an existing node, after any removal or append. The focus
    // returns to the first selectable field of the panel, so typing can go on at once after a
    // move.
    UpdateCrossLinkHeader(*this);
    SetData(&List->Node(CurrentCrossLink));
    if (EditPanel) {
        EditPanel->Select();
        if (TView* first = FirstSelectable(*EditPanel)) first->Select();
    }
}

void TCrossLinkDialog::HandleEvent(TEvent& event)
{
    if (!List) {
        TChangeTrackingDialog::HandleEvent(event);
        return;
    }
    bool handled = false;
    const int count = List->Count();
    const bool key = event.What == evKeyDown;
    const bool command = event.What == evCommand;
    if (key && event.KeyCode == kbHome) {
        TakeBack();
        DropEmptyLast(CurrentCrossLink);
        CurrentCrossLink = 1;
        handled = true;
    } else if (key && event.KeyCode == kbEnd) {
        // DropEmptyLast is left out here: when the last node is already shown, it would remove the
        // very node that End is to display.
        TakeBack();
        CurrentCrossLink = count;
        handled = true;
    } else if ((key && event.CharCode() == '+') || (command && event.Command == cmNextLink)) {
        TakeBack();
        if (CurrentCrossLink < count) {
            // Past the last node, "+" appends a new one only if the current node holds a Link, so
            // repeated presses do not pile up blank nodes. With 100 nodes the message appears
            // instead.
            ++CurrentCrossLink;
        } else if (CrossLinkNodeHasLink(List->Node(CurrentCrossLink))) {
            if (count >= CrossLinksMax) {
                ShowConditionMessage(CrossLinksTooManyMessage, mfError | mfOKButton);
            } else {
                try {
                    List->Append();
                    // Raised only after Append has succeeded. If memory runs out, the number still
                    // names the old node, which is shown again below.
                    ++CurrentCrossLink;
                } catch (const std::bad_alloc&) {
                    ShowConditionMessage(CrossLinkMemoryMessage, mfError | mfOKButton);
                }
            }
        }
        handled = true;
    } else if (((key && event.CharCode() == '-') || (command && event.Command == cmPreviousLink)) &&
               CurrentCrossLink > 1) {
        TakeBack();
        // The old number is kept while the current one steps down: from an empty node 3 of 3 the
        // editor shows node 2 and node 3 is dropped.
        const int leaving = CurrentCrossLink--;
        DropEmptyLast(leaving);
        handled = true;
    } else if (command && event.Command == cmGoToLink) {
        TakeBack();
        const int to = ExecGoToCrossLinkDialog();
        // count dates from before the drop, yet the target cannot vanish: only the last node can
        // be dropped, and only when it is the one being left, which the last test excludes as a
        // target.
        if (to >= 1 && to <= count && to != CurrentCrossLink) {
            const int leaving = CurrentCrossLink;
            CurrentCrossLink = to;
            DropEmptyLast(leaving);
        }
        handled = true;
    } else if (command && event.Command == cmDeleteCrossLink) {
        if (CurrentCrossLink < count) {
            // No TakeBack here, as the fields belong to the node being removed. The following node
            // moves up to the same number: deleting 2 of 3 shows the former node 3 as node 2.
            List->Remove(CurrentCrossLink);
            handled = true;
        } else {
            // the last node: only its fields are emptied, taken into it at the next move
            static const TCrossLinkNode empty{};
            // handled stays false on this path, since ShowCurrent would load the stored node back
            // over the emptied fields.
            SetData(&empty);
            ClearEvent(event);
        }
    }
    if (handled) {
        ShowCurrent();
        ClearEvent(event);
    }
    TChangeTrackingDialog::HandleEvent(event);
}

void ExecCrossLinkDialog(TCrossLinkList& list)
{
    const TGame game = Shell().CurrentGame;
    // The result is ignored: faults in the Links are reported, but they do not by themselves keep
    // the crossed editor from opening.
    if (TLinkTable* links = GameConditions(game).Links.get()) PrepareLinks(*links);
    if (LinkCounts().LinkUpperBound[size_t(game)] == 1) {
        ShowConditionMessage(Utf8ToCp437(CrossLinksOffMessage), mfInformation | mfOKButton);
        return;
    }
    std::unique_ptr<TCrossLinkDialog> d = LoadResource<TCrossLinkDialog>("DgLinkIncr");
    if (!d) return;
    d->List = &list;
    PrepareEditor(*d);
    for (;;) {
        // Each round starts at node 1, because PrepareCrossLinks can remove empty nodes and so
        // renumber the later ones. The first node is never removed as empty.
        d->CurrentCrossLink = 1;
        UpdateCrossLinkHeader(*d);
        d->SetData(&list.Node(1));
        if (!RunEditor(*d, [&] { return &list.Node(d->CurrentCrossLink); })) break;
        if (PrepareCrossLinks(list)) break;
    }
    d->List = nullptr;
    ConditionMarks().MarkCrossLinksItem();
}

uint16_t ExecGoToCrossLinkDialog()
{
    return ExecGoToDialog("DgVaiLinkIncr");
}

// ------------------------------------------------------------------ recovery levels

void ShowRecoveryLevelCounts(TGroup& dialog)
{
    const TLinkCounts& counts = LinkCounts();
    for (int level = 1; level <= RecoveryLevelMax; ++level) {
        const int n = counts.RecoveryLevelUseCounts[size_t(level)];
        // Two columns of 18 levels, both on rows 2 to 19: level 18 goes to column 39, row 19, and
        // level 19 to column 60, row 2.
        const int x = level <= 18 ? 39 : 60;
        const int y = level <= 18 ? level + 1 : level - 17;
        const TRect r(x, y, x + 5, y + 1);
        const std::string text = RightAligned(n, 4) + " ";
        // Levels in use stand out in the coloured text, those at zero get the plain one. The
        // dialog owns the inserted views and deletes them with itself.
        if (n != 0)
            dialog.Insert(new TFrameColorText(r, text));
        else
            dialog.Insert(new TStaticText(r, text));
    }
    dialog.Insert(new TFrameColorText(TRect(60, 21, 66, 22), RightAligned(counts.RecoveryLevelTotal(), 4) + "  "));
}

void ExecRecoveryLevelsDialog(TRecoveryLevelTable& table)
{
    std::unique_ptr<TChangeTrackingDialog> d = LoadResource<TChangeTrackingDialog>("DgLinkDiff");
    if (!d) return;
    PrepareEditor(*d);
    ShowRecoveryLevelCounts(*d);
    for (;;) {
        // The whole table is one data record without paging, so the same address serves for
        // loading and for taking back. A refused table is shown again as entered.
        d->SetData(&table);
        if (!RunEditor(*d, [&] { return &table; })) break;
        if (PrepareRecoveryLevels(table)) break;
    }
    ConditionMarks().MarkRecoveryLevelsItem();
}

void ExecCrossedRecoveryLevelsDialog(TCrossedRecoveryLevelTable& table)
{
    std::unique_ptr<TChangeTrackingDialog> d = LoadResource<TChangeTrackingDialog>("DgLinkDiffIncr");
    if (!d) return;
    PrepareEditor(*d);
    for (;;) {
        d->SetData(&table);
        if (!RunEditor(*d, [&] { return &table; })) break;
        if (PrepareCrossedRecoveryLevels(table)) break;
    }
    ConditionMarks().MarkCrossedRecoveryLevelsItem();
}

// ------------------------------------------------------------------ the commands

void RunRecoveryLevelsCommand()
{
    const TGame game = Shell().CurrentGame;
    // The table belongs to the game's conditions and is edited in place. If the game has none, the
    // command does nothing.
    if (TRecoveryLevelTable* table = GameConditions(game).RecoveryLevels.get()) ExecRecoveryLevelsDialog(*table);
}

void RunCrossedRecoveryLevelsCommand()
{
    const TGame game = Shell().CurrentGame;
    if (!CreateCrossedRecoveryLevelTable(game)) {
        ShowConditionMessage(ConditionMemoryMessage, mfError | mfOKButton);
        return;
    }
    ExecCrossedRecoveryLevelsDialog(*GameConditions(game).CrossedRecoveryLevels);
    // The state is read after the editor has closed, also after Cancel. The table may be disposed
    // of only here, since the dialog worked on it by reference.
    if (LinkCounts().CrossedRecoveryLevelState[size_t(game)] == ConditionNotSet) DisposeCrossedRecoveryLevelTable(game);
}

void RunLinksCommand()
{
    const TGame game = Shell().CurrentGame;
    if (TLinkTable* table = GameConditions(game).Links.get()) ExecLinkDialog(*table);
}

void RunCrossLinksCommand()
{
    const TGame game = Shell().CurrentGame;
    if (!CreateCrossLinkList(game)) {
        ShowConditionMessage(ConditionMemoryMessage, mfError | mfOKButton);
        return;
    }
    ExecCrossLinkDialog(*GameConditions(game).CrossLinks);
    // The state counts the crossed Links in play, so a list that ends with 0 of them is not kept.
    // Its reference must not be used beyond this point.
    if (LinkCounts().CrossLinkState[size_t(game)] == 0) DisposeCrossLinkList(game);
}
