// The windows of the sign games' four filter lists ("DgColonneFiltro", "DgSequeleFiltro",
// "DgColonnePunti", "DgColonnePesi" and their Totip forms): the list as display slots side by side,
// one element a slot with its number on top and its cells under it, the current element being the
// group of input lines that moves into its slot; the keys and buttons that page through the list,
// append, delete, jump, open the edit menu of the block commands and files, and in the filter-column
// window fill the current column from an automatic forecast.
#pragma once

#include <array>
#include <cstdint>

#include "conditions/condition_kinds.h"
#include "conditions/filter_column_window.h"
#include "core/game.h"

// The filter-column window's button that fills the current column from an automatic forecast; the
// other buttons send the commands every game's filter window shares.
enum : uint16_t { cmGenerateFilterColumn = 11003 };

// Stream form: the change-tracking dialog's, the S bytes of SlotShown, then as references to its
// subviews CountText, PositionText, EditPanel, EditPanel2 (sequences only), SlotNumbers [1..S] and
// SlotCells [1][1..C] .. [S][1..C].
class TFilterList1X2Dialog : public TFilterColumnWindow {
public:
    static constexpr int SlotsMax = 8;
    static constexpr int CellsMax = 13;

    TFilterList1X2Dialog(const TRect& bounds, std::string_view title, TConditionKind kind);
    TFilterList1X2Dialog(StreamableInit, TStream& s, TConditionKind kind);
    void Store(TStream& s) const override;

    TConditionKind Kind() const { return kind_; }
    int Slots() const;
    int Cells() const;

    // The slots rebuilt from the editor state: the elements left and right of the current one as
    // static texts, the edit panel moved into the current slot, the number and the count.
    void ShowColumns();
    // The current element into the fields.
    void ShowCurrent() override;
    // The display rebuilt, the current element shown and focused.
    void Show();
    // From the first element, the display and the focus.
    void ShowFromFirst() override;
    void FocusCurrent();
    // Hides the input lines of rows the game does not have (Totip's thirteenth).
    void HideSurplusRows();
    // The edit menu's item on the list.
    void RunEditItem(int item);

    TView* CountText = nullptr;
    TView* PositionText = nullptr;
    TGroup* EditPanel = nullptr;
    TGroup* EditPanel2 = nullptr;
    std::array<uint8_t, SlotsMax> SlotShown{};
    std::array<TView*, SlotsMax> SlotNumbers{};
    std::array<std::array<TView*, CellsMax>, SlotsMax> SlotCells{};

    // The first element shown while the window runs.
    int FirstShown = 1;

protected:
    void ShowMoved() override { Show(); }
    int AskGoTo() override;
    void RunEditMenu() override;
    void DeleteCurrent() override;
    // The slots scroll with the position.
    void MoveTo(int position) override;
    void MoveToLast() override;
    bool HandleOwnCommand(TEvent& event) override;

private:
    void GenerateColumn();
    TConditionKind kind_;
};

class TFilterColumns1X2Dialog : public TFilterList1X2Dialog {
public:
    TFilterColumns1X2Dialog(const TRect& r, std::string_view title)
        : TFilterList1X2Dialog(r, title, TConditionKind::FilterColumns1X2) {}
    TFilterColumns1X2Dialog(StreamableInit, TStream& s)
        : TFilterList1X2Dialog(streamableInit, s, TConditionKind::FilterColumns1X2) {}
};
class TSequenceFilters1X2Dialog : public TFilterList1X2Dialog {
public:
    TSequenceFilters1X2Dialog(const TRect& r, std::string_view title)
        : TFilterList1X2Dialog(r, title, TConditionKind::SequenceFilters1X2) {}
    TSequenceFilters1X2Dialog(StreamableInit, TStream& s)
        : TFilterList1X2Dialog(streamableInit, s, TConditionKind::SequenceFilters1X2) {}
};
class TPointsColumns1X2Dialog : public TFilterList1X2Dialog {
public:
    TPointsColumns1X2Dialog(const TRect& r, std::string_view title)
        : TFilterList1X2Dialog(r, title, TConditionKind::PointsColumns1X2) {}
    TPointsColumns1X2Dialog(StreamableInit, TStream& s)
        : TFilterList1X2Dialog(streamableInit, s, TConditionKind::PointsColumns1X2) {}
};
class TWeightColumns1X2Dialog : public TFilterList1X2Dialog {
public:
    TWeightColumns1X2Dialog(const TRect& r, std::string_view title)
        : TFilterList1X2Dialog(r, title, TConditionKind::WeightColumns1X2) {}
    TWeightColumns1X2Dialog(StreamableInit, TStream& s)
        : TFilterList1X2Dialog(streamableInit, s, TConditionKind::WeightColumns1X2) {}
};

// The four stream types (1124..1127).
void RegisterFilterList1X2DialogTypes();

// The control-kind field of the filter-column window: its line, label and drop-down of the five
// kinds, as the window's last data control.
void InsertControlKindField1X2(TFilterList1X2Dialog& dialog);

// The four-digit number of a slot ("0012").
std::string SlotNumberText1X2(int n);
