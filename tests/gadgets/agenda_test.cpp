// The agenda: the slot of each date, the Gregorian calendar, the agenda file (its check, its creation
// through a temporary file, a day read and written, the year mark of the notes), and the window: the
// calendar's keys, the date view, the questions before notes are dropped or replaced, the file choice
// and the refusal to overwrite anything but a regular file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gadgets/agenda_file.h"
#include "gadgets/agenda_window.h"
#include "gadgets/gadget_commands.h"
#include "tests/support/file_size_limit.h"
#include "tests/tv/control_fixture.h"
#include "tv/desktop.h"
#include "tv/frame.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A directory of the test's own, the date the agenda takes for today, and the answers of the file
// dialog; all given back at the end.
struct TAgendaFixture : ::testing::Test {
    void SetUp() override
    {
        dir = testing::TempDir() + "agenda-" + std::to_string(getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        savedToday = AgendaToday();
        AgendaToday() = [this] { return today; };
        GadgetCommands().ChooseAgendaFile = [this](const std::string& mask, const std::string&) {
            masks.push_back(mask);
            return chosen;
        };
    }
    void TearDown() override
    {
        AgendaToday() = savedToday;
        GadgetCommands().ChooseAgendaFile.Clear();
        std::filesystem::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return dir + name; }
    std::string NewAgenda(const std::string& name = "VELMAR.AGE")
    {
        EXPECT_EQ(CreateAgendaFile(Path(name)), TAgendaError::None);
        return Path(name);
    }
    // The window opened on a file, the keys queued for the boxes it may show.
    TAgendaWindow* Open(const std::string& path, std::initializer_list<uint16_t> keys = {})
    {
        for (uint16_t k : keys) t.driver.PushKey(k);
        TAgendaWindow* w = TAgendaWindow::Create(path);
        if (w) {
            TProgram::Desktop->Insert(w);
            t.app->Flush();
        }
        return w;
    }
    void Type(TView* v, std::string_view text)
    {
        for (char c : text) {
            TEvent e;
            e.What = evKeyDown;
            e.KeyCode = uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c));
            v->HandleEvent(e);
        }
    }
    void Key(TView* v, uint16_t key)
    {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = key;
        v->HandleEvent(e);
        t.app->Flush();
    }

    TTestScreen t;
    std::string dir;
    TAgendaDate today{1998, 6, 10};
    std::function<TAgendaDate()> savedToday;
    std::string chosen;
    std::vector<std::string> masks;
};

TEST(AgendaCalendar, SlotsMonthLengthsAndWeekdays)
{
    EXPECT_EQ(AgendaSlotIndex(1, 1), 0);
    EXPECT_EQ(AgendaSlotIndex(2, 28), 58);
    EXPECT_EQ(AgendaSlotIndex(3, 1), 59);  // the same in a leap year
    EXPECT_EQ(AgendaSlotIndex(12, 31), 364);
    EXPECT_EQ(AgendaSlotIndex(2, 29), 365);
    struct TCase {
        int year;
        int february;
    };
    // the Gregorian rule: 1900 and 2100 are common years, 2000 is a leap year
    for (const TCase& c : {TCase{1996, 29}, TCase{1997, 28}, TCase{2000, 29}, TCase{1900, 28}, TCase{2100, 28}})
        EXPECT_EQ(MonthLength(c.year, 2), c.february) << c.year;
    EXPECT_EQ(MonthLength(1997, 4), 30);
    EXPECT_EQ(FirstWeekday(1997, 3), 6);  // 1 March 1997 was a Saturday
    EXPECT_EQ(FirstWeekday(2000, 1), 6);
    EXPECT_EQ(FirstWeekday(1900, 3), 4);  // a Thursday, after the 28 days of February 1900
    EXPECT_EQ(FirstWeekday(2026, 12), 2);
    EXPECT_EQ(TAgendaDateView::DateText(1997, 3, 5), "\xC4 5-Mar-97 ");
    EXPECT_EQ(TAgendaDateView::DateText(2005, 11, 15), " 15-Nov-05 ");
}

TEST_F(TAgendaFixture, TheFileIsMadeWholeAndChecked)
{
    const std::string path = NewAgenda();
    const std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), AgendaFileSize);
    EXPECT_EQ(bytes.substr(0, 11), AgendaHeader());
    EXPECT_EQ(bytes[0], '\x0A');
    EXPECT_EQ(bytes.find_first_not_of('\0', 11), std::string::npos);
    EXPECT_EQ(CheckAgendaFile(path), TAgendaFileState::Usable);
    EXPECT_EQ(CheckAgendaFile(Path("ALTRO.AGE")), TAgendaFileState::Missing);
    // the right signature with another size is no agenda
    std::ofstream(Path("CORTO.AGE"), std::ios::binary) << bytes.substr(0, 1000);
    EXPECT_EQ(CheckAgendaFile(Path("CORTO.AGE")), TAgendaFileState::NotAgenda);
    std::filesystem::create_directory(Path("CARTELLA.AGE"));
    EXPECT_EQ(CheckAgendaFile(Path("CARTELLA.AGE")), TAgendaFileState::NotRegular);
    ASSERT_EQ(::mkfifo(Path("TUBO.AGE").c_str(), 0600), 0);
    EXPECT_EQ(CheckAgendaFile(Path("TUBO.AGE")), TAgendaFileState::NotRegular);
    // a link to something else is never rebuilt in its place
    std::ofstream(Path("lettera.txt")) << "cara Maria";
    std::filesystem::create_symlink(Path("lettera.txt"), Path("LINK.AGE"));
    EXPECT_EQ(CheckAgendaFile(Path("LINK.AGE")), TAgendaFileState::NotRegular);
    for (const char* name : {"CARTELLA.AGE", "TUBO.AGE", "LINK.AGE"})
        EXPECT_NE(CreateAgendaFile(Path(name)), TAgendaError::None) << name;
    EXPECT_EQ(ReadFile(Path("lettera.txt")), "cara Maria");
}

TEST_F(TAgendaFixture, ADayIsWrittenAndReadBackWithTheYearOfItsNotes)
{
    const std::string path = NewAgenda();
    ASSERT_EQ(WriteAgendaDay(path, 2, 29, "bisestile\r\n", 2000), TAgendaError::None);
    ASSERT_EQ(WriteAgendaDay(path, 3, 1, "marzo", 1997), TAgendaError::None);
    TAgendaDay day;
    ASSERT_EQ(ReadAgendaDay(path, 2, 29, day), TAgendaError::None);
    EXPECT_EQ(day.Text, "bisestile\r\n");
    EXPECT_EQ(day.Year, 2000);
    const std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), AgendaFileSize);
    const size_t slot = 11 + 1536 * 365;
    EXPECT_EQ(uint8_t(bytes[slot]), 11);
    EXPECT_EQ(bytes.substr(slot + 2, 11), "bisestile\r\n");
    EXPECT_EQ(bytes.substr(11 + 1536 * 59 + 2, 5), "marzo");
    // notes as long as a slot holds read back, without a year; one byte more is damage
    const std::string full(AgendaTextSize, 'x');
    ASSERT_EQ(WriteAgendaDay(path, 7, 1, full, 1998), TAgendaError::None);
    ASSERT_EQ(ReadAgendaDay(path, 7, 1, day), TAgendaError::None);
    EXPECT_EQ(day.Text, full);
    EXPECT_EQ(day.Year, 0);
    std::string damaged = ReadFile(path);
    const size_t july = 11 + 1536 * size_t(AgendaSlotIndex(7, 2));
    damaged[july] = char(1535 & 0xFF);
    damaged[july + 1] = char(1535 >> 8);
    std::ofstream(path, std::ios::binary) << damaged;
    ASSERT_EQ(ReadAgendaDay(path, 7, 2, day), TAgendaError::None);
    EXPECT_EQ(day.Length, 1535);
    // an older file whose unused bytes hold text left there is read without a year
    std::string stale = ReadFile(path);
    const size_t august = 11 + 1536 * size_t(AgendaSlotIndex(8, 1));
    stale.replace(august, 4, std::string("\x02\0ab", 4));
    stale.replace(august + 1532, 4, "zzzz");
    std::ofstream(path, std::ios::binary) << stale;
    ASSERT_EQ(ReadAgendaDay(path, 8, 1, day), TAgendaError::None);
    EXPECT_EQ(day.Text, "ab");
    EXPECT_EQ(day.Year, 0);
}

TEST_F(TAgendaFixture, AFailedWriteLeavesTheFileAsItWas)
{
    const std::string path = NewAgenda();
    ASSERT_EQ(WriteAgendaDay(path, 1, 1, "capodanno", 1998), TAgendaError::None);
    const std::string before = ReadFile(path);
    {
        // no file may grow past 100,000 bytes: the new agenda cannot be written whole
        TFileSizeLimit limit(100000);
        EXPECT_EQ(WriteAgendaDay(path, 1, 1, "altro", 1998), TAgendaError::Write);
    }
    EXPECT_EQ(ReadFile(path), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "VELMAR.AGE");  // no temporary file left behind
    // a file that is not an agenda any more is not written
    std::ofstream(Path("ROTTO.AGE"), std::ios::binary) << "no";
    EXPECT_EQ(WriteAgendaDay(Path("ROTTO.AGE"), 1, 1, "x", 1998), TAgendaError::Read);
    EXPECT_EQ(ReadFile(Path("ROTTO.AGE")), "no");
}

TEST_F(TAgendaFixture, TheWindowOpensOnTodayAndTheCalendarMoves)
{
    today = {1997, 1, 31};
    TAgendaWindow* w = Open(NewAgenda());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title, "Agenda");
    EXPECT_EQ(w->Size, TPoint(75, 21));
    EXPECT_TRUE(t.driver.Contains("Gennaio   1997 \xE2\x96\xB2  \xE2\x96\xBC"));
    EXPECT_TRUE(t.driver.Contains("Do Lu Ma Me Gi Ve Sa"));
    EXPECT_TRUE(t.driver.Contains("31-Gen-97"));
    TAgendaCalendar* c = w->Calendar;
    c->Select();
    struct TCase {
        uint16_t key;
        int year, month, day;
    };
    // from 31 January 1997
    const TCase steps[] = {
        {'+', 1997, 2, 28},     // cut to February's length
        {kbPgUp, 1997, 1, 28},
        {kbPgDn, 1997, 2, 28},
        {kbPgDn, 1997, 3, 28},
        {kbLeft, 1997, 3, 27},
        {kbDown, 1997, 4, 3},   // the excess goes into the next month
        {kbUp, 1997, 3, 27},
        {'-', 1997, 2, 27},
    };
    for (const TCase& s : steps) {
        Key(c, s.key);
        EXPECT_EQ(c->Year, s.year) << s.key;
        EXPECT_EQ(c->Month, s.month) << s.key;
        EXPECT_EQ(c->Day, s.day) << s.key;
        // the window follows: nothing was changed, nothing is asked
        EXPECT_EQ(w->Day, s.day);
    }
    c->SetDate(1997, 3, 3);
    Key(c, kbUp);
    EXPECT_EQ(c->Month, 2);
    EXPECT_EQ(c->Day, 24);  // 3 - 7 + 28
    c->SetDate(1997, 12, 31);
    Key(c, kbRight);
    EXPECT_EQ(c->Year, 1998);
    EXPECT_EQ(c->Month, 1);
    EXPECT_EQ(c->Day, 1);
    EXPECT_TRUE(t.driver.Contains(" 1-Gen-98"));
    // a click on a day of the grid: 1 January 1998 was a Thursday, in the first week's fifth cell
    const TPoint cell = c->MakeGlobal({4 * 3, 2});
    TEvent press;
    press.What = evMouseDown;
    press.Where = cell + TPoint{0, 1};  // the next week's Thursday
    press.Buttons = mbLeftButton;
    c->HandleEvent(press);
    EXPECT_EQ(c->Day, 8);
    EXPECT_EQ(w->Day, 8);
}

TEST_F(TAgendaFixture, ChangedNotesAreAskedForBeforeTheDayChanges)
{
    const std::string path = NewAgenda();
    TAgendaWindow* w = Open(path);
    ASSERT_NE(w, nullptr);
    w->Calendar->Select();
    Type(w->Memo, "dentista");
    EXPECT_TRUE(w->Memo->NotesModified());
    // Cancel: the day stays, the calendar comes back to it
    t.driver.PushKey(kbEsc);
    Key(w->Calendar, kbRight);
    EXPECT_EQ(w->Day, 10);
    EXPECT_EQ(w->Calendar->Day, 10);
    EXPECT_TRUE(w->Memo->NotesModified());
    // Yes: saved, then the next day
    t.driver.PushKey(kbEnter);
    Key(w->Calendar, kbRight);
    EXPECT_EQ(w->Day, 11);
    TAgendaDay day;
    ASSERT_EQ(ReadAgendaDay(path, 6, 10, day), TAgendaError::None);
    EXPECT_EQ(day.Text, "dentista");
    EXPECT_EQ(day.Year, 1998);
    // No: dropped
    Type(w->Memo, "niente");
    t.driver.PushKey(kbRight);
    t.driver.PushKey(kbEnter);  // the second button, "No"
    Key(w->Calendar, kbRight);
    EXPECT_EQ(w->Day, 12);
    ASSERT_EQ(ReadAgendaDay(path, 6, 11, day), TAgendaError::None);
    EXPECT_EQ(day.Text, "");
    // back on the 10th the notes are there, not changed
    Key(w->Calendar, kbLeft);
    Key(w->Calendar, kbLeft);
    EXPECT_EQ(w->Memo->GetText(), "dentista");
    EXPECT_FALSE(w->Memo->NotesModified());
    EXPECT_TRUE(w->Valid(cmClose));
}

TEST_F(TAgendaFixture, TheNotesOfAnotherYearAreShownAsSuchAndNotReplacedUnasked)
{
    const std::string path = NewAgenda();
    ASSERT_EQ(WriteAgendaDay(path, 6, 10, "compleanno di Anna", 1997), TAgendaError::None);
    TAgendaWindow* w = Open(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Memo->GetText(), "compleanno di Anna");
    EXPECT_EQ(w->Title, "Agenda (note del 1997)");
    // saving over them asks; No keeps them
    Type(w->Memo, "!");
    t.driver.PushKey(kbRight);
    t.driver.PushKey(kbEnter);
    EXPECT_FALSE(w->SaveDay());
    TAgendaDay day;
    ASSERT_EQ(ReadAgendaDay(path, 6, 10, day), TAgendaError::None);
    EXPECT_EQ(day.Text, "compleanno di Anna");
    EXPECT_EQ(day.Year, 1997);
    EXPECT_TRUE(w->Memo->NotesModified());
    // Yes replaces them, and they are this year's now
    t.driver.PushKey(kbEnter);
    EXPECT_TRUE(w->SaveDay());
    ASSERT_EQ(ReadAgendaDay(path, 6, 10, day), TAgendaError::None);
    EXPECT_EQ(day.Year, 1998);
    EXPECT_EQ(w->Title, "Agenda");
}

TEST_F(TAgendaFixture, ClearingADayAsksWhenItHasNotesOnly)
{
    const std::string path = NewAgenda();
    ASSERT_EQ(WriteAgendaDay(path, 6, 10, "riunione", 1998), TAgendaError::None);
    TAgendaWindow* w = Open(path);
    ASSERT_NE(w, nullptr);
    t.driver.PushKey(kbEsc);
    w->ClearDay();
    EXPECT_EQ(w->Memo->GetText(), "riunione");
    t.driver.PushKey(kbEnter);
    w->ClearDay();
    EXPECT_EQ(w->Memo->GetText(), "");
    TAgendaDay day;
    ASSERT_EQ(ReadAgendaDay(path, 6, 10, day), TAgendaError::None);
    EXPECT_EQ(day.Length, 0);
    // an empty day: no question, nothing written
    const auto stamp = std::filesystem::last_write_time(path);
    w->ClearDay();
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
}

TEST_F(TAgendaFixture, ADamagedSlotIsToldAndShownEmptyAndChanged)
{
    const std::string path = NewAgenda();
    std::string bytes = ReadFile(path);
    const size_t slot = 11 + 1536 * size_t(AgendaSlotIndex(6, 10));
    bytes[slot] = char(0xFF);
    bytes[slot + 1] = char(0x05);
    std::ofstream(path, std::ios::binary) << bytes;
    TAgendaWindow* w = Open(path, {kbEnter});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Memo->GetText(), "");
    EXPECT_TRUE(w->Memo->NotesModified());
}

TEST_F(TAgendaFixture, AMissingFileIsMadeOrAnotherChosen)
{
    // "Crei" makes it
    TAgendaWindow* w = Open(Path("NUOVA.AGE"), {kbRight, kbEnter});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CheckAgendaFile(Path("NUOVA.AGE")), TAgendaFileState::Usable);
    TProgram::Desktop->Delete(w);
    delete w;
    // "Annulla" gives up
    EXPECT_EQ(Open(Path("ALTRA.AGE"), {kbEsc}), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Path("ALTRA.AGE")));
    // "Scegli" takes the file the dialog gives, on the mask *.AGE
    chosen = Path("NUOVA.AGE");
    w = Open(Path("ALTRA.AGE"), {kbEnter});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FileName, Path("NUOVA.AGE"));
    EXPECT_EQ(masks, std::vector<std::string>{"*.AGE"});
    TProgram::Desktop->Delete(w);
    delete w;
    // a device name is refused with its message, and the choice is empty
    chosen = Path("nul.age");
    EXPECT_EQ(Open(Path("ALTRA.AGE"), {kbEnter, kbEnter}), nullptr);
}

TEST_F(TAgendaFixture, OnlyARegularFileIsOverwrittenAndItsWholePathIsShown)
{
    std::ofstream(Path("LETTERA.AGE")) << "cara Maria";
    // the box names the file by its whole path; "Sovrascrivi" rebuilds it empty
    bool sawPath = false, answered = false;
    t.driver.onIdle = [&] {
        if (answered) return;
        sawPath = t.driver.Contains(Path("LETTERA.AGE").substr(0, 20).c_str()) && t.driver.Contains("Sovrascrivi");
        t.driver.PushKey(kbRight);
        t.driver.PushKey(kbEnter);
        answered = true;
    };
    TAgendaWindow* w = Open(Path("LETTERA.AGE"));
    t.driver.onIdle = nullptr;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(sawPath);
    EXPECT_EQ(CheckAgendaFile(Path("LETTERA.AGE")), TAgendaFileState::Usable);
    TProgram::Desktop->Delete(w);
    delete w;
    // a directory offers no overwriting: the second button gives up
    std::filesystem::create_directory(Path("CARTELLA.AGE"));
    EXPECT_EQ(Open(Path("CARTELLA.AGE"), {kbRight, kbEnter}), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(Path("CARTELLA.AGE")));
}

TEST_F(TAgendaFixture, OneAgendaWindowAtATime)
{
    const std::string path = NewAgenda();
    EXPECT_EQ(FindAgendaWindow(), nullptr);
    OpenAgenda(path);
    TAgendaWindow* first = FindAgendaWindow();
    ASSERT_NE(first, nullptr);
    OpenAgenda(path);
    int windows = 0;
    for (TView* v : TProgram::Desktop->Subviews()) windows += dynamic_cast<TAgendaWindow*>(v) != nullptr;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(FindAgendaWindow(), first);
}

}  // namespace
