// The status line: key items chosen by the help context of what the user is doing, and a hint.
#pragma once

#include <string>

#include "tv/view.h"

struct TStatusItem {
    TStatusItem(std::string_view text, uint16_t keyCode, uint16_t command, TStatusItem* next = nullptr)
        : Next(next), Text(text), KeyCode(keyCode), Command(command) {}

    TStatusItem* Next;
    // Shown on the line (with a "~" highlight); an empty text makes a key without a place on it.
    std::string Text;
    uint16_t KeyCode;
    uint16_t Command;
};

// The items shown while the help context lies in Min..Max.
struct TStatusDef {
    TStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next = nullptr)
        : Next(next), Min(min), Max(max), Items(items) {}
    ~TStatusDef();

    TStatusDef* Next;
    uint16_t Min;
    uint16_t Max;
    TStatusItem* Items;
};

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, TStatusDef* defs);
    // Stream form: the view's, then the number of definitions, each one's range, the number of its
    // items and each item's text, key and command.
    TStatusLine(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    ~TStatusLine() override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The hint shown after the items for a help context; none by default.
    virtual std::string Hint(uint16_t helpCtx);
    // Follows the help context of the view the user works in.
    virtual void Update();

    TStatusItem* Items = nullptr;
    TStatusDef* Defs;

protected:
    void FindItems();
    void DrawSelect(TStatusItem* selected);
    TStatusItem* ItemMouseIsIn(TPoint mouse);
};
