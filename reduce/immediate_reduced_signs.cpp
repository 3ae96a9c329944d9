// The immediate reduced systems of Totocalcio and Totip.
#include "reduce/immediate_reduced_signs.h"

#include <bit>
#include <memory>

#include "conditions/condition_dialog_parts.h"
#include "core/column_file.h"
#include "core/formatting.h"
#include "core/sign_columns.h"
#include "core/system_state.h"
#include "reduce/matrix_commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/color_texts.h"
#include "ui/file_dialogs.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Turns the forecast typed in the dialog into a reduced system on file. RunImmediateReduced1X2
// loops over the dialog and hands each record to AnalyseForecast1X2, which checks the signs and
// splits the matches into those played in full and those a matrix covers. ListAndApply1X2 lists
// the matrices made for that split, lets the user choose one, writes its columns and prints them.
// The split drives what follows: MatrixPlaces sets the order in which the places of a matrix row
// meet the matches, while the full matches only multiply the cost and the column count.
uint8_t SignMask(char c)
{
    switch (c) {
    case '1': return SignBitOne;
    case 'X': return SignBitX;
    case '2': return SignBitTwo;
    default: return 0;
    }
}

// The matches of the bands drawn in the frame's colour: Totocalcio 1-3 and 7-9, Totip 1-2, 5-6, 9-10.
bool Banded(TGame game, int match)
{
    if (game == TGame::Totip) return match % 4 == 1 || match % 4 == 2;
    return (match >= 1 && match <= 3) || (match >= 7 && match <= 9);
}

}  // namespace

// Gives up at the first bad match, so an analysis that is returned has one to three different
// signs on each of its positions. positions may not exceed 13, the size of the arrays. A single
// sign joins the full matches whether marked or not, as it leaves a matrix nothing to choose.
std::optional<TForecastAnalysis1X2> AnalyseForecast1X2(const TImmediateForecastRecord& record, int positions)
{
    TForecastAnalysis1X2 a;
    a.Positions = positions;
    const uint16_t full = record.FullMask();
    std::vector<int> doubles;
    std::vector<int> triples;
    for (int m = 0; m < positions; ++m) {
        TForecastMatch1X2& match = a.Matches[size_t(m)];
        std::string text = record.Signs[size_t(m)].Text();
        for (char& c : text)
            if (c == 'x') c = 'X';
        if (text.empty() || text.size() > 3) return std::nullopt;
        for (size_t k = 0; k < text.size(); ++k) {
            const uint8_t s = SignMask(text[k]);
            // A sign already in the mask is a repeat, so "1X1" is refused just like an unknown
            // letter.
            if (s == 0 || (match.Mask & s)) return std::nullopt;
            match.Mask |= s;
            // Order keeps what Mask loses: "X1" gives Mask 3 with Order {2, 1, 0}, "1X" the same
            // Mask with Order {1, 2, 0}.
            match.Order[k] = s;
        }
        match.Text = text;
        match.Count = int(text.size());
        match.Full = ((full >> m) & 1) != 0;
        if (match.Count == 1 || match.Full) {
            a.FullMatches.push_back(m);
            if (match.Full && match.Count == 2) ++a.FullDoubles;
            if (match.Full && match.Count == 3) ++a.FullTriples;
        } else {
            (match.Count == 2 ? doubles : triples).push_back(m);
        }
    }
    a.Doubles = int(doubles.size());
    a.Triples = int(triples.size());
    // Doubles must come before triples, because ApplyMatrix1X2 pairs place i of a row with
    // MatrixPlaces[i]. Doubles on matches 4 and 9 and a triple on match 2 give 4, 9, 2.
    a.MatrixPlaces = doubles;
    a.MatrixPlaces.insert(a.MatrixPlaces.end(), triples.begin(), triples.end());
    return a;
}

// Only the matches left to the matrix count here: 3 triples and 4 doubles give "R34_*.MAT",
// however many others are marked INT.
std::string FittingMask1X2(const TForecastAnalysis1X2& f)
{
    return std::string("R") + MatrixCountChar(f.Triples) + MatrixCountChar(f.Doubles) + "_*.MAT";
}

TFittingMatrixList ListFittingMatrices1X2(const std::string& dir, const TForecastAnalysis1X2& f, int64_t costPerColumn)
{
    TFittingMatrixList list;
    // The price of one matrix column once the full matches multiply it: at 100 Lire, one full
    // double and one full triple make it 600, so a matrix of 9 columns is listed at 5400.
    int64_t factor = costPerColumn;
    for (int k = 0; k < f.FullDoubles; ++k) factor *= 2;
    for (int k = 0; k < f.FullTriples; ++k) factor *= 3;
    for (const TMatrixFileEntry& file : FindMatrixFiles(dir, FittingMask1X2(f))) {
        if (list.size() == FittingMatrixLimit) break;
        TMatrixHeader h;
        // A file with an unreadable header is dropped before it takes a number, so the numbers
        // shown have no gaps and entry n is at index n-1.
        if (!ReadMatrixHeaderFile(dir + file.Name, TGame::Totocalcio, h)) continue;
        const int32_t cost = int32_t(uint32_t(int64_t(h.ColumnCount) * factor));
        list.push_back({std::to_string(list.size() + 1) + ")" + GuaranteeListText1X2(file.Name) + std::to_string(cost) + " Lire",
                        file.Name});
    }
    return list;
}

std::optional<TAppliedColumns> ApplyMatrix1X2(const TForecastAnalysis1X2& f, const TMatrixData& matrix)
{
    const TMatrixHeader& h = matrix.Header;
    // The loop below relies on this match: it reads one row place for each entry of MatrixPlaces,
    // doubles first.
    if (h.Triples != f.Triples || h.Doubles != f.Doubles) return std::nullopt;
    TAppliedColumns out;
    // The count is that of single columns, not of records: 9 matrix columns with one full double
    // and one full triple make 54, while one record is still written for each row.
    uint64_t count = h.ColumnCount;
    for (int k = 0; k < f.FullDoubles; ++k) count *= 2;
    for (int k = 0; k < f.FullTriples; ++k) count *= 3;
    out.ColumnCount = uint32_t(count);
    // The full matches are the same in each record, so their signs are set once and copied for
    // each row.
    PositionBytes base{};
    bool several = false;
    for (int m : f.FullMatches) {
        base[size_t(m)] = f.Matches[size_t(m)].Mask;
        several = several || f.Matches[size_t(m)].Count > 1;
    }
    out.Records.reserve(matrix.Rows.size() * ColumnRecordSize1X2);
    for (const TMatrixRowBytes& row : matrix.Rows) {
        PositionBytes signs = base;
        for (size_t i = 0; i < f.MatrixPlaces.size(); ++i) {
            const TForecastMatch1X2& match = f.Matches[size_t(f.MatrixPlaces[i])];
            uint8_t set = 0;
            // Bits 0 to 2 of a row place stand for the first, second and third sign typed, not for
            // 1, X and 2. On a match typed "X1", value 1 plays X, 2 plays 1 and 3 plays both. On a
            // double the third entry of Order is 0, so bit 2 adds nothing.
            for (int bit = 0; bit < 3; ++bit)
                if ((row[i] >> bit) & 1) set |= match.Order[size_t(bit)];
            signs[size_t(f.MatrixPlaces[i])] = set;
            several = several || std::popcount(set) > 1;
        }
        uint8_t record[ThreeWordRecordSize];
        WriteThreeWordRecord(PackSignPlanes(signs, f.Positions), std::span<uint8_t, ThreeWordRecordSize>(record));
        out.Records.insert(out.Records.end(), record, record + ThreeWordRecordSize);
    }
    // condensed only where some record plays several signs on a match
    out.Flags = uint16_t(f.Positions | ColumnFileReduced | (several ? ColumnFileCondensed : 0));
    return out;
}

std::vector<std::string> ReceiptLines1X2(const TForecastAnalysis1X2& f, const std::string& listLine)
{
    std::vector<std::string> lines = {ListLineRest(listLine).substr(0, 16), "BEr"};
    for (int m = 0; m < f.Positions; ++m) {
        const TForecastMatch1X2& match = f.Matches[size_t(m)];
        // A marked match is padded to three signs so that INT lines up: "1X" becomes "1X  INT".
        lines.push_back(match.Full ? PadRight(match.Text, 3).substr(0, 3) + " INT" : match.Text + "    ");
    }
    return lines;
}

namespace {

// The chosen matrix applied and written; its name, or empty.
std::string WriteImmediateReduced1X2(TGame game, const TForecastAnalysis1X2& f, const std::string& matrixPath,
                                     const std::string& readyDir)
{
    TMatrixData matrix;
    if (ReadMatrixFile(matrixPath, game, matrix) != TMatrixLoad::Ok) {
        FileDialogs().Error("Il file scelto risulta danneggiato.");
        return {};
    }
    const std::optional<TAppliedColumns> columns = ApplyMatrix1X2(f, matrix);
    if (!columns) {
        FileDialogs().Error("La matrice scelta non corrisponde al pronostico.");
        return {};
    }
    // The file name is asked for only once the matrix has been read and applied, so a refused
    // matrix writes nothing.
    const std::string name = NextNumberedFileName(readyDir, "RID");
    return WriteAppliedColumns(game, readyDir + name, *columns) ? name : std::string();
}

// False when a step fails or the user cancels. The caller ignores the result and shows the dialog
// again either way, with the forecast still in it.
bool ListAndApply1X2(TGame game, const TForecastAnalysis1X2& f)
{
    const std::string matrices = MatricesDirPath();
    if (matrices.empty()) return false;
    const TFittingMatrixList list = ListFittingMatrices1X2(matrices, f, SystemState().CostPerColumn[size_t(game)]);
    if (list.empty()) return false;
    TReducedChoice choice;
    const auto decorate = [&f, game](TDialog& d) {
        for (int m = 0; m < f.Positions; ++m) {
            const TRect r(2, m + 2, 6, m + 3);
            const std::string& text = f.Matches[size_t(m)].Text;
            if (Banded(game, m + 1)) d.Insert(new TFrameColorText(r, text));
            else d.Insert(new TStaticText(r, text));
        }
    };
    if (!RunReducedChooser(TRect(0, 0, 80, 22), 7, list, decorate, choice)) return false;
    const std::string ready = ReadySystemsDirPath();
    if (ready.empty()) return false;
    const std::string name = WriteImmediateReduced1X2(game, f, matrices + list[choice.Entry].FileName, ready);
    if (name.empty()) return false;
    // The receipt has to be set before printing starts and released after it, and only for slips;
    // both tests must stay in step.
    if (choice.Kind == TPrintKind::Slips) SetReducedReceipt(ReceiptLines1X2(f, list[choice.Entry].Line));
    PrintImmediateReduced(choice.Kind, ready, name);
    if (choice.Kind == TPrintKind::Slips) ReleaseReducedReceipt();
    return true;
}

// Totip's forecast has 12 lines: the 13th goes out of sight and out of reach.
void FitForecastColumn(TDialog& d)
{
    for (TView* v : d.Subviews()) {
        auto* column = dynamic_cast<TGroup*>(v);
        if (!column) continue;
        for (TView* line : column->Subviews()) {
            // Lines count from 0, so y 12 is the thirteenth. Hiding alone is not relied on: the
            // line also loses ofSelectable, so that it cannot take the focus.
            if (line->Origin.y < 12) continue;
            line->Hide();
            line->Options &= uint16_t(~ofSelectable);
        }
        column->GrowTo(column->Size.x, 12);
    }
}

}  // namespace

void RunImmediateReduced1X2()
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip) return;
    std::unique_ptr<TDialog> d =
        LoadResource<TDialog>(game == TGame::Totip ? "DgRidottiImmediatiTotip" : "DgRidottiImmediati");
    if (!d || !TProgram::Desktop) return;
    if (game == TGame::Totip) FitForecastColumn(*d);
    InsertContestRowLabels(*d);
    TImmediateForecastRecord record{};
    d->SetData(&record);
    // Cancel is the only way out of the loop. The same dialog object is run again each time, so a
    // refused forecast can be corrected without retyping it.
    for (;;) {
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return;
        d->GetData(&record);
        const std::optional<TForecastAnalysis1X2> forecast = AnalyseForecast1X2(record, GameFacts(game).Positions);
        if (!forecast) {
            Beep();
            continue;
        }
        ListAndApply1X2(game, *forecast);
    }
}
