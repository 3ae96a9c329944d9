// The settings dialogs of the whole program on the memory driver: each typed as a user types it, its
// record then found in VELMAR.CFG where the file keeps it, and shown again after a restart that read
// the file; Cancel changes nothing; the desktop options take effect at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/game_switch.h"
#include "app/settings_dialogs.h"
#include "core/game_settings.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/expansion_progress_window.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_state.h"
#include "tv/desktop.h"
#include "ui/click_button.h"
#include "tests/app/config_bytes.h"
#include "tests/app/program_fixture.h"
#include "ui/program_commands.h"
#include "app/desktop_views.h"

namespace {

// The high byte 0x39 is the scan code of the space bar, the low byte 0x20 the blank it types.
constexpr uint16_t kbSpace = 0x3920;

// The offsets of the blocks the dialogs edit in VELMAR.CFG.
constexpr size_t kUserData = 262;
// The three heading lines before it take 117 bytes: 262 + 117 = 379.
constexpr size_t kFormats = 379;
constexpr size_t kDesktopOptions = 2159;
constexpr size_t kUserOptions = 2167;
// A game's 229 bytes are six strings with their length bytes: 9 + 8 + 8 for the code, the cost and
// the price, then 3 x 68. Totocalcio's are read at the very start of the block.
constexpr size_t kGameSettingsHeads = 2169;  // 229 bytes a game
constexpr size_t kFormatsTotogol = 9357;
constexpr size_t kMatricesDirs = 14119;  // 68 bytes a game

// A string[n] of a record: its length byte and its characters.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The length byte itself sets the end, with no check against the size of the file, so the
    // caller must know that the offset and the text lie inside. "TORINO" is the byte 6 and the six
    // characters after it.
    return std::string(bytes.begin() + long(offset) + 1, bytes.begin() + long(offset) + 1 + bytes[offset]);
}

// The low byte comes first: the bytes 0A 00 read as 0x000A.
uint16_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

// The helpers only build steps. Nothing is sent until app->Run() takes the steps in order, so a
// test sets up its whole session first and checks the files and the state after Run returns.
class SettingsDialogsTest : public ShellProgramTest {
protected:
    // The games' settings stay in the process: the next test finds them as a first start does.
    void TearDown() override
    {
        ShellProgramTest::TearDown();
        ClearGameSettings();
        // The costs and prices are derived from the settings' texts, so this comes after the
        // clearing. The other way round, the last test's prices would stay for the next one.
        DeriveGamePrices();
    }
    // A step that sends a command as the menus do and types into the dialog it opens.
    std::function<bool()> Typed(uint16_t command, std::vector<std::string> texts, uint16_t last = kbEnter)
    {
        // The arguments are captured by value because the step runs long after Typed has returned;
        // references to them would dangle.
        return [this, command, texts, last] {
            Send(command);
            for (size_t i = 0; i < texts.size(); ++i) {
                // Tab goes between two texts and not before the first, so texts[i] lands in the
                // i-th field of the dialog. An empty text types nothing and just passes over its
                // field: {"", "750"} changes the second one only.
                if (i > 0) driver->PushKey(kbTab);
                driver->PushText(texts[i]);
            }
            // Enter accepts the dialog; a test of Cancel passes kbEsc here.
            driver->PushKey(last);
            return true;
        };
    }
    // A step that sends a command and presses keys in the dialog it opens.
    std::function<bool()> Keyed(uint16_t command, std::vector<uint16_t> keys)
    {
        // The keys are queued right behind the command, without waiting for the dialog. They count
        // from the control that has the focus when it opens, so a new item in a cluster shifts
        // what kbDown reaches.
        return [this, command, keys] {
            Send(command);
            for (uint16_t k : keys) driver->PushKey(k);
            return true;
        };
    }
    std::function<bool()> Command(uint16_t command)
    {
        return [this, command] {
            Send(command);
            return true;
        };
    }
    std::string Config() const { return home + "/VELMAR.CFG"; }
};

// The first run types into the dialogs, saves and copies the records; its file is then compared
// both with those copies and with the typed texts. A second run opens the same dialogs and looks
// for the texts on the screen.
TEST_F(SettingsDialogsTest, WhatIsTypedIsWhatVelmarCfgKeepsAndWhatTheDialogsShowAfterARestart)
{
    Start();
    std::vector<uint8_t> userInMemory, formatsInMemory, totogolFormatsInMemory;
    // The order matters for the print formats: the same command edits the general record before
    // Totogol is chosen and Totogol's own record after it.
    Steps({
        Keys({kbEnter}),  // the About box
        Typed(cmUserHeading, {"BAR SPORT", "VIA ROMA 1", "TORINO"}),
        Typed(cmSettingsTotocalcio, {"0123", "800 L", "0.8", "SIS", "COL", "PRONTI", "MAT"}),
        Typed(cmPrintFormats, {"RIGA UNO", "RIGA DUE", "", "FINE", "ENALOTTO"}),
        Keyed(cmDesktopSettings, {kbDown, kbDown, kbSpace, kbEnter}),
        Keyed(cmProgramOptions, {kbDown, kbSpace, kbDown, kbDown, kbSpace, kbEnter}),
        Command(SelectGameCommand(TGame::Totogol)),
        Typed(cmPrintFormats, {"GOL", "", "CHIUSA"}),
        Command(cmSaveConfig),
        Then([&] {
            // Copied while the program still runs and after the save, so the copies are what the
            // file must hold.
            const RunRecordSet& r = RunRecords();
            userInMemory.assign(r.UserData.begin(), r.UserData.end());
            formatsInMemory.assign(r.FormatSettings.begin(), r.FormatSettings.end());
            totogolFormatsInMemory.assign(r.FormatSettingsTotogol.begin(), r.FormatSettingsTotogol.end());
        }, {kbAltX}),
    });
    app->Run();

    std::vector<uint8_t> cfg = PlainConfig(Config());
    // The offsets below are used without range checks, so a file of another size must end the test
    // here.
    ASSERT_EQ(cfg.size(), 15969u);
    // 117 bytes are three strings of 39, each a length byte and up to 38 characters.
    EXPECT_EQ(std::vector<uint8_t>(cfg.begin() + kUserData, cfg.begin() + kUserData + 117), userInMemory);
    EXPECT_EQ(TextAt(cfg, kUserData), "BAR SPORT");
    EXPECT_EQ(TextAt(cfg, kUserData + 39), "VIA ROMA 1");
    EXPECT_EQ(TextAt(cfg, kUserData + 78), "TORINO");
    const size_t toto = kGameSettingsHeads;
    EXPECT_EQ(TextAt(cfg, toto), "0123");
    EXPECT_EQ(TextAt(cfg, toto + 9), "800");  // cut before its blank, as the cost was derived
    EXPECT_EQ(TextAt(cfg, toto + 17), "0.8");
    EXPECT_EQ(TextAt(cfg, toto + 25), "SIS");
    EXPECT_EQ(TextAt(cfg, toto + 93), "COL");
    EXPECT_EQ(TextAt(cfg, toto + 161), "PRONTI");
    // The seventh text of the dialog is kept apart from the other six, in a block of its own.
    EXPECT_EQ(TextAt(cfg, kMatricesDirs), "MAT");
    // 1088 bytes are 16 strings of 68.
    EXPECT_EQ(std::vector<uint8_t>(cfg.begin() + kFormats, cfg.begin() + kFormats + 1088), formatsInMemory);
    EXPECT_EQ(TextAt(cfg, kFormats), "RIGA UNO");
    EXPECT_EQ(TextAt(cfg, kFormats + 68), "RIGA DUE");
    // The third text typed was empty, so "FINE" is the fourth string, at 3 x 68 = 204.
    EXPECT_EQ(TextAt(cfg, kFormats + 3 * 68), "FINE");
    EXPECT_EQ(TextAt(cfg, kFormats + 4 * 68), "ENALOTTO");
    EXPECT_EQ(std::vector<uint8_t>(cfg.begin() + kFormatsTotogol, cfg.begin() + kFormatsTotogol + 272),
              totogolFormatsInMemory);
    EXPECT_EQ(TextAt(cfg, kFormatsTotogol), "GOL");
    EXPECT_EQ(TextAt(cfg, kFormatsTotogol + 2 * 68), "CHIUSA");
    // Two kbDown from the first box reach the third, the tool bar, and the blank sets it alone.
    EXPECT_EQ(WordAt(cfg, kDesktopOptions), doToolBar);
    // One kbDown and a blank set item 1, two more and a blank item 3: 2 + 8 = 0x000A.
    EXPECT_EQ(WordAt(cfg, kUserOptions), 0x000A);
    EXPECT_TRUE(std::filesystem::is_directory(home + "/SIS"));
    EXPECT_TRUE(std::filesystem::is_directory(home + "/MAT"));

    // A new start reads the file: each dialog shows what was typed.
    app.reset();
    Start();
    // Texts not found are gathered, so one failure names them all.
    std::vector<std::string> missing;
    auto expect = [&](std::initializer_list<const char*> texts) {
        for (const char* t : texts)
            if (!Shows(t)) missing.push_back(t);
    };
    Steps({
        Keys({kbEnter}),
        Command(cmUserHeading),
        Then([&] { expect({"BAR SPORT", "VIA ROMA 1", "TORINO"}); }, {kbEsc}),
        Command(cmSettingsTotocalcio),
        Then([&] { expect({"Personalizzazione Totocalcio", "0123", "800", "0.8", "PRONTI"}); }, {kbEsc}),
        Command(cmPrintFormats),
        Then([&] { expect({"RIGA UNO", "RIGA DUE", "FINE", "ENALOTTO"}); }, {kbEsc}),
        Command(cmDesktopSettings),
        Then([&] { expect({"[ ] Agenda", "[ ] Calcolatore", "[X] Barra degli strumenti"}); }, {kbEsc}),
        Command(cmProgramOptions),
        Then([&] { expect({"[ ] Caricando un sistema chiedi dei Dati", "[X] Caricando un sistema chiedi dei dati",
                           "[X] Musica"}); },
             {kbEsc}),
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(missing.empty()) << "not shown: " << ::testing::PrintToString(missing);
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totocalcio)], 800);
    // 0.8 x 100 div 2 = 40.
    EXPECT_EQ(SystemState().ScaledColumnPrice[size_t(TGame::Totocalcio)], 40);
}

TEST_F(SettingsDialogsTest, CancelLeavesTheRecordAndThePricesAsTheyWere)
{
    Start();
    uint16_t costBefore = 0, priceBefore = 0;
    TGameSettingsRecord before;
    // Accepted values are noted between the two visits to the dialog, so the cancelled one is
    // compared with 500 and 1.25 and not with an empty record.
    Steps({
        Keys({kbEnter}),
        Typed(cmSettingsTotip, {"1", "500", "1.25"}),
        Then([&] {
            costBefore = SystemState().CostPerColumn[size_t(TGame::Totip)];
            priceBefore = SystemState().ScaledColumnPrice[size_t(TGame::Totip)];
            before = GameSettings(TGame::Totip);
        }),
        Typed(cmSettingsTotip, {"9", "900", "9.5"}, kbEsc),
        Typed(cmUserHeading, {"NESSUNO"}, kbEsc),
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_EQ(costBefore, 500);
    EXPECT_EQ(priceBefore, 62);  // 1.25 x 100 div 2
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totip)], 500);
    EXPECT_EQ(SystemState().ScaledColumnPrice[size_t(TGame::Totip)], 62);
    EXPECT_TRUE(GameSettings(TGame::Totip) == before);
}

// The cost is read up to its first blank: "800 L" passes as 800, while " 800" leaves nothing
// before the blank. Empty texts and a plain 0 are accepted. The highest cost is 32767; the highest
// price is 655.35, which times 100 is 65535, the most a 16-bit word holds.
TEST(GameSettingsProblem, ACostOrAPriceThatWouldCountAsNothingIsTold)
{
    struct {
        const char* cost;
        const char* price;
        bool costBad, priceBad;
    } const cases[] = {
        {"800", "0.8", false, false}, {"800 L", "1.25 euro", false, false}, {"", "", false, false},
        {"0", "0", false, false},     {"abc", "0.8", true, false},          {"-5", "", true, false},
        {" 800", "", true, false},    {"40000", "", true, false},           {"800", "1,25", false, true},
        {"800", "x", false, true},    {"800", "700", false, true},
        // the edges of the cost's and the price's ranges
        {"32767", "", false, false},  {"32768", "", true, false},           {"800", "655.35", false, false},
        {"800", "655.36", false, true},
    };
    for (const auto& c : cases) {
        TGameSettingsRecord r;
        r.CostPerColumnText.Assign(c.cost);
        r.PriceText.Assign(c.price);
        const std::string problem = GameSettingsProblem(r);
        // Both words are looked for in every case, so a message that blames the wrong field fails
        // too.
        EXPECT_EQ(problem.find("costo") != std::string::npos, c.costBad) << c.cost << " " << c.price;
        EXPECT_EQ(problem.find("prezzo") != std::string::npos, c.priceBad) << c.cost << " " << c.price;
    }
}

TEST_F(SettingsDialogsTest, AWrongCostIsToldAndTheDialogComesBackWithIt)
{
    Start();
    bool told = false, back = false;
    Steps({
        Keys({kbEnter}),
        Typed(cmSettingsTotocalcio, {"", "abc"}),
        Then([&] { told = Shows("Il costo di una colonna è un"); }, {kbEnter}),
        Then([&] { back = Shows("Personalizzazione Totocalcio") && Shows("abc"); }),
        [this] {
            // The dialog is open again with "abc" in its second field. Tab moves there and selects
            // the text, so "900" replaces it.
            driver->PushKey(kbTab);
            driver->PushText("900");
            driver->PushKey(kbEnter);
            return true;
        },
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(told);
    EXPECT_TRUE(back);
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totocalcio)], 900);
}

// The tool bar option: switched on in the main menu nothing shows until a game is chosen; switched off
// in a game the bar goes at once.
TEST_F(SettingsDialogsTest, TheToolBarOptionTakesEffectWhereTheOptionsSay)
{
    Start();
    bool hiddenInMainMenu = false, shownInGame = false, hiddenAtOnce = false;
    // The bar may not exist at all, so the pointer is tested before its state.
    auto barShown = [] { return ToolBar() && ToolBar()->GetState(sfVisible); };
    // The same keys are sent twice: the first time they switch the option on, the second time off,
    // which leaves DesktopOptions at 0. The step that returns barShown() is tried again until the
    // bar is there.
    Steps({
        Keys({kbEnter}),
        Keyed(cmDesktopSettings, {kbDown, kbDown, kbSpace, kbEnter}),
        Then([&] { hiddenInMainMenu = !barShown(); }),
        Command(SelectGameCommand(TGame::Totocalcio)),
        [&] { return shownInGame = barShown(); },
        Keyed(cmDesktopSettings, {kbDown, kbDown, kbSpace, kbEnter}),
        Then([&] { hiddenAtOnce = !barShown(); }, {kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(hiddenInMainMenu);
    EXPECT_TRUE(shownInGame);
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_EQ(Shell().DesktopOptions, 0);
}

// The cost per column typed in the game's dialog is the one the expansion charges.
TEST_F(SettingsDialogsTest, AChangedCostShowsInTheExpansionsCost)
{
    Start();
    // The button's title turning to "O~K~" marks the end of the expansion. With no progress window
    // on the desktop the answer is false, and the step waits.
    auto finished = [] {
        for (TView* v : TProgram::Desktop->Subviews())
            if (auto* w = dynamic_cast<TExpansionProgressWindow*>(v)) return w->Button->Title == "O~K~";
        return false;
    };
    bool costShown = false;
    std::string screen;
    Steps({
        Keys({kbEnter}),
        Typed(cmSettingsTotocalcio, {"", "750"}),
        Command(SelectGameCommand(TGame::Totocalcio)),
        Then([this] {
            TExpansionSettingsRecord r;
            r.ExpansionOptions = OptionProgress;
            r.BlockLimit.Set("100");
            r.ShareCount.Set("1");
            StoreExpansionSettings(TGame::Totocalcio, r);
            // two rows of two signs, the other eleven of one: four columns
            Send(3205);
            // Thirteen rows, one a match: 2 x 2 x 1 = 4 columns, and 4 x 750 lire is the 3.000
            // looked for below.
            for (const char* row : {"1X", "X2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}) {
                driver->PushText(row);
                driver->PushKey(kbDown);
            }
            driver->PushKey(kbEnter);
            Send(cmExpand);
        }),
        [&] {
            if (!finished()) return false;
            // Kept for the failure message, since the window closes with the next key.
            screen = driver->Text();
            costShown = Shows("Costo Lire           : 3.000");
            driver->PushKey(kbEnter);
            return true;
        },
        Then([] { SystemState().SystemSavedFlags.fill(true); }, {kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(costShown) << screen;
}

}  // namespace
