// The printer ports: the settings file, a port printing to files with names never used before, a
// device that must be a character device, and a print queue run through a fake print program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "slips/printer_port.h"
#include "systems/column_file_choice.h"
#include "tests/support/column_files.h"
#include "tests/systems/systems_test_support.h"

namespace {

// Tests the way from a print to its port: the settings text and its rules, then ports opened on
// files, on devices and on a print queue. Ports are counted from zero, so Open(2, ...) is LPT3. A
// port is opened, written and closed, and the result of Close matters as much as that of Write,
// because a print program's exit code is known just there. The tests that open ports work in a
// scratch directory, where they read back what was written.
TEST(PrinterPortSettings, LinesOfTheSettingsFile)
{
    const TPrinterPortSettings s = ParsePrinterPortSettings(
        "# le porte\r\n"
        "; un commento\n"
        " lpt2 = Device:/dev/usb/lp0 \r\n"
        "LPT3=queue:Ufficio_2\n"
        "LP=/usr/local/bin/lp\n"
        "ALTRO=qualcosa\n");
    // LPT1 is not named in the text, so it keeps the default, a file.
    EXPECT_EQ(s.Ports[0].Kind, TPrinterPortKind::File);
    EXPECT_EQ(s.Ports[1].Kind, TPrinterPortKind::Device);
    EXPECT_EQ(s.Ports[1].Target, "/dev/usb/lp0");
    EXPECT_EQ(s.Ports[2].Kind, TPrinterPortKind::Queue);
    EXPECT_EQ(s.Ports[2].Target, "Ufficio_2");
    EXPECT_EQ(s.LpProgram, "/usr/local/bin/lp");
    EXPECT_TRUE(s.LpProblem.empty());
    // Formatting and parsing again must give the same values; the values are compared, not the
    // text.
    const TPrinterPortSettings again = ParsePrinterPortSettings(FormatPrinterPortSettings(s));
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(again.Ports[size_t(p)].Kind, s.Ports[size_t(p)].Kind);
        EXPECT_EQ(again.Ports[size_t(p)].Target, s.Ports[size_t(p)].Target);
    }
    EXPECT_EQ(again.LpProgram, s.LpProgram);

    struct TCase {
        std::string line;
        TPrinterPortKind kind;
    };
    // A line that cannot be used gives Invalid instead of falling back to a file, so that opening
    // the port can refuse it. A device needs a full path, and a queue name may be neither empty
    // nor begin with a dash, while "ufficio@server" is accepted.
    const TCase cases[] = {
        {"LPT1=FILE", TPrinterPortKind::File},
        {"LPT1=stampante", TPrinterPortKind::Invalid},
        {"LPT1=device:lp0", TPrinterPortKind::Invalid},
        {"LPT1=queue:", TPrinterPortKind::Invalid},
        {"LPT1=queue:-o", TPrinterPortKind::Invalid},
        {"LPT1=queue:a;rm -rf /", TPrinterPortKind::Invalid},
        {"LPT1=queue:ufficio@server", TPrinterPortKind::Queue},
    };
    for (const TCase& c : cases) EXPECT_EQ(ParsePrinterPortSettings(c.line).Ports[0].Kind, c.kind) << c.line;
    EXPECT_FALSE(ParsePrinterPortSettings("LP=lp").LpProblem.empty());

    // The queue name becomes an argument of the print program, where a leading dash would read as
    // an option. The last name is given its length of 3 because a plain literal would end at the
    // NUL and leave "a".
    const std::string_view bads[] = {"", "-d", ".x", "a b", "a/b", "a$b", "a\nb", std::string_view("a\0b", 3)};
    for (std::string_view bad : bads)
        EXPECT_FALSE(ValidPrintQueueName(bad)) << bad;
    EXPECT_TRUE(ValidPrintQueueName("HP_LaserJet-4.1"));
    EXPECT_FALSE(ValidPrintQueueName(std::string(128, 'a')));
}

TEST(PrinterPort, FilesGetNamesNeverUsedBefore)
{
    TScratchHome home;
    const TPrinterPortSettings defaults;
    // Takes the first name of the series with known contents, so that the check further down can
    // show the file was left alone.
    WriteBytes(home / "LPT1_0001.PRN", {'v', 'e', 'c', 'c', 'h', 'i', 'o'});
    std::string error;
    std::vector<std::string> written;
    // Two prints in a row on the same port, with control bytes at the start and at the end, show
    // that each gets its own file and that its bytes arrive unchanged.
    for (const std::string& text : {std::string("\x1B@prima\r\n"), std::string("seconda\x0C")}) {
        std::unique_ptr<TPrinterPort> p = TPrinterPort::Open(0, defaults, home.Path(), error);
        ASSERT_NE(p, nullptr) << error;
        EXPECT_EQ(p->Kind(), TPrinterPortKind::File);
        // Four digits at least: the number may grow longer than that.
        EXPECT_TRUE(std::regex_match(NamePart(p->Target()), std::regex("LPT1_[0-9]{4,}\\.PRN"))) << p->Target();
        EXPECT_TRUE(p->Write(text));
        EXPECT_TRUE(p->Close()) << p->Error();
        EXPECT_EQ(ReadText(p->Target()), text);
        written.push_back(p->Target());
    }
    EXPECT_NE(written[0], written[1]);
    EXPECT_EQ(ReadText(home / "LPT1_0001.PRN"), "vecchio");
    // the settings of the data directory: STAMPANTI.INI, or every port a file without it
    EXPECT_EQ(LoadPrinterPortSettings(home.Path()).Ports[2].Kind, TPrinterPortKind::File);
    TPrinterPortSettings s;
    s.Ports[2] = {TPrinterPortKind::Queue, "Ufficio", {}};
    ASSERT_TRUE(SavePrinterPortSettings(home.Path(), s));
    EXPECT_EQ(LoadPrinterPortSettings(home.Path()).Ports[2].Target, "Ufficio");

    // a directory that cannot be written
    std::unique_ptr<TPrinterPort> p = TPrinterPort::Open(1, defaults, home / "MANCA/", error);
    // Port 1 is LPT2, and the message has to name it as the user knows it.
    EXPECT_EQ(p, nullptr);
    EXPECT_NE(error.find("LPT2"), std::string::npos) << error;
}

TEST(PrinterPort, ADeviceMustBeACharacterDevice)
{
    TScratchHome home;
    TPrinterPortSettings s;
    // /dev/null is a character device that takes whatever it is sent, so the good case needs no
    // printer.
    s.Ports[1] = {TPrinterPortKind::Device, "/dev/null", {}};
    std::string error;
    std::unique_ptr<TPrinterPort> p = TPrinterPort::Open(1, s, home.Path(), error);
    ASSERT_NE(p, nullptr) << error;
    EXPECT_TRUE(p->Write("\x1B@"));
    EXPECT_TRUE(p->Close());

    WriteBytes(home / "finto_lp0", {});
    // A plain file, a path that does not exist and a directory: none is a character device, so
    // each must be refused at opening.
    for (const std::string& path : {home / "finto_lp0", home / "manca_lp0", home.Path()}) {
        s.Ports[1].Target = path;
        // Emptied at each turn, so that a message left by the path before cannot satisfy the
        // check.
        error.clear();
        EXPECT_EQ(TPrinterPort::Open(1, s, home.Path(), error), nullptr) << path;
        EXPECT_NE(error.find("LPT2"), std::string::npos) << error;
    }
    // The refused plain file must not have received a byte.
    EXPECT_EQ(ReadText(home / "finto_lp0"), "");

    // Parsed rather than filled in by hand, so that the port carries what the parser keeps of a
    // bad line. The error then points to the settings file.
    s.Ports[0] = ParsePrinterPortSettings("LPT1=scatola").Ports[0];
    EXPECT_EQ(TPrinterPort::Open(0, s, home.Path(), error), nullptr);
    EXPECT_NE(error.find("STAMPANTI.INI"), std::string::npos) << error;
}

// Runs LPT3 as a queue whose print program is a shell script in the scratch directory. The script
// leaves its arguments in "args" and its input in "out" beside itself, so a test reads them back
// once the program has ended. A later script of the same test writes over the same two files.
class PrintQueue : public ::testing::Test {
protected:
    // A print program of the test's own, given as the settings' LP: it notes its arguments and what
    // it is sent, and ends with the exit code.
    std::string FakeLp(int exitCode, bool readsInput = true)
    {
        const std::string path = home / ("lp" + std::to_string(++scripts));
        std::ofstream f(path);
        // The script finds its directory from $0, the full path it is started with, and writes one
        // argument to a line, so a name split in two would show. Without the cat line it exits
        // with its input unread.
        f << "#!/bin/sh\n"
          << "d=$(dirname \"$0\")\n"
          << "printf '%s\\n' \"$@\" > \"$d/args\"\n"
          << (readsInput ? "cat > \"$d/out\"\n" : "")
          << "exit " << exitCode << "\n";
        // Closed before the script is run: Linux refuses to execute a file that is still open for
        // writing.
        f.close();
        ::chmod(path.c_str(), 0755);
        return path;
    }
    TPrinterPortSettings Queue(const std::string& lp)
    {
        TPrinterPortSettings s;
        s.Ports[2] = {TPrinterPortKind::Queue, "Ufficio", {}};
        s.LpProgram = lp;
        return s;
    }

    TScratchHome home;
    int scripts = 0;
    std::string error;
};

TEST_F(PrintQueue, TheBytesGoToTheQueueAsTheyAre)
{
    std::unique_ptr<TPrinterPort> p = TPrinterPort::Open(2, Queue(FakeLp(0)), home.Path(), error);
    ASSERT_NE(p, nullptr) << error;
    // Quotes, $HOME and backquotes would come out changed if a shell read them on the way.
    std::string bytes = "\x1B@riga \"uno\" $HOME `x`\r\n";
    // The NUL is added as a string of length one, since a literal would stop at it.
    bytes += std::string(1, '\0') + "\xFF\x0C";
    EXPECT_TRUE(p->Write(bytes));
    EXPECT_TRUE(p->Close()) << p->Error();
    EXPECT_EQ(ReadText(home / "args"), "-d\nUfficio\n-o\nraw\n");
    EXPECT_EQ(ReadText(home / "out"), bytes);
}

// The program starts with the first byte: a print that sends nothing leaves no job in the queue, and
// says nothing went wrong.
TEST_F(PrintQueue, APrintThatSendsNothingStartsNoProgram)
{
    std::unique_ptr<TPrinterPort> p = TPrinterPort::Open(2, Queue(FakeLp(0)), home.Path(), error);
    ASSERT_NE(p, nullptr) << error;
    EXPECT_TRUE(p->Write(""));
    EXPECT_TRUE(p->Close()) << p->Error();
    // The script writes "args" before anything else, so a missing file shows that it was not
    // started.
    EXPECT_FALSE(std::filesystem::exists(home / "args"));

    // the spooler's port likewise, and once a byte comes the program takes it whole
    p = TPrinterPort::OpenForSpooler(2, Queue(FakeLp(0)), home.Path(), error);
    ASSERT_NE(p, nullptr) << error;
    // With no program started the port counts as ended, so a caller waiting for the end does not
    // wait forever.
    EXPECT_TRUE(p->ProgramEnded());
    EXPECT_TRUE(p->Close()) << p->Error();
    EXPECT_FALSE(std::filesystem::exists(home / "args"));
    p = TPrinterPort::OpenForSpooler(2, Queue(FakeLp(0)), home.Path(), error);
    ASSERT_NE(p, nullptr) << error;
    int e = 0;
    EXPECT_EQ(p->WriteSome(reinterpret_cast<const uint8_t*>("ab"), 2, e), 2u);
    EXPECT_EQ(e, 0);
    while (!p->ProgramEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The script's cat reads to the end of its input, so the loop above finishes only if that
    // input was ended before Close is called.
    EXPECT_TRUE(p->Close()) << p->Error();
    EXPECT_EQ(ReadText(home / "out"), "ab");
}

TEST_F(PrintQueue, FailuresOfTheProgramAreReported)
{
    std::unique_ptr<TPrinterPort> p = TPrinterPort::Open(2, Queue(FakeLp(3)), home.Path(), error);
    ASSERT_NE(p, nullptr) << error;
    EXPECT_TRUE(p->Write("x"));
    // The write went well; exit code 3 comes to light just at Close.
    EXPECT_FALSE(p->Close());
    EXPECT_NE(p->Error().find("codice 3"), std::string::npos) << p->Error();

    // a program that goes away without reading: the writes fail, the program goes on
    p = TPrinterPort::Open(2, Queue(FakeLp(0, false)), home.Path(), error);
    ASSERT_NE(p, nullptr) << error;
    const std::string lots(1 << 20, 'x');
    bool wrote = true;
    // Up to 8 MiB, far more than a Linux pipe holds by default (64 KiB), so the bytes cannot all
    // vanish into the buffer and a write has to fail.
    for (int i = 0; i < 8 && wrote; ++i) wrote = p->Write(lots);
    EXPECT_FALSE(wrote);
    // The script exits with 0, yet the failed write must still make Close report a failure.
    EXPECT_FALSE(p->Close());
    EXPECT_NE(p->Error().find("LPT3"), std::string::npos) << p->Error();

    // A missing program is found at opening, before a byte is sent.
    EXPECT_EQ(TPrinterPort::Open(2, Queue(home / "nessun_lp"), home.Path(), error), nullptr);
    EXPECT_NE(error.find("non esiste"), std::string::npos) << error;

    // Parsing notes the problem with a relative LP, and it is the opening of a queue that refuses
    // it.
    TPrinterPortSettings relative = ParsePrinterPortSettings("LPT3=queue:Ufficio\nLP=lp\n");
    EXPECT_EQ(TPrinterPort::Open(2, relative, home.Path(), error), nullptr);
    EXPECT_NE(error.find("LP"), std::string::npos) << error;
}

}  // namespace
