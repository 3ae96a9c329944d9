// The program's file dialog on a temporary directory: its layout for each kind of caller, the list
// and its information lines, the completion and checking of the name, and the file services run
// from its buttons with every failure reported.
#include <gtest/gtest.h>

#include "systems/column_file_choice.h"
#include "systems/column_file_chooser.h"
#include "systems/column_file_dialog.h"
#include "systems/column_file_info_pane.h"
#include "systems/column_file_list.h"
#include "tests/app/file_fixture.h"
#include "tv/desktop.h"
#include "tv/history.h"
#include "tv/program.h"
#include "ui/click_button.h"

namespace {

// The defaulted comparison lets a whole vector of buttons be checked with one EXPECT_EQ, so order
// counts as well as content.
struct TButtonSeen {
    std::string title;
    TRect bounds;
    uint16_t command;
    uint16_t hotKey;
    uint16_t helpCtx;
    bool isDefault;
    bool operator==(const TButtonSeen&) const = default;
};

// GoogleTest prints buttons through this operator when a comparison fails. Only the key is in
// hexadecimal; std::dec restores the stream for the help context.
std::ostream& operator<<(std::ostream& os, const TButtonSeen& b)
{
    return os << b.title << " (" << b.bounds.a.x << "," << b.bounds.a.y << ")-(" << b.bounds.b.x << "," << b.bounds.b.y
              << ") cmd " << b.command << " key " << std::hex << b.hotKey << std::dec << " ctx " << b.helpCtx
              << (b.isDefault ? " default" : "");
}

// The buttons come in the order of the group's subviews, and other views are skipped. Titles are
// turned into UTF-8 so that they compare with the literals in this source.
std::vector<TButtonSeen> Buttons(TGroup* g)
{
    std::vector<TButtonSeen> seen;
    for (TView* v : g->Subviews())
        if (auto* b = dynamic_cast<TClickButton*>(v))
            seen.push_back({Cp437ToUtf8(b->Title), b->GetBounds(), b->Command, b->HotKey, b->HelpCtx,
                            (b->Flags & bfDefault) != 0});
    return seen;
}

std::vector<std::string> ListTexts(TColumnFileList* list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list->Range; ++i) texts.push_back(list->GetText(i, 255));
    return texts;
}

// A column file: records and the trailer (count, flags).
std::string ColumnFile(uint32_t count, uint16_t flags, size_t recordSize = 6)
{
    // The count follows the records with its low byte first, then the flags likewise. Three
    // records with flags 0x0010 give 18 bytes of 0x11, then 03 00 00 00 10 00, 24 bytes in all.
    std::string bytes(count * recordSize, '\x11');
    for (int i = 0; i < 4; ++i) bytes += char(count >> (8 * i));
    bytes += char(flags);
    bytes += char(flags >> 8);
    return bytes;
}

struct DialogTest : TFileFixture, ::testing::Test {
    std::unique_ptr<TColumnFileDialog> Dialog(const char* wild, uint16_t options)
    {
        // The fixed numbers turn up again in the checks below: 100 is the history id, 11 the help
        // context of the name line, 12 that of the list, 13 that of the help button and 14 that of
        // the zoom button.
        return std::make_unique<TColumnFileDialog>(wild, "Prova", "~N~ome", options, 100, 11, 12, 13, 14);
    }
    // Runs the dialog modally and returns the command that closed it, so the keys must be scripted
    // beforehand.
    uint16_t Run(TColumnFileDialog* d) { return TProgram::Desktop->ExecView(d); }
};

// The same constructor serves every caller, and the options word alone selects the buttons. The
// second half checks the parts the buttons do not cover, using the chooser's options.
TEST_F(DialogTest, EachCallerGetsItsButtonsInTheirPlaces)
{
    using B = TButtonSeen;
    struct Case {
        uint16_t options;
        std::vector<B> buttons;
    };
    // The buttons of each case stack without gaps: each top is the bottom of the one before. The
    // first one is the default, and a button left out moves the later ones up.
    const Case cases[] = {
        {0x0211,  // the column-file chooser
         {B{"O~K~", TRect(35, 3, 50, 7), cmFileOpen, kbAltK, 102, true},
          B{"Annulla", TRect(35, 7, 50, 9), cmCancel, kbEsc, 1002, false},
          B{"Aiuto", TRect(35, 9, 50, 11), cmHelp, kbF1, 13, false},
          B{"~Z~oom", TRect(35, 11, 50, 13), cmFileZoom, kbAltZ, 14, false}}},
        {0x0410,  // the file services
         {B{"~R~inomina", TRect(35, 3, 50, 5), cmFileRename, kbAltR, 1501, true},
          B{"~C~opia", TRect(35, 5, 50, 7), cmFileCopy, kbAltC, 1502, false},
          B{"~S~posta", TRect(35, 7, 50, 9), cmFileMove, kbAltS, 1503, false},
          B{"~E~limina", TRect(35, 9, 50, 11), cmFileDelete, kbAltA, 1504, false},
          B{"Annulla", TRect(35, 11, 50, 13), cmCancel, kbEsc, 1002, false},
          B{"Aiuto", TRect(35, 13, 50, 15), cmHelp, kbF1, 13, false}}},
        {0x0030,  // save as
         {B{"~S~alva", TRect(35, 3, 50, 7), cmFileSave, kbAltS, 103, true},
          B{"Annulla", TRect(35, 7, 50, 9), cmCancel, kbEsc, 1002, false},
          B{"Aiuto", TRect(35, 9, 50, 11), cmHelp, kbF1, 13, false}}},
        {0x000E,  // open, replace and clear: only the first is the default
         {B{"~C~arica", TRect(35, 3, 50, 7), cmFileOpen, kbAltC, 101, true},
          B{"~S~ostituisci", TRect(35, 7, 50, 9), cmFileReplace, kbAltS, 0, false},
          B{"~P~ulisci", TRect(35, 9, 50, 11), cmFileClear, kbAltP, 0, false},
          B{"Annulla", TRect(35, 11, 50, 13), cmCancel, kbEsc, 1002, false}}},
    };
    for (const Case& c : cases) {
        auto d = Dialog("*.SCH", c.options);
        // The options word is printed in hexadecimal to tell which case failed.
        EXPECT_EQ(Buttons(d.get()), c.buttons) << std::hex << c.options;
    }

    auto d = Dialog("*.SCH", 0x0211);
    EXPECT_EQ(d->GetBounds(), TRect(15, 1, 67, 20));
    EXPECT_TRUE(d->Options & ofCentered);
    EXPECT_EQ(d->Title, "Prova");
    EXPECT_EQ(d->FileName->GetBounds(), TRect(3, 3, 31, 4));
    EXPECT_EQ(d->FileName->MaxLen, 79);
    EXPECT_EQ(d->FileName->HelpCtx, 11);
    // Before anything is typed the name line holds the wild card itself.
    EXPECT_EQ(d->FileName->Data, "*.SCH");
    EXPECT_EQ(d->FileList->GetBounds(), TRect(3, 6, 34, 14));
    EXPECT_EQ(d->FileList->HelpCtx, 12);
    EXPECT_EQ(d->FileList->NumCols, 2);
    EXPECT_EQ(d->InfoPane->GetBounds(), TRect(1, 16, 51, 18));
    EXPECT_EQ(d->Current, d->FileName);
    // Counted, so that a missing history button fails the test instead of leaving the checks in
    // the loop unrun.
    int histories = 0;
    for (TView* v : d->Subviews())
        if (auto* h = dynamic_cast<THistory*>(v)) {
            ++histories;
            EXPECT_EQ(h->GetBounds(), TRect(31, 3, 34, 4));
            EXPECT_EQ(h->HistoryId, 100);
            EXPECT_EQ(h->Link, d->FileName);
        }
    EXPECT_EQ(histories, 1);
    // without fdNoLoadDir the list is read at once
    EXPECT_EQ(d->Directory, Dir(""));
    // A list that has been read holds at least the parent entry, so a range of 0 shows that the
    // directory was not read at all and not merely that nothing matched.
    EXPECT_EQ(Dialog("*.SCH", 0x0101)->FileList->Range, 0);
}

// The mask filters files without regard to case and leaves directories alone. Names that begin
// with a dot are left out in both groups, and the parent comes last.
TEST_F(DialogTest, TheListShowsFilesThenDirectoriesThenTheParent)
{
    Write("b.sch", 6);
    Write("A.SCH", 12);
    Write("note.txt", 1);
    Write(".nascosto.sch", 6);
    MakeDir("Sub");
    MakeDir("ARCHIVIO");
    MakeDir(".cache");
    auto d = Dialog("*.SCH", 0x0211);
    EXPECT_EQ(ListTexts(d->FileList), (std::vector<std::string>{"A.SCH", "b.sch", "ARCHIVIO/", "Sub/", "../"}));

    // the line follows the list only while it is not selected
    TProgram::Desktop->Insert(d.get());
    d->FileList->Select();
    // The events go straight to the dialog's handler, without the driver or a modal loop, so each
    // key has taken effect when the call returns.
    auto key = [&](uint16_t code, uint8_t shift = 0) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = code;
        e.ShiftState = shift;
        d->HandleEvent(e);
    };
    key('b');
    EXPECT_EQ(d->FileList->Focused, 1);
    EXPECT_EQ(d->FileName->Data, "b.sch");
    // Back to the first entry, so that the next search is seen to leave the files and reach a
    // directory.
    key(kbHome);
    // with Shift the letters search among the directories
    key(0x1F53, kbLeftShift);
    // Index 3 is Sub, after two files and ARCHIVIO. The name line gets the directory followed by
    // the current wild card, ready to list it.
    EXPECT_EQ(d->FileList->Focused, 3);
    EXPECT_EQ(d->FileName->Data, "Sub/*.SCH");
    EXPECT_TRUE(d->InfoPane->HasEntry);
    EXPECT_EQ(d->InfoPane->Entry.Name, "Sub");
    // The dialog belongs to the unique_ptr, so it must leave the desktop before the pointer
    // destroys it.
    TProgram::Desktop->Delete(d.get());
}

// These functions work on names, sizes and times alone, so no files and no fixture are needed.
TEST(FileInfo, TheCountOfAFileDependsOnItsKindAndDirectory)
{
    struct Case {
        const char* path;
        const char* name;
        uint32_t size;
        int64_t count;
    };
    // For a .SCH file the expected counts fit a 6-byte trailer after the records. Of 600 bytes 594
    // remain, 99 records of 6. In TRIS 38 bytes leave 32, two records of 16, but 594 is no
    // multiple of 16 and counts by 6 again. LOTTO and ENALOTTO fit 12 bytes: 60 / 12 = 5. A size
    // that fits no record, such as 7, is shown as it is. For .COL, 140 / 14 less two leading
    // records gives 8; for .C12, 68 / 13 rounds down to 5 and leaves 3.
    const Case cases[] = {
        {"/d/TOTOCALC/*.SCH", "PROVA.SCH", 600, 99},
        {"/d/TRIS/*.SCH", "PROVA.SCH", 38, 2},
        {"/d/TRIS/*.SCH", "PROVA.SCH", 600, 99},
        {"/d/LOTTO/*.SCH", "PROVA.SCH", 66, 5},
        {"/d/ENALOTTO/*.SCH", "PROVA.SCH", 66, 5},
        {"/d/TOTOGOL/*.SCH", "PROVA.SCH", 66, 10},
        {"/d/ALTRO/*.SCH", "PROVA.SCH", 38, 2},
        {"/d/ALTRO/*.*", "prova.sch", 12, 1},
        {"/d/ALTRO/*.*", "PROVA.SCH", 7, 7},
        {"/d/ALTRO/*.*", "VUOTO.SCH", 0, 0},
        {"/d/ALTRO/*.*", "SEGNI.COL", 140, 8},
        {"/d/ALTRO/*.*", "SEGNI.C12", 68, 3},
        {"/d/ALTRO/*.*", "CORTO.COL", 13, 0},
        {"/d/ALTRO/*.*", "NOTE.TXT", 1234, 1234},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownFileCount(c.path, c.name, c.size), c.count) << c.path << " " << c.name;

    TDosDirEntry file{faArchive, 0, 600, "PROVA.SCH"};
    TDosDirEntry dir{faDirectory, 0, 0, "SUB"};
    // Packs a DOS time stamp: the date in the high word with years counted from 1980, the time in
    // the low word with the seconds left at 0. For 5 March 2024 at 14:07 the words are 22629 and
    // 28896.
    auto at = [](int y, int mo, int d, int h, int mi) {
        return uint32_t((y - 1980) << 9 | mo << 5 | d) << 16 | uint32_t(h << 11 | mi << 5);
    };
    file.Time = at(2024, 3, 5, 14, 7);
    // The number is the count of columns, not the 600 bytes, and the hour is on a twelve-hour
    // clock.
    EXPECT_EQ(FileInfoLine(file, "/d/TOTOCALC/*.SCH"), "PROVA.SCH    99       un.  5/Mar/2024  2:07pm");
    dir.Time = at(1999, 12, 31, 0, 0);
    // Midnight and half past noon are the edges of the twelve-hour clock: hour 0 must read 12 am
    // and hour 12 must read 12 pm, never 0.
    EXPECT_EQ(FileInfoLine(dir, "/d/*.SCH"), " SUB          Directory 31/Dic/1999   12:00am");
    dir.Time = at(2001, 8, 1, 12, 30);
    EXPECT_EQ(FileInfoLine(dir, "/d/*.SCH"), " SUB          Directory  1/Ago/2001   12:30pm");
}

TEST_F(DialogTest, ThePaneShowsTheDirectoryAndTheFocusedEntry)
{
    Write("TOTOCALC/PROVA.SCH", 600);
    // A fixed time makes the expected line independent of when the test runs.
    Touch("TOTOCALC/PROVA.SCH", 2024, 3, 5, 14, 7);
    // The dialog takes its directory from the current one, and the name TOTOCALC also has a part
    // in how the file is counted.
    SetCurrentDirectory(Path("TOTOCALC"));
    auto d = Dialog("*.SCH", 0x0211);
    TProgram::Desktop->Insert(d.get());
    // The drawing must reach the driver's screen before its text can be read back.
    t.app->Flush();
    std::string line1 = ScreenText(t.driver, d->InfoPane, {0, 0}, d->InfoPane->Size.x);
    std::string line2 = ScreenText(t.driver, d->InfoPane, {0, 1}, d->InfoPane->Size.x);
    std::string path = Path("TOTOCALC/*.SCH");
    // The pane is 50 columns wide and the path starts at the second, which leaves 49. A longer
    // path becomes three dots and its last 46 characters. The temporary directory may be of either
    // length, so the test has to allow for both.
    if (path.size() > 49) path = "..." + path.substr(path.size() - 46);
    EXPECT_EQ(line1.substr(1, path.size()), path);
    // The pane puts one blank before the text of FileInfoLine, which makes 46 characters here.
    EXPECT_EQ(line2.substr(0, 46), " PROVA.SCH    99       un.  5/Mar/2024  2:07pm");
    TProgram::Desktop->Delete(d.get());
}

// What is typed is trimmed, put in capitals and joined to the dialog's directory, and the wild
// card supplies the part that is missing.
TEST_F(DialogTest, TheNameIsCompletedFromTheWildCard)
{
    Write("ESISTE.TTC", 1);
    MakeDir("SUB");
    struct Case {
        const char* wild;
        const char* typed;
        std::string result;
    };
    // "PROVA" lacks an extension and takes .TTC, while ".SCH" lacks a name and takes the star. SUB
    // exists as a directory, so it gets no extension, and ".." gives the parent with the wild card
    // after it. A wild card of "*.*" or "*" has no definite extension to lend, so PROVA stays
    // bare.
    const Case cases[] = {
        {"*.TTC", "PROVA", Path("PROVA.TTC")},
        {"*.TTC", "  prova  ", Path("PROVA.TTC")},
        {"*.TTC", "esiste", Path("ESISTE.TTC")},
        {"*.TTC", "", Path("*.TTC")},
        {"*.TTC", ".SCH", Path("*.SCH")},
        {"*.TTC", "PR*", Path("PR*.TTC")},
        {"*.TTC", "SUB", Path("SUB")},
        {"*.TTC", "sub\\x", Path("SUB/X.TTC")},
        {"*.TTC", "..", (root.parent_path() / "*.TTC").string()},
        {"*.*", "PROVA", Path("PROVA")},
        {"SENZANOM.TTC", "", Path("SENZANOM.TTC")},
        {"*", "PROVA", Path("PROVA")},
    };
    for (const Case& c : cases) {
        auto d = Dialog(c.wild, 0x0211);
        // The text is set directly, since GetFileName can be called without the dialog running.
        d->FileName->Data = c.typed;
        EXPECT_EQ(d->GetFileName(), c.result) << c.wild << " '" << c.typed << "'";
    }
}

// One run passes through every outcome of Enter: a new wild card, a directory, a malformed name, a
// missing directory and at last a plain file name. Only the last one closes the dialog.
TEST_F(DialogTest, WildCardsAndDirectoriesReadTheListAgainAndKeepTheDialogOpen)
{
    Write("PROVA.SCH", 6);
    Write("NOTE.TXT", 1);
    Write("SUB/ALTRA.TXT", 1);
    auto d = Dialog("*.SCH", 0x0211);
    std::vector<std::string> afterWild, afterDir;
    Script({
        Type("*.TXT", {kbEnter}),
        [&] {
            // The list is copied while the dialog is open, because the next step replaces its
            // contents.
            afterWild = ListTexts(d->FileList);
            // After a wild card the focus moves to the list, which is why each later step goes
            // back to the name line with Alt-N and clears it with Ctrl-Y before typing.
            EXPECT_EQ(d->Current, d->FileList);
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            t.driver.PushText("sub");
            t.driver.PushKey(kbEnter);
        },
        [&] {
            afterDir = ListTexts(d->FileList);
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            // The semicolon makes the name invalid, so an error box follows, and the next step
            // answers it with Enter.
            t.driver.PushText("NOME;STRANO");
            t.driver.PushKey(kbEnter);
        },
        Answer({kbEnter}),
        [&] {
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            // The name part is a good wild card, but the directory does not exist, which brings
            // the other error message.
            t.driver.PushText("MANCA/*.SCH");
            t.driver.PushKey(kbEnter);
        },
        Answer({kbEnter}),
        [&] {
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            // Typed without extension or directory, so the result proves that *.TXT and SUB are
            // still in force after the two errors.
            t.driver.PushText("ALTRA");
            t.driver.PushKey(kbEnter);
        },
    });
    EXPECT_EQ(Run(d.get()), cmFileOpen);
    EXPECT_EQ(afterWild, (std::vector<std::string>{"NOTE.TXT", "SUB/", "../"}));
    EXPECT_EQ(afterDir, (std::vector<std::string>{"ALTRA.TXT", "../"}));
    // The first entry is the file dialog itself, recorded when the first text was typed. The two
    // error boxes follow it.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].title, "Errore");
    EXPECT_EQ(boxes[1].text, "Nome file non valido.");
    EXPECT_EQ(boxes[2].text, "Drive o directory non validi.");
    EXPECT_EQ(d->WildCard, "*.TXT");
    // The refused MANCA directory has not replaced the last good one.
    EXPECT_EQ(d->Directory, Dir("SUB"));
    EXPECT_EQ(d->GetFileName(), Path("SUB/ALTRA.TXT"));
}

// The steps depend on one another: the file made by the rename is the one later copied and
// deleted. Files of the same name with the extensions TB1 and VI1 must follow the .SCH file
// through each operation.
TEST_F(DialogTest, TheFileServicesWorkFromTheButtonsWithTheCompanions)
{
    Shell().CurrentGame = TGame::Totocalcio;
    Write("PROVA.SCH", "colonne");
    Write("PROVA.TB1", "prospetto");
    Write("PROVA.VI1", "vista");
    Write("ALTRO.SCH", "altre");
    MakeDir("COPIE");
    MakeDir("ALTROVE");
    auto d = Dialog("*.SCH", 0x0410);
    TTopBox renameBox, takenBox, copyBox, question;
    std::vector<std::string> afterRename;
    // Builds a step that replaces the name line and presses a button's key. The name and key are
    // captured by value because the step runs long after this call has returned.
    auto typeName = [&](const char* name, uint16_t button) {
        return [this, name, button] {
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            t.driver.PushText(name);
            t.driver.PushKey(button);
        };
    };
    Script({
        typeName("PROVA", kbAltR),
        Type("nuovo", {kbEnter}),
        [&] {
            // The box just answered is the last one recorded. The list is copied here as well,
            // before the next operation can change it.
            renameBox = boxes.back();
            afterRename = ListTexts(d->FileList);
            // The step is built and called at once, so its keys are pushed within this one.
            typeName("NUOVO", kbAltR)();
        },
        Type("ALTRO", {kbEnter}),
        Answer({kbEnter}, &takenBox),
        typeName("NUOVO", kbAltC),
        Type("COPIE", {kbEnter}),
        [&] {
            copyBox = boxes.back();
            typeName("NUOVO", kbAltC)();
        },
        Type("MANCA", {kbEnter}),
        Answer({kbEnter}),
        typeName("ALTRO", kbAltS),
        Type(Path("ALTROVE"), {kbEnter}),
        typeName("NUOVO", kbAltA),
        Answer({kbAltN}, &question),
        typeName("NUOVO", kbAltA),
        Answer({kbAltS}),
        [&] { t.driver.PushKey(kbEsc); },
    });
    // No service closes the dialog, so the run ends with the final Esc and returns cmCancel.
    EXPECT_EQ(Run(d.get()), cmCancel);
    EXPECT_EQ(renameBox.title, "Rinomina");
    // The list was read again after the rename. The companions do not appear in it, as their
    // extensions do not match *.SCH.
    EXPECT_EQ(afterRename, (std::vector<std::string>{"ALTRO.SCH", "NUOVO.SCH", "ALTROVE/", "COPIE/", "../"}));
    EXPECT_EQ(takenBox.title, "Errore");
    // The existing ALTRO.SCH is not overwritten: the rename is refused with a message that names
    // it.
    EXPECT_NE(takenBox.text.find("Esiste già un file ALTRO.SCH"), std::string::npos) << takenBox.text;
    EXPECT_EQ(copyBox.title, "Copia");
    // Index 5 counts the boxes answered so far: the two rename boxes, the refusal, and the two
    // copy boxes come before this error.
    EXPECT_EQ(boxes[5].text, "Directory non valida.");
    EXPECT_EQ(question.title, "Attenzione");
    // The first question is answered with No and the second, identical one with Yes, so the file
    // has to outlive the first for the second to be asked.
    EXPECT_EQ(question.text, "Confermi cancellazione " + Path("NUOVO.SCH") + " ?");
    // renamed, copied with its companions, then deleted with them; the other file moved
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALTROVE", "COPIE"}));
    EXPECT_EQ(Names("COPIE"), (std::vector<std::string>{"NUOVO.SCH", "NUOVO.TB1", "NUOVO.VI1"}));
    // The content is compared too, which tells a real copy from an empty file of the right name.
    EXPECT_EQ(Read("COPIE/NUOVO.TB1"), "prospetto");
    // ALTRO.SCH had no companions, and the move works without them.
    EXPECT_EQ(Names("ALTROVE"), (std::vector<std::string>{"ALTRO.SCH"}));
}

// The two services refuse at different points: delete asks for confirmation before it looks for
// wild cards, while rename shows no box at all.
TEST_F(DialogTest, AWildCardNameIsNeverWorkedOn)
{
    Write("PROVA.SCH", 6);
    auto d = Dialog("*.SCH", 0x0410);
    Script({
        [&] {
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            t.driver.PushText("*.SCH");
            // Alt-A is the key of the Elimina button, as the button table above expects.
            t.driver.PushKey(kbAltA);
        },
        // delete asks first, then does nothing with a wild card
        Answer({kbAltS}),
        [&] {
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            // A question mark counts as a wild card just as a star does, even though PROVA.SCH
            // would match.
            t.driver.PushText("PR?VA");
            t.driver.PushKey(kbAltR);
        },
        [&] {
            // no rename box: the dialog itself waits
            boxes.push_back(LookAtTopBox());
            t.driver.PushKey(kbEsc);
        },
    });
    Run(d.get());
    // One entry is the delete question and the other the look at the waiting dialog. An error box
    // or a rename box would change the count or the title.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Confermi cancellazione " + Path("*.SCH") + " ?");
    EXPECT_EQ(boxes[1].title, "Prova");
    EXPECT_TRUE(Exists("PROVA.SCH"));
}

// One file is written for each form of summary, and one name has no file. All are looked at in a
// single run, since the zoom button leaves the dialog open.
TEST_F(DialogTest, TheZoomButtonSummarisesTheFile)
{
    // The two .SCH files differ in the flags of their trailer: 0x0010 is reported as "accorpato"
    // and 0 as "non accorpato".
    Write("UNITO.SCH", ColumnFile(3, 0x0010));
    Write("SEMPLICE.SCH", ColumnFile(1234, 0x0000));
    // Three records of 14 bytes, the later two starting with 0x0D, which is 13, the length of the
    // text after it. The literals are split after the escape because C and 1 are hexadecimal
    // digits and would otherwise be read as part of it.
    Write("SEGNI.COL", std::string(14, 'x') + "\x0D" "COLONNE 00042" "\x0D" "1............");
    // The same layout with records of 13 bytes and a length byte of 12.
    Write("SEGNI.C12", std::string(13, 'x') + "\x0C" "COLONNE 0007" "\x0C" "0...........");
    Write("BIGLIETTI.DAT", ColumnFile(5, 0));
    // Three bytes cannot hold the 6-byte trailer, so the file opens but cannot be read.
    Write("CORTO.SCH", "abc");
    auto d = Dialog("*.*", 0x0211);
    struct Case {
        const char* name;
        std::string text;
    };
    // The counts of the .COL and .C12 files are quoted as written in them, leading zeros included.
    // The .DAT file has the layout of a .SCH file but is counted in "biglietti".
    const std::vector<Case> cases = {
        {"UNITO.SCH", "Il file " + Path("UNITO.SCH") + " è accorpato e contiene 3 colonne"},
        {"SEMPLICE.SCH", "Il file " + Path("SEMPLICE.SCH") + " è non accorpato e contiene 1234 colonne"},
        {"SEGNI.COL", "Il file " + Path("SEGNI.COL") + " è accorpato e contiene 00042 colonne"},
        {"SEGNI.C12", "Il file " + Path("SEGNI.C12") + " è non accorpato e contiene 0007 colonne"},
        {"BIGLIETTI.DAT", "Il file " + Path("BIGLIETTI.DAT") + " è non accorpato e contiene 5 biglietti"},
        {"CORTO.SCH", "Non posso leggere il file " + Path("CORTO.SCH") + " ."},
        {"MANCA.SCH", "Non posso aprire il file " + Path("MANCA.SCH") + " ."},
    };
    std::vector<std::function<void()>> steps;
    for (const Case& c : cases) {
        // Each file takes two steps, one to type the name and press zoom and one to answer the
        // box. Only the name pointer is copied into the step, and it points to a literal.
        steps.push_back([this, name = c.name] {
            t.driver.PushKey(kbAltN);
            t.driver.PushKey(kbCtrlY);
            t.driver.PushText(name);
            t.driver.PushKey(kbAltZ);
        });
        steps.push_back(Answer({kbEnter}));
    }
    steps.push_back([this] { t.driver.PushKey(kbEsc); });
    Script(steps);
    Run(d.get());
    // Exactly one box per file, which is what lets the loop below match boxes and cases by index.
    ASSERT_EQ(boxes.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(boxes[i].text, cases[i].text);
    EXPECT_EQ(boxes[0].title, "Informazione");
    EXPECT_EQ(boxes[6].title, "Errore");
}

TEST_F(DialogTest, TheChooserGivesTheFileOrNothing)
{
    Write("PROVA.SCH", 12);
    Write("SECONDA.SCH", 12);
    // A known earlier choice, to show that leaving with Esc does not touch it.
    ChosenColumnFileName() = "prima";
    TTopBox seen;
    std::string wild;
    Script({[&] {
        seen = LookAtTopBox();
        // The chooser builds its dialog itself, so the test can reach it only as the top modal
        // view while it is open.
        if (auto* d = dynamic_cast<TColumnFileDialog*>(ModalTopView())) wild = d->WildCard;
        t.driver.PushKey(kbEsc);
    }});
    EXPECT_FALSE(ChooseColumnFile("*.SCHEDINE"));
    EXPECT_EQ(seen.title, "Scegli un File Colonne");
    // The first eight characters of the mask are kept, so "*.SCHEDINE" loses its last two.
    EXPECT_EQ(wild, "*.SCHEDI");
    EXPECT_EQ(ChosenColumnFileName(), "prima");

    Script({Type("prova", {kbEnter})});
    EXPECT_TRUE(ChooseColumnFile("*.SCH"));
    EXPECT_EQ(ChosenColumnFileName(), Path("PROVA.SCH"));

    // a double click on an entry chooses it
    Script({[&] {
        auto* d = dynamic_cast<TColumnFileDialog*>(ModalTopView());
        ASSERT_NE(d, nullptr);
        // A point on the first row of the list, where PROVA.SCH stands before SECONDA.SCH.
        TPoint at = d->FileList->MakeGlobal({1, 0});
        TEvent e;
        e.What = evMouseDown;
        e.Buttons = mbLeftButton;
        e.Where = at;
        t.driver.PushEvent(e);
        t.driver.PushMouse(evMouseUp, at, 0);
        // The second press reuses the event with the double flag set. The plain press and release
        // before it make the sequence the one a real double click gives.
        e.Double = true;
        t.driver.PushEvent(e);
        t.driver.PushMouse(evMouseUp, at, 0);
    }});
    EXPECT_TRUE(ChooseColumnFile("*.SCH"));
    EXPECT_EQ(ChosenColumnFileName(), Path("PROVA.SCH"));
}

// The matrix choosers open the file dialog with their own title and mask: the mask stays whole (the
// column-file chooser alone keeps eight characters of it).
TEST_F(DialogTest, TheMatrixChoosersListTheMatricesOfTheirMask)
{
    // The names differ just enough that each mask picks its own, and ALTRO.SCH must not turn up
    // under any of them.
    for (const char* name : {"R13_0001.MAT", "R12_0002.MAT", "RE07-02.MAT", "RL05-01.MAT", "R0910-12.MAT",
                             "R0910-1.MAT", "ALTRO.SCH"})
        Write(name, 20);
    struct Case {
        const char* mask;
        std::vector<std::string> listed;
    };
    // The literals with four question marks are split before the hyphen, because two question
    // marks and a hyphen form a trigraph in older C++ standards.
    const Case cases[] = {
        {"R??_*.MAT", {"R12_0002.MAT", "R13_0001.MAT", "../"}},
        {"RE*.MAT", {"RE07-02.MAT", "../"}},
        {"RL*.MAT", {"RL05-01.MAT", "../"}},
        {"R????" "-??.MAT", {"R0910-1.MAT", "R0910-12.MAT", "../"}},  // as on DOS, a last ? may be none
        {"R????" "-*.MAT", {"R0910-1.MAT", "R0910-12.MAT", "../"}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a dialog that fails to open leaves them empty and cannot
        // pass with the values of the case before.
        std::vector<std::string> listed;
        std::string wild;
        Script({[&] {
            if (auto* d = dynamic_cast<TColumnFileDialog*>(ModalTopView())) {
                wild = d->WildCard;
                listed = ListTexts(d->FileList);
            }
            t.driver.PushKey(kbEsc);
        }});
        TColumnFileRequest request;
        request.Dir = Dir("");
        request.Mask = c.mask;
        request.Title = "Carica una Matrice";
        std::string path;
        // Esc leaves the request without a file, so the result is false although matrices were
        // listed.
        EXPECT_FALSE(ChooseColumnFileIn(request, path));
        EXPECT_EQ(wild, c.mask);
        EXPECT_EQ(listed, c.listed) << c.mask;
    }
}

}  // namespace
