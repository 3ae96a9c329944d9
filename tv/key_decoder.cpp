// The terminal's input bytes decoded into key and mouse events: the sequences of the xterm-like
// terminals in one table, plus the families that carry modifiers and the mouse reports.
#include "tv/key_decoder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "tv/codepage.h"

using namespace std::literals;

namespace {

struct TKeySequence {
    std::string_view bytes;
    uint16_t key;
    uint8_t mods;
};

// Every byte sequence that stands for one key. A sequence with modifiers that is not listed here
// (CSI 1;5S, CSI 20;2~, SS3 2P, CSI 5^) is reduced to its listed base sequence.
constexpr TKeySequence kSequences[] = {
    // control characters
    {"\0"sv, kbCtrlSpace, modCtrl},
    {"\x01"sv, kbCtrlA, modCtrl}, {"\x02"sv, kbCtrlB, modCtrl}, {"\x03"sv, kbCtrlC, modCtrl},
    {"\x04"sv, kbCtrlD, modCtrl}, {"\x05"sv, kbCtrlE, modCtrl}, {"\x06"sv, kbCtrlF, modCtrl},
    {"\x07"sv, kbCtrlG, modCtrl}, {"\x08"sv, kbBack, 0}, {"\x09"sv, kbTab, 0},
    {"\x0A"sv, kbCtrlEnter, modCtrl}, {"\x0B"sv, kbCtrlK, modCtrl}, {"\x0C"sv, kbCtrlL, modCtrl},
    {"\x0D"sv, kbEnter, 0}, {"\x0E"sv, kbCtrlN, modCtrl}, {"\x0F"sv, kbCtrlO, modCtrl},
    {"\x10"sv, kbCtrlP, modCtrl}, {"\x11"sv, kbCtrlQ, modCtrl}, {"\x12"sv, kbCtrlR, modCtrl},
    {"\x13"sv, kbCtrlS, modCtrl}, {"\x14"sv, kbCtrlT, modCtrl}, {"\x15"sv, kbCtrlU, modCtrl},
    {"\x16"sv, kbCtrlV, modCtrl}, {"\x17"sv, kbCtrlW, modCtrl}, {"\x18"sv, kbCtrlX, modCtrl},
    {"\x19"sv, kbCtrlY, modCtrl}, {"\x1A"sv, kbCtrlZ, modCtrl},
    {"\x1C"sv, 0x2B1C, modCtrl}, {"\x1D"sv, 0x1B1D, modCtrl}, {"\x1E"sv, 0x071E, modCtrl},
    {"\x1F"sv, 0x0C1F, modCtrl},
    {"\x7F"sv, kbBack, 0},

    // cursor keys: normal mode (CSI) and application mode (SS3)
    {"\x1b[A"sv, kbUp, 0}, {"\x1b[B"sv, kbDown, 0}, {"\x1b[C"sv, kbRight, 0}, {"\x1b[D"sv, kbLeft, 0},
    {"\x1bOA"sv, kbUp, 0}, {"\x1bOB"sv, kbDown, 0}, {"\x1bOC"sv, kbRight, 0}, {"\x1bOD"sv, kbLeft, 0},
    // rxvt: Shift with CSI and a lower case letter, Ctrl with SS3 and a lower case letter
    {"\x1b[a"sv, kbUp, modShift}, {"\x1b[b"sv, kbDown, modShift},
    {"\x1b[c"sv, kbRight, modShift}, {"\x1b[d"sv, kbLeft, modShift},
    {"\x1bOa"sv, kbUp, modCtrl}, {"\x1bOb"sv, kbDown, modCtrl},
    {"\x1bOc"sv, kbRight, modCtrl}, {"\x1bOd"sv, kbLeft, modCtrl},

    // Home and End: xterm and VTE (CSI and SS3 H/F), VT220, tmux, screen, the Linux console and
    // PuTTY (CSI 1~ and 4~), rxvt (CSI 7~ and 8~)
    {"\x1b[H"sv, kbHome, 0}, {"\x1b[F"sv, kbEnd, 0}, {"\x1bOH"sv, kbHome, 0}, {"\x1bOF"sv, kbEnd, 0},
    {"\x1b[1~"sv, kbHome, 0}, {"\x1b[4~"sv, kbEnd, 0}, {"\x1b[7~"sv, kbHome, 0}, {"\x1b[8~"sv, kbEnd, 0},
    {"\x1b[2~"sv, kbIns, 0}, {"\x1b[3~"sv, kbDel, 0}, {"\x1b[5~"sv, kbPgUp, 0}, {"\x1b[6~"sv, kbPgDn, 0},
    {"\x1b[Z"sv, kbTab, modShift},

    // function keys: xterm F1..F4 in SS3, the VT220 numbering CSI 11~..24~, the Linux console's
    // F1..F5; rxvt, PuTTY and the Linux console send Shift-F3..Shift-F10 as the VT220's F13..F20
    {"\x1bOP"sv, kbF1, 0}, {"\x1bOQ"sv, kbF2, 0}, {"\x1bOR"sv, kbF3, 0}, {"\x1bOS"sv, kbF4, 0},
    {"\x1b[11~"sv, kbF1, 0}, {"\x1b[12~"sv, kbF2, 0}, {"\x1b[13~"sv, kbF3, 0}, {"\x1b[14~"sv, kbF4, 0},
    {"\x1b[15~"sv, kbF5, 0}, {"\x1b[17~"sv, kbF6, 0}, {"\x1b[18~"sv, kbF7, 0}, {"\x1b[19~"sv, kbF8, 0},
    {"\x1b[20~"sv, kbF9, 0}, {"\x1b[21~"sv, kbF10, 0}, {"\x1b[23~"sv, kbF11, 0}, {"\x1b[24~"sv, kbF12, 0},
    {"\x1b[[A"sv, kbF1, 0}, {"\x1b[[B"sv, kbF2, 0}, {"\x1b[[C"sv, kbF3, 0}, {"\x1b[[D"sv, kbF4, 0},
    {"\x1b[[E"sv, kbF5, 0},
    {"\x1b[25~"sv, kbF3, modShift}, {"\x1b[26~"sv, kbF4, modShift}, {"\x1b[28~"sv, kbF5, modShift},
    {"\x1b[29~"sv, kbF6, modShift}, {"\x1b[31~"sv, kbF7, modShift}, {"\x1b[32~"sv, kbF8, modShift},
    {"\x1b[33~"sv, kbF9, modShift}, {"\x1b[34~"sv, kbF10, modShift},

    // the numeric keypad in application mode: the grey keys keep their own codes
    {"\x1bOM"sv, kbEnter, 0}, {"\x1bOj"sv, 0x372A, 0}, {"\x1bOk"sv, kbGrayPlus, 0},
    {"\x1bOl"sv, 0x332C, 0}, {"\x1bOm"sv, kbGrayMinus, 0}, {"\x1bOn"sv, 0x532E, 0},
    {"\x1bOo"sv, 0x352F, 0}, {"\x1bOX"sv, 0x0D3D, 0},
    {"\x1bOp"sv, 0x5230, 0}, {"\x1bOq"sv, 0x4F31, 0}, {"\x1bOr"sv, 0x5032, 0}, {"\x1bOs"sv, 0x5133, 0},
    {"\x1bOt"sv, 0x4B34, 0}, {"\x1bOu"sv, 0x4C35, 0}, {"\x1bOv"sv, 0x4D36, 0}, {"\x1bOw"sv, 0x4737, 0},
    {"\x1bOx"sv, 0x4838, 0}, {"\x1bOy"sv, 0x4939, 0},
};

struct TModifiedKey {
    uint16_t key, shift, ctrl, alt;  // 0: the combination gives the plain key
};

// The codes the PC keyboard gives for a key with Shift, Ctrl or Alt held.
constexpr TModifiedKey kModifiedKeys[] = {
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1}, {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3}, {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5}, {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7}, {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9}, {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {kbUp, 0, kbCtrlUp, kbAltUp}, {kbDown, 0, kbCtrlDown, kbAltDown},
    {kbLeft, 0, kbCtrlLeft, kbAltLeft}, {kbRight, 0, kbCtrlRight, kbAltRight},
    {kbHome, 0, kbCtrlHome, kbAltHome}, {kbEnd, 0, kbCtrlEnd, kbAltEnd},
    {kbPgUp, 0, kbCtrlPgUp, kbAltPgUp}, {kbPgDn, 0, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns}, {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab}, {kbEnter, 0, kbCtrlEnter, kbAltEnter},
    {kbBack, 0, kbCtrlBack, kbAltBack}, {kbEsc, 0, 0, kbAltEsc},
    {kbGrayMinus, 0, kbCtrlGrayMinus, kbAltGrayMinus}, {kbGrayPlus, 0, kbCtrlGrayPlus, kbAltGrayPlus},
};

constexpr uint16_t kCtrlLetters[26] = {
    kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG, kbCtrlH, kbCtrlI, kbCtrlJ,
    kbCtrlK, kbCtrlL, kbCtrlM, kbCtrlN, kbCtrlO, kbCtrlP, kbCtrlQ, kbCtrlR, kbCtrlS, kbCtrlT,
    kbCtrlU, kbCtrlV, kbCtrlW, kbCtrlX, kbCtrlY, kbCtrlZ,
};

// Longer than any key sequence: a sequence of more bytes is noise and is dropped.
constexpr size_t kMaxSequence = 48;

const TKeySequence* FindSequence(std::string_view bytes)
{
    for (const TKeySequence& k : kSequences)
        if (k.bytes == bytes) return &k;
    return nullptr;
}

bool IsParam(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The key of a printable character: the character with the scan code of its key.
uint16_t CharKey(uint8_t ch)
{
    return uint16_t(ScanCodeOfChar(ch) << 8 | ch);
}

// The key of a typed character: its code page byte (with the scan code when ASCII). A character the
// code page lacks is dropped rather than typed as '?', and so are the glyphs of the control codes.
bool KeyOfCharacter(char32_t c, uint16_t& key)
{
    if (c == 0xFFFD || c < 0x20 || c == 0x7F) return false;
    uint8_t ch = UnicodeToCp437(c);
    if ((ch == '?' && c != U'?') || ch < 0x20 || ch == 0x7F) return false;
    key = ch < 0x80 ? CharKey(ch) : ch;
    return true;
}

// The numbers of a parameter string ("1;5"); nothing when it holds anything but digits and ';'.
std::optional<std::vector<int>> Numbers(std::string_view params)
{
    std::vector<int> nums(1, 0);
    for (char c : params) {
        if (c == ';') {
            nums.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (nums.back() < 100000) nums.back() = nums.back() * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return nums;
}

// The shift state the keyboard reports with the modifiers held.
uint8_t ShiftStateOf(uint8_t mods)
{
    return uint8_t(((mods & modShift) ? kbLeftShift : 0) | ((mods & modCtrl) ? kbCtrlShift : 0) |
                   ((mods & modAlt) ? kbAltShift : 0));
}

// The modifiers of xterm's parameter (2 Shift, 3 Alt, 5 Ctrl, ... ; Meta counts as Alt).
uint8_t ModsOfParam(int m)
{
    if (m < 2) return 0;
    int bits = m - 1;
    uint8_t mods = uint8_t(bits & (modShift | modAlt | modCtrl));
    if (bits & 8) mods |= modAlt;
    return mods;
}

}  // namespace

struct TKeyDecoder::TItem {
    enum TKind : uint8_t { NeedMore, Nothing, Key, Mouse };
    TKind kind = NeedMore;
    bool sequence = false;  // a complete escape sequence, so an Esc before it means Alt
    size_t length = 0;
    uint16_t key = 0;       // the key before its modifiers
    uint8_t mods = 0;
    TEvent mouse;

    static TItem More() { return {}; }
    static TItem Skip(size_t length)
    {
        TItem i;
        i.kind = Nothing;
        i.length = length;
        return i;
    }
    static TItem MakeKey(size_t length, uint16_t key, uint8_t mods)
    {
        TItem i;
        i.kind = Key;
        i.length = length;
        i.key = key;
        i.mods = mods;
        return i;
    }
    TItem& AsSequence()
    {
        sequence = true;
        return *this;
    }
};

TEvent ModifiedKeyEvent(uint16_t key, uint8_t mods)
{
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = key;
    e.ShiftState = ShiftStateOf(mods);
    for (const TModifiedKey& m : kModifiedKeys) {
        if (m.key != key) continue;
        // the keyboard ranks Alt above Ctrl above Shift
        if ((mods & modAlt) && m.alt) e.KeyCode = m.alt;
        else if ((mods & modCtrl) && m.ctrl) e.KeyCode = m.ctrl;
        else if ((mods & modShift) && m.shift) e.KeyCode = m.shift;
        return e;
    }
    uint8_t ch = uint8_t(key & 0xFF);
    if (ch >= 0x20 && ch < 0x7F && key == CharKey(ch)) {
        if (mods & modAlt) {
            // Alt-letters and Alt-digits have their codes; other keys give the key's scan code alone
            uint16_t alt = ch == ' ' ? uint16_t(kbAltSpace) : GetAltCode(char(ch));
            e.KeyCode = alt ? alt : uint16_t(key & 0xFF00);
        } else if ((mods & modCtrl) && UpCaseChar(ch) >= 'A' && UpCaseChar(ch) <= 'Z') {
            e.KeyCode = kCtrlLetters[UpCaseChar(ch) - 'A'];
        }
    }
    return e;
}

int EscapeDelayOf(const char* value)
{
    if (value == nullptr || *value == '\0') return TKeyDecoder::DefaultEscapeDelayMs;
    int ms = 0;
    for (const char* p = value; *p; ++p)
        if (*p < '0' || *p > '9') return TKeyDecoder::DefaultEscapeDelayMs;
    for (const char* p = value; *p; ++p) {
        ms = ms * 10 + (*p - '0');
        if (ms > TKeyDecoder::MaxEscapeDelayMs) return TKeyDecoder::MaxEscapeDelayMs;
    }
    return ms;
}

void TKeyDecoder::Feed(const char* bytes, size_t size, int64_t nowMs)
{
    pending_.append(bytes, size);
    Run(false);
    if (Waiting()) waitingSinceMs_ = nowMs;
}

int64_t TKeyDecoder::EscapeDueMs() const
{
    if (!Waiting()) return -1;
    // one Esc, or Esc pressed twice, may be the Esc key: it waits the short delay
    bool escapes = pending_.find_first_not_of('\x1b') == std::string::npos;
    return waitingSinceMs_ + (escapes ? escapeDelayMs : std::max(escapeDelayMs, SequenceDelayMs));
}

bool TKeyDecoder::FlushIfDue(int64_t nowMs)
{
    if (!Waiting() || nowMs < EscapeDueMs()) return false;
    Flush();
    return true;
}

void TKeyDecoder::Flush()
{
    // an overlong sequence that never got its final byte ends here, as a cut-short one does
    skip_ = TSkip::None;
    Run(true);
}

bool TKeyDecoder::Next(TEvent& event)
{
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void TKeyDecoder::Reset()
{
    pending_.clear();
    events_.clear();
    buttons_ = 0;
    skip_ = TSkip::None;
}

size_t TKeyDecoder::SkipOverlongTail(std::string_view s)
{
    // the bytes that the sequence's scanner would still have taken: parameters, then intermediates,
    // then the final byte (rxvt's '$' ends a CSI that has parameters)
    size_t i = 0;
    for (; i < s.size() && skip_ != TSkip::None; ++i) {
        uint8_t b = uint8_t(s[i]);
        switch (skip_) {
        case TSkip::CsiParams:
            if (IsParam(b)) continue;
            if (b == '$') break;
            if (IsIntermediate(b)) {
                skip_ = TSkip::CsiIntermediates;
                continue;
            }
            [[fallthrough]];
        case TSkip::CsiIntermediates:
            if (IsIntermediate(b)) continue;
            if (!IsFinal(b)) {
                skip_ = TSkip::None;
                return i;  // not part of the sequence: it is decoded on its own
            }
            break;
        case TSkip::Ss3Params:
            if (IsParam(b)) continue;
            if (!IsFinal(b)) {
                skip_ = TSkip::None;
                return i;
            }
            break;
        case TSkip::None:
            break;
        }
        skip_ = TSkip::None;  // the final byte, dropped with the rest
    }
    return i;
}

void TKeyDecoder::StartSkipping(std::string_view seq)
{
    // seq is an unfinished sequence, possibly behind an Alt Esc: where its scanner stands
    if (seq.size() >= 2 && seq[0] == 0x1B && seq[1] == 0x1B) seq.remove_prefix(1);
    if (seq.size() < 2 || seq[0] != 0x1B) {
        skip_ = TSkip::None;
        return;
    }
    if (seq[1] == 'O') {
        skip_ = TSkip::Ss3Params;
        return;
    }
    skip_ = TSkip::CsiParams;
    for (size_t i = 2; i < seq.size(); ++i)
        if (IsIntermediate(uint8_t(seq[i]))) skip_ = TSkip::CsiIntermediates;
}

size_t TKeyDecoder::Run(bool flushing)
{
    std::string_view s = pending_;
    size_t pos = SkipOverlongTail(s);
    while (pos < s.size()) {
        TItem item = DecodeOne(s.substr(pos), flushing);
        if (item.kind == TItem::NeedMore) {
            // A sequence is dropped whole when it runs longer than any key's, however its bytes
            // arrive: once that many are here without an end, the rest is dropped as it comes.
            if (s.size() - pos < kMaxSequence) break;
            StartSkipping(s.substr(pos));
            pos = s.size();
            break;
        }
        if (item.length > kMaxSequence) item = TItem::Skip(item.length);
        Emit(item);
        pos += item.length;
    }
    pending_.erase(0, pos);
    return pos;
}

void TKeyDecoder::Emit(const TItem& item)
{
    if (item.kind == TItem::Key) {
        events_.push_back(ModifiedKeyEvent(item.key, item.mods));
    } else if (item.kind == TItem::Mouse) {
        TEvent e = item.mouse;
        e.ShiftState = ShiftStateOf(item.mods);
        events_.push_back(e);
    }
}

TKeyDecoder::TItem TKeyDecoder::DecodeOne(std::string_view s, bool flushing)
{
    uint8_t b = uint8_t(s[0]);
    if (b == 0x1B) return DecodeEscape(s, flushing);
    if (b >= 0x20 && b < 0x7F) return TItem::MakeKey(1, CharKey(b), 0);
    if (b < 0x80) {
        const TKeySequence* k = FindSequence(s.substr(0, 1));
        return k ? TItem::MakeKey(1, k->key, k->mods) : TItem::Skip(1);
    }

    // UTF-8
    size_t need = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (need == 0) return TItem::Skip(1);
    for (size_t i = 1; i < need; ++i) {
        if (i == s.size()) return flushing ? TItem::Skip(i) : TItem::More();
        if ((uint8_t(s[i]) & 0xC0) != 0x80) return TItem::Skip(i);
    }
    char32_t c;
    uint16_t key;
    if (DecodeUtf8(s, 0, c) != need || !KeyOfCharacter(c, key)) return TItem::Skip(need);
    return TItem::MakeKey(need, key, 0);
}

TKeyDecoder::TItem TKeyDecoder::DecodeEscape(std::string_view s, bool flushing)
{
    if (s.size() == 1) return flushing ? TItem::MakeKey(1, kbEsc, 0) : TItem::More();
    uint8_t b = uint8_t(s[1]);
    if (b == '[' || b == 'O') return DecodeSequence(s, flushing);
    if (b == 0x1B) {
        // Esc before a whole sequence is Alt with that key (rxvt, and Alt on many systems);
        // otherwise the first Esc is a key of its own
        if (s.size() == 2) return flushing ? TItem::MakeKey(1, kbEsc, 0) : TItem::More();
        if (s[2] != '[' && s[2] != 'O') return TItem::MakeKey(1, kbEsc, 0);
        TItem inner = DecodeSequence(s.substr(1), flushing);
        if (inner.kind == TItem::NeedMore) return inner;
        if (!inner.sequence) return TItem::MakeKey(1, kbEsc, 0);
        inner.length += 1;
        inner.mods |= modAlt;
        return inner;
    }
    TItem plain = DecodeOne(s.substr(1), flushing);
    if (plain.kind == TItem::NeedMore) return plain;
    plain.length += 1;
    plain.mods |= modAlt;
    return plain;
}

TKeyDecoder::TItem TKeyDecoder::DecodeSequence(std::string_view s, bool flushing)
{
    // s begins with Esc '[' or Esc 'O'; cut short, the pair alone is Alt-[ or Alt-O
    uint8_t intro = uint8_t(s[1]);
    auto altIntro = [&] { return TItem::MakeKey(2, CharKey(intro), modAlt); };
    auto unfinished = [&](size_t have) {
        if (!flushing) return TItem::More();
        return have == 2 ? altIntro() : TItem::Skip(have);
    };
    size_t i = 2;

    if (intro == 'O') {
        while (i < s.size() && IsParam(uint8_t(s[i]))) ++i;
        if (i == s.size()) return unfinished(i);
        if (!IsFinal(uint8_t(s[i]))) return i == 2 ? altIntro() : TItem::Skip(i);
        return InterpretSs3(s.substr(0, i + 1));
    }

    if (i < s.size() && s[i] == '[') {
        // the Linux console's F1..F5: Esc [ [ A..E
        if (s.size() < 4) return unfinished(s.size());
        if (!IsFinal(uint8_t(s[3]))) return TItem::Skip(3);
        const TKeySequence* k = FindSequence(s.substr(0, 4));
        return (k ? TItem::MakeKey(4, k->key, k->mods) : TItem::Skip(4)).AsSequence();
    }
    while (i < s.size() && IsParam(uint8_t(s[i]))) ++i;
    bool rxvtShift = i > 2 && i < s.size() && s[i] == '$';  // rxvt ends Shift keys with '$'
    if (!rxvtShift)
        while (i < s.size() && IsIntermediate(uint8_t(s[i]))) ++i;
    if (i == s.size()) return unfinished(i);
    if (!rxvtShift && !IsFinal(uint8_t(s[i]))) return i == 2 ? altIntro() : TItem::Skip(i);
    std::string_view seq = s.substr(0, i + 1);
    if (seq == "\x1b[M") {
        // the old mouse report: three bytes follow, each a value plus 32
        if (s.size() < 6) return flushing ? TItem::Skip(s.size()) : TItem::More();
        int code = uint8_t(s[3]) - 32, x = uint8_t(s[4]) - 32, y = uint8_t(s[5]) - 32;
        return Mouse(code, x, y, (code & 3) == 3 && !(code & 32), 6).AsSequence();
    }
    return InterpretCsi(seq).AsSequence();
}

TKeyDecoder::TItem TKeyDecoder::InterpretSs3(std::string_view seq)
{
    if (const TKeySequence* k = FindSequence(seq)) return TItem::MakeKey(seq.size(), k->key, k->mods).AsSequence();
    // older xterm and Konsole: Esc O 5 P for Ctrl-F1
    auto nums = Numbers(seq.substr(2, seq.size() - 3));
    std::string base = "\x1bO"s + seq.back();
    const TKeySequence* k = FindSequence(base);
    if (!nums || nums->size() > 2 || !k) return TItem::Skip(seq.size()).AsSequence();
    return TItem::MakeKey(seq.size(), k->key, uint8_t(k->mods | ModsOfParam(nums->back()))).AsSequence();
}

TKeyDecoder::TItem TKeyDecoder::InterpretCsi(std::string_view seq)
{
    size_t n = seq.size();
    if (const TKeySequence* k = FindSequence(seq)) return TItem::MakeKey(n, k->key, k->mods);
    char final = seq.back();
    std::string_view params = seq.substr(2, n - 3);

    if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm')) {
        auto nums = Numbers(params.substr(1));
        if (!nums || nums->size() != 3) return TItem::Skip(n);
        return Mouse((*nums)[0], (*nums)[1], (*nums)[2], final == 'm', n);
    }

    auto nums = Numbers(params);
    if (!nums) return TItem::Skip(n);
    auto listed = [&](std::string_view base, uint8_t mods) {
        const TKeySequence* k = FindSequence(base);
        return k ? TItem::MakeKey(n, k->key, uint8_t(k->mods | mods)) : TItem::Skip(n);
    };
    // a character with modifiers: xterm's modifyOtherKeys (CSI 27;m;c~) and CSI c;m u
    auto character = [&](int code, uint8_t mods) {
        uint16_t key = 0;
        if (code >= 0 && code < 0x80 && code != 0x1B && (code < 0x20 || code == 0x7F)) {
            const TKeySequence* k = FindSequence(std::string(1, char(code)));
            if (!k) return TItem::Skip(n);
            return TItem::MakeKey(n, k->key, uint8_t(k->mods | mods));
        }
        if (code == 0x1B) key = kbEsc;
        else if (code < 0 || code > 0x10FFFF || !KeyOfCharacter(char32_t(code), key)) return TItem::Skip(n);
        return TItem::MakeKey(n, key, mods);
    };

    if (final == '~' || final == '^' || final == '$' || final == '@') {
        if (final == '~' && nums->size() == 3 && (*nums)[0] == 27) return character((*nums)[2], ModsOfParam((*nums)[1]));
        std::string base = "\x1b[" + std::to_string((*nums)[0]) + "~";
        if (final == '~' && nums->size() == 2) return listed(base, ModsOfParam((*nums)[1]));
        // rxvt: '^' Ctrl, '$' Shift, '@' Ctrl and Shift
        uint8_t mods = final == '^' ? modCtrl : final == '$' ? modShift : final == '@' ? uint8_t(modCtrl | modShift) : 0;
        if (mods && nums->size() == 1) return listed(base, mods);
        return TItem::Skip(n);
    }
    if (final == 'u' && nums->size() <= 2) return character((*nums)[0], nums->size() == 2 ? ModsOfParam((*nums)[1]) : 0);
    if (nums->size() == 1 || (nums->size() == 2 && (*nums)[0] == 1)) {
        // CSI 1;5A, CSI 1;2P: the last number holds the modifiers, the letter names the key
        // (F1..F4 have their plain form in SS3)
        uint8_t mods = ModsOfParam(nums->back());
        bool ss3 = final >= 'P' && final <= 'S';
        return listed((ss3 ? "\x1bO"s : "\x1b["s) + final, mods);
    }
    return TItem::Skip(n);
}

TKeyDecoder::TItem TKeyDecoder::Mouse(int code, int x, int y, bool release, size_t length)
{
    TItem item = TItem::Skip(length);
    uint8_t mods = uint8_t(((code & 4) ? modShift : 0) | ((code & 8) ? modAlt : 0) | ((code & 16) ? modCtrl : 0));
    if (code & 64) {
        // the wheel: 64 up, 65 down, 66 and 67 sideways
        if (release || !wheelAsKeys || (code & 3) > 1 || (code & 128)) return item;
        return TItem::MakeKey(length, (code & 1) ? kbDown : kbUp, 0);
    }
    if (code & 128) return item;  // buttons 8 to 11
    static constexpr uint8_t kButtons[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    uint8_t button = kButtons[code & 3];
    TEvent& e = item.mouse;
    if (code & 32) {
        e.What = evMouseMove;
        if (button) buttons_ |= button;
        else buttons_ = 0;
    } else if (release) {
        e.What = evMouseUp;
        if (button) buttons_ &= uint8_t(~button);
        else buttons_ = 0;  // the old report does not say which button went up
    } else {
        if (!button) return item;
        e.What = evMouseDown;
        buttons_ |= button;
    }
    e.Buttons = buttons_;
    e.Where = {std::max(x, 1) - 1, std::max(y, 1) - 1};
    item.kind = TItem::Mouse;
    item.mods = mods;
    return item;
}
