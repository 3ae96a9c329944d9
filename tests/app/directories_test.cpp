// The program's directories: the enter/leave pairs and their refusals, the games' working
// directories made at start, the change-directory dialog with its tree, and the file services and
// conversion commands on the dialogs of the built resource file.
#include <gtest/gtest.h>

#include "systems/column_ch_dir_dialog.h"
#include "systems/column_file_dialog.h"
#include "systems/column_file_list.h"
#include "systems/conversion_settings_dialog.h"
#include "systems/file_services_command.h"
#include "systems/game_directory_pairs.h"
#include "systems/working_directories.h"
#include "tests/app/file_fixture.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "tv/input_line.h"
#include "tv/program.h"
#include "ui/resources.h"
#include "ui/shared_control_types.h"

namespace {

struct DirectoriesTest : TFileFixture, ::testing::Test {};

TEST_F(DirectoriesTest, ThePairsEnterAndLeaveWithoutNesting)
{
    MakeDir("A");
    MakeDir("b");
    EXPECT_TRUE(EnterColumnsDir(Path("A")));
    EXPECT_EQ(CurrentDirectory(), Dir("A"));
    LeaveColumnsDir();
    EXPECT_EQ(CurrentDirectory(), Dir(""));

    // a relative path is taken in the current directory, a name in any case as it is on the disk
    EXPECT_TRUE(EnterColumnsDir("B"));
    EXPECT_EQ(CurrentDirectory(), Dir("b"));
    // two Enters without a Leave: both Leaves go back to where the second one started
    EXPECT_TRUE(EnterColumnsDir(Path("A")));
    LeaveColumnsDir();
    EXPECT_EQ(CurrentDirectory(), Dir("b"));
    LeaveColumnsDir();
    EXPECT_EQ(CurrentDirectory(), Dir("b"));
}

TEST_F(DirectoriesTest, AnEnterThatCannotBeMadeTellsTheUserAndChangesNothing)
{
    Shell().CurrentGame = TGame::Totocalcio;
    MakeDir("A");
    SetCurrentDirectory(Path("A"));
    Script({Answer({kbEnter}), Answer({kbEnter}), Answer({kbEnter})});
    EXPECT_FALSE(EnterColumnsDir(Path("MANCA")));
    // no settings yet: every game directory is empty
    EXPECT_FALSE(EnterSystemsDir());
    Write("FILE", 1);
    EXPECT_FALSE(EnterReadySystemsDir());
    EXPECT_EQ(CurrentDirectory(), Dir("A"));
    LeaveSystemsDir();
    LeaveColumnsDir();
    EXPECT_EQ(CurrentDirectory(), Dir("A"));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Errore");
    EXPECT_EQ(boxes[0].text, "La directory " + Path("MANCA") + " non esiste o non è accessibile.");
    EXPECT_EQ(boxes[1].text, "La directory dei sistemi di Totocalcio non è impostata: indicala tra le impostazioni del gioco.");
    EXPECT_EQ(boxes[2].text,
              "La directory dei file colonne generati di Totocalcio non è impostata: indicala tra le impostazioni del gioco.");

    // a quiet Enter (the temporary files at exit) says nothing
    t.driver.onIdle = nullptr;
    EXPECT_FALSE(EnterMatricesDir(TDirReport::Quiet));
    EXPECT_FALSE(EnterColumnsDir(Path("FILE"), TDirReport::Quiet));
}

TEST_F(DirectoriesTest, TheGamesWorkingDirectoriesAreMadeWhenMissing)
{
    MakeDir("totip");
    EXPECT_TRUE(CreateGameDirectories().empty());
    // the one there under another case is the one kept
    EXPECT_EQ(Names(), (std::vector<std::string>{"ENALOTTO", "LOTTO", "TOTOCALC", "TOTOGOL", "TRIS", "totip"}));
}

TEST_F(DirectoriesTest, TheTreeShowsThePathAndTheSubdirectories)
{
    MakeDir("A/B/C");
    MakeDir("A/B/D");
    MakeDir("A/B/.nascosta");
    Write("A/B/file.txt", 1);
    SetCurrentDirectory(Path("A/B"));
    TColumnChDirDialog d(cdHelpButton, 101);
    auto texts = [&] {
        std::vector<std::string> all;
        for (int i = 0; i < d.DirList->Range; ++i) all.push_back(Cp437ToUtf8(d.DirList->GetText(i, 255), true));
        return all;
    };
    std::vector<std::string> tree = texts();
    int depth = 0;
    for (char c : Path("A/B"))
        if (c == '/') ++depth;
    ASSERT_EQ(tree.size(), size_t(depth + 4));
    EXPECT_EQ(tree[0], "Posizioni");
    EXPECT_EQ(tree[1], "└─┬/");
    std::string indent(size_t(2 * depth), ' ');
    // each component two blanks further in, the subdirectories one level below the last
    EXPECT_EQ(tree[size_t(depth + 1)], indent + "└─┬B");
    EXPECT_EQ(tree[size_t(depth + 2)], indent + "  └┬─C");
    EXPECT_EQ(tree[size_t(depth + 3)], indent + "   └─D");
    EXPECT_EQ(d.DirList->Focused, depth + 1);
    EXPECT_TRUE(d.DirList->IsSelected(depth + 1));
    EXPECT_EQ(d.DirInput->Data, Path("A/B"));
    EXPECT_EQ(d.DirInput->MaxLen, 255);

    // a directory without subdirectories closes the path's last mark
    d.DirList->NewDirectory(Path("A/B/C"));
    tree = texts();
    EXPECT_EQ(tree.back(), indent + "  └──C");

    // the places stand for the drives
    d.DirList->NewDirectory(PlacesEntry);
    tree = texts();
    ASSERT_GE(tree.size(), 3u);
    EXPECT_EQ(tree[1], "└┬─/");
    EXPECT_EQ(tree.back().substr(0, 7), " └─");
    EXPECT_NE(std::find(tree.begin(), tree.end(), " └─" + root.string()), tree.end());
}

TEST_F(DirectoriesTest, TheDialogChangesTheProgramsDirectory)
{
    MakeDir("A/B/C");
    SetCurrentDirectory(Path("A/B"));
    auto* d = new TColumnChDirDialog(cdHelpButton, 101);
    std::string lineAfterChange;
    std::vector<std::string> afterRevert;
    Script({
        [&] {
            // "Cambia" on the subdirectory
            d->DirList->FocusItem(d->DirList->Range - 1);
            t.driver.PushKey(kbAltC);
        },
        [&] {
            lineAfterChange = d->DirInput->Data;
            t.driver.PushKey(kbAltI);
        },
        [&] {
            afterRevert.push_back(d->DirInput->Data);
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            t.driver.PushText("MANCA");
            t.driver.PushKey(kbEnter);
        },
        Answer({kbEnter}),
        [&] {
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            t.driver.PushText("c");
            t.driver.PushKey(kbEnter);
        },
    });
    EXPECT_EQ(TProgram::Desktop->ExecView(d), cmOK);
    delete d;
    EXPECT_EQ(lineAfterChange, Path("A/B/C"));
    EXPECT_EQ(afterRevert, (std::vector<std::string>{Path("A/B")}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Directory non valida.");
    EXPECT_EQ(CurrentDirectory(), Dir("A/B/C"));

    // the command, cancelled, changes nothing
    Script({[&] {
        boxes.push_back(LookAtTopBox());
        t.driver.PushKey(kbEsc);
    }});
    ExecChangeDirectoryDialog();
    EXPECT_EQ(boxes.back().title, "Cambia Directory");
    EXPECT_EQ(CurrentDirectory(), Dir("A/B/C"));
}

// The commands that load their dialogs from the resource file the build makes.
struct ResourceDialogsTest : DirectoriesTest {
    ResourceDialogsTest()
    {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterSharedControlTypes();
        std::string error;
        EXPECT_TRUE(OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error)) << error;
    }
    ~ResourceDialogsTest() override { CloseResourceFile(); }
};

TEST_F(ResourceDialogsTest, TheFileServicesOpenOnTheKindOfFilesChosen)
{
    Shell().CurrentGame = TGame::Totocalcio;
    Write("PROVA.SCH", 6);
    Write("NOTE.TXT", 1);
    TTopBox choice, services;
    std::vector<std::string> listed;
    Script({
        Answer({kbDown, kbDown, kbEnter}, &choice),
        [&] {
            services = LookAtTopBox();
            auto* d = dynamic_cast<TColumnFileDialog*>(ModalTopView());
            ASSERT_NE(d, nullptr);
            for (int i = 0; i < d->FileList->Range; ++i) listed.push_back(d->FileList->GetText(i, 255));
            t.driver.PushKey(kbEsc);
        },
    });
    ExecFileServicesDialog("*.*");
    EXPECT_EQ(choice.title, "Servizi Files");
    EXPECT_EQ(services.title, "Servizi Files");
    EXPECT_EQ(listed, (std::vector<std::string>{"NOTE.TXT", "PROVA.SCH", "../"}));

    // the systems of a game whose directory is not set: the message, and no file dialog
    boxes.clear();
    Script({Answer({kbEnter}), Answer({kbEnter})});
    ExecFileServicesDialog("*.*");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Errore");
    EXPECT_NE(boxes[1].text.find("dei sistemi di Totocalcio"), std::string::npos);
    EXPECT_EQ(CurrentDirectory(), Dir(""));
}

TEST_F(ResourceDialogsTest, EqualConversionFormatsAreRefused)
{
    uint16_t source = 0, target = 1;
    Script({
        Answer({kbDown, kbEnter}),  // the source made equal to the target
        Answer({kbEnter}),          // the message
        Answer({kbEsc}),            // the dialog again, cancelled
    });
    ExecConversionSettingsDialog(TGame::Totocalcio, source, target);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Formati di conversione");
    EXPECT_EQ(boxes[1].text, "Non puoi convertire nello stesso formato");
    EXPECT_EQ(boxes[2].title, "Formati di conversione");
    EXPECT_EQ(source, 1);
    EXPECT_EQ(target, 1);

    boxes.clear();
    Script({Answer({kbDown, kbEnter})});
    ExecConversionSettingsDialog(TGame::Totogol, source, target);
    EXPECT_EQ(source, 0);  // two formats: the second Down wraps to the first
    EXPECT_EQ(target, 1);
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
