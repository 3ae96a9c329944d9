// The desk commands of the whole program on the memory driver: the screen saver, the mouse and the
// video mode typed in their dialogs take effect at once, are what VELMAR.CFG keeps and come back after a
// restart; a reminder waits hidden on the desktop; the saver's tunes ring only when the options say so.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/screen_saver_tunes.h"
#include "app/settings_dialogs.h"
#include "core/run_records.h"
#include "gadgets/reminder.h"
#include "tests/app/config_bytes.h"
#include "tests/app/program_fixture.h"
#include "tv/desktop.h"
#include "tv/palettes.h"
#include "tv/screen.h"
#include "ui/program_commands.h"

namespace {

constexpr uint16_t kbSpace = 0x3920;
constexpr uint16_t kbAltT = 0x1400;
constexpr uint16_t kbAltI = 0x1700;

class DeskCommandsTest : public ShellProgramTest {
protected:
    void TearDown() override
    {
        ShellProgramTest::TearDown();
        TProgram::DoubleDelay = 8;
        TProgram::MouseReverse = false;
        Shell().ScreenFontLoaded = false;
        Screen().ScreenMode = smCO80;
        TProgram::AppPalette = apColor;
    }
    // A step that sends a command and presses keys in the dialog it opens; each 0 among the keys
    // types the next of the texts.
    std::function<bool()> Keyed(uint16_t command, std::vector<uint16_t> keys, std::vector<std::string> texts = {})
    {
        return [this, command, keys, texts] {
            Send(command);
            size_t text = 0;
            for (uint16_t k : keys) {
                if (k == 0)
                    driver->PushText(texts.at(text++));
                else
                    driver->PushKey(k);
            }
            return true;
        };
    }
};

TEST_F(DeskCommandsTest, TheSaverMouseAndVideoSettingsTakeEffectAndAreWhatVelmarCfgKeeps)
{
    Start();
    uint32_t delay = 0;
    std::string firstLine;
    uint16_t kind = 0, mode = 0;
    uint8_t palette = 0;
    bool swapped = false;
    Steps({
        Keys({kbEnter}),
        // the first line of the text, the minutes, the second kind
        Keyed(cmScreenSaverSettings, {0, kbTab, 0, kbTab, kbDown, kbEnter}, {"BENVENUTI AL BAR", "2"}),
        Keyed(cmMouseOptions, {kbTab, kbSpace, kbEnter}),
        Keyed(cmVideoMode, {kbDown, kbEnter}),
        Then([&] {
            delay = app->SaverDelay;
            firstLine = app->SaverLines[0];
            kind = app->SaverKind;
            swapped = TProgram::MouseReverse;
            mode = Screen().ScreenMode;
            palette = uint8_t(TProgram::AppPalette);
        }),
        Keyed(cmSaveConfig, {kbAltX}),
    });
    app->Run();
    EXPECT_EQ(delay, 12000u);  // two minutes, in hundredths
    EXPECT_EQ(firstLine, "BENVENUTI AL BAR");
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(mode, smBW80);
    EXPECT_EQ(palette, apBlackWhite);

    std::vector<uint8_t> cfg = PlainConfig(home + "/VELMAR.CFG");
    ASSERT_EQ(cfg.size(), 15969u);
    EXPECT_EQ(cfg[258], 1);                                  // the buttons swapped
    EXPECT_EQ(cfg[259] | cfg[260] << 8, smBW80);             // the screen mode
    EXPECT_EQ(cfg[1467] | cfg[1468] << 8 | cfg[1469] << 16, 12000);
    EXPECT_EQ(std::string(cfg.begin() + 1472, cfg.begin() + 1472 + cfg[1471]), "BENVENUTI AL BAR");
    EXPECT_EQ(cfg[2020] | cfg[2021] << 8, 1);

    // A new start reads them back: the saver dialog shows them again.
    app.reset();
    TProgram::MouseReverse = false;
    Start();
    bool shown = false;
    Steps({
        Keys({kbEnter}),
        Keyed(cmScreenSaverSettings, {}),
        Then([&] { shown = Shows("BENVENUTI AL BAR") && Shows("(•) Testo + musica") && Shows("min.)  2"); }, {kbEsc}),
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(TProgram::MouseReverse);
    EXPECT_EQ(Screen().ScreenMode, smBW80);
}

// The minutes 0 never start the saver; the 43/50-line choice keeps the terminal's lines with the 8x8
// font's flag; the decorative font is remembered.
TEST_F(DeskCommandsTest, NoMinutesMeansNeverAndTheVideoChoicesAreKept)
{
    Start();
    uint32_t delay = 0;
    uint16_t manyLines = 0;
    int height = 0;
    bool font = false;
    Steps({
        Keys({kbEnter}),
        Keyed(cmScreenSaverSettings, {kbTab, 0, kbEnter}, {"0"}),
        Then([&] { delay = app->SaverDelay; }),
        Keyed(cmVideoMode, {kbDown, kbDown, kbDown, kbEnter}),
        Then([&] {
            manyLines = Screen().ScreenMode;
            height = Screen().Height();
        }),
        Keyed(cmVideoMode, {kbDown, kbEnter}),
        Then([&] { font = Shell().ScreenFontLoaded && Screen().ScreenMode == smCO80; }, {kbAltX}),
    });
    app->Run();
    EXPECT_EQ(delay, SaverNever);
    EXPECT_EQ(manyLines, smCO80 | smFont8x8);
    EXPECT_EQ(height, 25);
    EXPECT_TRUE(font);
}

TEST_F(DeskCommandsTest, AReminderWaitsHiddenOnTheDesktop)
{
    Start();
    ReminderCount = 0;
    TReminderWindow* found = nullptr;
    Steps({
        Keys({kbEnter}),
        Keyed(cmNewReminder, {kbAltI, kbDown, kbAltT, 0, kbEnter}, {"CHIAMARE IL FORNITORE"}),
        Then([&] {
            for (TView* v : TProgram::Desktop->Subviews())
                if (auto* w = dynamic_cast<TReminderWindow*>(v)) found = w;
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Text, "CHIAMARE IL FORNITORE");
            EXPECT_FALSE(found->GetState(sfVisible));
            EXPECT_GT(found->AlarmTime, 1800);  // half an hour from now
        }, {kbAltX}),
    });
    app->Run();
    EXPECT_NE(found, nullptr);
}

TEST_F(DeskCommandsTest, TheSaversTunesRingTheBellOnlyWhenTheOptionsSay)
{
    Start();
    EXPECT_FALSE(TuneHasNotes(ScreenSaverTune(1)));   // the tempo and the length
    EXPECT_FALSE(TuneHasNotes(ScreenSaverTune(16)));  // three pauses
    EXPECT_TRUE(TuneHasNotes(ScreenSaverTune(2)));
    EXPECT_TRUE(TuneHasNotes(ScreenSaverTune(37)));
    EXPECT_TRUE(ScreenSaverTune(0).empty());
    EXPECT_TRUE(ScreenSaverTune(38).empty());
    int silent = 0, ringing = 0;
    app->SaverKind = 1;
    app->SaverTuneIndex = 1;  // the next drawing plays phrase 2
    const int before = driver->beepCount;
    app->DrawTextScreenSaver();
    silent = driver->beepCount - before;
    RunRecords().UserOptions |= UserOptionTunesOnBell;
    app->DrawTextScreenSaver();
    ringing = driver->beepCount - before - silent;
    RunRecords().UserOptions = 0;
    EXPECT_EQ(silent, 0);
    EXPECT_EQ(ringing, 1);
    EXPECT_EQ(app->SaverTuneIndex, 3);
}

}  // namespace
