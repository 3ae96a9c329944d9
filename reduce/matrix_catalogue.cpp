// The matrix catalogue.
#include "reduce/matrix_catalogue.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/byte_sink.h"
#include "core/formatting.h"
#include "core/system_state.h"
#include "reduce/matrix_file.h"
#include "slips/spooler.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "systems/report_file_printing.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"
#include "ui/text_view_window.h"

namespace {

// Builds a text list of the reduction matrices found for a game, saves it and either shows it in a
// window or prints it. MatrixCatalogueText runs two counters through PairMask to get file masks,
// and CatalogueLine turns each file found into one line, taking its facts from the places of the
// file name and from the header. WriteMatrixCatalogue saves the text beside the matrices. Both
// commands must enter the matrices directory before writing and leave it afterwards, and they then
// work from the full path that comes back.
std::string ShownName(TGame game)
{
    switch (game) {
    case TGame::Totip: return "Totip+";
    case TGame::Enalotto: return "Enalotto";
    case TGame::Totogol: return "Totogol";
    case TGame::Lotto: return "Lotto";
    default: return "Totocalcio";
    }
}

// Places count from 1 and both ends are included: 3 to 4 of "RO123-57.MAT" is "12".
std::string Places(const std::string& name, size_t from, size_t to)
{
    std::string s;
    for (size_t p = from; p <= to; ++p) s += NamePlace(name, p);
    return s;
}

bool IsDigit(char c)
{
    // The cast is needed because isdigit is undefined for a negative char, which a name with
    // characters above 127 can give.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string Line1X2(const TMatrixFileEntry& file, const TMatrixHeader& h)
{
    // The triples, doubles, columns, groups and ratio come from the header, while the guarantee is
    // read from the file name.
    return file.Name + " : " + RightAligned(h.Triples, 2) + " TRI E " + RightAligned(h.Doubles, 2) + " DOP - " +
           GuaranteeCatalogueText1X2(file.Name) + RightAligned(h.ColumnCount, 5) + " COL. (" +
           RightAligned(h.GroupCount, 5) + " GRU.) - R.R. " + FormatReal6(h.ReductionRatio, 5, 2);
}

std::string FixedText(char place5)
{
    // Both forms are 14 characters long, so what follows lines up whether or not numbers are
    // fixed.
    return place5 == '0' ? "ASSOLUTO    A " : std::string("CON ") + place5 + " FISSE A ";
}

std::string LineTotogol(const std::string& name, uint32_t columns, int64_t cost)
{
    const char p2 = char(std::toupper(static_cast<unsigned char>(NamePlace(name, 2))));
    const char p8 = NamePlace(name, 8);
    // Only "RT" matrices speak of 8 numbers; the others repeat place 8. "RO123-57.MAT" reads 12
    // NUMERI CON 3 FISSE A GAR.  5 "7" CON 7 NUMERI.
    return Places(name, 3, 4) + " NUMERI " + FixedText(NamePlace(name, 5)) + "GAR. " +
           RightAligned(MatrixCountOfChar(NamePlace(name, 7)), 2) + " \"" + p8 + "\" CON " +
           (p2 == 'T' ? std::string("8 NUMERI") : std::string(1, p8) + " NUMERI") + ":" + RightAligned(columns, 5) +
           " COLONNE - \x9C " + FormatThousands(int64_t(columns) * cost);
}

std::string LineLotto(const std::string& name, uint32_t columns)
{
    const char p5 = NamePlace(name, 5);
    const char p6 = NamePlace(name, 6);
    const char p7 = NamePlace(name, 7);
    std::string line = Places(name, 3, 4) + " NUMERI ";
    line += LottoGroupText(p5);
    // Place 6 is one character, so a count of ten or more is a letter that MatrixCountOfChar turns
    // back into a number.
    line += IsDigit(p6) ? std::string("gar. di ") + p6 + " " : "gar. di " + std::to_string(MatrixCountOfChar(p6)) + " ";
    const std::string prize = LottoPrizeWord(p7, p6 == '1');
    // The prize word is aligned to the right in 8 places. The size test matters: with a longer
    // word the unsigned 8 - size would wrap to a huge count and building the string would throw.
    return line + std::string(prize.size() < 8 ? 8 - prize.size() : 0, ' ') + prize + " se escono " + NamePlace(name, 8) + " num.: " + RightAligned(columns, 3) + " SCHEDINE";
}

std::string LineEnalotto(const std::string& name, uint32_t columns, int64_t cost)
{
    const char p6 = NamePlace(name, 6);
    std::string line = Places(name, 3, 4) + " NUMERI " + FixedText(NamePlace(name, 5));
    line += IsDigit(p6) ? std::string("GAR. DI ") + p6 + " " : "GAR. DI " + std::to_string(MatrixCountOfChar(p6)) + " ";
    return line + "\"" + NamePlace(name, 7) + "\" SE ESCONO " + NamePlace(name, 8) + " NUMERI: " +
           PadRight(FormatThousands(columns), 5) + " COL.= " + FormatThousands(int64_t(columns) * cost) + " L.";
}

std::string CatalogueLine(TGame game, const std::string& dir, const TMatrixFileEntry& file, int64_t cost)
{
    TMatrixHeader h;
    // An unreadable file still gets a line here, whereas the lists of fitting matrices leave it
    // out.
    if (!ReadMatrixHeaderFile(dir + file.Name, game, h)) return file.Name + " : file illeggibile";
    switch (game) {
    case TGame::Totogol: return LineTotogol(file.Name, ListedMatrixRows(game, file, h), cost);
    case TGame::Lotto: return LineLotto(file.Name, ListedMatrixRows(game, file, h));
    case TGame::Enalotto: return LineEnalotto(file.Name, ListedMatrixRows(game, file, h), cost);
    default: return Line1X2(file, h);
    }
}

// The mask of counters i and j, empty where no name can match.
std::string PairMask(TGame game, int i, int j)
{
    switch (game) {
    case TGame::Totogol: return "R?" + (i < 10 ? std::string("---") : std::to_string(i)) + std::to_string(j) + "-??.MAT";
    case TGame::Lotto: return "RL" + TwoDigits(i) + "*.MAT";
    case TGame::Enalotto: return "RE" + (i < 8 ? std::string("---") : TwoDigits(i)) + std::to_string(j) + "*.MAT";
    default:
        // a count beyond "Z" is no character of a name
        return i < 36 ? std::string("R") + MatrixCountChar(i) + "?_*.MAT" : std::string();
    }
}

}  // namespace

std::string MatrixCatalogueName(TGame game)
{
    switch (game) {
    case TGame::Totogol: return "ELENCO.TTG";
    case TGame::Lotto: return "ELENCO.LOT";
    case TGame::Enalotto: return "ELENCO.ENA";
    default: return "ELENCO.1X2";
    }
}

// dir must end with its separator, since file names are joined straight onto it. The lines follow
// the counters, so matrices with the same i stay together.
std::string MatrixCatalogueText(TGame game, const std::string& dir, int64_t costPerColumn)
{
    const std::string rule(80, '-');
    std::string text = rule + "\r\n" + "CARATTERISTICHE DELLE MATRICI RIDOTTE \"" + ShownName(game) +
                       "\" DISPONIBILI NEL PROGRAMMA\r\n" + rule + "\r\n";
    // Only these two games have a second counter in their masks. For the others one pass of j is
    // enough, and more would list each file again.
    const bool inner = game == TGame::Totogol || game == TGame::Enalotto;
    const bool signs = MatrixFormOf(game) == TMatrixForm::Signs;
    for (int i = 0; i <= 90; ++i) {
        for (int j = 0; j <= (inner ? 5 : 0); ++j) {
            const std::string mask = PairMask(game, i, j);
            if (mask.empty()) continue;
            for (const TMatrixFileEntry& file : FindMatrixFiles(dir, mask))
                text += CatalogueLine(game, dir, file, costPerColumn) + "\r\n";
        }
        if (signs || (game == TGame::Totogol && i >= 10 && i <= 30)) text += " \r\n";
    }
    return text + "\x0C";
}

std::string WriteMatrixCatalogue(TGame game, const std::string& dir)
{
    // The name does not end in ".MAT", so a catalogue left in the directory is not picked up by
    // the masks on the next run.
    const std::string path = dir + MatrixCatalogueName(game);
    const std::string text = MatrixCatalogueText(game, dir, SystemState().CostPerColumn[size_t(game)]);
    std::unique_ptr<TFileSink> sink = TFileSink::Create(path);
    // The tests run in order and stop at the first failure. Finish(false) then closes the attempt,
    // but only where a sink was created.
    if (!sink || !sink->Write(text) || !sink->Finish(true)) {
        if (sink) sink->Finish(false);
        FileDialogs().Error("Non posso scrivere il file elenco " + MatrixCatalogueName(game) + ".");
        // The empty path tells the callers to stop without a message, as the error has been shown
        // here.
        return {};
    }
    return path;
}

void ShowMatrixCatalogue()
{
    const TGame game = Shell().CurrentGame;
    // EnterMatricesDir stands last because it has an effect to undo: the earlier tests return
    // before the directory is entered, and so with nothing to leave.
    if (!IsGame(game) || game == TGame::Tris || !EnterMatricesDir()) return;
    const std::string path = WriteMatrixCatalogue(game, CurrentDirectory());
    // Left before the path is tested, so that a failed write does not keep the program in the
    // matrices directory.
    LeaveMatricesDir();
    if (path.empty() || !TProgram::Application || !TProgram::Desktop) return;
    // ValidView returns null for a window that cannot be used, so nothing may touch it before the
    // test below.
    TView* window = TProgram::Application->ValidView(new TTextViewWindow(TProgram::Desktop->GetExtent(), path, 0));
    if (!window) return;
    window->HelpCtx = 1426;
    TShellState& shell = Shell();
    // The old value must be saved before it is cleared on the next line, or it would be lost.
    shell.SavedMenuStaysOpen = shell.MenuStaysOpen;
    shell.MenuStaysOpen = false;
    TProgram::Desktop->Insert(window);
}

void PrintMatrixCatalogue()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game) || game == TGame::Tris || !EnterMatricesDir()) return;
    const std::string path = WriteMatrixCatalogue(game, CurrentDirectory());
    LeaveMatricesDir();
    if (path.empty()) return;
    // Binary mode keeps the line ends and the closing form feed just as they were written.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        FileDialogs().Error("Non trovo il file elenco: non posso stamparlo.");
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before printing, so that this command does not hold the file open while the spooler
    // uses it.
    in.close();
    const int port = ReportPortOf(game);
    // In this mode the text goes to the port at once, and the command returns without queuing a
    // job. Otherwise the spooler gets the file itself, and the text read above has only shown that
    // it can be opened.
    if (SpoolerMode() == 2) {
        PrintOnPort(port, ReportPrintBytes(text, false));
        return;
    }
    // the spooler is given the full path: it prints after the command has left the directory
    Spooler().SpoolerAddJob(path, MatrixCatalogueName(game), uint8_t(port), uint8_t((GameNumber(game) - 1) * 3));
}
