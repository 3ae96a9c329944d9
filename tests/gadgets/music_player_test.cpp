// The music player: the frequency table, the note language with its lengths, dots, pauses, octave,
// tempo and articulation as tones and silences of a sink, the keys swallowed one a note, Ctrl-C that
// ends the tune only, and the terminal's sink that rings once a tune when asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gadgets/music_player.h"
#include "tests/tv/test_app.h"

namespace {

// "T262/438" a tone, "S62" a silence; the closing silence of 0 is left out.
struct TRecordingSink : TToneSink {
    void Tone(uint16_t hertz, unsigned ms) override { heard.push_back("T" + std::to_string(hertz) + "/" + std::to_string(ms)); }
    void Silence(unsigned ms) override
    {
        if (ms) heard.push_back("S" + std::to_string(ms));
    }
    uint8_t TakeKey() override
    {
        ++keyPolls;
        if (keys.empty()) return 0;
        const uint8_t k = keys.front();
        keys.erase(keys.begin());
        return k;
    }
    std::string Heard() const
    {
        std::string s;
        for (const std::string& h : heard) s += (s.empty() ? "" : " ") + h;
        return s;
    }
    std::vector<std::string> heard;
    std::vector<uint8_t> keys;
    int keyPolls = 0;
};

TEST(MusicPlayer, TheFrequencyTable)
{
    InitMusicUnit();
    const auto& t = NoteFrequencyTable();
    EXPECT_EQ(t[0], 28);            // A of table octave 0
    EXPECT_EQ(t[7 * 3 + 0], 220);   // A of octave 3
    EXPECT_EQ(t[7 * 3 + 2], 262);   // C
    EXPECT_EQ(t[7 * 3 + 6], 392);   // G
    EXPECT_EQ(t[7 * 4 + 0], 440);
    EXPECT_EQ(t[60 + 7 * 4 + 0], 466);  // its sharp
    for (int i : {56, 57, 58, 59, 116, 117, 118, 119}) EXPECT_EQ(t[size_t(i)], 0) << i;
}

TEST(MusicPlayer, TunesAndWhatTheySound)
{
    struct TCase {
        const char* tune;
        const char* heard;
    };
    const TCase cases[] = {
        {"T120L4C", "T262/438 S62"},
        {"c", "T262/438 S62"},                          // either case
        {"C.", "T262/656 S94"},                         // 750 ms
        {"C..", "T262/984 S141"},                       // 1125 ms
        {"C8", "T262/219 S31"},
        {"P4", "S480"},                                 // 60 x 8, not 500
        {"P4.", "S720"},
        {"MLCDE", "T262/500 T294/500 T330/500"},        // legato: no silence between
        {"MSC", "T262/375 S125"},
        {"MXC", "T262/438 S62"},                        // another letter keeps the articulation
        {"O9C", "T262/438 S62"},                        // octave 9 is octave 3
        {"O4C", "T523/438 S62"},
        {"OC", "T33/438 S62"},                          // a missing number is octave 0
        {"L0C", "T262/438 S62"},                        // lengths 0 and 65 are 4
        {"L65C", "T262/438 S62"},
        {"L8C", "T262/219 S31"},
        {"T20C", "T262/438 S62"},                       // tempo 20 is 120
        {"T240C", "T262/219 S31"},
        {"B-", "T466/438 S62"},                         // the sharp of A
        {"C-", "T262/438 S62"},                         // the sharp of B sounds as C
        {"C#", "T277/438 S62"},
        {"C+", "T277/438 S62"},
        {"A", "T440/438 S62"},                          // the language's octave runs C to B
        {"O7A", "T0/438 S62"},                          // the empty entries: no new tone
        {"O7B", "T0/438 S62"},
        {"C0", "T262/438 S62"},                         // a length of 0 after a note is the default
        {"C 1 D", "T262/438 S62 T294/438 S62"},         // blanks and stray digits are skipped
        {"M", ""},
    };
    for (const TCase& c : cases) {
        InitMusicUnit();
        TRecordingSink sink;
        EXPECT_TRUE(PlayMusic(c.tune, sink));
        EXPECT_EQ(sink.Heard(), c.heard) << c.tune;
    }
}

TEST(MusicPlayer, TheSettingsStayFromOneTuneToTheNext)
{
    InitMusicUnit();
    TRecordingSink first, second;
    PlayMusic("T240O4ML", first);
    PlayMusic("C", second);
    EXPECT_EQ(second.Heard(), "T523/250");
    InitMusicUnit();
    TRecordingSink third;
    PlayMusic("C", third);
    EXPECT_EQ(third.Heard(), "T262/438 S62");
}

TEST(MusicPlayer, AKeyIsSwallowedOneANoteAndCtrlCEndsOnlyTheTune)
{
    InitMusicUnit();
    TRecordingSink sink;
    sink.keys = {'x', 'y'};
    EXPECT_TRUE(PlayMusic("CDE", sink));
    EXPECT_EQ(sink.keyPolls, 3);
    EXPECT_TRUE(sink.keys.empty());
    TRecordingSink stopped;
    stopped.keys = {'x', 0x03};
    EXPECT_FALSE(PlayMusic("CDEFG", stopped));
    // the tune ends after the note that heard Ctrl-C; the caller goes on
    EXPECT_EQ(stopped.Heard(), "T262/438 S62 T294/438 S62");
}

TEST(MusicPlayer, TheTerminalRingsOnceATuneAtItsFirstNoteWhenAsked)
{
    TTestScreen t;
    InitMusicUnit();
    t.driver.beepCount = 0;
    TTerminalToneSink silent(false);
    PlayMusic("CDEFG", silent);
    EXPECT_EQ(t.driver.beepCount, 0);
    TTerminalToneSink bell(true);
    PlayMusic("P4CDEFG", bell);
    EXPECT_EQ(t.driver.beepCount, 1);
    TTerminalToneSink pausesOnly(true);
    PlayMusic("T150L8P1P1", pausesOnly);
    EXPECT_EQ(t.driver.beepCount, 1);
}

}  // namespace
