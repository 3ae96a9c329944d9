// The questions and messages that name a directory of the data directory, on an 80-column screen
// with a data directory as long as it can be (67 characters, the program directory's limit): each
// box shows its whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_settings.h"
#include "systems/game_directory_pairs.h"
#include "systems/weekly_data_commands.h"
#include "tests/tv/control_fixture.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "ui/game_directories.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// The characters of a text without its blanks: what must show, however the box wraps it.
std::string Letters(const std::string& text)
{
    std::string letters;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n') letters += c;
    return letters;
}

class LongPathBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedProgramDir = Shell().ProgramDir;
        for (TGame g : AllGames) savedSettings[GameNumber(g) - 1] = GameSettings(g);
        std::string dir = "/srv/dati-del-programma-velmar/ricevitoria-numero-1234/archivio/";
        while (dir.size() < 67) dir.insert(dir.size() - 1, "x");
        ASSERT_EQ(dir.size(), 67u);
        Shell().ProgramDir = dir;
        SetDefaultGameSettings();
    }
    void TearDown() override
    {
        Shell().ProgramDir = savedProgramDir;
        for (TGame g : AllGames) GameSettings(g) = savedSettings[GameNumber(g) - 1];
    }
    // What the box shows of its text (the lines inside its frame, above its buttons).
    std::string Shown(const std::string& text, uint16_t options)
    {
        std::string shown;
        t.driver.onIdle = [&] {
            if (auto* d = dynamic_cast<TDialog*>(ModalTopView())) {
                const TRect r = d->GetBounds();
                EXPECT_LE(r.b.x - r.a.x, 80);
                for (int y = 2; y < d->Size.y - 3; ++y) shown += ScreenText(t.driver, d, {3, y}, d->Size.x - 5) + "\n";
            }
            t.driver.PushKey(kbEsc);
        };
        AppMessageBoxText(text, options);
        t.driver.onIdle = nullptr;
        return shown;
    }

    TTestScreen t;
    std::string savedProgramDir;
    std::array<TGameSettingsRecord, GameCount> savedSettings;
};

TEST_F(LongPathBoxesTest, EveryBoxShowsItsWholeText)
{
    std::vector<std::pair<std::string, uint16_t>> boxes;
    for (TGame g : AllGames) {
        boxes.push_back({ReadyColumnFilesQuestion(GameReadySystemsDir(g)), mfConfirmation | mfYesButton | mfNoButton});
        boxes.push_back({DirectoryNotUsableMessage(GameMatricesDir(g)), mfError | mfOKButton});
    }
    boxes.push_back({"Non posso creare " + Shell().ProgramDir + "VELMAR.SET .", mfError | mfOKButton});
    for (const auto& [text, options] : boxes) {
        const std::string shown = Shown(text, options);
        EXPECT_NE(Letters(shown).find(Letters(Cp437ToUtf8(text))), std::string::npos)
            << Cp437ToUtf8(text) << "\nshown:\n" << shown;
    }
}

}  // namespace
