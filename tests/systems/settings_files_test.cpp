// The configuration and weekly-data files of the running program: saved from where the program
// keeps its settings and loaded back there, with the messages of a first start, a reload and a
// damaged file.
#include <gtest/gtest.h>

#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "core/weekly_data_records.h"
#include "slips/spooler.h"
#include "systems/config_settings.h"
#include "systems/conversion_formats.h"
#include "systems/settings_files.h"
#include "tests/systems/systems_test_support.h"
#include "tv/palettes.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

namespace {

// Fixture that runs each test against the program's global settings, with the files placed in a
// scratch directory. A round trip is ChangeSettings, SaveConfigFile, ForgetSettings,
// LoadConfigFile, ExpectChangedSettings: the forgetting step has to come between save and load, or
// values still in memory would pass for values read. The messages and progress lines of the code
// under test are collected in dialogs, so a test can check what the user was told as well as the
// result. Because the state is global, SetUp clears it and TearDown puts it back for the next
// test.
class SettingsFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        ClearGameSettings();
        ClearConversionFormats();
        ClearWeeklyData();
        ConfigReserved() = TConfigReservedBlocks{};
        // Copied before the shell is changed below, so that TearDown can give back the directory,
        // parameters and options found here.
        savedShell_ = Shell();
        // The settings files and the relative game directories are looked for under ProgramDir, so
        // this line keeps the tests inside the scratch directory.
        Shell().ProgramDir = home.Path();
        Shell().Parameters = {};
        Screen().ScreenMode = smCO80;
    }
    void TearDown() override
    {
        FreeGameTables();
        Shell() = savedShell_;
        // Loading a configuration also sets the running spooler, so its state is reset with the
        // rest.
        SpoolerState() = TSpoolerState{};
        Screen().ScreenMode = smCO80;
        TProgram::DoubleDelay = 8;
        TProgram::MouseReverse = false;
        // An empty user palette brings the built-in colours back.
        TProgram::SetUserPalette(apColor, {});
    }

    // Settings in every kind of place the file reaches.
    void ChangeSettings()
    {
        GameSettings(TGame::Totocalcio).ShopNumber.Assign("1234");
        GameSettings(TGame::Totocalcio).CostPerColumnText.Assign("800");
        // A relative directory here and an absolute one for Lotto below, so both forms pass
        // through the file as typed.
        GameSettings(TGame::Tris).ColumnsDir.Assign("TRIS/COLONNE");
        GameSettings(TGame::Lotto).MatricesDir.Assign("/var/matrici");
        ConversionFormats(TGame::Enalotto) = {1, 2};
        RunRecordSet& r = RunRecords();
        r.UserData.fill('U');
        r.UserOptions = 0x0004;
        r.ExpansionSettingsTable[size_t(TGame::Tris)].fill(0x51);
        r.SlipPrintSettings[6][23].fill(0x61);
        r.BbsSettings.fill('B');
        r.AnalysisSelection[size_t(TGame::Lotto)] = 0x0606;
        // The interval is held as two characters: '2' and '5' come back after a load as
        // PollInterval 25.
        r.SpoolerSettings = {1, 0, 2, '2', '5', 0};  // paused, every 25 idle calls
        Shell().DesktopOptions = 0x0005;
        Shell().MenuStaysOpen = true;
        TProgram::DoubleDelay = 12;
        TProgram::MouseReverse = true;
        ConfigReserved().Block63.fill(0x63);
    }

    // Gives the settings values other than those of ChangeSettings, so that a field the load
    // leaves out shows up in ExpectChangedSettings. A new setting added to ChangeSettings needs
    // its reset here too.
    void ForgetSettings()
    {
        ClearGameSettings();
        ClearConversionFormats();
        ConfigReserved() = TConfigReservedBlocks{};
        // The old tables are released before new ones are built; the tests go on to use the
        // rebuilt ones.
        FreeGameTables();
        ASSERT_TRUE(BuildGameTables());
        Shell().DesktopOptions = 0;
        Shell().MenuStaysOpen = false;
        TProgram::DoubleDelay = 8;
        TProgram::MouseReverse = false;
    }

    // Counterpart of ChangeSettings. The filled blocks are sampled at a high index, not at their
    // first byte, so that a block copied short is noticed: the expansion record has 18 bytes and
    // index 17 is its last.
    void ExpectChangedSettings()
    {
        EXPECT_EQ(GameSettings(TGame::Totocalcio).ShopNumber.Text(), "1234");
        EXPECT_EQ(GameSettings(TGame::Tris).ColumnsDir.Text(), "TRIS/COLONNE");
        EXPECT_EQ(GameSettings(TGame::Lotto).MatricesDir.Text(), "/var/matrici");
        EXPECT_EQ(ConversionFormats(TGame::Enalotto), (TConversionFormatRecord{1, 2}));
        const RunRecordSet& r = RunRecords();
        EXPECT_EQ(r.UserData[116], 'U');
        EXPECT_EQ(r.UserOptions, 0x0004);
        EXPECT_EQ(r.ExpansionSettingsTable[size_t(TGame::Tris)][17], 0x51);
        EXPECT_EQ(r.SlipPrintSettings[6][23][38], 0x61);
        EXPECT_EQ(r.BbsSettings[102], 'B');
        EXPECT_EQ(r.AnalysisSelection[size_t(TGame::Lotto)], 0x0606);
        EXPECT_EQ(Shell().DesktopOptions, 0x0005);
        EXPECT_TRUE(Shell().MenuStaysOpen);
        EXPECT_EQ(TProgram::DoubleDelay, 12);
        EXPECT_TRUE(TProgram::MouseReverse);
        EXPECT_EQ(ConfigReserved().Block63[44], 0x63);
        // ChangeSettings fills just the spooler's record, so these two values show that the record
        // was also applied to the running spooler.
        EXPECT_EQ(SpoolerState().PollInterval, 25u);
        EXPECT_TRUE(SpoolerState().Paused);
    }

    TScratchHome home;
    // Keeps the error texts, the progress lines and a count of how often the screen line was
    // restored.
    TNotedDialogs dialogs;
    TShellState savedShell_;
};

TEST_F(SettingsFiles, SavedSettingsLoadBackAndTheFileHasItsLength)
{
    ChangeSettings();
    ASSERT_TRUE(SaveConfigFile());
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(FileBytes(home / "VELMAR.CFG").size(), size_t(ConfigFileSize));
    // One progress line of 80 characters, the width of a text row, is shown and then taken away
    // once.
    ASSERT_EQ(dialogs.progress.size(), 1u);
    EXPECT_EQ(dialogs.progress[0].size(), 80u);
    // rfind with position 0 can match only at the start of the string, so a result of 0 means
    // "begins with".
    EXPECT_EQ(dialogs.progress[0].rfind(" Sto salvando " + home.Path() + "VELMAR.CFG  ", 0), 0u);
    EXPECT_EQ(dialogs.restored, 1);

    ForgetSettings();
    ASSERT_TRUE(LoadConfigFile());
    EXPECT_TRUE(dialogs.errors.empty());
    ExpectChangedSettings();
    // the prices follow the texts read
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totocalcio)], 800);

    // two saves of the same settings give the same file
    std::vector<uint8_t> first = FileBytes(home / "VELMAR.CFG");
    // The first file came from settings set by hand, this one from settings read back. Equal bytes
    // mean that the load lost nothing the file holds and that no stray memory gets into it.
    ASSERT_TRUE(SaveConfigFile());
    EXPECT_EQ(FileBytes(home / "VELMAR.CFG"), first);
}

TEST_F(SettingsFiles, TheDirectoriesComeFromTheSettings)
{
    // Three forms of setting: a DOS path loses its drive and first directory, an absolute path is
    // kept, and a relative one goes under the data directory without its trailing space. The
    // results end in "/".
    GameSettings(TGame::Totocalcio).ColumnsDir.Assign("C:\\VELMAR\\TOTO");
    GameSettings(TGame::Totip).ColumnsDir.Assign("/srv/colonne");
    GameSettings(TGame::Enalotto).SystemsDir.Assign("sistemi ");
    EXPECT_EQ(GameColumnsDir(TGame::Totocalcio), home.Path() + "TOTO/");
    EXPECT_EQ(GameColumnsDir(TGame::Totip), "/srv/colonne/");
    EXPECT_EQ(GameSystemsDir(TGame::Enalotto), home.Path() + "sistemi/");
    // A setting left empty gives an empty string and not the data directory, and so does the
    // absence of a game.
    EXPECT_EQ(GameReadySystemsDir(TGame::Totogol), "");
    EXPECT_EQ(GameMatricesDir(TGame::None), "");

    // the directories of a file written on DOS lie inside the data directory
    const std::pair<const char*, std::string> dosForms[] = {
        {"C:\\VELMAR\\TOTOCALC\\SISTEMI", "TOTOCALC/SISTEMI/"},
        {"d:\\giochi\\totip\\", "totip/"},
        {"C:\\VELMAR\\", ""},
        {"C:\\", ""},
        {"C:COLONNE", "COLONNE/"},
        {"C:\\VELMAR\\..\\..\\ALTRO\\.\\X", "ALTRO/X/"},
    };
    // The first directory after the drive is dropped whatever its name, so "d:\giochi\totip\"
    // gives "totip/". "C:COLONNE" has no backslash after the drive and loses only "C:".
    for (const auto& [setting, inside] : dosForms) {
        GameSettings(TGame::Totogol).MatricesDir.Assign(setting);
        EXPECT_EQ(GameMatricesDir(TGame::Totogol), home.Path() + inside) << setting;
    }

    // a directory typed without a leading "/" stays inside the data directory whatever its ".."
    const std::pair<const char*, std::string> relativeForms[] = {
        {"../../escape1", "escape1/"},
        {"TOTOCALC/../../SISTEMI", "TOTOCALC/SISTEMI/"},
        {"./a/./b/", "a/b/"},
        {"..", ""},
    };
    // The ".." parts are left out, not resolved: "TOTOCALC/../../SISTEMI" keeps TOTOCALC and
    // becomes "TOTOCALC/SISTEMI/".
    for (const auto& [setting, inside] : relativeForms) {
        GameSettings(TGame::Totocalcio).SystemsDir.Assign(setting);
        EXPECT_EQ(GameSystemsDir(TGame::Totocalcio), home.Path() + inside) << setting;
    }
}

TEST_F(SettingsFiles, AFirstStartIsSilentAndAReloadOfAMissingFileIsTold)
{
    ChangeSettings();
    // The argument true stands for the program's start, where a missing file is normal: the result
    // is still false, but nothing is said.
    EXPECT_FALSE(LoadConfigFile(true));
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(GameSettings(TGame::Totocalcio).ShopNumber.Text(), "1234");
    EXPECT_FALSE(LoadConfigFile());
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], "Non posso aprire il file " + home.Path() + "VELMAR.CFG .");
    EXPECT_EQ(GameSettings(TGame::Totocalcio).ShopNumber.Text(), "1234");
}

TEST_F(SettingsFiles, ATruncatedOrDamagedFileIsToldAndChangesNothing)
{
    ChangeSettings();
    ASSERT_TRUE(SaveConfigFile());
    std::vector<uint8_t> bytes = FileBytes(home / "VELMAR.CFG");
    ForgetSettings();
    // Set after ForgetSettings, which would clear it. "PRIMA" exists only in memory and "1234"
    // only in the file, so the two checks in the loop tell a partial load from none.
    GameSettings(TGame::Totip).ShopNumber.Assign("PRIMA");
    // From an empty file to one that lacks a single byte: a short file must be refused before its
    // first setting is applied.
    for (size_t length : {size_t(0), size_t(100), size_t(14000), size_t(ConfigFileSize - 1)}) {
        SCOPED_TRACE(length);
        dialogs.errors.clear();
        PutFile(home / "VELMAR.CFG", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        // Even at the start a damaged file is told; the silence covers just a missing one.
        EXPECT_FALSE(LoadConfigFile(true));
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_EQ(dialogs.errors[0], "Errore leggendo il file " + home.Path() + "VELMAR.CFG .");
        EXPECT_EQ(GameSettings(TGame::Totip).ShopNumber.Text(), "PRIMA");
        EXPECT_EQ(GameSettings(TGame::Totocalcio).ShopNumber.Text(), "");
        EXPECT_EQ(Screen().ScreenMode, smCO80);
    }
    // garbage of the right length is no configuration: no directory is taken from it
    std::vector<uint8_t> garbage(ConfigFileSize);
    // A repeatable pattern: 11, 48, 85 and so on, cut to a byte. As 37 is odd, 256 bytes in a row
    // take all 256 values.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
    PutFile(home / "VELMAR.CFG", garbage);
    dialogs.errors.clear();
    EXPECT_FALSE(LoadConfigFile());
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Errore leggendo il file " + home.Path() + "VELMAR.CFG ."});
    EXPECT_EQ(GameSettings(TGame::Enalotto).MatricesDir.Text(), "");
    EXPECT_EQ(GameSettings(TGame::Totip).ShopNumber.Text(), "PRIMA");
}

TEST_F(SettingsFiles, AFailedSaveIsToldAndKeepsThePreviousFile)
{
    ChangeSettings();
    ASSERT_TRUE(SaveConfigFile());
    std::vector<uint8_t> before = FileBytes(home / "VELMAR.CFG");
    GameSettings(TGame::Totocalcio).ShopNumber.Assign("9999");
    {
        // The disk is full until the end of this block, so the checks below run under normal
        // conditions.
        TDiskFull full(2048);
        EXPECT_FALSE(SaveConfigFile());
    }
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], "Non posso creare " + home.Path() + "VELMAR.CFG .");
    // The old file is intact byte for byte, so a failed save must not have begun writing over it.
    EXPECT_EQ(FileBytes(home / "VELMAR.CFG"), before);
    // The unsaved change stays in memory, and the user can try the save again.
    EXPECT_EQ(GameSettings(TGame::Totocalcio).ShopNumber.Text(), "9999");
}

TEST_F(SettingsFiles, TheScreenModeAndTheMonochromeSwitch)
{
    TSettingsTestScreen screen;
    Screen().ScreenMode = smCO80;
    Shell().ScreenFontLoaded = true;
    ASSERT_TRUE(SaveConfigFile());
    // Turned off between save and load, so that a true value afterwards can only come from the
    // file.
    Shell().ScreenFontLoaded = false;
    ASSERT_TRUE(LoadConfigFile());
    EXPECT_TRUE(Shell().ScreenFontLoaded);
    EXPECT_EQ(Screen().ScreenMode, smCO80);

    // "/M" as the second parameter forces the monochrome mode over a colour file
    Shell().Parameters = {"/F100", "/M"};
    // The same file as before is read: the parameter wins over its colour mode, and the font flag
    // stored as true ends up false.
    ASSERT_TRUE(LoadConfigFile());
    EXPECT_EQ(Screen().ScreenMode, smMono);
    EXPECT_EQ(TProgram::AppPalette, apMonochrome);
    EXPECT_FALSE(Shell().ScreenFontLoaded);
    EXPECT_TRUE(dialogs.errors.empty());
    screen.app->SetScreenMode(smCO80);
}

TEST_F(SettingsFiles, TheSaverAndThePaletteTravelWithTheFile)
{
    TSettingsTestScreen screen;
    screen.app->SaverDelay = 30000;
    screen.app->SaverKind = 1;
    screen.app->SaverLines[0] = "Ricevitoria aperta";
    // A copy of the built-in palette with one entry altered, which makes it a user palette that
    // differs from the default.
    TPalette mine = AppPaletteColor();
    mine[0] = 0x1E;  // the background
    TProgram::SetUserPalette(apColor, mine);
    ASSERT_TRUE(SaveConfigFile());

    screen.app->SaverDelay = 0;
    screen.app->SaverKind = 0;
    screen.app->SaverLines[0].clear();
    TProgram::SetUserPalette(apColor, {});
    // Confirms that the user palette is gone before the load, or the comparison with mine below
    // would prove nothing.
    EXPECT_EQ(screen.app->GetPalette()[0], AppPaletteColor()[0]);
    ASSERT_TRUE(LoadConfigFile());
    EXPECT_EQ(screen.app->SaverDelay, 30000u);
    EXPECT_EQ(screen.app->SaverKind, 1);
    EXPECT_EQ(screen.app->SaverLines[0], "Ricevitoria aperta");
    EXPECT_EQ(screen.app->GetPalette(), mine);
    TProgram::SetUserPalette(apColor, {});
}

TEST_F(SettingsFiles, WeeklyDataSaveAndLoadAtStart)
{
    WeeklyData().Totocalcio.ContestNumber.Assign("07");
    WeeklyData().Lotto.DrawDate.Assign("05/12/1998");
    WeeklyData().Totogol.Matches[31].AwayTeam.Assign("PESCARA");
    // The weekly file holds the data of several games together, so saving and loading work with no
    // current game.
    Shell().CurrentGame = TGame::None;
    ASSERT_TRUE(SaveWeeklyData());
    EXPECT_EQ(FileBytes(home / "VELMAR.SET").size(), 4758u);
    ClearWeeklyData();
    ASSERT_TRUE(LoadWeeklyDataFile());
    EXPECT_EQ(WeeklyData().Totocalcio.ContestNumber.Text(), "07");
    EXPECT_EQ(WeeklyData().Lotto.DrawDate.Text(), "05/12/1998");
    EXPECT_EQ(WeeklyData().Totogol.Matches[31].AwayTeam.Text(), "PESCARA");
    EXPECT_TRUE(dialogs.errors.empty());

    // a damaged file is told and leaves the records as they were
    std::vector<uint8_t> bytes = FileBytes(home / "VELMAR.SET");
    // Cuts the file from 4758 bytes to 2100, which leaves its beginning readable.
    bytes.resize(2100);
    PutFile(home / "VELMAR.SET", bytes);
    // The file still says "07". Finding "08" after the load shows that no record is replaced until
    // the whole file has been read.
    WeeklyData().Totocalcio.ContestNumber.Assign("08");
    EXPECT_FALSE(LoadWeeklyDataFile());
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], "Errore leggendo il file " + home.Path() + "VELMAR.SET .");
    EXPECT_EQ(WeeklyData().Totocalcio.ContestNumber.Text(), "08");

    // a missing file is a first start
    std::filesystem::remove(home / "VELMAR.SET");
    dialogs.errors.clear();
    // Without any argument a missing weekly file is silent, unlike the configuration file, which
    // needs true for that.
    EXPECT_FALSE(LoadWeeklyDataFile());
    EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
