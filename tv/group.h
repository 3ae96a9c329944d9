// The group: a view that owns other views, keeps their order, gives them the events and draws them.
#pragma once

#include <functional>
#include <vector>

#include "tv/view.h"

enum TPhase : uint8_t { phFocused, phPreProcess, phPostProcess };
enum TSelectMode : uint8_t { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    // Stream form: the view's, the number of subviews, each subview, the current one.
    TGroup(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    ~TGroup() override;

    // Subviews are kept in insertion order: that order is the order of the data record and of Tab,
    // and the later a view stands the further in front it is drawn.
    void Insert(TView* p);
    // Inserts p just in front of target (behind every other view when target is null).
    void InsertBefore(TView* p, TView* target);
    void Delete(TView* p);
    // Deletes and destroys every subview.
    void DeleteAll();

    // The frontmost view and the view furthest back; null when empty.
    TView* First() const { return views_.empty() ? nullptr : views_.back(); }
    TView* Last() const { return views_.empty() ? nullptr : views_.front(); }
    const std::vector<TView*>& Subviews() const { return views_; }
    int IndexOf(const TView* p) const;

    // From the frontmost view backwards, as the platform does.
    void ForEach(const std::function<void(TView*)>& action);
    TView* FirstThat(const std::function<bool(TView*)>& test);
    // Subviews in insertion order.
    void ForEachInserted(const std::function<void(TView*)>& action);

    // Selection. SelectNext(false) moves to the next view in insertion order (Tab), SelectNext(true)
    // to the previous one; both wrap around.
    void SelectNext(bool forwards);
    TView* FindNext(bool forwards) const;
    bool FocusNext(bool forwards);
    void SetCurrent(TView* p, TSelectMode mode);
    void ResetCurrent();
    TView* Current = nullptr;
    TPhase Phase = phFocused;

    // While locked, drawing is held back and done once at the last Unlock.
    void Lock();
    void Unlock();
    bool Locked() const { return lockFlag_ > 0; }
    void NoteRedraw() { redrawPending_ = true; }
    void Redraw();

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;
    void ChangeBounds(const TRect& bounds) override;
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void Awaken() override;
    void EndModal(uint16_t command) override;
    uint16_t Execute() override;
    // Runs p as a modal view (inserting it when it has no owner) and gives the command that ended it.
    uint16_t ExecView(TView* p);
    virtual void EventError(TEvent& event);

    uint16_t EndState = 0;

protected:
    friend class TView;
    void RedrawArea(const TRect& area, TView* lastView);
    bool redrawPending_ = false;

private:
    void RemoveView(TView* p);
    void InsertView(TView* p, int index);
    void DoHandleEvent(TView* p, TEvent& event);
    int lockFlag_ = 0;
    std::vector<TView*> views_;
};
