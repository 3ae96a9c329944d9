// The slot windows of the sign games' filter lists, their keys and buttons, the edit menu with its
// block commands and files, and the column generated from an automatic forecast.
#include "conditions/filter_lists_1x2_window.h"

#include <memory>
#include <string>
#include <vector>

#include "conditions/condition_store.h"
#include "conditions/filter_list_commands_1x2.h"
#include "conditions/filter_list_dialogs.h"
#include "conditions/filter_list_files.h"
#include "conditions/filter_list_files_1x2.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/link_checks.h"
#include "conditions/link_dialogs.h"
#include "conditions/short_string.h"
#include "core/table_memory.h"
#include "core/weekly_data_state.h"
#include "tv/cluster.h"
#include "tv/desktop.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/stream.h"
#include "ui/arrow_clusters.h"
#include "ui/color_texts.h"
#include "ui/combo_list.h"
#include "ui/field_input_lines.h"
#include "ui/forecast_tools_dialog.h"
#include "ui/message_box.h"
#include "ui/resources.h"

namespace {

using K = TConditionKind;

// The places of a kind's slots (x is the slot's offset W (s - 1)); cell rows from the cell number.
struct SlotPlaces {
    // Columns from one slot to the next.
    int Width;           // W
    int NumberLeft;      // x of the number left of the current element
    int CellLeft;        // x of a cell left of it
    int NumberRight;     // right of it
    int CellRight;
    int PositionAt;      // x of the current element's number
    int CellTextWidth;
    int CountAt;         // x of "su nnnn"
};

// The columns for slot 1, to which ShowColumns adds Width for each further slot. Slots right of
// the current element begin one or three columns further along than those left of it: a filter
// column's number goes from 36 to 37, a weight column's from 37 to 40.
SlotPlaces PlacesOf(K kind)
{
    switch (kind) {
    case K::SequenceFilters1X2: return {5, 36, 37, 37, 38, 36, 3, 69};
    case K::PointsColumns1X2: return {5, 35, 35, 38, 38, 36, 3, 59};
    case K::WeightColumns1X2: return {10, 37, 35, 40, 38, 39, 8, 69};
    default: return {5, 36, 37, 37, 38, 36, 3, 59};
    }
}

// Cell j's line: j + 1, and for the sequences' step, start and end one line lower.
int CellRow(K kind, int j)
{
    return kind == K::SequenceFilters1X2 && j > 8 ? j + 2 : j + 1;
}

std::string CellText(K kind, std::span<const uint8_t> node, int j)
{
    const TFilterListFacts1X2& f = *FilterListFacts1X2(kind);
    // Cells count from 1. In a sequence node cells 9, 10 and 11 are the step, the start and the
    // end, which are separate fields and not part of the run of cells at CellsAt.
    if (kind == K::SequenceFilters1X2 && j > 8) {
        const size_t at[3] = {SequenceFilterNode1X2::StepAt, SequenceFilterNode1X2::StartAt, SequenceFilterNode1X2::EndAt};
        return ShortTextAt(node, at[j - 9], 3);
    }
    return ShortTextAt(node, f.CellsAt + size_t(j - 1) * f.CellBytes, f.CellLength);
}

// KindIndexOf gives the place in each of these tables, so a change of order or a new kind has to
// be made in all of them and in that function together.
const char* const changePointsKeys[] = {"DgCambiaPunColonne", "DgCambiaPunSeqToto", "DgCambiaPunPunti", "DgCambiaPunPes"};
const char* const goToKeys[] = {"DgVaiCol", "DgVaiSeq", "DgVaiPun", "DgVaiPes"};
const char* const editKeys[] = {"DgEditCol", "DgEditSeq", "DgEditPun", "DgEditPes"};
const char* const saveKeys[] = {"DgSalvaCol", "DgSalvaSeq", "DgSalvaPun", "DgSalvaPes"};
const char* const loadKeys[] = {"DgCaricaCol", "DgCaricaSeq", "DgCaricaPun", "DgCaricaPes"};

int KindIndexOf(K kind)
{
    switch (kind) {
    case K::SequenceFilters1X2: return 1;
    case K::PointsColumns1X2: return 2;
    case K::WeightColumns1X2: return 3;
    default: return 0;
    }
}

// The column file exists for the filter columns alone; for the other kinds the flag has no effect.
uint16_t FileKindOf(K kind, bool columnFile)
{
    switch (kind) {
    case K::SequenceFilters1X2: return FilterListKindSequences;
    case K::PointsColumns1X2: return FilterListKindPoints;
    case K::WeightColumns1X2: return FilterListKindWeights;
    default: return columnFile ? FilterListKindColumnFile : FilterListKindColumns;
    }
}

// The view leaves its group before it is deleted, so the group keeps no pointer to it. The pointer
// is then cleared, which makes a second call harmless and lets ShowColumns dispose of places that
// were not filled.
template <class T>
void Dispose(TGroup& owner, T*& view)
{
    if (view) {
        owner.Delete(view);
        delete view;
        view = nullptr;
    }
}

// A new element takes the defaults of the kind after the last; a cleared one the defaults of a new
// node.
const TFilterElementRules signLists = {
    IsFilterNodeEmpty1X2,
    IsFilterNodeUsed1X2,
    SetAppendedNodeDefaults1X2,
    [](TConditionKind kind, TGame game, size_t) {
        // The buffer has the kind's whole node size, since DeleteCurrent hands it to SetData as a
        // bare pointer with no length.
        std::vector<uint8_t> cleared(FilterListFacts1X2(kind)->NodeBytes, 0);
        SetNewNodeDefaults1X2(kind, game, cleared);
        return cleared;
    },
    FilterListMemory,
    [](TConditionKind kind) { ShowConditionMessage(FilterListWords1X2(kind).MemoryForNew, MessageErrorOk); },
};

}  // namespace

// Pads to four digits: 7 gives "0007". A number of five digits is not cut, though the slots leave
// room for four.
std::string SlotNumberText1X2(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

TFilterList1X2Dialog::TFilterList1X2Dialog(const TRect& bounds, std::string_view title, TConditionKind kind)
    : TFilterColumnWindow(bounds, title, signLists), kind_(kind)
{
    Game = TGame::Totocalcio;
}

// Reads in exactly the order in which Store writes. A change to one of them needs the same change
// in the other, and windows already stored must be written anew. kind_ is set before the body
// runs, as Slots and Cells depend on it for the lengths of the loops.
TFilterList1X2Dialog::TFilterList1X2Dialog(StreamableInit, TStream& s, TConditionKind kind)
    : TFilterColumnWindow(streamableInit, s, signLists), kind_(kind)
{
    Game = TGame::Totocalcio;
    for (int i = 0; i < Slots(); ++i)
        SlotShown[size_t(i)] = s.ReadU8();
    s.GetSubViewPtr(CountText);
    s.GetSubViewPtr(PositionText);
    s.GetSubViewPtr(EditPanel);
    // The second panel is in the stream for the sequences alone; reading it for another kind would
    // shift each pointer after it.
    if (kind_ == K::SequenceFilters1X2)
        s.GetSubViewPtr(EditPanel2);
    for (int i = 0; i < Slots(); ++i)
        s.GetSubViewPtr(SlotNumbers[size_t(i)]);
    for (int i = 0; i < Slots(); ++i)
        for (int j = 0; j < Cells(); ++j)
            s.GetSubViewPtr(SlotCells[size_t(i)][size_t(j)]);
}

void TFilterList1X2Dialog::Store(TStream& s) const
{
    TFilterColumnWindow::Store(s);
    for (int i = 0; i < Slots(); ++i)
        s.WriteU8(SlotShown[size_t(i)]);
    s.PutSubViewPtr(CountText);
    s.PutSubViewPtr(PositionText);
    s.PutSubViewPtr(EditPanel);
    if (kind_ == K::SequenceFilters1X2)
        s.PutSubViewPtr(EditPanel2);
    for (int i = 0; i < Slots(); ++i)
        s.PutSubViewPtr(SlotNumbers[size_t(i)]);
    for (int i = 0; i < Slots(); ++i)
        for (int j = 0; j < Cells(); ++j)
            s.PutSubViewPtr(SlotCells[size_t(i)][size_t(j)]);
}

int TFilterList1X2Dialog::Slots() const
{
    return FilterListSlots1X2(kind_);
}

// The number of cells in the stream, which depends on the kind and not on the game. ShowColumns
// may fill fewer when the game has fewer positions.
int TFilterList1X2Dialog::Cells() const
{
    return kind_ == K::SequenceFilters1X2 ? 11 : 13;
}

// Rebuilds the whole row of slots: the old texts are deleted, then each visible element except the
// current one gets new texts, and the edit panels are moved to the current one's slot. It reads
// the list and not the fields, so values typed but not yet stored do not reach the slots.
void TFilterList1X2Dialog::ShowColumns()
{
    if (!List)
        return;
    const SlotPlaces p = PlacesOf(kind_);
    const int cells = kind_ == K::SequenceFilters1X2 ? 11 : FilterPositionCount1X2(Game);
    // Drawing is held back until Unlock, so the user does not see the views go and come one by
    // one.
    Lock();
    Dispose(*this, CountText);
    Dispose(*this, PositionText);
    for (int s = 0; s < Slots(); ++s) {
        if (!SlotShown[size_t(s)])
            continue;
        SlotShown[size_t(s)] = 0;
        Dispose(*this, SlotNumbers[size_t(s)]);
        // Goes through each place of the slot and not just the cells of the present game, so
        // nothing remains when fewer cells are shown than before.
        for (TView*& cell : SlotCells[size_t(s)])
            Dispose(*this, cell);
    }
    auto cellView = [&](const TRect& r, const std::string& text, int j) -> TView* {
        // Rows in threes: 1-3 and 7-9 on the frame's colour (the sequences all of them).
        const bool banded = kind_ == K::SequenceFilters1X2 || (j >= 1 && j <= 3) || (j >= 7 && j <= 9);
        if (banded)
            return new TFrameColorText(r, text);
        return new TStaticText(r, text);
    };
    // Entry is the place in the slot arrays and number the element in the list. They differ
    // because the current element has no entry.
    auto fillSlot = [&](int entry, int number, int x, int numberAt, int cellAt, int numberWidth) {
        std::span<const uint8_t> node = List->Node(number);
        SlotNumbers[size_t(entry)] = new TStaticText(TRect(x + numberAt, 1, x + numberAt + numberWidth, 2),
                                                     SlotNumberText1X2(number));
        Insert(SlotNumbers[size_t(entry)]);
        for (int j = 1; j <= cells; ++j) {
            const int row = CellRow(kind_, j);
            TView* v = cellView(TRect(x + cellAt, row, x + cellAt + p.CellTextWidth + 1, row + 1),
                                CellText(kind_, node, j), j);
            SlotCells[size_t(entry)][size_t(j - 1)] = v;
            Insert(v);
        }
        SlotShown[size_t(entry)] = 1;
    };
    // The slot of the current element, from 1: position 7 with 4 shown first is slot 4.
    const int current = Position - FirstShown + 1;
    for (int s = 1; s < current; ++s)
        fillSlot(s - 1, FirstShown + s - 1, p.Width * (s - 1), p.NumberLeft, p.CellLeft, 4);
    const int x = p.Width * (current - 1);
    // The panels are moved and not made anew, so their input lines and contents outlast the
    // redrawing.
    if (EditPanel)
        EditPanel->MoveTo(x + 36, 2);
    if (EditPanel2)
        EditPanel2->MoveTo(x + 36, 11);
    PositionText = new TStaticText(TRect(x + p.PositionAt, 1, x + p.PositionAt + 4, 2), SlotNumberText1X2(Position));
    Insert(PositionText);
    CountText = new TStaticText(TRect(p.CountAt, 0, p.CountAt + 7, 1), "su " + SlotNumberText1X2(List->Count()));
    Insert(CountText);
    // The current slot takes no entry, so those right of it use s - 2: with slot 4 current, slots
    // 1 to 3 fill entries 0 to 2 and slot 5 fills entry 3. The loop ends early when the list does.
    for (int s = current + 1; s <= Slots() && FirstShown + s - 1 <= List->Count(); ++s)
        fillSlot(s - 2, FirstShown + s - 1, p.Width * (s - 1), p.NumberRight, p.CellRight, 4);
    Unlock();
    DrawView();
}

// Overwrites whatever the fields hold. A caller that wants typed values kept must run StoreFields
// first, while Position still names their element. SetData gets a bare pointer, so the window's
// data must not be longer than a node.
void TFilterList1X2Dialog::ShowCurrent()
{
    if (List)
        SetData(List->Node(Position).data());
}

void TFilterList1X2Dialog::FocusCurrent()
{
    if (!EditPanel || !EditPanel->Last())
        return;
    EditPanel->SetCurrent(EditPanel->Last(), normalSelect);
    EditPanel->Select();
}

// The panel is moved to its slot first, then filled, then given the focus.
void TFilterList1X2Dialog::Show()
{
    ShowColumns();
    ShowCurrent();
    FocusCurrent();
}

void TFilterList1X2Dialog::ShowFromFirst()
{
    Position = FirstShown = 1;
    Show();
}

// For a game with 12 positions the view at y 12 gives 13 > 12 and is hidden. Views already hidden
// are not counted, so a second call does not shrink the panel again. The count serves as a height,
// which supposes one view to a row.
void TFilterList1X2Dialog::HideSurplusRows()
{
    if (!EditPanel || kind_ == K::SequenceFilters1X2)
        return;
    const int n = FilterPositionCount1X2(Game);
    int hidden = 0;
    for (TView* v : EditPanel->Subviews())
        if (v->Origin.y + 1 > n && (v->State & sfVisible)) {
            v->Options &= uint16_t(~ofSelectable);
            v->Hide();
            ++hidden;
        }
    if (hidden)
        EditPanel->GrowTo(EditPanel->Size.x, EditPanel->Size.y - hidden);
}

// Walks one step at a time and shifts the first element shown only when the position leaves the
// slots. With five slots, going from 5 to 7 moves the first shown from 1 to 3; going back to 4
// then leaves it at 3. The target is not checked against the list, so callers must pass a number
// it has.
void TFilterList1X2Dialog::MoveTo(int to)
{
    const int slots = Slots();
    while (Position < to) {
        ++Position;
        if (Position - FirstShown > slots - 1)
            ++FirstShown;
    }
    while (Position > to) {
        --Position;
        if (Position < FirstShown)
            --FirstShown;
    }
}

void TFilterList1X2Dialog::MoveToLast()
{
    // Starting from the first element makes the result independent of what was shown before: with
    // five slots and nine elements the first shown is 5 and the last element stands in the last
    // slot.
    Position = FirstShown = 1;
    MoveTo(List->Count());
}

int TFilterList1X2Dialog::AskGoTo()
{
    return ExecGoToDialog(goToKeys[KindIndexOf(kind_)]);
}

void TFilterList1X2Dialog::RunEditMenu()
{
    const uint16_t item = ExecFilterEditMenu(editKeys[KindIndexOf(kind_)]);
    if (item != FilterEditMenuCancelled)
        RunEditItem(item);
}

// The delete marks the window changed and leaves the focus on the element shown.
void TFilterList1X2Dialog::DeleteCurrent()
{
    // Any element but the last is taken out, and Position then names the one that followed it. The
    // last is not removed: its fields are cleared, so a list of one element keeps its element.
    if (Position < List->Count()) {
        List->RemoveAt(Position);
        ShowCurrent();
        ShowColumns();
    } else {
        std::vector<uint8_t> cleared = ClearedFields();
        // This changes the fields on the screen; the list's node keeps its old contents until the
        // fields are stored.
        SetData(cleared.data());
    }
    FocusCurrent();
    Modified = true;
}

bool TFilterList1X2Dialog::HandleOwnCommand(TEvent& event)
{
    if (event.What != evCommand || event.Command != cmGenerateFilterColumn || kind_ != K::FilterColumns1X2)
        return false;
    GenerateColumn();
    // The event is cleared so that no other view acts on the same command; an event not handled
    // here is left as it was.
    ClearEvent(event);
    return true;
}

// Asks for the kind of forecast, lets the forecast dialog produce the rows and puts their signs
// into the fields. A cancel in either dialog leaves the fields alone.
void TFilterList1X2Dialog::GenerateColumn()
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgTipoGeneraPron");
    if (!d || !TProgram::Desktop)
        return;
    for (TView* v : d->Subviews())
        if (auto* choice = dynamic_cast<TArrowRadioButtons*>(v)) {
            const TWeeklyDataState& w = WeeklyDataState();
            const size_t g = size_t(Game);
            // Each bit enables one choice. The third is open at all times, the first needs the
            // technical percentages and the second needs both sorts: none gives 4, technical alone
            // 5, both 7. Played percentages without technical ones also give 4.
            choice->EnableMask = 4u | (w.TechnicalPercentagesPresent[g] ? 1u : 0u) |
                                 (w.TechnicalPercentagesPresent[g] && w.PlayedPercentagesPresent[g] ? 2u : 0u);
            break;
        }
    uint8_t mode[2] = {0, 0};
    d->SetData(mode);
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel)
        return;
    d->GetData(mode);
    std::vector<uint8_t> rows;
    if (!ForecastTools().ExecAutoForecastDialog(uint16_t(mode[0] | (mode[1] << 8)), rows))
        return;
    std::vector<uint8_t> node(FilterColumnNode1X2::Bytes, 0);
    // The present fields are read first, so that only the cells change and the presences, link and
    // other values survive the SetData below.
    GetData(node.data());
    using namespace FilterColumnNode1X2;
    // Rows has four bytes for each position, a length and up to three signs, and must cover all
    // the game's positions.
    for (int i = 0; i < FilterPositionCount1X2(Game); ++i)
        SetShortTextAt(node, CellsAt + size_t(i) * CellBytes, CellLength, ShortTextAt(rows, size_t(i) * 4, 3));
    // The result goes to the fields and not to the list, so it is kept only when the fields are
    // next stored.
    SetData(node.data());
    DrawView();
}

// Runs one item of the edit menu. Each branch that changes or saves the list asks its questions
// first and calls StoreFields once they are answered: a cancel changes nothing, and typed values
// are in the list before a block command moves elements or ShowCurrent refills the fields.
// Branches that end in break share the redisplay at the end; the others show what they need and
// return.
void TFilterList1X2Dialog::RunEditItem(int item)
{
    TFilterNodeList& list = *List;
    const int k = KindIndexOf(kind_);
    const TFilterListWords1X2& words = FilterListWords1X2(kind_);
    auto redisplay = [&] {
        FirstShown = FirstShownFor1X2(kind_, Position);
        ShowColumns();
        ShowCurrent();
    };
    switch (item) {
    case 0:
    case 1:
    case 2: {
        // Items 0 and 1 both copy and differ in the flag passed as item != 1; item 2 moves, with
        // that flag set.
        const bool move = item == 2;
        int first = 0, last = 0, target = 0;
        if (!AskCopyOrMoveBlock(move, list.Count(), first, last, target))
            return;
        StoreFields();
        ShowFilterBlockMessages(CopyOrMoveFilterElements1X2(kind_, Game, list, Position, first, last, target, move,
                                                            item != 1, FilterListMemory()));
        break;
    }
    case 3: {
        int first = 0, last = 0;
        if (!AskDeleteBlock(list.Count(), Position, first, last))
            return;
        StoreFields();
        ShowFilterBlockMessages(DeleteFilterElements1X2(kind_, list, Position, first, last));
        break;
    }
    case 4: {
        const int at = ExecGoToDialog(goToKeys[k]);
        if (at == 0 || list.Count() == 1)
            return;
        StoreFields();
        const int before = Position;
        ShowFilterBlockMessages(InsertFilterElement1X2(kind_, Game, list, Position, at, FilterListMemory()));
        // The first shown follows the position as a walk would.
        const int target = Position;
        // The insert has already changed Position. It is put back so that MoveTo has a way to
        // walk; otherwise the walk would end at once, FirstShown would stay as it was and the
        // element could lie outside the slots.
        Position = before;
        MoveTo(target);
        ShowColumns();
        ShowCurrent();
        return;
    }
    case 5: {
        TBlockDialogFields f(ChangePointsRecordBytes1X2(kind_));
        // A number field is a length byte and four characters, so the first element is at 0 and
        // the last at 5. The proposal is the whole list.
        f.Set(0, 1);
        f.Set(5, list.Count());
        const size_t linkAt = kind_ == K::WeightColumns1X2 ? 23 : 66;
        // Each of these texts is a length byte and three characters, hence the step of 4. For the
        // filter columns 66 + 4 + 4 = 74, where the control kind begins.
        SetShortTextAt(f.Bytes, linkAt, 3, "0");
        SetShortTextAt(f.Bytes, linkAt + 4, 3, "1");
        if (kind_ == K::FilterColumns1X2)
            SetShortTextAt(f.Bytes, 74, 20, "1-QUANTITA'");
        if (!RunFilterRecordDialog(changePointsKeys[k], f.Bytes))
            return;
        StoreFields();
        ShowFilterBlockMessages(ChangeFilterPoints1X2(kind_, list, int(f.Get(0)), int(f.Get(5)), f.Bytes));
        ShowColumns();
        ShowCurrent();
        return;
    }
    case 6: {
        // Two number fields take 10 bytes; the filter columns have a further word for the choice
        // of file.
        TBlockDialogFields f(kind_ == K::FilterColumns1X2 ? 12 : 10);
        f.Set(0, 1);
        f.Set(5, list.Count());
        if (!RunFilterRecordDialog(saveKeys[k], f.Bytes))
            return;
        int first = int(f.Get(0));
        const int last = int(f.Get(5));
        // An empty first field reads as 0 and means the start of the list: with last 3, elements 1
        // to 3 are saved. An empty last field stays 0 and is refused by the test below.
        if (first == 0)
            first = 1;
        if (first > last || last > list.Count()) {
            ShowConditionMessage(words.SaveInterval, MessageErrorOk);
            return;
        }
        // The kind is tested first because the record of the other kinds ends at byte 10 and has
        // no word there to read.
        const bool columnFile = kind_ == K::FilterColumns1X2 && f.Word(10) == 1;
        std::string path;
        if (!FilterListFiles().CreateFilterListFile(Game, FileKindOf(kind_, columnFile), path))
            return;
        // The element on the screen is saved as the user sees it, not as it was last stored.
        StoreFields();
        if (!WriteFilterListFile(path, SaveFilterElements1X2(kind_, Game, list, first, last, columnFile)))
            ShowConditionMessage(FilterListCreateErrorMessage(FilterListFileName(path)), MessageErrorOk);
        return;
    }
    case 7: {
        TBlockDialogFields f(kind_ == K::FilterColumns1X2 ? 7 : 5);
        // Proposes the place after the last element, so that accepting the dialog unchanged adds
        // to the list and replaces nothing.
        f.Set(0, list.Count() + 1);
        if (!RunFilterRecordDialog(loadKeys[k], f.Bytes))
            return;
        const int start = int(f.Get(0));
        // LoadFilterElements1X2 makes the same test; here it spares the user the choice of a file
        // that could not be loaded.
        if (start != list.Count() && start != list.Count() + 1) {
            ShowConditionMessage(words.LoadStart, MessageErrorOk);
            return;
        }
        // As with the save, the word after the number field exists for the filter columns alone,
        // so the kind must be tested before it is read.
        const bool columnFile = kind_ == K::FilterColumns1X2 && f.Word(5) == 1;
        std::string path;
        if (!FilterListFiles().OpenFilterListFile(Game, FileKindOf(kind_, columnFile), path))
            return;
        std::vector<uint8_t> bytes;
        std::optional<std::vector<std::vector<uint8_t>>> nodes;
        if (ReadFilterListFile(path, bytes))
            nodes = FilterElementsOfFile1X2(kind_, Game, bytes, columnFile);
        // A file that cannot be read, or is damaged or of another kind, changes nothing.
        if (!nodes) {
            ShowConditionMessage(FilterListLoadErrorMessage, MessageErrorOk);
            return;
        }
        StoreFields();
        ShowFilterBlockMessages(LoadFilterElements1X2(kind_, Game, list, Position, start, *nodes, FilterListMemory()));
        break;
    }
    case 8:
    case 9:
        if (kind_ != K::WeightColumns1X2)
            return;
        // The rows are written into the list's node and the fields refilled from it, so what was
        // typed has to be in the node first or it would be lost. Items 8 and 9 differ only in the
        // flag passed on.
        StoreFields();
        FillWeightRows1X2(Game, item == 8, List->Node(Position));
        ShowCurrent();
        return;
    default: return;
    }
    // Reached after a copy, move, delete or load, which can leave Position far from where it was;
    // the first element shown is therefore worked out anew and not walked to.
    redisplay();
}

void InsertControlKindField1X2(TFilterList1X2Dialog& dialog)
{
    // A group passes its data to its views in the order of their insertion, so this line takes the
    // bytes after those of the views already there. Its 20 characters match the width of the
    // node's control kind; the longest text offered has 16.
    auto* line = new TFieldInputLineAlt(TRect(51, 16, 73, 17), 20);
    line->HelpCtx = 1897;
    dialog.Insert(line);
    dialog.Insert(new TLabel(TRect(35, 16, 50, 17), "~T~ipo controllo", line));
    auto* items = new TComboItems(10, 1);
    for (const char* kind : {"1-QUANTITA'", "2-CONSECUTIVITA'", "3-INTERRUZIONI", "4-SIMMETRIE", "5-PARALLELI"})
        items->InsertStr(kind);
    // Without a button the line remains and can still be typed into.
    if (TComboButton* button = NewComboButton(TRect(73, 16, 76, 17), line, items)) {
        button->HelpCtx = 1897;
        dialog.Insert(button);
    }
    dialog.SelectNext(true);
}

void RegisterFilterList1X2DialogTypes()
{
    // A second call returns here, so no type is registered twice.
    if (AlreadyRegistered<RegisterFilterList1X2DialogTypes>())
        return;
    // The numbers identify the types in a stream; a changed number would leave windows already
    // stored unreadable.
    RegisterType<TFilterColumns1X2Dialog>(1124);
    RegisterType<TSequenceFilters1X2Dialog>(1125);
    RegisterType<TPointsColumns1X2Dialog>(1126);
    RegisterType<TWeightColumns1X2Dialog>(1127);
}
