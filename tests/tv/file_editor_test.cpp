// The file editor and its window: loading, saving with the line ends of the file, the question on
// closing, failed saves that keep the old file, new and unreadable files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/tv/editor_fixture.h"

namespace {

// Each case goes through load, edit, save and reload. The line end that Enter adds follows the
// file: after "uno\ndue\n" it is a lone LF, while a text with no line end to copy gets CR LF.
TEST(FileEditor, SaveKeepsTheBytesAndLineEndsOfTheFile)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string saved;  // after typing "X" at the start and a new line at the end
    };
    const Case cases[] = {
        {"CR LF", "uno\r\ndue\r\n", "Xuno\r\ndue\r\n\r\n"},
        {"LF", "uno\ndue\n", "Xuno\ndue\n\n"},
        {"no line end at all", "uno", "Xuno\r\n"},
        {"no final line end", "uno\ndue", "Xuno\ndue\n"},
        {"code page bytes", "citt\x85\r\n\xDB\xB1", "Xcitt\x85\r\n\xDB\xB1\r\n"},
        {"an empty file", "", "X\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that the listing below shows what this one save left
        // behind.
        TScratchDir dir;
        std::string path = dir / "TESTO.TXT";
        WriteFileBytes(path, c.bytes);
        {
            // The first editor ends with this block, before the file is opened a second time.
            TEditorFixture f(path);
            ASSERT_TRUE(f.w);
            EXPECT_TRUE(f.E()->FileLoaded);
            EXPECT_EQ(f.E()->Buffer().Bytes(), c.bytes);
            f.Type("X");
            f.Key(kbCtrlEnd);
            f.Key(kbEnter);
            EXPECT_TRUE(f.E()->Modified);
            EXPECT_NE(f.IndicatorText().find("☼"), std::string::npos);
            f.Command(cmSave);
            EXPECT_FALSE(f.E()->Modified);
            EXPECT_EQ(f.IndicatorText().find("☼"), std::string::npos);
            // A save to a known name that succeeds asks nothing and reports nothing.
            EXPECT_TRUE(f.asked.empty());
        }
        EXPECT_EQ(ReadFileBytes(path), c.saved);
        // One name in the directory means that the save left no temporary or backup file beside
        // the text.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"TESTO.TXT"});
        // and the saved file reads back into the same lines
        TEditorFixture g(path);
        EXPECT_EQ(g.E()->Buffer().Bytes(), c.saved);
    }
}

TEST(FileEditor, NameCaseAndTitle)
{
    TScratchDir dir;
    WriteFileBytes(dir / "BOLLETTE.TXT", "1 2 3\r\n");
    // the name is found whatever its case, and the window shows it
    TEditorFixture f(dir / "bollette.txt");
    ASSERT_TRUE(f.w);
    EXPECT_EQ(f.E()->FileName, dir / "BOLLETTE.TXT");
    EXPECT_EQ(f.E()->DisplayName(), "BOLLETTE.TXT");
    EXPECT_EQ(f.w->GetTitle(200), dir / "BOLLETTE.TXT");
    // The limit counts the dots: three of them and the twelve characters of the name make 15, and
    // the directory gives way first.
    std::string shortTitle = f.w->GetTitle(15);
    EXPECT_EQ(shortTitle, "...BOLLETTE.TXT");
    EXPECT_TRUE(f.t.driver.Contains("BOLLETTE.TXT"));

    // a relative name is kept as an absolute one
    std::string cwd = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is changed just while the fixture
    // is built. The check after the return proves that the name was made absolute on opening.
    std::filesystem::current_path(dir.Path());
    TEditorFixture g("BOLLETTE.TXT");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(g.E()->FileName, dir / "BOLLETTE.TXT");
}

TEST(FileEditor, MissingFileStartsEmptyAndIsCreatedBySave)
{
    TScratchDir dir;
    std::string path = dir / "NUOVO.TXT";
    TEditorFixture f(path);
    ASSERT_TRUE(f.w);
    // A missing file is no error: the window opens under the wanted name, and FileLoaded stays
    // false until the first save creates the file.
    EXPECT_FALSE(f.E()->FileLoaded);
    EXPECT_EQ(f.E()->FileName, path);
    EXPECT_EQ(f.Text(), "");
    EXPECT_TRUE(f.asked.empty());
    f.Type("uno");
    f.Key(kbEnter);
    f.Type("due");
    f.Command(cmSave);
    EXPECT_EQ(ReadFileBytes(path), "uno\r\ndue");
    EXPECT_TRUE(f.E()->FileLoaded);
}

TEST(FileEditor, UnreadableOrTooLargeFileIsRefused)
{
    TScratchDir dir;
    // A directory under a text's name exists but cannot be read as a file, whatever the rights of
    // the user running the test.
    std::filesystem::create_directory(dir / "CARTELLA.TXT");
    {
        TEditorFixture f(dir / "CARTELLA.TXT");
        // A refused file leaves the fixture without a window, so nothing here may go through the
        // editor.
        EXPECT_FALSE(f.w);
        ASSERT_EQ(f.asked.size(), 1u);
        EXPECT_EQ(f.asked[0].text, "Non posso leggere il file CARTELLA.TXT.");
        EXPECT_EQ(f.asked[0].options, mfError | mfOKButton);
    }
    // 101 bytes against a limit of 100, the smallest excess there is.
    WriteFileBytes(dir / "GRANDE.TXT", std::string(101, 'x'));
    TEditorFixture f(dir / "GRANDE.TXT", 100);
    EXPECT_FALSE(f.w);
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].text, "Il file GRANDE.TXT è troppo grande per l'editor: può contenere al massimo 100 byte.");
}

TEST(FileEditor, CloseAsksAboutChanges)
{
    struct Case {
        uint16_t answer;
        bool closed;
        bool written;
    };
    // Yes writes and closes, No closes and drops the change, Cancel does neither.
    const Case cases[] = {
        {cmYes, true, true},
        {cmNo, true, false},
        {cmCancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TScratchDir dir;
        std::string path = dir / "TESTO.TXT";
        WriteFileBytes(path, "uno\r\n");
        TEditorFixture f(path);
        f.Type("X");
        // The answer has to be in place before the command, because the question is asked while
        // cmClose is being handled.
        f.answers = {c.answer};
        f.Command(cmClose);
        ASSERT_EQ(f.asked.size(), 1u);
        EXPECT_EQ(f.asked[0].text, "Il file TESTO.TXT è stato modificato. Vuoi salvarlo ?");
        EXPECT_EQ(f.asked[0].options, mfWarning | mfYesNoCancel);
        EXPECT_EQ(f.WindowOpen(), !c.closed);
        EXPECT_EQ(ReadFileBytes(path), c.written ? "Xuno\r\n" : "uno\r\n");
        // The editor is looked at only if its window survived; after Cancel the change must still
        // count as unsaved.
        if (!c.closed) {
            EXPECT_TRUE(f.E()->Modified);
        }
    }

    // nothing is asked when nothing changed, nor after the change was undone
    TScratchDir dir;
    WriteFileBytes(dir / "TESTO.TXT", "uno");
    TEditorFixture f(dir / "TESTO.TXT");
    f.Type("ab");
    // The two letters form one undo step, so a single cmUndo brings back the loaded text and
    // clears Modified.
    f.Command(cmUndo);
    f.Command(cmClose);
    EXPECT_TRUE(f.asked.empty());
    EXPECT_FALSE(f.WindowOpen());
}

TEST(FileEditor, CloseQuestionThroughTheDefaultBox)
{
    TScratchDir dir;
    std::string path = dir / "TESTO.TXT";
    WriteFileBytes(path, "uno");
    TEditorFixture f(path);
    // The real message box replaces the recorded answers, so the question is drawn on the screen
    // and answered by a key.
    EditorMessageBoxHook = MessageBox;
    f.Type("X");
    std::string screen;
    // cmClose does not return until the box is answered, so the key has to come from the idle
    // handler. It copies the screen first, and the copy being filled keeps Alt+S from being pushed
    // twice.
    f.t.driver.onIdle = [&] {
        if (screen.empty()) {
            screen = f.t.driver.Text();
            f.t.driver.PushKey(kbAltS);
        }
    };
    f.Command(cmClose);
    EXPECT_NE(screen.find("Attenzione"), std::string::npos);
    EXPECT_NE(screen.find("Il file TESTO.TXT è stato"), std::string::npos);
    EXPECT_NE(screen.find("Sì"), std::string::npos);
    EXPECT_NE(screen.find("Annulla"), std::string::npos);
    EXPECT_FALSE(f.WindowOpen());
    EXPECT_EQ(ReadFileBytes(path), "Xuno");
}

TEST(FileEditor, QuitAsksAndCancelKeepsTheProgramRunning)
{
    TScratchDir dir;
    std::string path = dir / "TESTO.TXT";
    WriteFileBytes(path, "uno");
    TEditorFixture f(path);
    f.Type("X");
    // Answers are used in order. Cancel stops the first attempt to quit and the run goes on to a
    // second question, where No lets it end without writing.
    f.answers = {cmCancel, cmNo};
    f.t.RunQueued();
    ASSERT_EQ(f.asked.size(), 2u);
    EXPECT_EQ(f.asked[1].text, "Il file TESTO.TXT è stato modificato. Vuoi salvarlo ?");
    EXPECT_EQ(ReadFileBytes(path), "uno");
}

// Shared by the tests of failed saves. The caller must have changed the text of a file called
// TESTO.TXT, with no question asked so far, and must keep saving impossible until this returns. A
// failed ASSERT leaves just this function, not the calling test.
void ExpectFailedSaveKeepsTheOldFile(TEditorFixture& f, const std::string& path, const std::string& old)
{
    f.Command(cmSave);
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].text, "Non posso salvare il file TESTO.TXT: il file su disco è rimasto com'era.");
    EXPECT_EQ(f.asked[0].options, mfError | mfOKButton);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_TRUE(f.E()->Modified);
    // closing with Yes: the save fails again and the window stays with its text
    f.answers = {cmYes};
    f.Command(cmClose);
    EXPECT_TRUE(f.WindowOpen());
    EXPECT_EQ(ReadFileBytes(path), old);
}

TEST(FileEditor, FailedSaveInADirectoryThatCannotBeWrittenKeepsTheOldFile)
{
    // The superuser can write despite the mode set below, so the save would succeed and the
    // expectations would fail.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TScratchDir dir;
    std::string path = dir / "TESTO.TXT";
    WriteFileBytes(path, "uno\r\n");
    TEditorFixture f(path);
    f.Type("cambiato ");
    // Without write permission on the directory, no name in it can be created, replaced or
    // removed. The mode is put back afterwards so that its contents can be deleted again.
    chmod(dir.Path().c_str(), 0555);
    ExpectFailedSaveKeepsTheOldFile(f, path, "uno\r\n");
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"TESTO.TXT"});
}

TEST(FileEditor, FailedWriteKeepsTheOldFile)
{
    TScratchDir dir;
    std::string path = dir / "TESTO.TXT";
    std::string old = "uno\r\n";
    WriteFileBytes(path, old);
    TEditorFixture f(path);
    // The text grows to 20005 bytes, far above the 1000 allowed below, so the write itself fails
    // although the directory can be written.
    f.E()->InsertText(std::string(20000, 'n'));
    {
        // The limit must span both saves made by the helper, and it ends with the block.
        TFileSizeLimit limit(1000);
        ExpectFailedSaveKeepsTheOldFile(f, path, old);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"TESTO.TXT"});
}

TEST(FileEditor, UntitledTextAsksForANameWhenSaved)
{
    TScratchDir dir;
    TEditorFixture f;
    EXPECT_EQ(f.w->GetTitle(100), "Senza nome");
    f.Type("uno");
    f.Key(kbEnter);

    // giving up leaves it unsaved and the window open
    EditorSaveAsHook = [](std::string&) { return false; };
    f.answers = {cmYes};
    f.Command(cmClose);
    EXPECT_EQ(f.asked[0].text, "Il file Senza nome è stato modificato. Vuoi salvarlo ?");
    EXPECT_TRUE(f.WindowOpen());

    // the name dialog: the file gets CR LF line ends, the title follows
    f.t.driver.PushText(dir / "NUOVO.TXT");
    f.t.driver.PushKey(kbEnter);
    EditorSaveAsHook = DefaultSaveAsDialog;
    f.Command(cmSave);
    EXPECT_EQ(ReadFileBytes(dir / "NUOVO.TXT"), "uno\r\n");
    EXPECT_EQ(f.E()->FileName, dir / "NUOVO.TXT");
    EXPECT_EQ(f.w->GetTitle(200), dir / "NUOVO.TXT");
    EXPECT_FALSE(f.E()->Modified);

    // save as under another name leaves the first file as it was
    f.Key(kbCtrlHome);
    f.Type("X");
    // The hook receives the current name and changes it in place; true accepts the new one.
    EditorSaveAsHook = [&](std::string& name) {
        EXPECT_EQ(name, dir / "NUOVO.TXT");
        name = dir / "ALTRO.TXT";
        return true;
    };
    f.Command(cmSaveAs);
    EXPECT_EQ(ReadFileBytes(dir / "ALTRO.TXT"), "Xuno\r\n");
    EXPECT_EQ(ReadFileBytes(dir / "NUOVO.TXT"), "uno\r\n");
    EXPECT_EQ(f.E()->DisplayName(), "ALTRO.TXT");
}

// Modified compares with the last saved text, not the loaded one. After saving "ab", undoing "cd"
// gives an unchanged text, while the next undo gives "", which equals the file as loaded but
// differs from the disk.
TEST(FileEditor, UndoAfterSaveMarksTheTextChanged)
{
    TScratchDir dir;
    std::string path = dir / "TESTO.TXT";
    WriteFileBytes(path, "");
    TEditorFixture f(path);
    f.Type("ab");
    f.Command(cmSave);
    EXPECT_FALSE(f.E()->Modified);
    // typing on after a save is a change of its own, undone back to the saved text
    f.Type("cd");
    EXPECT_TRUE(f.E()->Modified);
    f.Command(cmUndo);
    EXPECT_EQ(f.Text(), "ab");
    EXPECT_FALSE(f.E()->Modified);
    f.Command(cmUndo);
    EXPECT_EQ(f.Text(), "");
    EXPECT_TRUE(f.E()->Modified);
}

TEST(FileEditor, WindowPalettesAndCommands)
{
    TEditorFixture f;
    EXPECT_TRUE(TView::CommandEnabled(cmSave));
    EXPECT_TRUE(TView::CommandEnabled(cmFind));
    // The same editor color is looked up through three window palettes. It lands on the fifth
    // entry of groups starting at 8, 16 and 24, so on indexes 12, 20 and 28 of the application
    // palette.
    uint8_t blue = uint8_t(f.E()->GetColor(1));
    f.w->Palette = wpCyanWindow;
    uint8_t cyan = uint8_t(f.E()->GetColor(1));
    f.w->Palette = wpGrayWindow;
    uint8_t grey = uint8_t(f.E()->GetColor(1));
    const TPalette& app = AppPaletteColor();
    EXPECT_EQ(blue, uint8_t(app[8 + 5 - 1]));
    EXPECT_EQ(cyan, uint8_t(app[16 + 5 - 1]));
    EXPECT_EQ(grey, uint8_t(app[24 + 5 - 1]));

    // the editor's commands go off while no editor is active
    auto* other = new TWindow(TRect(5, 5, 30, 12), "Altra", 2);
    TProgram::Desktop->Insert(other);
    EXPECT_FALSE(TView::CommandEnabled(cmSave));
    EXPECT_FALSE(TView::CommandEnabled(cmFind));
    f.w->Select();
    EXPECT_TRUE(TView::CommandEnabled(cmSave));
}

// A read-only viewer: printable keys refused, Esc closes.
class TViewerWindow : public TEditWindow {
public:
    TViewerWindow(const TRect& r, const std::string& name) : TEditWindow(r, name, wnNoNumber)
    {
        Editor->ReadOnly = true;
        Palette = wpCyanWindow;
    }
    void HandleEvent(TEvent& event) override
    {
        if (event.What == evKeyDown) {
            // The key event is rewritten as a cmClose command, so the base handler closes the
            // window in its usual way and Valid is still asked.
            if (event.KeyCode == kbEsc) {
                event.What = evCommand;
                event.Command = cmClose;
                event.InfoPtr = nullptr;
            } else if (event.CharCode() >= 0x20) {
                ClearEvent(event);
            }
        }
        TEditWindow::HandleEvent(event);
    }
    bool Valid(uint16_t command) override
    {
        // The counter must be set before the window is asked to close.
        if (command == cmClose) ++*closings;
        return TEditWindow::Valid(command);
    }
    int* closings = nullptr;
};

// A window with its own question on closing, which saves through the editor and reads the lines.
class TOwnQuestionWindow : public TEditWindow {
public:
    using TEditWindow::TEditWindow;
    // For closing and quitting this replaces the base class question, so the user is not asked
    // twice; other commands keep the base check. A failed save refuses the close, and the lines
    // are copied while the editor still exists.
    bool Valid(uint16_t command) override
    {
        if (command != cmClose && command != cmQuit) return TEditWindow::Valid(command);
        uint16_t answer = EditorMessageBoxHook("Vuoi salvare il file bollette ? ", mfWarning | mfYesNoCancel);
        if (answer == cmCancel) return false;
        if (answer == cmYes) {
            if (!Editor->Save()) return false;
            for (int i = 0; i < Editor->LineCount(); ++i) lines->push_back(Editor->Line(i));
        }
        return true;
    }
    std::vector<std::string>* lines = nullptr;
};

TEST(FileEditor, WindowsDerivedForViewingAndForTheirOwnQuestion)
{
    TScratchDir dir;
    std::string path = dir / "SOMMARIO.VI1";
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "riga " + std::to_string(i) + "\r\n";
    WriteFileBytes(path, text);
    {
        TTestScreen t;
        int closings = 0;
        auto* v = new TViewerWindow(TProgram::Desktop->GetExtent(), path);
        v->closings = &closings;
        TProgram::Desktop->Insert(v);
        // 0x2D78 is the letter x, dropped by the window; PgDn moves the cursor; Enter, Del and
        // Backspace test the read-only editor.
        for (uint16_t k : std::initializer_list<uint16_t>{0x2D78, kbPgDn, kbEnter, kbDel, kbBack}) t.driver.PushKey(k);
        t.driver.onIdle = [&] {
            // The handler can run again after Esc, so the window is looked for on the desktop
            // before v is used.
            if (t.driver.Pending() == 0 && TProgram::Desktop->IndexOf(v) >= 0) {
                EXPECT_EQ(v->Editor->CurPos().Line, v->Editor->Size.y - 1);
                EXPECT_FALSE(v->Editor->Modified);
                t.driver.PushKey(kbEsc);
            }
        };
        t.RunQueued();
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(TProgram::Desktop->IndexOf(v), -1);
    }
    EXPECT_EQ(ReadFileBytes(path), text);

    TEditorFixture f;
    std::vector<std::string> lines;
    WriteFileBytes(dir / "BOLLETTE.TXT", "1 2 3\r\n");
    auto* w = new TOwnQuestionWindow(TRect(0, 0, 40, 10), dir / "BOLLETTE.TXT", 0);
    w->lines = &lines;
    TProgram::Desktop->Insert(w);
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = 0x0034;  // '4'
    w->HandleEvent(e);
    f.answers = {cmCancel, cmYes};
    // The first pass is cancelled and the second saves. The event is filled in anew each time,
    // since handling it may clear it.
    for (int i = 0; i < 2; ++i) {
        e.What = evCommand;
        e.Command = cmClose;
        e.InfoPtr = nullptr;
        w->HandleEvent(e);
    }
    ASSERT_EQ(f.asked.size(), 2u);
    EXPECT_EQ(f.asked[1].text, "Vuoi salvare il file bollette ? ");
    EXPECT_EQ(TProgram::Desktop->IndexOf(w), -1);
    EXPECT_EQ(ReadFileBytes(dir / "BOLLETTE.TXT"), "41 2 3\r\n");
    // The text after the last line end counts as a line, so "41 2 3\r\n" gives two, the second
    // empty.
    EXPECT_EQ(lines, (std::vector<std::string>{"41 2 3", ""}));
}

}  // namespace
