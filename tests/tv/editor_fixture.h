// An editor window on the test application's desktop: keys and commands go to it as the event loop
// would give them, the questions it asks are noted and answered from a list, the text is read back.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "tests/tv/stream_test_support.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/edit_window.h"
#include "tv/editor_dialogs.h"
#include "tv/indicator.h"
#include "tv/scroll_bar.h"

struct TEditorFixture {
    struct TAsked {
        std::string text;  // UTF-8
        uint16_t options;
    };

    // A window on fileName (empty: a new text), inserted into the desktop when valid.
    explicit TEditorFixture(const std::string& fileName = "", size_t maxSize = TEditor::DefaultMaxSize,
                            const TRect& bounds = TRect(0, 0, 60, 15))
    {
        EditorMessageBoxHook = [this](const std::string& text, uint16_t options) {
            asked.push_back({Cp437ToUtf8(text), options});
            if (answers.empty()) return uint16_t(cmCancel);
            uint16_t a = answers.front();
            answers.pop_front();
            return a;
        };
        w = new TEditWindow(bounds, fileName, 1, maxSize);
        if (TProgram::Application->ValidView(w))
            TProgram::Desktop->Insert(w);
        else
            w = nullptr;
        t.app->Flush();
    }
    ~TEditorFixture()
    {
        EditorMessageBoxHook = MessageBox;
        EditorFindDialogHook = DefaultFindDialog;
        EditorReplaceDialogHook = DefaultReplaceDialog;
        EditorSaveAsHook = DefaultSaveAsDialog;
        TEditor::Clipboard.clear();
        TEditor::FindStr.clear();
        TEditor::ReplaceStr.clear();
        TEditor::EditorFlags = efPromptOnReplace;
    }
    TEditorFixture(const TEditorFixture&) = delete;
    TEditorFixture& operator=(const TEditorFixture&) = delete;

    TFileEditor* E() const { return w->Editor; }
    bool WindowOpen() const { return w && TProgram::Desktop->IndexOf(w) >= 0; }

    void Key(uint16_t keyCode, uint8_t shift = 0)
    {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = keyCode;
        e.ShiftState = shift;
        w->HandleEvent(e);
        t.app->Flush();
    }
    void Keys(std::initializer_list<uint16_t> keys, uint8_t shift = 0)
    {
        for (uint16_t k : keys) Key(k, shift);
    }
    void Type(std::string_view utf8)
    {
        for (char c : Utf8ToCp437(utf8)) {
            uint8_t ch = uint8_t(c);
            Key(uint16_t(ScanCodeOfChar(ch) << 8 | ch));
        }
    }
    void SetText(std::string_view cp437)
    {
        E()->SetText(cp437);
        t.app->Flush();
    }
    void Command(uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        w->HandleEvent(e);
        t.app->Flush();
    }
    // A press of the left button at a point of the editor, moved over the points given, then released.
    void Press(TPoint local, bool doubleClick = false, std::vector<TPoint> moves = {})
    {
        TPoint last = local;
        for (TPoint m : moves) {
            t.driver.PushMouse(evMouseMove, E()->MakeGlobal(m));
            last = m;
        }
        t.driver.PushMouse(evMouseUp, E()->MakeGlobal(last), 0);
        TEvent e;
        e.What = evMouseDown;
        e.Buttons = mbLeftButton;
        e.Double = doubleClick;
        e.Where = E()->MakeGlobal(local);
        w->HandleEvent(e);
        t.app->Flush();
    }
    // The text as UTF-8, lines separated by '\n'.
    std::string Text() const { return Cp437ToUtf8(E()->GetText()); }
    TTextPos Cur() const { return E()->CurPos(); }
    // The row of the screen inside the window's frame, trailing blanks cut.
    std::string Row(int y) const
    {
        TPoint g = E()->MakeGlobal({0, y});
        std::string s;
        for (int x = 0; x < E()->Size.x; ++x) s += char(t.driver.CharAt(g.x + x, g.y));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return Cp437ToUtf8(s, true);
    }
    uint8_t AttrAt(int x, int y) const
    {
        TPoint g = E()->MakeGlobal({x, y});
        return t.driver.AttrAt(g.x, g.y);
    }
    std::string IndicatorText() const
    {
        TPoint g = w->Indicator->MakeGlobal({0, 0});
        std::string s;
        for (int x = 0; x < w->Indicator->Size.x; ++x) s += char(t.driver.CharAt(g.x + x, g.y));
        return Cp437ToUtf8(s, true);
    }

    TTestScreen t;
    TEditWindow* w = nullptr;
    std::vector<TAsked> asked;
    std::deque<uint16_t> answers;
};
