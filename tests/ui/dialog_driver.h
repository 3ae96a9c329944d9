// A dialog of the program's own kind on the test application: built after the application, given keys
// directly or run modally on queued keys, its screen read back.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "tests/tv/control_fixture.h"
#include "tv/codepage.h"

template <class D = TDialog>
struct TDialogDriver {
    template <class... A>
    explicit TDialogDriver(A&&... args) : d(new D(std::forward<A>(args)...))
    {
    }
    ~TDialogDriver() { delete d; }
    TDialogDriver(const TDialogDriver&) = delete;
    TDialogDriver& operator=(const TDialogDriver&) = delete;

    template <class T>
    T* Add(T* v)
    {
        d->Insert(v);
        return v;
    }
    // On the desktop, not modal: it takes the focus and draws itself.
    void Show()
    {
        TProgram::Desktop->Insert(d);
        t.app->Flush();
    }
    // A key straight to the dialog, as the event loop gives it.
    void Key(uint16_t keyCode)
    {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = keyCode;
        d->HandleEvent(e);
        t.app->Flush();
    }
    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys) Key(k);
    }
    void Type(std::string_view utf8)
    {
        for (char c : Utf8ToCp437(utf8)) Key(CharKey(uint8_t(c)));
    }
    static uint16_t CharKey(uint8_t ch) { return uint16_t(ScanCodeOfChar(ch) << 8 | ch); }

    // Runs the dialog modally on the keys queued in the driver; the dialog stays to be looked at.
    uint16_t Run() { return TProgram::Desktop->ExecView(d); }
    uint16_t RunKeys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys) t.driver.PushKey(k);
        return Run();
    }

    uint8_t AttrAt(const TView* v, TPoint local) const
    {
        TPoint g = v->MakeGlobal(local);
        return t.driver.AttrAt(g.x, g.y);
    }
    std::string Shown(const TView* v, int y = 0) const
    {
        std::string s = ScreenText(t.driver, v, {0, y}, v->Size.x);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    TTestScreen t;
    D* d;
};

constexpr uint16_t kbSpace = 0x3920;
