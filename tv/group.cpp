// The group: subviews, selection, the three phases of focused events, modal runs, data records.
#include "tv/group.h"

#include <algorithm>
#include <cstring>

#include "tv/program.h"
#include "tv/stream.h"

// Manages a list of subviews and acts for them as one view, handing on drawing, events, state,
// validation and data. views_ runs from back to front, so drawing walks it upwards and mouse
// events search it downwards. The group owns its subviews and deletes them when it is destroyed;
// Current is the one that focused events go to. Drawing and event walks use a copy of the list and
// skip a view removed meanwhile. Lock and Unlock bracket larger changes so that they end in one
// redraw, and ExecView runs a modal view and then puts the group's state back.
TGroup::TGroup(const TRect& bounds) : TView(bounds)
{
    Options |= ofSelectable | ofBuffered;
    EventMask = 0xFFFF;
}

TGroup::TGroup(StreamableInit, TStream& s) : TView(streamableInit, s)
{
    uint16_t count = s.ReadU16();
    for (uint16_t i = 0; i < count && s.Status == stOk; ++i) {
        std::unique_ptr<TView> v = s.GetAs<TView>();
        if (!v) break;
        s.AddSubView(v.get());
        // The group takes ownership here. InsertView only links the view in, so its stored
        // position and state are kept, and appending keeps the stored order.
        InsertView(v.release(), int(views_.size()));
    }
    TView* current = nullptr;
    s.GetSubViewPtr(current);
    SetCurrent(current, normalSelect);
}

void TGroup::Store(TStream& s) const
{
    TView::Store(s);
    // Set before anything refers to a subview: PutSubViewPtr below depends on it, as GetSubViewPtr
    // does on AddSubView when loading.
    s.SetSubViews(std::vector<const TStreamable*>(views_.begin(), views_.end()));
    s.WriteU16(uint16_t(views_.size()));
    for (const TView* v : views_) s.Put(v);
    s.PutSubViewPtr(Current);
}

TGroup::~TGroup()
{
    Hide();
    DeleteAll();
}

void TGroup::DeleteAll()
{
    while (!views_.empty()) {
        TView* p = views_.back();
        // Delete only unlinks the view, which also ends this loop; the memory is freed after the
        // view has lost its owner.
        Delete(p);
        delete p;
    }
    Current = nullptr;
}

int TGroup::IndexOf(const TView* p) const
{
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i] == p) return int(i);
    return -1;
}

void TGroup::InsertView(TView* p, int index)
{
    p->Owner = this;
    index = std::clamp(index, 0, int(views_.size()));
    views_.insert(views_.begin() + index, p);
}

void TGroup::RemoveView(TView* p)
{
    int i = IndexOf(p);
    if (i >= 0) views_.erase(views_.begin() + i);
}

void TGroup::Insert(TView* p)
{
    InsertBefore(p, First());
}

void TGroup::InsertBefore(TView* p, TView* target)
{
    if (!p || p->Owner || (target && target->Owner != this)) return;
    if (p->Options & ofCenterX) p->Origin.x = (Size.x - p->Size.x) / 2;
    if (p->Options & ofCenterY) p->Origin.y = (Size.y - p->Size.y) / 2;
    uint16_t saveState = p->State;
    p->Hide();
    // One past the target is just in front of it: with A, B, C from the back and target B, p lands
    // between B and C. Without a target it goes to the very back.
    InsertView(p, target ? IndexOf(target) + 1 : 0);
    if (saveState & sfVisible) p->Show();
    if (State & sfActive) p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p)
{
    if (!p || p->Owner != this) return;
    uint16_t saveState = p->State;
    p->Hide();
    RemoveView(p);
    if (Current == p) {
        if (p->State & sfFocused) p->SetState(sfFocused, false);
        Current = nullptr;
    }
    p->Owner = nullptr;
    // Only the bit is set, as there is no owner to draw in; a later Insert then shows the view
    // again.
    if (saveState & sfVisible) p->State |= sfVisible;
}

void TGroup::ForEach(const std::function<void(TView*)>& action)
{
    // The copy lets action insert or delete views. IndexOf compares addresses without touching the
    // view, so one already freed is skipped. Reverse iterators make the order front to back.
    std::vector<TView*> snapshot(views_.rbegin(), views_.rend());
    for (TView* p : snapshot)
        if (IndexOf(p) >= 0) action(p);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test)
{
    std::vector<TView*> snapshot(views_.rbegin(), views_.rend());
    for (TView* p : snapshot)
        if (IndexOf(p) >= 0 && test(p)) return p;
    return nullptr;
}

void TGroup::ForEachInserted(const std::function<void(TView*)>& action)
{
    std::vector<TView*> snapshot(views_);
    for (TView* p : snapshot)
        if (IndexOf(p) >= 0) action(p);
}

// ---------------------------------------------------------------- selection

TView* TGroup::FindNext(bool forwards) const
{
    if (!Current || views_.empty()) return nullptr;
    int n = int(views_.size());
    int start = IndexOf(Current);
    if (start < 0) return nullptr;
    int i = start;
    for (;;) {
        // Forwards means towards the back, wrapping round: with three views, index 0 is followed
        // by (0 - 1 + 3) % 3 = 2.
        i = forwards ? (i - 1 + n) % n : (i + 1) % n;
        if (i == start) return nullptr;
        const TView* p = views_[size_t(i)];
        if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable))
            return views_[size_t(i)];
    }
}

void TGroup::SelectNext(bool forwards)
{
    if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards)
{
    TView* p = FindNext(forwards);
    return p ? p->Focus() : true;
}

void TGroup::SetCurrent(TView* p, TSelectMode mode)
{
    if (Current == p) return;
    Lock();
    if (Current && (State & sfFocused)) Current->SetState(sfFocused, false);
    // enterSelect leaves the old view selected while a modal view is current; leaveSelect on the
    // way back therefore does not select it again.
    if (Current && mode != enterSelect) Current->SetState(sfSelected, false);
    if (p && mode != leaveSelect) p->SetState(sfSelected, true);
    if (p && (State & sfFocused)) p->SetState(sfFocused, true);
    Current = p;
    Unlock();
}

void TGroup::ResetCurrent()
{
    TView* found = nullptr;
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        TView* p = *it;
        if ((p->State & sfVisible) && (p->Options & ofSelectable)) {
            found = p;
            break;
        }
    }
    SetCurrent(found, normalSelect);
}

// ---------------------------------------------------------------- drawing

void TGroup::Lock()
{
    ++lockFlag_;
}

void TGroup::Unlock()
{
    // Locks nest; only the last Unlock draws, and only if a redraw was asked for meanwhile.
    if (lockFlag_ > 0 && --lockFlag_ == 0 && redrawPending_) {
        redrawPending_ = false;
        DrawView();
    }
}

void TGroup::Draw()
{
    std::vector<TView*> snapshot(views_);
    for (TView* p : snapshot)
        if (IndexOf(p) >= 0 && (p->State & sfVisible)) p->DrawView();
}

void TGroup::Redraw()
{
    Draw();
}

void TGroup::RedrawArea(const TRect& area, TView*)
{
    if (!Exposed()) {
        if (Locked()) redrawPending_ = true;
        return;
    }
    std::vector<TView*> snapshot(views_);
    for (TView* p : snapshot) {
        if (IndexOf(p) < 0 || !(p->State & sfVisible)) continue;
        TRect r = p->GetBounds();
        // The shadow falls outside the bounds, so a view whose shadow alone meets the area is
        // redrawn too.
        if (p->State & sfShadow) r.b += ShadowSize;
        r.Intersect(area);
        if (!r.Empty()) p->DrawView();
    }
}

// ---------------------------------------------------------------- events

void TGroup::DoHandleEvent(TView* p, TEvent& event)
{
    if (!p) return;
    // Disabled views still receive broadcasts.
    if ((p->State & sfDisabled) && (event.What & (evMouse | evKeyboard | evCommand))) return;
    switch (Phase) {
    case phPreProcess:
        if (!(p->Options & ofPreProcess)) return;
        break;
    case phPostProcess:
        if (!(p->Options & ofPostProcess)) return;
        break;
    default:
        break;
    }
    if (event.What & p->EventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (event.What & (evKeyboard | evCommand)) {
        Phase = phPreProcess;
        // A view that handles the event clears it; evNothing then matches no EventMask, so the
        // remaining views and phases pass it over.
        ForEach([&](TView* p) { DoHandleEvent(p, event); });
        Phase = phFocused;
        DoHandleEvent(Current, event);
        Phase = phPostProcess;
        ForEach([&](TView* p) { DoHandleEvent(p, event); });
        Phase = phFocused;
    } else {
        Phase = phFocused;
        if (event.What & evMouse) {
            // Only the frontmost view under the mouse is tried; if it is disabled, the one behind
            // it gets nothing.
            TView* p = FirstThat([&](TView* v) { return v->ContainsMouse(event); });
            DoHandleEvent(p, event);
        } else {
            ForEach([&](TView* p) { DoHandleEvent(p, event); });
        }
    }
}

void TGroup::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    switch (aState) {
    case sfActive:
    case sfDragging:
        Lock();
        ForEach([&](TView* p) { p->SetState(aState, enable); });
        Unlock();
        break;
    case sfFocused:
        if (Current) Current->SetState(sfFocused, enable);
        break;
    default:
        break;
    }
}

bool TGroup::Valid(uint16_t command)
{
    if (command == cmReleasedFocus) {
        if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
        return true;
    }
    // The search stops at the first refusal, so the views after it are not asked and show no
    // question of their own.
    return FirstThat([&](TView* p) { return !p->Valid(command); }) == nullptr;
}

uint16_t TGroup::GetHelpCtx()
{
    uint16_t h = Current ? Current->GetHelpCtx() : uint16_t(hcNoContext);
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

void TGroup::ChangeBounds(const TRect& bounds)
{
    TPoint d = (bounds.b - bounds.a) - Size;
    // Subview positions are relative to the group, so a plain move leaves them alone.
    if (d.x == 0 && d.y == 0) {
        SetBounds(bounds);
        DrawView();
        return;
    }
    SetBounds(bounds);
    Lock();
    ForEachInserted([&](TView* p) {
        TRect r;
        p->CalcBounds(r, d);
        p->ChangeBounds(r);
    });
    redrawPending_ = true;
    Unlock();
}

uint16_t TGroup::DataSize()
{
    unsigned n = 0;
    for (TView* p : views_) n += p->DataSize();
    return uint16_t(n);
}

void TGroup::GetData(void* rec)
{
    auto* bytes = static_cast<uint8_t*>(rec);
    size_t at = 0;
    for (TView* p : views_) {
        // Fields are packed from the back view to the front one without padding: sizes 4, 0 and 2
        // start at 0, 4 and 4. SetData walks in the same order, and rec must hold DataSize bytes.
        p->GetData(bytes + at);
        at += p->DataSize();
    }
}

void TGroup::SetData(const void* rec)
{
    auto* bytes = static_cast<const uint8_t*>(rec);
    size_t at = 0;
    for (TView* p : views_) {
        p->SetData(bytes + at);
        at += p->DataSize();
    }
}

void TGroup::Awaken()
{
    ForEachInserted([](TView* p) { p->Awaken(); });
}

void TGroup::EndModal(uint16_t command)
{
    if (State & sfModal)
        EndState = command;
    else
        TView::EndModal(command);
}

void TGroup::EventError(TEvent& event)
{
    if (Owner) Owner->EventError(event);
}

uint16_t TGroup::Execute()
{
    // the event outlives each pass: an event no view took is still there when the next fetch begins
    TEvent e;
    do {
        // Reset for each round, or a refused close would end the inner loop after a single event.
        EndState = 0;
        do {
            {
                TUserWait wait;
                GetEvent(e);
            }
            HandleEvent(e);
            if (e.What != evNothing) EventError(e);
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

uint16_t TGroup::ExecView(TView* p)
{
    if (!p) return cmCancel;
    uint16_t saveOptions = p->Options;
    TGroup* saveOwner = p->Owner;
    TView* saveTopView = ModalTopView();
    TView* saveCurrent = Current;
    TCommandSet saveCommands;
    GetCommands(saveCommands);
    ModalTopView() = p;
    p->Options &= uint16_t(~ofSelectable);
    p->SetState(sfModal, true);
    SetCurrent(p, enterSelect);
    // A view that came without an owner is inserted for the run and unlinked by restore; it still
    // belongs to the caller.
    if (!saveOwner) Insert(p);
    auto restore = [&] {
        if (!saveOwner) Delete(p);
        // The earlier current view may have been removed during the run; the check is by address
        // alone.
        if (IndexOf(saveCurrent) < 0) saveCurrent = nullptr;
        SetCurrent(saveCurrent, leaveSelect);
        p->SetState(sfModal, false);
        p->Options = saveOptions;
        ModalTopView() = saveTopView;
        SetCommands(saveCommands);
    };
    uint16_t result;
    try {
        result = p->Execute();
    } catch (...) {
        // a command that failed inside the modal view unwinds through here: leave the group as it was
        restore();
        throw;
    }
    restore();
    return result;
}
