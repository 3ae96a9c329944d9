// The views the paged band editors insert: the check-list boxes whose items carry a check mark
// (Space or a double click toggles it), and the panes of the Futuro and Section editors: the checked
// combinations' counts with the probability they cover, and the signs they give each match.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tv/list_box.h"

class TTotalProbabilityPane;

// Over a list of item texts of the editor's (a page's cells); the mark is character MarkAt of an
// item (251 checked, anything else not). The box has no data of its own in the dialog's record.
class TCheckListBox : public TListBox {
public:
    TCheckListBox(const TRect& bounds, TScrollBar* scrollBar, std::vector<std::string>* items, int markAt);

    void HandleEvent(TEvent& event) override;
    std::string GetText(int item, int maxLen) override;
    uint16_t DataSize() override { return 0; }
    void GetData(void*) override {}
    void SetData(const void*) override {}

    // After the items were replaced.
    void ItemsChanged();
    bool Marked(int item) const;

    std::vector<std::string>* Items;
    int MarkAt;
    // The panes refreshed after each toggle (the Futuro and Section editors).
    std::array<TTotalProbabilityPane*, 2> Panes{};
};

class TFuturoCheckListBox : public TCheckListBox {
public:
    TFuturoCheckListBox(const TRect& bounds, TScrollBar* scrollBar, std::vector<std::string>* items)
        : TCheckListBox(bounds, scrollBar, items, 10)
    {
    }
};

class TSectionCheckListBox : public TCheckListBox {
public:
    TSectionCheckListBox(const TRect& bounds, TScrollBar* scrollBar, std::vector<std::string>* items)
        : TCheckListBox(bounds, scrollBar, items, 10)
    {
    }
};

// The lists of the four groups (27, 27, 27 and 81 cells) that the panes read.
using TMethodItemLists = std::array<const std::vector<std::string>*, 4>;

// Row 0: per group the checked count and the probability the checked ranks cover; row 1 the total.
class TTotalProbabilityPane : public TView {
public:
    TTotalProbabilityPane(const TRect& bounds, bool section, TMethodItemLists lists);
    void Draw() override;
    const TPalette& GetPalette() const override;
    virtual void Refresh() { DrawView(); }

protected:
    bool section_;
    TMethodItemLists lists_;
};

class TSectionProbabilityPane : public TTotalProbabilityPane {
public:
    TSectionProbabilityPane(const TRect& bounds, TMethodItemLists lists) : TTotalProbabilityPane(bounds, true, lists) {}
};

// Per match (Section: per position, with the match of SectionMatchOrder) its number, teams and the
// signs the checked combinations give it.
class TFuturoSignsPane : public TTotalProbabilityPane {
public:
    TFuturoSignsPane(const TRect& bounds, bool section, TMethodItemLists lists)
        : TTotalProbabilityPane(bounds, section, lists)
    {
    }
    void Draw() override;
};

class TSectionSignsPane : public TFuturoSignsPane {
public:
    TSectionSignsPane(const TRect& bounds, TMethodItemLists lists) : TFuturoSignsPane(bounds, true, lists) {}
};

// The texts the panes draw, for the tests: the two rows of the total pane and the 13 of the signs.
std::array<std::string, 2> TotalPaneTexts(bool section, const TMethodItemLists& lists);
std::array<std::string, 13> SignsPaneTexts(bool section, const TMethodItemLists& lists);
