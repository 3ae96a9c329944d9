// The terminal input decoder against the byte sequences of xterm, VTE, tmux/screen, rxvt, the Linux
// console and PuTTY.
#include "tv/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One event as text: "4300" for a key, "5C00/02" with its shift state, "down(4,2)b1/04" for the mouse.
std::string Describe(const TEvent& e)
{
    // The longest text, a mouse event with full-width coordinates, stays well under 64 characters,
    // and snprintf cuts at the buffer's size in any case.
    char buf[64];
    // A null what marks an event that is neither a press, a release nor a move; unless it is a key
    // it gets the "what" form with its raw number, so an unexpected event shows up in the failure
    // text instead of vanishing.
    const char* what = e.What == evMouseDown ? "down" : e.What == evMouseUp ? "up" : e.What == evMouseMove ? "move" : nullptr;
    // The four hex digits hold the scan code in the high byte and the character in the low one:
    // 1E61 is scan code 1E with 'a' (61h), and 4800 is a key without a character.
    if (e.What == evKeyDown)
        std::snprintf(buf, sizeof buf, "%04X", unsigned(e.KeyCode));
    else if (what)
        std::snprintf(buf, sizeof buf, "%s(%d,%d)b%d", what, e.Where.x, e.Where.y, int(e.Buttons));
    else
        std::snprintf(buf, sizeof buf, "what%04X", unsigned(e.What));
    std::string s = buf;
    // The suffix appears for a nonzero state, so an expected text without a slash also asserts
    // that no modifier was reported.
    if (e.ShiftState) {
        std::snprintf(buf, sizeof buf, "/%02X", unsigned(e.ShiftState));
        s += buf;
    }
    return s;
}

// Takes the waiting events out of the decoder and joins them with single spaces. An empty result
// means that nothing was decoded, and a second call shows just what came in between, which the
// tests with several steps on one decoder rely on.
std::string Drain(TKeyDecoder& d)
{
    std::string all;
    TEvent e;
    while (d.Next(e)) {
        if (!all.empty()) all += ' ';
        all += Describe(e);
    }
    return all;
}

// The events of bytes that arrive at once and are followed by the timeout.
std::string Decode(std::string_view bytes)
{
    TKeyDecoder d;
    d.Feed(bytes);
    // Without this a trailing Esc or a begun sequence would stay pending and be missing from the
    // result; with it "\x1b[" ends as Alt-[, 1A00/08.
    d.Flush();
    return Drain(d);
}

// The bytes are a std::string rather than a char pointer because Ctrl-Space is a zero byte, which
// would end a C string at length 0.
struct TCase {
    const char* name;
    std::string bytes;
    const char* events;
};

void RunTable(const std::vector<TCase>& cases)
{
    // Decode builds a new decoder for each row, so pending bytes and held mouse buttons don't leak
    // from one row to the next. EXPECT lets the rows after a failure run too, and the name tells
    // which one failed.
    for (const TCase& c : cases) EXPECT_EQ(Decode(c.bytes), c.events) << c.name;
}

// Shift states as Describe prints them: 02 Shift, 04 Ctrl, 08 Alt.
const std::vector<TCase> kKeys = {
    // plain keys
    {"Enter (CR)", "\r", "1C0D"},
    {"Ctrl-Enter (LF)", "\n", "1C0A/04"},
    {"Tab", "\t", "0F09"},
    {"Backspace 7Fh", "\x7f", "0E08"},
    {"Backspace 08h", "\b", "0E08"},
    {"Ctrl-A", "\x01", "1E01/04"},
    {"Ctrl-C", "\x03", "2E03/04"},
    {"Ctrl-Q", "\x11", "1011/04"},
    {"Ctrl-S", "\x13", "1F13/04"},
    {"Ctrl-Y", "\x19", "1519/04"},
    {"Ctrl-Z", "\x1a", "2C1A/04"},
    {"Ctrl-Space", std::string(1, '\0'), "0300/04"},
    {"space", " ", "3920"},
    {"a", "a", "1E61"},
    {"X", "X", "2D58"},
    {"digit", "7", "0837"},
    {"plus", "+", "0D2B"},

    // cursor keys, normal and application mode
    {"Up CSI", "\x1b[A", "4800"},
    {"Down CSI", "\x1b[B", "5000"},
    {"Right CSI", "\x1b[C", "4D00"},
    {"Left CSI", "\x1b[D", "4B00"},
    {"Up SS3", "\x1bOA", "4800"},
    {"Down SS3", "\x1bOB", "5000"},
    {"Right SS3", "\x1bOC", "4D00"},
    {"Left SS3", "\x1bOD", "4B00"},

    // Home, End and the editing block
    {"Home xterm CSI H", "\x1b[H", "4700"},
    {"End xterm CSI F", "\x1b[F", "4F00"},
    {"Home xterm SS3 H", "\x1bOH", "4700"},
    {"End xterm SS3 F", "\x1bOF", "4F00"},
    {"Home tmux/Linux CSI 1~", "\x1b[1~", "4700"},
    {"End tmux/Linux CSI 4~", "\x1b[4~", "4F00"},
    {"Home rxvt CSI 7~", "\x1b[7~", "4700"},
    {"End rxvt CSI 8~", "\x1b[8~", "4F00"},
    {"Ins", "\x1b[2~", "5200"},
    {"Del", "\x1b[3~", "5300"},
    {"PgUp", "\x1b[5~", "4900"},
    {"PgDn", "\x1b[6~", "5100"},
    {"Shift-Tab", "\x1b[Z", "0F00/02"},

    // function keys
    {"F1 SS3", "\x1bOP", "3B00"},
    {"F2 SS3", "\x1bOQ", "3C00"},
    {"F3 SS3", "\x1bOR", "3D00"},
    {"F4 SS3", "\x1bOS", "3E00"},
    {"F1 VT220", "\x1b[11~", "3B00"},
    {"F2 VT220", "\x1b[12~", "3C00"},
    {"F3 VT220", "\x1b[13~", "3D00"},
    {"F4 VT220", "\x1b[14~", "3E00"},
    {"F5", "\x1b[15~", "3F00"},
    {"F6", "\x1b[17~", "4000"},
    {"F7", "\x1b[18~", "4100"},
    {"F8", "\x1b[19~", "4200"},
    {"F9", "\x1b[20~", "4300"},
    {"F10", "\x1b[21~", "4400"},
    {"F11", "\x1b[23~", "8500"},
    {"F12", "\x1b[24~", "8600"},
    {"F1 Linux console", "\x1b[[A", "3B00"},
    {"F2 Linux console", "\x1b[[B", "3C00"},
    {"F3 Linux console", "\x1b[[C", "3D00"},
    {"F4 Linux console", "\x1b[[D", "3E00"},
    {"F5 Linux console", "\x1b[[E", "3F00"},
    {"Shift-F3 rxvt/Linux as F13", "\x1b[25~", "5600/02"},
    {"Shift-F10 rxvt/Linux as F20", "\x1b[34~", "5D00/02"},

    // xterm's modifier parameter: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl-Shift, 8 all
    {"Shift-F9", "\x1b[20;2~", "5C00/02"},
    {"Ctrl-F9", "\x1b[20;5~", "6600/04"},
    {"Alt-F9", "\x1b[20;3~", "7000/08"},
    {"Ctrl-Shift-F9 gives Ctrl-F9", "\x1b[20;6~", "6600/06"},
    {"Ctrl-F4", "\x1b[1;5S", "6100/04"},
    {"Shift-F1", "\x1b[1;2P", "5400/02"},
    {"Alt-F2", "\x1b[1;3Q", "6900/08"},
    {"Ctrl-F1 old SS3 form", "\x1bO5P", "5E00/04"},
    {"Shift-F12", "\x1b[24;2~", "8800/02"},
    {"Ctrl-F11", "\x1b[23;5~", "8900/04"},
    {"Alt-F12", "\x1b[24;3~", "8C00/08"},
    {"Ctrl-PgUp", "\x1b[5;5~", "8400/04"},
    {"Ctrl-PgDn", "\x1b[6;5~", "7600/04"},
    {"Ctrl-Left", "\x1b[1;5D", "7300/04"},
    {"Ctrl-Right", "\x1b[1;5C", "7400/04"},
    {"Ctrl-Up", "\x1b[1;5A", "8D00/04"},
    {"Ctrl-Down", "\x1b[1;5B", "9100/04"},
    {"Ctrl-Home", "\x1b[1;5H", "7700/04"},
    {"Ctrl-End", "\x1b[1;5F", "7500/04"},
    {"Shift-Up keeps the code", "\x1b[1;2A", "4800/02"},
    {"Alt-Left", "\x1b[1;3D", "9B00/08"},
    {"all modifiers: Alt wins", "\x1b[1;8A", "9800/0E"},
    {"Meta counts as Alt", "\x1b[1;9A", "9800/08"},
    {"Shift-Ins", "\x1b[2;2~", "0500/02"},
    {"Ctrl-Ins", "\x1b[2;5~", "0400/04"},
    {"Shift-Del", "\x1b[3;2~", "0700/02"},
    {"Ctrl-Del", "\x1b[3;5~", "0600/04"},
    {"Ctrl-Home old form", "\x1b[5H", "7700/04"},

    // rxvt's own modifier forms
    {"rxvt Shift-Up", "\x1b[a", "4800/02"},
    {"rxvt Shift-Left", "\x1b[d", "4B00/02"},
    {"rxvt Ctrl-Left", "\x1bOd", "7300/04"},
    {"rxvt Ctrl-Right", "\x1bOc", "7400/04"},
    {"rxvt Ctrl-PgUp", "\x1b[5^", "8400/04"},
    {"rxvt Ctrl-F1", "\x1b[11^", "5E00/04"},
    {"rxvt Shift-Ins", "\x1b[2$", "0500/02"},
    {"rxvt Shift-Home", "\x1b[7$", "4700/02"},
    {"rxvt Ctrl-Shift-F3", "\x1b[25^", "6000/06"},
    {"rxvt Ctrl-Shift-F1", "\x1b[11@", "5E00/06"},

    // the keypad in application mode
    {"grey minus", "\x1bOm", "4A2D"},
    {"grey plus", "\x1bOk", "4E2B"},
    {"grey star", "\x1bOj", "372A"},
    {"keypad Enter", "\x1bOM", "1C0D"},
    {"keypad 5", "\x1bOu", "4C35"},
    {"keypad 0", "\x1bOp", "5230"},

    // characters with modifiers (modifyOtherKeys, CSI u)
    {"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", "1C0A/04"},
    {"modifyOtherKeys Alt-x", "\x1b[27;3;120~", "2D00/08"},
    {"CSI u Ctrl-a", "\x1b[97;5u", "1E01/04"},
    {"CSI u Esc", "\x1b[27u", "011B"},
    {"CSI u accented letter", "\x1b[236u", "008D"},
};

// The rows of kKeys are used again by SequencesSplitAnywhereGiveTheSameKey, which cuts them at
// every position without a timeout. A new row must therefore be complete by its last byte and give
// no event before it; sequences that need Flush belong in another table.
TEST(KeyDecoder, KeysOfEveryTerminalFamily)
{
    RunTable(kKeys);
}

TEST(KeyDecoder, EscBeforeAKeyMeansAlt)
{
    // "\x1bO" and "\x1b[" are the beginnings of longer sequences, so they become Alt-O and Alt-[
    // when Flush ends the wait or when a byte follows that can't continue them; that byte is then
    // decoded by itself, as the Enter in "1800/08 1C0D". Literals such as "\x1b" "1" are written
    // in two parts because a hex escape takes in the hex digits that follow it.
    RunTable({
        {"Alt-x", "\x1bx", "2D00/08"},
        {"Alt-X (upper case)", "\x1bX", "2D00/08"},
        {"Alt-q", "\x1bq", "1000/08"},
        {"Alt-m", "\x1bm", "3200/08"},
        {"Alt-1", "\x1b" "1", "7800/08"},
        {"Alt-9", "\x1b" "9", "8000/08"},
        {"Alt-0", "\x1b" "0", "8100/08"},
        {"Alt-minus", "\x1b-", "8200/08"},
        {"Alt-equal", "\x1b=", "8300/08"},
        {"Alt-Space", "\x1b ", "0200/08"},
        {"Alt-comma gives its scan code", "\x1b,", "3300/08"},
        {"Alt-Enter", "\x1b\r", "1C00/08"},
        {"Alt-Backspace", "\x1b\x7f", "0E00/08"},
        {"Alt-Tab", "\x1b\t", "A500/08"},
        {"Alt-Ctrl-A", "\x1b\x01", "1E01/0C"},
        {"Alt-accented letter", "\x1b\xc3\xac", "008D/08"},
        {"Alt-O alone after the timeout", "\x1bO", "1800/08"},
        {"Alt-[ alone after the timeout", "\x1b[", "1A00/08"},
        {"Alt-O then Enter", "\x1bO\r", "1800/08 1C0D"},
        {"Alt-[ then Esc", "\x1b[\x1b", "1A00/08 011B"},
        {"Esc before an arrow: Alt-Up", "\x1b\x1b[A", "9800/08"},
        {"Esc before SS3 F1: Alt-F1", "\x1b\x1bOP", "6800/08"},
        {"Esc before Shift-F9: Alt wins", "\x1b\x1b[20;2~", "7000/0A"},
        {"Esc before Alt-x: two keys", "\x1b\x1bx", "011B 2D00/08"},
        {"Esc before Alt-O cut short", "\x1b\x1bO", "011B 1800/08"},
    });
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout)
{
    TKeyDecoder d;
    d.Feed("\x1b");
    EXPECT_TRUE(d.Waiting());
    // The pending Esc must not be handed out early: once delivered as 011B it could no longer turn
    // the next byte into an Alt key.
    EXPECT_EQ(Drain(d), "");
    d.Flush();
    EXPECT_FALSE(d.Waiting());
    EXPECT_EQ(Drain(d), "011B");

    // a key within the timeout joins the Esc
    d.Feed("\x1b");
    d.Feed("k");
    // There is no Flush here: 'k' begins no sequence, so Esc and 'k' make Alt-K as soon as the
    // second byte is in.
    EXPECT_EQ(Drain(d), "2500/08");

    // after the timeout it stands alone
    d.Feed("\x1b");
    // Flush puts the Esc in the queue without clearing the queue, so the Drain below finds both
    // keys, in the order they were typed.
    d.Flush();
    d.Feed("k");
    EXPECT_EQ(Drain(d), "011B 256B");

    // Esc pressed twice, and three times
    EXPECT_EQ(Decode("\x1b\x1b"), "011B 011B");
    EXPECT_EQ(Decode("\x1b\x1b\x1b"), "011B 011B 011B");

    // Esc then a key that has no sequence of its own waits for nothing
    d.Feed("\x1b\x1b\r");
    // Enter can't begin a sequence, so the matter is settled without a timeout: the first Esc
    // stands alone and the second one joins the Enter as Alt-Enter.
    EXPECT_FALSE(d.Waiting());
    EXPECT_EQ(Drain(d), "011B 1C00/08");
}

TEST(KeyDecoder, EscDelayTakesMillisecondsUpToTheCeiling)
{
    // Text that isn't purely digits, including an empty one, a sign, a unit or a leading space,
    // falls back to 25. A valid number is cut to 100, even one too long for a 64-bit integer, so
    // overflow must not wrap or count as bad text. "0" is a value of its own and not a reason for
    // the default.
    const std::vector<std::pair<const char*, int>> values = {
        {nullptr, 25}, {"", 25}, {"0", 0}, {"10", 10}, {"25", 25}, {"100", 100}, {"101", 100},
        {"1000", 100}, {"99999999999999999999", 100}, {"-5", 25}, {"abc", 25}, {"10ms", 25}, {" 10", 25},
    };
    for (const auto& [value, ms] : values) EXPECT_EQ(EscapeDelayOf(value), ms) << (value ? value : "(unset)");
    // A decoder that nobody configured has the same delay as an unset value gives; the two
    // defaults must be changed together.
    EXPECT_EQ(TKeyDecoder().escapeDelayMs, 25);
}

// Bytes read at a time of the test's own clock.
void FeedAt(TKeyDecoder& d, std::string_view bytes, int64_t ms)
{
    // Handing the time in lets the tests compare deadlines to the exact millisecond without
    // sleeping.
    d.Feed(bytes.data(), bytes.size(), ms);
}

TEST(KeyDecoder, ALoneEscStandsAloneAfterTheDelayFromTheLastByte)
{
    TKeyDecoder d;
    // a lone Esc: 25 ms
    FeedAt(d, "\x1b", 1000);
    // The deadline is the time of the last read plus escapeDelayMs: 1000 + 25.
    EXPECT_EQ(d.EscapeDueMs(), 1025);
    // The deadline itself counts as due: 1024 is one millisecond early and changes nothing, 1025
    // releases the Esc. The result tells the caller whether a flush took place.
    EXPECT_FALSE(d.FlushIfDue(1024));
    EXPECT_TRUE(d.FlushIfDue(1025));
    EXPECT_EQ(Drain(d), "011B");
    // -1 means that nothing is waiting, so a caller must not take it for a time already past.
    EXPECT_EQ(d.EscapeDueMs(), -1);

    // Esc pressed twice: the wait counts from the second one
    FeedAt(d, "\x1b", 2000);
    FeedAt(d, "\x1b", 2020);
    // 2020 + 25. Counted from the first Esc the wait would end at 2025, too soon for the rest of
    // an Alt-arrow, which also begins with two Escs.
    EXPECT_EQ(d.EscapeDueMs(), 2045);
    EXPECT_TRUE(d.FlushIfDue(2045));
    EXPECT_EQ(Drain(d), "011B 011B");

    // a key taken whole and an Esc behind it in the same read: the Esc waits from this read
    FeedAt(d, "\x1b\x1b", 3000);
    // The 'x' completes Alt-X with the second of the two earlier Escs, which leaves the first as a
    // key of its own. The Esc behind the 'x' is new and takes the time of this read, so it is due
    // at 3040 + 25 = 3065 and not at 3025.
    FeedAt(d, "x\x1b", 3040);
    EXPECT_EQ(Drain(d), "011B 2D00/08");
    EXPECT_EQ(d.EscapeDueMs(), 3065);

    // a sequence begun waits longer for its rest than a lone Esc
    TKeyDecoder begun;
    FeedAt(begun, "\x1b[1;", 100);
    // Once a byte after the Esc shows that a sequence has begun, SequenceDelayMs replaces
    // escapeDelayMs, so a short Esc delay doesn't tear apart a key that arrives slowly.
    EXPECT_EQ(begun.EscapeDueMs(), 100 + TKeyDecoder::SequenceDelayMs);

    // no delay: a lone Esc stands alone at once, Alt still comes in one read
    TKeyDecoder quick;
    // With a zero delay the Esc is due in the very millisecond of its read. Bytes of the same read
    // are joined inside Feed, before a caller can ask for a flush, which is why "\x1bx" still
    // gives Alt-X.
    quick.escapeDelayMs = 0;
    FeedAt(quick, "\x1b", 10);
    EXPECT_TRUE(quick.FlushIfDue(10));
    FeedAt(quick, "\x1bx", 20);
    EXPECT_EQ(Drain(quick), "011B 2D00/08");
}

// A slow link: every byte of a key 20 ms after the one before, and the reader flushing whenever the
// decoder says its wait is over, as the terminal driver does.
TEST(KeyDecoder, KeysSplitTwentyMillisecondsApartStayWhole)
{
    const std::vector<TCase> cases = {
        {"F10", "\x1b[21~", "4400"},
        {"Alt-F10", "\x1b\x1b[21~", "7100/08"},
        {"Ctrl-Up", "\x1b[1;5A", "8D00/04"},
        {"F1 in SS3", "\x1bOP", "3B00"},
        {"Alt-X", "\x1bx", "2D00/08"},
        {"Alt-Up", "\x1b\x1b[A", "9800/08"},
        {"mouse press", "\x1b[<0;12;7M", "down(11,6)b1"},
    };
    for (const TCase& c : cases) {
        TKeyDecoder d;
        // The delay has to be larger than the 20 ms gap between bytes, or the Esc would rightly be
        // released before its key is complete.
        d.escapeDelayMs = 25;
        int64_t now = 5000;
        for (char byte : c.bytes) {
            // Asks at each millisecond between two bytes, such as 5001 to 5019 before the one at
            // 5020. For Alt-Up the second Esc comes at 5020 and the '[' at 5040; a wait counted
            // from the first Esc would end at 5025, inside the polled range, and split the key.
            // Before the first byte the decoder is empty and the calls do nothing.
            for (int64_t t = now - 19; t < now; ++t) d.FlushIfDue(t);
            FeedAt(d, std::string_view(&byte, 1), now);
            now += 20;
        }
        // Far past the last deadline, so leftover bytes would be forced out and spoil the
        // comparison.
        d.FlushIfDue(now + 1000);
        EXPECT_EQ(Drain(d), c.events) << c.name;
    }
}

TEST(KeyDecoder, SequencesSplitAnywhereGiveTheSameKey)
{
    // A copy of the key table, extended with kinds of input it lacks. In the old mouse report the
    // three bytes after M are data, not text: the space is 32 - 32 = button 0, and '!' is 33 - 32
    // = column or row 1, which is 0 when counted from zero.
    std::vector<TCase> cases = kKeys;
    cases.push_back({"Alt-Up", "\x1b\x1b[A", "9800/08"});
    cases.push_back({"mouse press", "\x1b[<0;12;7M", "down(11,6)b1"});
    cases.push_back({"old mouse press", "\x1b[M !!", "down(0,0)b1"});
    cases.push_back({"UTF-8", "\xe2\x94\x80", "00C4"});
    for (const TCase& c : cases) {
        // A one-byte row has no place to cut and skips this loop; the byte-by-byte run below still
        // covers it.
        for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
            TKeyDecoder d;
            d.Feed(c.bytes.substr(0, cut));
            // Each proper beginning has to leave the decoder waiting and silent. If it weren't
            // waiting, the driver would have no deadline for the rest; if it gave an event, part
            // of the key would turn into another one.
            EXPECT_TRUE(d.Waiting()) << c.name << " cut at " << cut;
            EXPECT_EQ(Drain(d), "") << c.name << " cut at " << cut;
            d.Feed(c.bytes.substr(cut));
            // No Flush was called, so the last byte alone has to complete the key.
            EXPECT_FALSE(d.Waiting()) << c.name << " cut at " << cut;
            EXPECT_EQ(Drain(d), c.events) << c.name << " cut at " << cut;
        }
        // and byte by byte
        TKeyDecoder d;
        for (char b : c.bytes) d.Feed(&b, 1);
        EXPECT_EQ(Drain(d), c.events) << c.name << " byte by byte";
    }
}

// The events of bytes fed in the pieces that the cuts give (positions where a new read begins).
std::string DecodeInPieces(const std::string& bytes, const std::vector<size_t>& cuts)
{
    // The cuts must be in ascending order and within the bytes, since cut - from is unsigned and
    // would wrap. For five bytes and cuts 2 and 3 the reads are bytes 0-1, 2 and 3-4; no cuts
    // means one read. Flush comes once, after the last piece, because a flush between pieces would
    // change the keys.
    TKeyDecoder d;
    size_t from = 0;
    for (size_t cut : cuts) {
        d.Feed(std::string_view(bytes).substr(from, cut - from));
        from = cut;
    }
    d.Feed(std::string_view(bytes).substr(from));
    d.Flush();
    return Drain(d);
}

TEST(KeyDecoder, TheSameBytesGiveTheSameKeysHoweverTheyArrive)
{
    // Sixty digits are enough to take a sequence past the 48 bytes that the decoder still accepts
    // as a key.
    const std::string ones(60, '1');
    // The limit is tested on both sides: Esc, '[', 44 zeros and "1A" make 48 bytes and give Up,
    // while one more zero gives nothing. Past the limit the bytes are still followed to the end of
    // the sequence, so the digits don't come out as typed text. A final byte is swallowed with the
    // rest, whereas a control byte or an Esc that breaks the sequence is kept as a key.
    const std::vector<TCase> streams = {
        {"keys and text", "a\x1b[Ab\x1bOPc\r", "1E61 4800 3062 3B00 2E63 1C0D"},
        {"Alt and Esc", "\x1bx\x1b\x1b[A\x1b\x1bx\x1b\x1b", "2D00/08 9800/08 011B 2D00/08 011B 011B"},
        {"mouse among keys", "\x1b[<0;5;3M\x1b[M#%'q", "down(4,2)b1 up(4,6)b0 1071"},
        {"UTF-8 among keys", "\xc3\xa0\x1b[D\xe2\x94\x80", "0085 4B00 00C4"},
        {"a sequence of 48 bytes is a key", "\x1b[" + std::string(44, '0') + "1A", "4800"},
        {"one of 49 is noise", "\x1b[" + std::string(45, '0') + "1A", ""},
        {"overlong CSI dropped to its final byte", "\x1b[" + ones + "Ax", "2D78"},
        {"overlong CSI ended by a control byte", "\x1b[" + ones + "\r", "1C0D"},
        {"overlong CSI with intermediates", "\x1b[" + ones + "   qz", "2C7A"},
        {"overlong rxvt Shift key", "\x1b[" + ones + "$z", "2C7A"},
        {"overlong SS3", "\x1bO" + ones + "Pk", "256B"},
        {"overlong behind an Alt Esc", "\x1b\x1b[" + ones + "~\x1b[B", "5000"},
        {"overlong mouse report", "\x1b[<0;" + ones + ";1Mk", "256B"},
        {"overlong then Esc", "\x1b[" + ones + "\x1b", "011B"},
    };
    for (const TCase& c : streams) {
        const std::string& b = c.bytes;
        const size_t n = b.size();
        // The undivided read is the reference. If it is already wrong, comparing the cuts would
        // merely repeat the failure, so the test stops here.
        ASSERT_EQ(DecodeInPieces(b, {}), c.events) << c.name;
        // Returns false at the first wrong cut so that the loops below can stop: one report per
        // stream instead of thousands, while ADD_FAILURE lets the other streams go on.
        auto check = [&](const std::vector<size_t>& cuts) {
            std::string got = DecodeInPieces(b, cuts);
            if (got == c.events) return true;
            std::string where;
            for (size_t cut : cuts) where += " " + std::to_string(cut);
            ADD_FAILURE() << c.name << " cut at" << where << ": " << got;
            return false;
        };
        // There are 2^(n-1) ways to cut n bytes, at most 32768 for 16, so longer streams get a
        // selection instead. Bit i-1 of the mask means a cut before byte i: for n = 4, mask 5 cuts
        // at 1 and 3 and gives reads of 1, 2 and 1 bytes.
        if (n <= 16) {
            // every way of cutting the bytes into reads
            for (uint32_t mask = 0; mask < (1u << (n - 1)); ++mask) {
                std::vector<size_t> cuts;
                for (size_t i = 1; i < n; ++i)
                    if (mask & (1u << (i - 1))) cuts.push_back(i);
                if (!check(cuts)) break;
            }
            continue;
        }
        // every read of one or two cuts, and reads of each fixed size
        bool ok = true;
        // Starting j at i covers the single cuts in the same loops: equal values are passed as one
        // cut, because a pair of them would add an empty read.
        for (size_t i = 1; i < n && ok; ++i)
            for (size_t j = i; j < n && ok; ++j) ok = check(i == j ? std::vector<size_t>{i} : std::vector<size_t>{i, j});
        // Step 1 is the byte-by-byte case; the larger steps make the read borders fall at shifting
        // places in the sequences.
        for (size_t step = 1; step <= 7 && ok; ++step) {
            std::vector<size_t> cuts;
            for (size_t i = step; i < n; i += step) cuts.push_back(i);
            ok = check(cuts);
        }
    }
}

TEST(KeyDecoder, KeysInARowKeepTheirOrder)
{
    EXPECT_EQ(Decode("a\x1b[Ab\x1bOPc\r"), "1E61 4800 3062 3B00 2E63 1C0D");
    // Nothing separates the keys, so the decoder has to find where each one ends: '~' closes the
    // first, 'S' the second, and the Esc after it opens a new key instead of belonging to Ctrl-F4.
    EXPECT_EQ(Decode("\x1b[20;2~\x1b[1;5S\x1bx"), "5C00/02 6100/04 2D00/08");
}

TEST(KeyDecoder, Utf8TextArrivesAsCodePage437)
{
    // Characters above ASCII have no scan code, hence 00 in the high byte, while the curly
    // apostrophe becomes the ASCII one and gets that key's code, 2827. What has no place in the
    // code page gives no event rather than a substitute. Broken UTF-8 is dropped without taking
    // the next good byte along: the 'a' behind a cut lead byte still arrives.
    RunTable({
        {"i grave", "\xc3\xac", "008D"},
        {"e grave and e acute", "\xc3\xa8\xc3\xa9", "008A 0082"},
        {"a grave, o grave, u grave", "\xc3\xa0\xc3\xb2\xc3\xb9", "0085 0095 0097"},
        {"word", "Citt\xc3\xa0", "2E43 1769 1474 1474 0085"},
        {"box drawing", "\xe2\x95\x94", "00C9"},
        {"pound sign", "\xc2\xa3", "009C"},
        {"curly apostrophe becomes ASCII", "\xe2\x80\x99", "2827"},
        {"euro sign is not in the code page", "\xe2\x82\xac", ""},
        {"emoji is not in the code page", "\xf0\x9f\x98\x80", ""},
        {"smiley glyph of a control code", "\xe2\x98\xba", ""},
        {"stray continuation byte", "\x80" "a", "1E61"},
        {"lead byte cut by another", "\xc3" "a", "1E61"},
        {"overlong lead byte", "\xc0\xaf" "a", "1E61"},
        {"three-byte character cut short", "\xe2\x94", ""},
    });
}

// The number after b is the set of buttons held after the event, as bits: 1 left, 2 right, 4
// middle. It needs state kept across reports: pressing right while left is held gives b3, and
// releasing right goes back to b1. Rows of several reports therefore run through one decoder.
TEST(KeyDecoder, MouseReports)
{
    // Reports count cells from 1 and events from 0, so 5;3 becomes (4,2). In the button number 4,
    // 8 and 16 stand for Shift, Alt and Ctrl, 32 for motion and 64 for the wheel; 35 is 32 + 3,
    // motion with no button. The old form adds 32 to each value: "#%'" is 3, 5, 7, a release at
    // (4,6) that doesn't name the button.
    RunTable({
        {"left press", "\x1b[<0;5;3M", "down(4,2)b1"},
        {"left release", "\x1b[<0;5;3m", "up(4,2)b0"},
        {"middle press", "\x1b[<1;1;1M", "down(0,0)b4"},
        {"right press", "\x1b[<2;80;25M", "down(79,24)b2"},
        {"click", "\x1b[<0;10;4M\x1b[<0;10;4m", "down(9,3)b1 up(9,3)b0"},
        {"drag", "\x1b[<0;2;2M\x1b[<32;3;2M\x1b[<32;4;3M\x1b[<0;4;3m",
         "down(1,1)b1 move(2,1)b1 move(3,2)b1 up(3,2)b0"},
        {"right held with left", "\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<2;1;1m\x1b[<0;1;1m",
         "down(0,0)b1 down(0,0)b3 up(0,0)b1 up(0,0)b0"},
        {"motion without a button", "\x1b[<35;7;8M", "move(6,7)b0"},
        {"shift click", "\x1b[<4;5;3M", "down(4,2)b1/02"},
        {"alt click", "\x1b[<8;5;3M", "down(4,2)b1/08"},
        {"ctrl click", "\x1b[<16;5;3M", "down(4,2)b1/04"},
        {"wheel up", "\x1b[<64;5;3M", "4800"},
        {"wheel down", "\x1b[<65;5;3M", "5000"},
        {"wheel sideways ignored", "\x1b[<66;5;3M\x1b[<67;5;3M", ""},
        {"far column", "\x1b[<0;300;100M", "down(299,99)b1"},
        {"old report press and release", "\x1b[M %'\x1b[M#%'", "down(4,6)b1 up(4,6)b0"},
        {"old report drag", "\x1b[M !!\x1b[M@\"!", "down(0,0)b1 move(1,0)b1"},
        {"malformed report swallowed", "\x1b[<0;5M\x1b[<0;1;1;1M\x1b[<0;1;1x", ""},
    });

    TKeyDecoder d;
    // With this off the wheel reports are still consumed, so their digits don't show up as typed
    // characters.
    d.wheelAsKeys = false;
    d.Feed("\x1b[<64;5;3M\x1b[<65;5;3M");
    EXPECT_EQ(Drain(d), "");
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole)
{
    // A swallowed sequence must not leak its parameters as text, nor eat what follows: the 'x'
    // between the paste marks arrives as a normal key. At the timeout "\x1b[1;5" gives nothing,
    // unlike a bare "\x1b[", which is Alt-[. The Enter that breaks a sequence is kept.
    RunTable({
        {"device attributes reply", "\x1b[?62;22c", ""},
        {"unknown tilde key", "\x1b[99~", ""},
        {"bracketed paste marks", "\x1b[200~x\x1b[201~", "2D78"},
        {"focus in and out", "\x1b[I\x1b[O", ""},
        {"colour reply", "\x1b[38;5;1m", ""},
        {"intermediate bytes", "\x1b[1 q", ""},
        {"kitty subparameters", "\x1b[97:65;2u", ""},
        {"unknown SS3", "\x1bOz", ""},
        {"unknown Linux console", "\x1b[[Z", ""},
        {"cut short at the timeout", "\x1b[1;5", ""},
        {"keypad 5 CSI E", "\x1b[E", ""},
        {"unknown control", "\x1b[5;5;5~", ""},
        {"sequence broken by a control byte", "\x1b[1;\r", "1C0D"},
    });

    // noise longer than any sequence is dropped up to its end, and what follows still decodes
    TKeyDecoder d;
    d.Feed("\x1b[" + std::string(200, '1'));
    // Already too long to be a key, the sequence has nothing to deliver at a timeout, so no wait
    // is reported. The decoder still remembers being inside it: the next read's semicolons and '1'
    // are skipped, 'x' is the final byte, and 'a' is the first real key.
    EXPECT_FALSE(d.Waiting());
    d.Feed(std::string(50, ';') + "1xa");
    EXPECT_EQ(Drain(d), "1E61");
}

TEST(KeyDecoder, ResetForgetsPendingBytesAndButtons)
{
    TKeyDecoder d;
    // Leaves three things behind for Reset: a press event that nobody fetched, a held left button
    // and the beginning of another sequence.
    d.Feed("\x1b[<0;1;1M\x1b[2");
    d.Reset();
    EXPECT_FALSE(d.Waiting());
    EXPECT_EQ(Drain(d), "");
    d.Feed("\x1b[<32;2;1M");
    // The motion report names the left button itself, so b1 is right even though Reset has
    // forgotten the press.
    EXPECT_EQ(Drain(d), "move(1,0)b1");
    d.Reset();
    d.Feed("\x1b[M#!!");
    // A release with no known button down is still reported, with an empty button set.
    EXPECT_EQ(Drain(d), "up(0,0)b0");
}

TEST(KeyDecoder, ModifiedKeyEventRanksAltAboveCtrlAboveShift)
{
    // The highest-ranking modifier picks the key code, but the shift state keeps all that were
    // given: Alt with Ctrl on F9 gives kbAltF9 with both flags. Where the key has no code for the
    // modifier, as with Shift and 'a' or Alt and 008D, the code stays as it was and the state
    // alone tells of it.
    struct {
        uint16_t key;
        uint8_t mods;
        uint16_t code;
        uint8_t shift;
    } cases[] = {
        {kbF9, modShift, kbShiftF9, kbLeftShift},
        {kbF9, modCtrl | modShift, kbCtrlF9, kbCtrlShift | kbLeftShift},
        {kbF9, modAlt | modCtrl, kbAltF9, kbAltShift | kbCtrlShift},
        {kbDel, modShift, kbShiftDel, kbLeftShift},
        {kbTab, modShift, kbShiftTab, kbLeftShift},
        {kbEnter, modCtrl, kbCtrlEnter, kbCtrlShift},
        {kbBack, modCtrl, kbCtrlBack, kbCtrlShift},
        {uint16_t(0x1E61), modAlt, kbAltA, kbAltShift},
        {uint16_t(0x1E61), modCtrl, kbCtrlA, kbCtrlShift},
        {uint16_t(0x1E61), modShift, 0x1E61, kbLeftShift},
        {uint16_t(0x008D), modAlt, 0x008D, kbAltShift},
        {kbCtrlA, modAlt, kbCtrlA, kbAltShift},
    };
    for (const auto& c : cases) {
        TEvent e = ModifiedKeyEvent(c.key, c.mods);
        EXPECT_EQ(e.What, evKeyDown);
        // The modifiers are cast to int because a uint8_t would be streamed as a character;
        // std::hex stays in force for them too.
        EXPECT_EQ(e.KeyCode, c.code) << std::hex << c.key << " mods " << int(c.mods);
        EXPECT_EQ(e.ShiftState, c.shift) << std::hex << c.key << " mods " << int(c.mods);
    }
}

}  // namespace
