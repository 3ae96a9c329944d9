// Clusters: a block of items with a mark each, drawn in columns when they do not fit the height.
// Radio buttons (one of many), check boxes (bits) and multi-state check boxes (a few bits per item).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tv/view.h"

// Stream form: the view's, then Value (32-bit), Sel (16-bit), EnableMask (32-bit) and Strings (a
// string collection's form, in the items' order); multi-state check boxes add SelRange (8-bit),
// Flags (16-bit) and States (a string).
class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> strings);
    TCluster(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    // The cluster's help context plus the current item, so that each item can have its own topic.
    uint16_t GetHelpCtx() override;

    // The record is a 16-bit word: the low half of Value.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Whether an item can be chosen: its bit in EnableMask (items past the 32nd have no bit).
    bool ButtonState(int item) const;
    // Enables or disables the items of mask; a cluster with no enabled item is no longer selectable.
    void SetButtonState(uint32_t mask, bool enable);

    virtual bool Mark(int item);
    // The index of the item's mark character: 0 or 1 unless a derived cluster has more states.
    virtual uint8_t MultiMark(int item);
    virtual void Press(int item);
    virtual void MovedTo(int item);

    // Draws every item as icon (" ( ) ", " [ ] ") with the character marker[MultiMark] in its third
    // cell, then the item's text.
    void DrawMultiBox(std::string_view icon, std::string_view marker);
    void DrawBox(std::string_view icon, char marker);

    uint32_t Value = 0;
    int16_t Sel = 0;
    uint32_t EnableMask = 0xFFFFFFFF;
    std::vector<std::string> Strings;

protected:
    int Column(int item) const;
    int Row(int item) const;
    // The item under a point of the view, -1 for none.
    int FindSel(TPoint p) const;

private:
    void MoveSel(int tries, int s);
    int Rows() const { return Size.y > 0 ? Size.y : 1; }
    int Count() const { return int(Strings.size()); }
};

class TRadioButtons : public TCluster {
public:
    TRadioButtons(const TRect& bounds, std::vector<std::string> strings) : TCluster(bounds, std::move(strings)) {}
    TRadioButtons(StreamableInit, TStream& s) : TCluster(streamableInit, s) {}

    void Draw() override;
    bool Mark(int item) override;
    void MovedTo(int item) override;
    void Press(int item) override;
    // The current item follows the value.
    void SetData(const void* rec) override;
};

class TCheckBoxes : public TCluster {
public:
    TCheckBoxes(const TRect& bounds, std::vector<std::string> strings) : TCluster(bounds, std::move(strings)) {}
    TCheckBoxes(StreamableInit, TStream& s) : TCluster(streamableInit, s) {}

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
};

// Flags: the high byte is the bits per item, the low byte the mask of one item's state.
enum : uint16_t {
    cfOneBit = 0x0101,
    cfTwoBits = 0x0203,
    cfFourBits = 0x040F,
    cfEightBits = 0x08FF,
};

class TMultiCheckBoxes : public TCluster {
public:
    // selRange states per item, shown by the characters of states (state 0 the first).
    TMultiCheckBoxes(const TRect& bounds, std::vector<std::string> strings, uint8_t selRange, uint16_t flags,
                     std::string_view states);
    TMultiCheckBoxes(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    uint8_t MultiMark(int item) override;
    // Steps the item one state down, from 0 round to the last state.
    void Press(int item) override;
    // The record is a 32-bit word: Value.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    uint8_t SelRange;
    uint16_t Flags;
    std::string States;
};
