// A dialog on the test application's desktop, for the tests of the controls: events go to it
// directly or through a modal run, the screen and the data record are read back.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/tv/test_app.h"
#include "tv/codepage.h"

// n cells of the screen from a point of a view, as UTF-8.
inline std::string ScreenText(const TMemoryDriver& driver, const TView* v, TPoint local, int n)
{
    TPoint g = v->MakeGlobal(local);
    std::string cells;
    for (int x = 0; x < n; ++x) cells += char(driver.CharAt(g.x + x, g.y));
    return Cp437ToUtf8(cells, true);
}

// An empty view that notes the broadcasts reaching its owner.
struct TBroadcastLog : TView {
    TBroadcastLog() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override
    {
        if (e.What == evBroadcast) seen.push_back({e.Command, e.InfoPtr});
    }
    int Count(uint16_t command, const void* info) const
    {
        int n = 0;
        for (const auto& [c, p] : seen) n += c == command && p == info;
        return n;
    }
    std::vector<std::pair<uint16_t, void*>> seen;
};

struct TDialogFixture {
    explicit TDialogFixture(const TRect& bounds = TRect(0, 0, 60, 18)) : d(new TDialog(bounds, "Prova")) {}
    ~TDialogFixture() { delete d; }
    TDialogFixture(const TDialogFixture&) = delete;
    TDialogFixture& operator=(const TDialogFixture&) = delete;

    template <class T>
    T* Add(T* v)
    {
        d->Insert(v);
        return v;
    }

    // Puts the dialog on the desktop, not modal: it takes the focus and draws itself.
    void Show()
    {
        TProgram::Desktop->Insert(d);
        t.app->Flush();
    }

    // A key straight to the dialog, as the event loop would give it.
    void Key(uint16_t keyCode, uint8_t shift = 0)
    {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = keyCode;
        e.ShiftState = shift;
        d->HandleEvent(e);
        t.app->Flush();
    }
    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys) Key(k);
    }
    void Type(std::string_view utf8)
    {
        for (char c : Utf8ToCp437(utf8)) {
            uint8_t ch = uint8_t(c);
            Key(uint16_t(ScanCodeOfChar(ch) << 8 | ch));
        }
    }

    // A press at a point of a view, held while the given further mouse events arrive, then released
    // where the last of them was.
    void Press(TView* v, TPoint local, bool doubleClick = false, std::vector<TEvent> more = {})
    {
        TPoint where = v->MakeGlobal(local);
        for (const TEvent& m : more) {
            t.driver.PushEvent(m);
            where = m.Where;
        }
        t.driver.PushMouse(evMouseUp, where, 0);
        TEvent e;
        e.What = evMouseDown;
        e.Buttons = mbLeftButton;
        e.Double = doubleClick;
        e.Where = v->MakeGlobal(local);
        d->HandleEvent(e);
        t.app->Flush();
    }
    static TEvent MouseAt(uint16_t what, TView* v, TPoint local)
    {
        TEvent m;
        m.What = what;
        m.Buttons = mbLeftButton;
        m.Where = v->MakeGlobal(local);
        return m;
    }

    // Runs the dialog modally on the keys queued before.
    uint16_t Run() { return TProgram::Desktop->ExecView(d); }

    std::vector<uint8_t> Record()
    {
        std::vector<uint8_t> r(d->DataSize(), 0xEE);
        d->GetData(r.data());
        return r;
    }

    // The screen cell of a point of a view.
    uint8_t AttrAt(TView* v, TPoint local)
    {
        TPoint g = v->MakeGlobal(local);
        return t.driver.AttrAt(g.x, g.y);
    }
    // The text a view shows on one of its rows (UTF-8).
    std::string RowText(TView* v, int y) { return ScreenText(t.driver, v, {0, y}, v->Size.x); }
    // The same without its trailing blanks.
    std::string Shown(TView* v, int y)
    {
        std::string s = RowText(v, y);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    TTestScreen t;
    TDialog* d;
};
