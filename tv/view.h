// The view: a rectangle of the screen that draws itself, handles events and exchanges a data record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/commands.h"
#include "tv/drawbuffer.h"
#include "tv/events.h"
#include "tv/geometry.h"
#include "tv/palette.h"
#include "tv/streamable.h"

class TGroup;
class TStream;

// State flags.
enum : uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,
    sfShadow = 0x0008,
    sfActive = 0x0010,
    sfSelected = 0x0020,
    sfFocused = 0x0040,
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfDefault = 0x0400,
    sfExposed = 0x0800,
};

// Option flags.
enum : uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,
    ofFirstClick = 0x0004,
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,
    ofPostProcess = 0x0020,
    ofBuffered = 0x0040,
    ofTileable = 0x0080,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = 0x0300,
    ofValidate = 0x0400,
};

// Grow modes: which edges follow the owner's bottom right corner when it changes size.
enum : uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// Drag modes.
enum : uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

enum : uint16_t {
    hcNoContext = 0,
    hcDragging = 1,
};

class TView : public TStreamable {
public:
    explicit TView(const TRect& bounds);
    // Stream form: origin, size, cursor, grow and drag modes, help context, state (without the
    // flags that belong to a run: selected, focused, active, exposed, modal), options, event mask.
    // A size beyond the screen's leaves the stream in error (stReadError): the view is refused.
    TView(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // --- drawing
    virtual void Draw();
    void DrawView();
    bool Exposed() const;
    virtual const TPalette& GetPalette() const;
    // The attribute pair of a colour pair: low byte mapped as the normal colour, high byte as the other.
    uint16_t GetColor(uint16_t color) const;
    uint8_t MapColor(uint8_t index) const;

    void WriteBuf(int x, int y, int w, int h, const TCell* buf);
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) { WriteBuf(x, y, w, h, buf.Data()); }
    // Writes the same line of cells on h rows.
    void WriteLine(int x, int y, int w, int h, const TCell* buf);
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) { WriteLine(x, y, w, h, buf.Data()); }
    void WriteChar(int x, int y, uint8_t c, uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view s, uint8_t color);
    // The rows [first, end) of the view that lie on the screen: a draw goes no further, however
    // large the view.
    void ScreenRows(int& first, int& end) const;

    // --- cursor
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    void NormalCursor();
    void BlockCursor();

    // --- events
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    void ClearEvent(TEvent& event);
    bool EventAvail();
    virtual void EndModal(uint16_t command);
    virtual uint16_t Execute();
    // Waits for the next mouse event of the kinds in mask; false when the button was released.
    bool MouseEvent(TEvent& event, uint16_t mask);
    bool MouseInView(TPoint mouse) const;
    bool ContainsMouse(const TEvent& event) const;
    TPoint MakeGlobal(TPoint source) const;
    TPoint MakeLocal(TPoint source) const;

    // --- state
    virtual void SetState(uint16_t aState, bool enable);
    bool GetState(uint16_t aState) const { return (State & aState) == aState; }
    virtual bool Valid(uint16_t command);
    virtual uint16_t GetHelpCtx();
    virtual void Awaken();

    // --- data record
    virtual uint16_t DataSize();
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);

    // --- geometry
    virtual void SizeLimits(TPoint& min, TPoint& max);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    TRect GetBounds() const;
    TRect GetExtent() const;
    TRect GetClipRect() const;
    void Locate(TRect& bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    void SetBounds(const TRect& bounds);
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // --- place in the owner
    void Show();
    void Hide();
    void Select();
    bool Focus();
    void MakeFirst();
    // Moves the view just in front of target (behind everything when target is null).
    void PutInFrontOf(TView* target);
    // The views inserted into the owner just before and just after this one (null at the ends).
    TView* InsertedBefore() const;
    TView* InsertedAfter() const;
    // Whether a view this one points to (a scroll bar, an indicator) still stands in the same owner,
    // so that one already gone is never touched; any view counts while this one has no owner.
    bool IsFellow(const TView* peer) const;
    TView* TopView();

    // --- commands
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void GetCommands(TCommandSet& commands);
    static void SetCommands(const TCommandSet& commands);
    static void SetCmdState(const TCommandSet& commands, bool enable);

    TGroup* Owner = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    uint8_t GrowMode = 0;
    uint8_t DragMode = dmLimitLoY;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

    // The enabled commands of the whole program, and whether they changed since the last idle call.
    static TCommandSet CurCommandSet;
    static bool CommandSetChanged;
    // Whether the markers of focused controls show on monochrome screens.
    static bool ShowMarkers;
    // The view whose subtree is the screen (the application); views outside it never draw.
    static TView* ScreenRoot;

protected:
    // Asks the owner to redraw the area under this view (and its shadow).
    void DrawUnderView(bool doShadow, TView* lastView);
    virtual void ResetCursor();

private:
    friend class TGroup;
    void WriteRow(int x, int y, int count, const TCell* cells);
    // Brings the size of bounds within SizeLimits (the least size wins), keeping its top left corner.
    void FitSize(TRect& bounds);
    void DrawHide(TView* lastView);
    void DrawShow(TView* lastView);
};

// Sends an event to a view; gives the handler's InfoPtr when a view cleared the event, otherwise null.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
void* Message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong);

// Whether the cursor cell of a view shows on the screen, and where.
bool CursorExposed(const TView* view, TPoint& screenPos);
// Whether the cell at a point of a view (its own coordinates) shows on the screen, uncovered.
bool CellShows(const TView* view, TPoint local);
// The view that ExecView runs at the moment (null outside modal runs).
TView*& ModalTopView();

// The size of a window's shadow.
extern TPoint ShadowSize;
