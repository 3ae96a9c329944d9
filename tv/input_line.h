// The input line: a one-line text field of at most MaxLen characters that scrolls, selects, inserts or
// overwrites, and checks what is typed with its validator.
#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

class TValidator;

// Stream form: the view's, then MaxLen, CurPos, FirstPos, SelStart and SelEnd (16-bit each), Data (a
// length byte and the characters) and the Validator (a registered object, nil when there is none).
class TInputLine : public TView {
public:
    // maxLen is at most 255: the record holds a length byte.
    TInputLine(const TRect& bounds, int maxLen);
    TInputLine(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    ~TInputLine() override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;

    // The record is MaxLen + 1 bytes: the length, the characters, zeros after them; a validator that
    // transfers (voTransfer) gives its own record instead.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Selects the whole text (the cursor behind it) or nothing (the cursor at the start).
    void SelectAll(bool enable);
    // The line takes the validator over; the one it had is destroyed.
    void SetValidator(TValidator* validator);

    std::string Data;
    int16_t MaxLen;
    int16_t CurPos = 0;
    int16_t FirstPos = 0;
    int16_t SelStart = 0;
    int16_t SelEnd = 0;
    TValidator* Validator = nullptr;

protected:
    bool CanScroll(int delta) const;

private:
    int MouseDelta(const TEvent& event) const;
    int MousePos(const TEvent& event) const;
    void DeleteSelect();
    void AdjustSelectBlock();
    void SaveState();
    void RestoreState();
    bool CheckValid(bool noAutoFill);

    int anchor_ = 0;
    std::string oldData_;
    int16_t oldCurPos_ = 0, oldFirstPos_ = 0, oldSelStart_ = 0, oldSelEnd_ = 0;
};
