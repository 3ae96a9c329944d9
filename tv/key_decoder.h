// Turns the bytes a terminal sends (keys, escape sequences, UTF-8 text, mouse reports) into events
// carrying the PC keyboard's key codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "tv/events.h"

// Key codes of the enhanced keyboard that events.h leaves out; a terminal reports these keys.
enum : uint16_t {
    kbCtrlSpace = 0x0300,
    kbAltEsc = 0x0100, kbAltBack = 0x0E00, kbAltEnter = 0x1C00,
    kbCtrlTab = 0x9400, kbAltTab = 0xA500,
    kbAltHome = 0x9700, kbAltUp = 0x9800, kbAltPgUp = 0x9900, kbAltLeft = 0x9B00,
    kbAltRight = 0x9D00, kbAltEnd = 0x9F00, kbAltDown = 0xA000, kbAltPgDn = 0xA100,
    kbAltIns = 0xA200, kbAltDel = 0xA300,
    kbCtrlGrayMinus = 0x8E00, kbAltGrayMinus = 0x4A00, kbCtrlGrayPlus = 0x9000, kbAltGrayPlus = 0x4E00,
};

// Modifier bits as xterm encodes them in its sequences (the parameter less one).
enum : uint8_t {
    modShift = 0x01,
    modAlt = 0x02,
    modCtrl = 0x04,
};

class TKeyDecoder {
public:
    // How long a lone Esc waits for a byte that would make it Alt or a key's sequence before it
    // stands alone: the terminals' ESCDELAY convention, in milliseconds. 25 is what the terminal
    // programs wait; 100 is the ceiling, so Esc still stops long work within a fifth of a second.
    static constexpr int DefaultEscapeDelayMs = 25;
    static constexpr int MaxEscapeDelayMs = 100;
    int escapeDelayMs = DefaultEscapeDelayMs;
    // A sequence already begun (Esc '[', Esc 'O', a UTF-8 lead byte) is no key a person types
    // slowly: the rest of it is waited for this long after its last byte, so a slow link that
    // splits a function key or an Alt key keeps it whole.
    static constexpr int SequenceDelayMs = 100;

    // Bytes read at nowMs (any steady clock in milliseconds); without a time, at 0.
    void Feed(const char* bytes, size_t size, int64_t nowMs);
    void Feed(const char* bytes, size_t size) { Feed(bytes, size, 0); }
    void Feed(std::string_view bytes) { Feed(bytes.data(), bytes.size(), 0); }
    // True while bytes wait for the rest of their sequence.
    bool Waiting() const { return !pending_.empty(); }
    // When the bytes waiting stand alone: the delay counts from the last byte that came, as the
    // terminals' own readers count it. -1 while nothing waits.
    int64_t EscapeDueMs() const;
    // Flushes once the delay is over at nowMs; true when it did.
    bool FlushIfDue(int64_t nowMs);
    // No further byte came: a lone Esc is the Esc key, Esc '[' and Esc 'O' are Alt-[ and Alt-O,
    // anything else left unfinished is dropped.
    void Flush();
    // The next event decoded, in the order the bytes came.
    bool Next(TEvent& event);
    size_t Pending() const { return events_.size(); }
    // Forgets the bytes waiting and the events not taken; the mouse buttons count as released.
    void Reset();

    // The wheel comes out as one Up or Down key a notch (the focused view scrolls, as with the
    // arrow keys); switched off, wheel reports are dropped.
    bool wheelAsKeys = true;

private:
    struct TItem;  // one decoded item at the start of the bytes
    TItem DecodeOne(std::string_view s, bool flushing);
    TItem DecodeEscape(std::string_view s, bool flushing);
    TItem DecodeSequence(std::string_view s, bool flushing);
    TItem InterpretSs3(std::string_view seq);
    TItem InterpretCsi(std::string_view seq);
    TItem Mouse(int code, int x, int y, bool release, size_t length);
    void Emit(const TItem& item);
    // Decodes what it can of the pending bytes; gives how many it took.
    size_t Run(bool flushing);
    // The tail of an overlong sequence: how many bytes at the start of s still belong to it.
    size_t SkipOverlongTail(std::string_view s);
    void StartSkipping(std::string_view seq);

    std::string pending_;
    int64_t waitingSinceMs_ = 0;
    std::deque<TEvent> events_;
    uint8_t buttons_ = 0;
    // inside an overlong sequence, where its scanner stands: its remaining bytes are dropped
    enum class TSkip : uint8_t { None, CsiParams, CsiIntermediates, Ss3Params };
    TSkip skip_ = TSkip::None;
};

// The key event of a key and the modifiers held (modShift, modAlt, modCtrl): the code the
// PC keyboard gives for the combination (Shift-F9 5C00h, Ctrl-Left 7300h, Alt-X 2D00h) and its
// shift state.
TEvent ModifiedKeyEvent(uint16_t key, uint8_t mods);

// The lone-Esc delay that an ESCDELAY value asks for: a number of milliseconds from 0 up to
// MaxEscapeDelayMs (a larger number gives the ceiling); missing or not a number gives
// DefaultEscapeDelayMs.
int EscapeDelayOf(const char* value);
