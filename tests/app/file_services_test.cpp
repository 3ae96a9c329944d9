// The file services on a temporary directory: the companion files of the current game move with the
// file, a name that is taken or a copy that fails stops what it must, and every failure comes back
// as a message.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "systems/file_services.h"
#include "tests/app/file_fixture.h"

namespace {

using TNames = std::vector<std::string>;

std::string Joined(const std::vector<std::string>& errors)
{
    std::string s;
    for (const std::string& e : errors) s += Cp437ToUtf8(e) + "\n";
    return s;
}

// A report, its summary and a file of another game beside a column file.
void WriteSystem(TFileFixture& f, const std::string& dir)
{
    f.Write(dir + "PROVA.SCH", "colonne");
    f.Write(dir + "PROVA.TB1", "prospetto");
    f.Write(dir + "prova.vi1", "vista");
    f.Write(dir + "PROVA.SV1", "riepilogo");
    f.Write(dir + "PROVA.ST1", "secondo riepilogo");
    f.Write(dir + "PROVA.TB2", "prospetto totip");
}

TEST(FileServices, RenameCarriesTheCompanionsOfTheCurrentGame)
{
    TFileFixture f;
    WriteSystem(f, "");
    EXPECT_EQ(Joined(RenameWithCompanions(f.Path("prova.sch"), "NUOVO", TGame::Totocalcio)), "");
    EXPECT_EQ(f.Names(), (TNames{"NUOVO.SCH", "NUOVO.SV1", "NUOVO.TB1", "NUOVO.VI1", "PROVA.ST1", "PROVA.TB2"}));
    EXPECT_EQ(f.Read("NUOVO.VI1"), "vista");

    // in Totip the companions are the ones ending in 2
    EXPECT_EQ(Joined(RenameWithCompanions(f.Path("NUOVO.SCH"), "ALTRO", TGame::Totip)), "");
    EXPECT_EQ(f.Names(), (TNames{"ALTRO.SCH", "NUOVO.SV1", "NUOVO.TB1", "NUOVO.VI1", "PROVA.ST1", "PROVA.TB2"}));
}

TEST(FileServices, ANameThatIsTakenIsNeverOverwritten)
{
    TFileFixture f;
    WriteSystem(f, "");
    f.Write("ALTRO.SCH", "altre colonne");
    std::string errors = Joined(RenameWithCompanions(f.Path("PROVA.SCH"), "ALTRO", TGame::Totocalcio));
    EXPECT_NE(errors.find("Esiste già un file ALTRO.SCH"), std::string::npos) << errors;
    // nothing moved: the companions stay with the file they belong to
    EXPECT_EQ(f.Read("ALTRO.SCH"), "altre colonne");
    EXPECT_TRUE(f.Exists("PROVA.SCH") && f.Exists("PROVA.TB1") && f.Exists("prova.vi1"));

    // a companion whose new name is taken is reported; the others go on
    f.Write("NUOVO.VI1", "vista di un altro");
    errors = Joined(RenameWithCompanions(f.Path("PROVA.SCH"), "NUOVO", TGame::Totocalcio));
    EXPECT_NE(errors.find("Esiste già un file NUOVO.VI1"), std::string::npos) << errors;
    EXPECT_TRUE(f.Exists("NUOVO.SCH") && f.Exists("NUOVO.TB1") && f.Exists("NUOVO.SV1"));
    EXPECT_EQ(f.Read("NUOVO.VI1"), "vista di un altro");
    EXPECT_EQ(f.Read("prova.vi1"), "vista");

    // a change of case only is no clash with itself
    EXPECT_EQ(Joined(RenameWithCompanions(f.Path("NUOVO.SCH"), "nuovo", TGame::Totocalcio)), "");
    EXPECT_TRUE(f.Exists("nuovo.SCH"));
}

TEST(FileServices, CopyAndMoveTakeTheCompanionsAlong)
{
    TFileFixture f;
    WriteSystem(f, "TOTOCALC/");
    f.MakeDir("COPIE");
    f.Write("COPIE/PROVA.SCH", "vecchio");
    EXPECT_EQ(Joined(CopyWithCompanions(f.Path("TOTOCALC/PROVA.SCH"), f.Dir("COPIE"), TGame::Totocalcio)), "");
    EXPECT_EQ(f.Names("COPIE"), (TNames{"PROVA.SCH", "PROVA.SV1", "PROVA.TB1", "prova.vi1"}));
    EXPECT_EQ(f.Read("COPIE/PROVA.SCH"), "colonne");
    EXPECT_EQ(f.Names("TOTOCALC").size(), 6u);

    f.MakeDir("ALTROVE");
    EXPECT_EQ(Joined(MoveWithCompanions(f.Path("TOTOCALC/PROVA.SCH"), f.Dir("ALTROVE"), TGame::Totocalcio)), "");
    EXPECT_EQ(f.Names("ALTROVE"), (TNames{"PROVA.SCH", "PROVA.SV1", "PROVA.TB1", "prova.vi1"}));
    EXPECT_EQ(f.Names("TOTOCALC"), (TNames{"PROVA.ST1", "PROVA.TB2"}));
}

TEST(FileServices, AFileIsNeverCopiedOrMovedOntoItself)
{
    TFileFixture f;
    WriteSystem(f, "");
    for (bool move : {false, true}) {
        std::string errors = Joined(move ? MoveWithCompanions(f.Path("PROVA.SCH"), f.Dir(""), TGame::Totocalcio)
                                         : CopyWithCompanions(f.Path("PROVA.SCH"), f.Dir(""), TGame::Totocalcio));
        EXPECT_NE(errors.find("su se stesso"), std::string::npos) << errors;
        EXPECT_EQ(f.Read("PROVA.SCH"), "colonne");
        EXPECT_EQ(f.Read("PROVA.TB1"), "prospetto");
    }
}

TEST(FileServices, AFailedCopyLeavesNoPartOfItAndKeepsTheSource)
{
    TFileFixture f;
    f.Write("GRANDE.SCH", std::string(20000, 'c'));
    f.Write("GRANDE.TB1", "prospetto");
    f.MakeDir("PIENO");
    f.Write("PIENO/GRANDE.SCH", "la copia di prima");
    // a disk that fills up: writing stops after 8 kilobytes
    sighandler_t old = signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 8192;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string copyErrors = Joined(CopyWithCompanions(f.Path("GRANDE.SCH"), f.Dir("PIENO"), TGame::Totocalcio));
    std::string moveErrors = Joined(MoveWithCompanions(f.Path("GRANDE.SCH"), f.Dir("PIENO"), TGame::Totocalcio));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old);

    for (const std::string& errors : {copyErrors, moveErrors})
        EXPECT_NE(errors.find("la copia incompleta è stata eliminata"), std::string::npos) << errors;
    // the file replaced stays as it was, no temporary file is left, and the move kept its source
    EXPECT_EQ(f.Names("PIENO"), (TNames{"GRANDE.SCH"}));
    EXPECT_EQ(f.Read("PIENO/GRANDE.SCH"), "la copia di prima");
    EXPECT_EQ(f.Read("GRANDE.SCH").size(), 20000u);
    EXPECT_TRUE(f.Exists("GRANDE.TB1"));

    // a directory in the way of the copy's name
    f.MakeDir("BLOCCO/GRANDE.SCH");
    std::string blocked = Joined(MoveWithCompanions(f.Path("GRANDE.SCH"), f.Dir("BLOCCO"), TGame::Totocalcio));
    EXPECT_NE(blocked.find("Non posso creare il file"), std::string::npos) << blocked;
    EXPECT_TRUE(f.Exists("GRANDE.SCH"));
    EXPECT_TRUE(f.Exists("GRANDE.TB1"));
}

TEST(FileServices, DeleteTakesTheCompanionsAndReportsWhatItCannotDo)
{
    TFileFixture f;
    WriteSystem(f, "");
    EXPECT_EQ(Joined(DeleteWithCompanions(f.Path("PROVA.SCH"), TGame::Totocalcio)), "");
    EXPECT_EQ(f.Names(), (TNames{"PROVA.ST1", "PROVA.TB2"}));

    struct Case {
        std::function<std::vector<std::string>()> run;
        const char* message;
    };
    const Case failures[] = {
        {[&] { return DeleteWithCompanions(f.Path("MANCA.SCH"), TGame::Totocalcio); }, "Non trovo il file"},
        {[&] { return RenameWithCompanions(f.Path("MANCA.SCH"), "X", TGame::Totocalcio); }, "Non trovo il file"},
        {[&] { return CopyWithCompanions(f.Path("MANCA.SCH"), f.Dir(""), TGame::Totocalcio); }, "Non trovo il file"},
        {[&] { return RenameWithCompanions(f.Path("PROVA.ST1"), "../FUORI", TGame::Totocalcio); },
         "Nome file non valido."},
        {[] { return DeleteWithCompanions("/proc/self/status", TGame::Totocalcio); },
         "Non posso cancellare il file /proc/self/status"},
        {[] { return RenameWithCompanions("/proc/self/status", "X", TGame::Totocalcio); },
         "Non posso rinominare il file /proc/self/status"},
        {[&] { return MoveWithCompanions("/proc/self/status", f.Dir(""), TGame::Totocalcio); },
         "Non posso cancellare il file /proc/self/status"},
    };
    for (const Case& c : failures) {
        std::string errors = Joined(c.run());
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    // a directory or a path without a name is nothing to work on
    f.MakeDir("SUB");
    EXPECT_EQ(Joined(DeleteWithCompanions(f.Path("SUB"), TGame::Totocalcio)), "");
    EXPECT_EQ(Joined(DeleteWithCompanions(f.Dir(""), TGame::Totocalcio)), "");
    EXPECT_TRUE(f.Exists("SUB"));
}

}  // namespace
