// The immediate reduced systems of Totogol.
#include "reduce/immediate_reduced_totogol.h"

#include <memory>

#include "core/column_file.h"
#include "core/formatting.h"
#include "core/system_state.h"
#include "core/totogol_boxes.h"
#include "core/weekly_data_records.h"
#include "reduce/matrix_commands.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/file_dialogs.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Turns the boxes marked in the Totogol dialog into a reduced system on file.
// RunImmediateReducedTotogol loops over the dialog, AnalyseForecastTotogol sorts the boxes into
// fixed and others, and ListAndApplyTotogol takes the forecast through listing, choice, writing
// and printing. The counts of played and fixed boxes pick the matrix files by name. The rows of a
// matrix hold no real box numbers but ranks among the played boxes, which ApplyMatrixTotogol
// translates through the two ascending lists.
std::string GuaranteeTextTotogol(const std::string& name)
{
    const char p2 = char(std::toupper(static_cast<unsigned char>(NamePlace(name, 2))));
    const char p7 = NamePlace(name, 7);
    const char p8 = NamePlace(name, 8);
    // A digit gets a space before it and a letter is written as its two-digit count, so both forms
    // take the same width.
    std::string text = p7 >= '1' && p7 <= '9' ? std::string("Gar. ") + p7 : "Gar." + std::to_string(MatrixCountOfChar(p7));
    text += std::string(" \"") + p8 + "\"";
    // The number of boxes is spelled out only for the "RO" matrices: "RO123-57.MAT" gives Gar. 5
    // "7" CON 7 NUM.: while the same name with "RT" ends in blanks and a colon.
    return text + (p2 == 'O' ? std::string(" CON ") + p8 + " NUM.: " : std::string("    : "));
}

// The labels of the 32 boxes: number and the teams' first three letters, in two columns.
void InsertTotogolMatchLabels(TDialog& d)
{
    const TWeeklyDataTotogolRecord& weekly = WeeklyData().Totogol;
    for (int n = 1; n <= 32; ++n) {
        const int x = n <= 16 ? 1 : 24;
        // Boxes 1 to 16 fill the left column and 17 to 32 the right one, both from row 3: box 20
        // lands at x 24, row 6.
        const int y = (n - 1) % 16 + 3;
        const TTotogolMatch& match = weekly.Matches[size_t(n - 1)];
        d.Insert(new TStaticText(TRect(x, y, x + 3, y + 1), RightAligned(n, 2)));
        d.Insert(new TStaticText(TRect(x + 3, y, x + 11, y + 1),
                                 match.HomeTeam.Text().substr(0, 3) + "-" + match.AwayTeam.Text().substr(0, 3)));
    }
    d.Insert(new TStaticText(TRect(2, 1, 40, 2),
                             "Concorso Nº "_cp + weekly.ContestNumber.Text() + " del " + weekly.ContestDate.Text()));
}

}  // namespace

std::optional<TTotogolForecast> AnalyseForecastTotogol(const TTotogolImmediateRecord& record)
{
    // The low word holds boxes 1 to 16 and the high word 17 to 32, so that bit n-1 is box n
    // throughout.
    const uint32_t played = uint32_t(record.Words[0]) | (uint32_t(record.Words[1]) << 16);
    const uint32_t fixed = uint32_t(record.Words[2]) | (uint32_t(record.Words[3]) << 16);
    TTotogolForecast f;
    for (int box = 1; box <= 32; ++box) {
        const uint32_t bit = uint32_t(1) << (box - 1);
        // Fixed is tested first, so a box marked both ways is listed once and Played() does not
        // count it twice. The loop order also leaves both lists ascending, which the translation
        // in ApplyMatrixTotogol depends on.
        if (fixed & bit) f.Fixed.push_back(box);
        else if (played & bit) f.Others.push_back(box);
    }
    // A column has 8 places, so a limit of 7 fixed boxes leaves at least one place to the matrix.
    // It also keeps the fixed count to the single digit that the file names give it.
    if (f.Played() < 9 || f.Played() > 32 || f.Fixed.size() > 7) return std::nullopt;
    return f;
}

std::array<std::string, 2> FittingMasksTotogol(const TTotogolForecast& f)
{
    // 12 boxes played with 3 of them fixed give "RT123*.MAT" and "RO123*.MAT". The played count
    // includes the fixed ones.
    const std::string key = TwoDigits(f.Played()) + std::to_string(f.Fixed.size()) + "*.MAT";
    return {"RT" + key, "RO" + key};
}

TFittingMatrixList ListFittingMatricesTotogol(const std::string& dir, const TTotogolForecast& f, int64_t costPerColumn)
{
    TFittingMatrixList list;
    for (const std::string& mask : FittingMasksTotogol(f))
        for (const TMatrixFileEntry& file : FindMatrixFiles(dir, mask)) {
            // Returning leaves both loops at once; a break would go on to the second mask with the
            // list already full.
            if (list.size() == FittingMatrixLimit) return list;
            TMatrixHeader h;
            if (!ReadMatrixHeaderFile(dir + file.Name, TGame::Totogol, h)) continue;
            // The cost comes from ListedMatrixRows and not straight from the header. At 100 Lire a
            // column, 120 rows cost 12000. Fixed boxes do not multiply it, as they are part of
            // each column.
            const int64_t columns = ListedMatrixRows(TGame::Totogol, file, h);
            list.push_back({std::to_string(list.size() + 1) + ")" + GuaranteeTextTotogol(file.Name) +
                                FormatThousands(columns * costPerColumn) + " L.",
                            file.Name});
        }
    return list;
}

// Unlike the 1X2 case, the header is not compared with the forecast: only the row values are
// checked, and one that falls outside refuses the whole matrix.
std::optional<TAppliedColumns> ApplyMatrixTotogol(const TTotogolForecast& f, const TMatrixData& matrix)
{
    const size_t fixed = f.Fixed.size();
    TAppliedColumns out;
    out.Records.reserve(matrix.Rows.size() * ColumnRecordSizeTotogol);
    for (const TMatrixRowBytes& row : matrix.Rows) {
        PositionBytes boxes{};
        for (size_t p = 0; p < 8; ++p) {
            // The first places always take the fixed boxes, so what the row holds there is not
            // even looked at.
            if (p < fixed) {
                boxes[p] = uint8_t(f.Fixed[p]);
                continue;
            }
            // Row values count from 1 over the played boxes with the fixed ones first. With Fixed
            // {3, 8} and Others {1, 5, 9, ...}, value 5 gives k = 3 and so box 9.
            const int k = row[p] - int(fixed);
            // The test for k < 1 must come first: a negative k cast to size_t would become huge,
            // and k = 0 would index before the start of Others.
            if (k < 1 || size_t(k) > f.Others.size()) return std::nullopt;
            boxes[p] = uint8_t(f.Others[size_t(k - 1)]);
        }
        uint8_t record[ThreeWordRecordSize];
        WriteThreeWordRecord(PositionsToBits32(boxes), std::span<uint8_t, ThreeWordRecordSize>(record));
        out.Records.insert(out.Records.end(), record, record + ThreeWordRecordSize);
    }
    // Each row makes one record and one column, so no multiplying is needed here.
    out.ColumnCount = uint32_t(matrix.Rows.size());
    out.Flags = 15 | ColumnFileReduced;
    return out;
}

std::vector<std::string> ReceiptLinesTotogol(const TTotogolForecast& f, const std::string& listLine)
{
    std::string boxes;
    for (int box : f.Fixed) boxes += std::to_string(box) + " ";
    // There are three lines in any case, with a blank standing in where nothing is fixed. Fixed
    // boxes 3 and 8 give "2 FISSE" and "3 8 ".
    return {ListLineRest(listLine).substr(0, 16), f.Fixed.empty() ? " " : std::to_string(f.Fixed.size()) + " FISSE",
            boxes.empty() ? " " : boxes};
}

namespace {

bool ListAndApplyTotogol(const TTotogolForecast& f, const TTotogolImmediateRecord& record)
{
    const TGame game = TGame::Totogol;
    const std::string matrices = MatricesDirPath();
    if (matrices.empty()) return false;
    const TFittingMatrixList list = ListFittingMatricesTotogol(matrices, f, SystemState().CostPerColumn[size_t(game)]);
    if (list.empty()) return false;
    // The marks are drawn from the raw words, where a box is found by its bit, instead of
    // searching the two lists of the forecast.
    const uint32_t played = uint32_t(record.Words[0]) | (uint32_t(record.Words[1]) << 16);
    const uint32_t fixed = uint32_t(record.Words[2]) | (uint32_t(record.Words[3]) << 16);
    const auto decorate = [&](TDialog& d) {
        const TWeeklyDataTotogolRecord& weekly = WeeklyData().Totogol;
        for (int n = 1; n <= 32; ++n) {
            const int x = n <= 16 ? 1 : 16;
            const int y = (n - 1) % 16 + 2;
            const uint32_t bit = uint32_t(1) << (n - 1);
            const TTotogolMatch& match = weekly.Matches[size_t(n - 1)];
            d.Insert(new TStaticText(TRect(x, y, x + 11, y + 1),
                                     RightAligned(n, 2) + " " + match.HomeTeam.Text().substr(0, 3) + "-" +
                                         match.AwayTeam.Text().substr(0, 3)));
            const TRect mark(x + 11, y, x + 14, y + 1);
            // Fixed is again tested before played, as in AnalyseForecastTotogol, so a box with
            // both bits shows in the colour of the fixed ones.
            if (fixed & bit) d.Insert(new TButtonColorText(mark, "[X]"));
            else if (played & bit) d.Insert(new TFrameColorText(mark, "[X]"));
            else d.Insert(new TStaticText(mark, "[ ]"));
        }
        d.Insert(new TStaticText(TRect(1, 1, 31, 2),
                                 "Conc. Nº "_cp + weekly.ContestNumber.Text() + " del " + weekly.ContestDate.Text()));
        std::string summary = std::to_string(f.Played()) + " PARTITE ";
        if (!f.Fixed.empty()) summary += " CON " + std::to_string(f.Fixed.size()) + " FISSE";
        d.Insert(new TStaticText(TRect(1, 19, 31, 20), summary));
    };
    TReducedChoice choice;
    // Nothing is read in full or written before this choice, so cancelling leaves no file behind.
    if (!RunReducedChooser(TRect(0, 0, 80, 22), 31, list, decorate, choice)) return false;
    const std::string ready = ReadySystemsDirPath();
    if (ready.empty()) return false;
    TMatrixData matrix;
    if (ReadMatrixFile(matrices + list[choice.Entry].FileName, game, matrix) != TMatrixLoad::Ok) {
        FileDialogs().Error("Il file scelto risulta danneggiato.");
        return false;
    }
    const std::optional<TAppliedColumns> columns = ApplyMatrixTotogol(f, matrix);
    if (!columns) {
        FileDialogs().Error("La matrice scelta non corrisponde al pronostico.");
        return false;
    }
    const std::string name = NextNumberedFileName(ready, "RIDT");
    if (!WriteAppliedColumns(game, ready + name, *columns)) return false;
    // Set only after the columns are written, so that no earlier return can leave the receipt set.
    // PrintImmediateReduced has to run between setting and releasing it.
    if (choice.Kind == TPrintKind::Slips) SetReducedReceipt(ReceiptLinesTotogol(f, list[choice.Entry].Line));
    PrintImmediateReduced(choice.Kind, ready, name);
    if (choice.Kind == TPrintKind::Slips) ReleaseReducedReceipt();
    return true;
}

}  // namespace

void RunImmediateReducedTotogol()
{
    if (Shell().CurrentGame != TGame::Totogol) return;
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgRidottiImmTTG");
    if (!d || !TProgram::Desktop) return;
    InsertTotogolMatchLabels(*d);
    TTotogolImmediateRecord record{};
    d->SetData(&record);
    // The dialog comes back after each attempt, whether it printed, failed or was cancelled in the
    // chooser; only its own Cancel ends the command.
    for (;;) {
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return;
        d->GetData(&record);
        // the bell, as for the other games, where the forecast cannot be reduced
        if (const std::optional<TTotogolForecast> forecast = AnalyseForecastTotogol(record))
            ListAndApplyTotogol(*forecast, record);
        else
            Beep();
    }
}
