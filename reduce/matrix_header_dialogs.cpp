// The new-matrix dialogs' checks.
#include "reduce/matrix_header_dialogs.h"

#include <algorithm>
#include <memory>

#include "core/number_text.h"
#include "systems/dos_files.h"
#include "tv/dialog.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/resources.h"

namespace {

// A count typed in a field: a whole number from 0 up, or nullopt.
std::optional<int> Count(const std::string& text)
{
    // A text that gives no value and a negative one both become nullopt, so callers test one
    // optional and then their own upper limit. 0 passes here; a caller that needs at least 1 has
    // to refuse it itself.
    const std::optional<int32_t> v = NumberTextValue(text);
    if (!v || *v < 0) return std::nullopt;
    return *v;
}

// Header stays empty in the result, which is what marks it as a fault. The checks return this at
// once, so the fields after the faulty one are not looked at.
TMatrixHeaderCheck Fault(std::string message)
{
    TMatrixHeaderCheck c;
    c.Message = std::move(message);
    return c;
}

// The name, or a message: the file name is made of it, so only a plain DOS name is taken.
std::optional<std::string> CheckName(const std::string& typed, std::string& message)
{
    // Spaces are stripped at the two ends only; one inside the name is left for IsPlainFileName to
    // judge.
    std::string name = typed;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    // A field of spaces alone is empty by now, so it gets the same message as a blank one. The
    // message is set on the failing paths only.
    if (name.empty()) {
        message = "Non hai indicato il nome della matrice da creare.";
        return std::nullopt;
    }
    // The limit of 8 characters is also the length of the Name field in the three records.
    if (!IsPlainFileName(name, 8)) {
        message = "Nome della matrice non valido.";
        return std::nullopt;
    }
    return UpperCaseName(name);
}

// Kind 0 is a matrix that is not reduced: its ratio text is ignored, whatever it holds. For the
// other kinds the text must give a value above 0.
bool CheckRatio(uint16_t kind, const std::string& text, Real6& ratio)
{
    // Cleared first, so that both kind 0 and a refused text leave a zero ratio and not an old
    // value.
    ratio = Real6{};
    if (kind == 0) return true;
    const std::optional<Real6> r = Real6FromText(text);
    if (!r || Real6ToDouble(*r) <= 0) return false;
    ratio = *r;
    return true;
}

}  // namespace

// The header is filled in step by step but handed out only by the last return, so a fault never
// carries a half-filled one. The fields are tested in a fixed order: name, doubles, triples,
// guarantee, columns, groups, ratio.
TMatrixHeaderCheck CheckNewMatrix1X2(const TNewMatrix1X2Record& record, int placeLimit,
                                     std::optional<TColumnFileFacts> source)
{
    std::string message;
    const std::optional<std::string> name = CheckName(record.Name.Text(), message);
    if (!name) return Fault(message);
    const std::optional<int> doubles = Count(record.DoublesText.Text());
    // The doubles are tested alone first, so that a sum that is too large is told as a fault of
    // the triples. With a limit of 13, 7 doubles and 6 triples pass, while 7 and 7 stop at the
    // triples.
    if (!doubles || *doubles > placeLimit) return Fault("Numero di doppie della matrice non valido.");
    const std::optional<int> triples = Count(record.TriplesText.Text());
    // a matrix of no places has rows of no bytes, which no length check can tell from a damaged file
    if (!triples || *triples > placeLimit || *triples + *doubles > placeLimit || *triples + *doubles == 0)
        return Fault("Numero di triple della matrice non valido.");
    TMatrixHeader h;
    h.Triples = uint8_t(*triples);
    h.Doubles = uint8_t(*doubles);
    const uint16_t kind = record.GuaranteeKind();
    switch (kind) {
    // Lowest 1 above highest 0 is an empty range: no number of errors falls in it. This is the
    // kind for which CheckRatio asks no ratio either.
    case 0: h.LowestErrors = 1, h.HighestErrors = 0; break;
    case 1: h.LowestErrors = 0, h.HighestErrors = 0; break;
    // Kinds 1 and 3 fix the range at 0..0 and 1..1; what the two error fields hold is not read.
    case 3: h.LowestErrors = 1, h.HighestErrors = 1; break;
    // Of the radio buttons 0..3 only 2 comes here, the one kind that takes its range from the
    // typed fields, each from 0 to 13.
    default: {
        const std::optional<int> lowest = Count(record.LowestErrorsText.Text());
        if (!lowest || *lowest > 13) return Fault("Numero minimo di errori della matrice ridotta non valido.");
        const std::optional<int> highest = Count(record.HighestErrorsText.Text());
        if (!highest || *highest > 13) return Fault("Numero massimo di errori della matrice ridotta non valido.");
        h.LowestErrors = uint8_t(*lowest);
        h.HighestErrors = uint8_t(*highest);
    }
    }
    const std::optional<int> columns = Count(record.ColumnsText.Text());
    // Count has already refused negatives, so the cast for the comparison with the source keeps
    // the value. For a matrix without a source, 0 columns pass this line but fail at the groups,
    // which must be at least 1 and not above the columns.
    if (!columns || *columns > MatrixMaxRows || (source && uint32_t(*columns) != source->ColumnCount))
        return Fault("Numero di colonne della matrice non valido.");
    // Without a source, 100 columns allow 1 to 100 groups. With one, the number must be exactly
    // its record count.
    const std::optional<int> groups = Count(record.GroupsText.Text());
    if (!groups || *groups > MatrixMaxRows || *groups > *columns || (source && uint32_t(*groups) != source->Records) ||
        (!source && *groups == 0))
        return Fault("Numero di gruppi della matrice non valido.");
    if (!CheckRatio(kind, record.RatioText.Text(), h.ReductionRatio))
        return Fault("Rapporto di Riduzione della matrice ridotta non valido.");
    // The columns field holds four characters, so the number is at most 9999 and fits sixteen
    // bits; the groups are not above it.
    h.ColumnCount = uint16_t(*columns);
    h.GroupCount = uint16_t(*groups);
    // A row has one byte for each triple or double: 4 triples and 3 doubles give 7.
    h.RowLength = h.Triples + h.Doubles;
    TMatrixHeaderCheck c;
    c.Header = h;
    c.Name = *name;
    return c;
}

// Any game but Totogol gets the Enalotto limits. The converted flag changes two things: the
// wording of the first numbers message and the lowest number of columns.
TMatrixHeaderCheck CheckNewMatrixNumbers(TGame game, const TNewMatrixNumbersRecord& record, bool converted)
{
    std::string message;
    const std::optional<std::string> name = CheckName(record.Name.Text(), message);
    if (!name) return Fault(message);
    const bool totogol = game == TGame::Totogol;
    const std::optional<int> numbers = Count(record.NumbersText.Text());
    // The lower limits, 9 and 8, lie above the row lengths set below, 8 and 6, so a matrix has
    // more numbers than one of its rows holds.
    if (!numbers || *numbers < (totogol ? 9 : 8) || *numbers > (totogol ? 32 : 90))
        return Fault(converted ? "Numero di partite della matrice non valido." : "Numero di numeri della matrice non valido.");
    const std::optional<int> fixed = Count(record.FixedText.Text());
    if (!fixed || *fixed > 7) return Fault("Numero di fisse della matrice non valido.");
    const std::optional<int> wins = Count(record.MultipleWinsText.Text());
    if (!wins || *wins < 1 || *wins > 99) return Fault("Numero di vincite multiple della matrice non valido.");
    const uint16_t kind = record.GuaranteeKind();
    TMatrixHeader h;
    h.Numbers = uint8_t(*numbers);
    h.Fixed = uint8_t(*fixed);
    h.MultipleWins = uint8_t(*wins);
    // For Totogol kind 0 gives level 8 and kind 2 gives 6; for Enalotto kind 1 gives 5. The
    // minimum stops the subtraction at 0, where a larger kind would otherwise wrap round in the
    // unsigned byte.
    h.GuaranteeLevel = uint8_t((totogol ? 8 : 6) - std::min<int>(kind, totogol ? 8 : 6));
    const std::optional<int> columns = Count(record.ColumnsText.Text());
    if (!columns || *columns < (converted ? 1 : 2) || *columns > MatrixMaxRows)
        return Fault("Numero di colonne della matrice non valido.");
    h.ColumnCount = uint16_t(*columns);
    // This record has no groups field: every column is a group of its own.
    h.GroupCount = h.ColumnCount;
    if (!CheckRatio(kind, record.RatioText.Text(), h.ReductionRatio))
        return Fault("Rapporto di Riduzione della matrice ridotta non valido.");
    h.RowLength = totogol ? 8 : 6;
    TMatrixHeaderCheck c;
    c.Header = h;
    c.Name = *name;
    return c;
}

// The record has no guarantee kind, so the ratio text alone tells whether the matrix is reduced.
// All the numbers are checked before the header is begun.
TMatrixHeaderCheck CheckNewMatrixLotto(const TNewMatrixLottoRecord& record, bool converted)
{
    std::string message;
    const std::optional<std::string> name = CheckName(record.Name.Text(), message);
    if (!name) return Fault(message);
    const std::optional<int> numbers = Count(record.NumbersText.Text());
    if (!numbers || *numbers < 2 || *numbers > 90) return Fault("Numero di numeri della matrice non valido.");
    // The length depends on the numbers just checked: with 5 numbers it may be 2 to 5, with 9 or
    // more it may be 2 to 9.
    const std::optional<int> length = Count(record.RowLengthText.Text());
    if (!length || *length < 2 || *length > 9 || *length > *numbers)
        return Fault("Numero di numeri per colonna della matrice non valido.");
    const std::optional<int> wins = Count(record.MultipleWinsText.Text());
    if (!wins || *wins < 1 || *wins > 99) return Fault("Numero di vincite multiple della matrice non valido.");
    const std::optional<int> prize = Count(record.PrizeText.Text());
    if (!prize || *prize < 2 || *prize > 5) return Fault("Premio garantito dalla matrice non valido.");
    const std::optional<int> columns = Count(record.ColumnsText.Text());
    if (!columns || *columns < (converted ? 1 : 2) || *columns > MatrixMaxRows)
        return Fault("Numero di colonne della matrice non valido.");
    TMatrixHeader h;
    h.Numbers = uint8_t(*numbers);
    h.LottoRowLength = uint8_t(*length);
    h.MultipleWins = uint8_t(*wins);
    // The typed prize is the level itself, whereas the Totogol and Enalotto check takes the kind
    // away from a top level.
    h.GuaranteeLevel = uint8_t(*prize);
    h.ColumnCount = h.GroupCount = uint16_t(*columns);
    // The length is stored twice, in the Lotto field and in the row length common to the games.
    // The ratio below is checked as kind 1 so that its text is really read: "0" is refused, while
    // an empty text leaves the ratio at zero.
    h.RowLength = *length;
    // an empty ratio is a matrix that is not reduced
    if (!record.RatioText.Text().empty() && !CheckRatio(1, record.RatioText.Text(), h.ReductionRatio))
        return Fault("Rapporto di Riduzione della matrice ridotta non valido.");
    TMatrixHeaderCheck c;
    c.Header = h;
    c.Name = *name;
    return c;
}

// Both presets are the lowest values CheckNewMatrixLotto accepts. The empty ratio stands for a
// matrix that is not reduced; the other fields must be typed.
TNewMatrixLottoRecord PresetNewMatrixLotto()
{
    TNewMatrixLottoRecord r{};
    r.MultipleWinsText.Assign("1");
    r.PrizeText.Assign("2");
    return r;
}

// The range 0..13 is the widest the check allows and counts only if kind 2 is chosen. The record
// starts at kind 0, which needs neither errors nor a ratio.
TNewMatrix1X2Record PresetNewMatrix1X2()
{
    TNewMatrix1X2Record r{};
    r.LowestErrorsText.Assign("0");
    r.HighestErrorsText.Assign("13");
    return r;
}

TNewMatrixNumbersRecord PresetNewMatrixNumbers()
{
    TNewMatrixNumbersRecord r{};
    r.MultipleWinsText.Assign("1");
    return r;
}

// The record goes through an untyped pointer, so its layout must match the dialog's fields byte
// for byte; the size assertions of the record types guard this. Nothing is checked here: the
// caller passes the record to the matching check.
bool RunMatrixRecordDialog(const char* key, void* record, const std::string& title)
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>(key);
    if (!d || !TProgram::Desktop) return false;
    if (!title.empty()) d->Title = title;
    d->SetData(record);
    // Any command but cancel counts as accepted. On cancel GetData is not reached, so the caller's
    // record keeps its values.
    const uint16_t command = TProgram::Desktop->ExecView(d.get());
    if (command == cmCancel) return false;
    d->GetData(record);
    return true;
}
