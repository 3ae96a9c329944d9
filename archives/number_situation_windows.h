// The windows of the number searches over the Lotto and Enalotto archives (the situation of the
// numbers, pairs and triples with their sorts, the board of the 90 numbers) and the commands that
// scan the archive and open them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "archives/number_situation.h"
#include "ui/print_list_dialog.h"
#include "ui/string_collections.h"

class TListBox;

enum : uint16_t {
    cmSortByFrequency = 6517,
    cmSortByDelay = 6518,
    cmSortNatural = 6519,
    cmSortByMaxDelay = 6520,
    cmChangeTripleBase = 6521,
    cmNeverDrawnTriples = 6523,
    cmMostDrawnTriples = 6524,
};

// The lines of a situation window. Mode 2 keys on the line from the frequency's first column (the
// tenth), so that a frequency of four or five digits sorts by all of them; modes 3 and 4 as the
// column sort of the reports.
class TSituationLines : public TColumnSortCollection {
public:
    TSituationLines(int limit, int delta) : TColumnSortCollection(limit, delta) { SortMode = 0; }
    int Compare(const void* key1, const void* key2) const override;
};

// The three situation windows share their frame and their sorts; each fills its lines from its tables.
class TSituationWindow : public TPrintListDialog {
public:
    ~TSituationWindow() override;
    void HandleEvent(TEvent& event) override;

    TSituationLines& Lines() { return *lines_; }
    TListBox* ListBox() { return box_; }

protected:
    TSituationWindow(const TRect& bounds, std::string_view title, const TSituationTables& tables);
    virtual void FillLines() = 0;
    // A new collection in natural order, filled by fill, shown in the list box.
    void ReplaceLines(int capacity, const std::function<void()>& fill);
    void ShowLines();
    void InsertFrame(int listRight, int ruleLength, uint16_t helpCtx);

    const TSituationTables& tables_;
    std::unique_ptr<TSituationLines> lines_;
    TListBox* box_ = nullptr;
};

class TNumbersSituationWindow : public TSituationWindow {
public:
    explicit TNumbersSituationWindow(const TSituationTables& tables);

protected:
    void FillLines() override;
};

class TNumberPairsSituationWindow : public TSituationWindow {
public:
    explicit TNumberPairsSituationWindow(const TSituationTables& tables);

protected:
    void FillLines() override;
};

class TNumberTriplesSituationWindow : public TSituationWindow {
public:
    explicit TNumberTriplesSituationWindow(const TSituationTables& tables);
    void HandleEvent(TEvent& event) override;

    uint8_t Base = 1;
    // The highest frequency among the triples of the base last listed.
    uint16_t TripleMaxFrequency = 0;
    // The lines of every triple of any base with a frequency in low..high (low at least 2 when high is
    // 100, or when low > high), up to 16,380 lines; false when it stopped there.
    bool FillFrequencyRangeLines(uint8_t low, uint8_t high);
    void FillBaseLines(int base);
    // Answers a base typed by the user: an empty text changes nothing, a wrong one rings the bell and
    // lists base 1.
    void ChangeBase(const std::string& text);

protected:
    void FillLines() override { FillBaseLines(Base); }
};

// The board window over the lines of the board, two per number.
std::unique_ptr<TPrintListDialog> NewNumbersBoardWindow(const std::vector<std::string>& lines);

// The group search window over its lines, one per wheel.
std::unique_ptr<TPrintListDialog> NewGroupSearchWindow(const std::vector<std::string>& lines);

// The commands: scan the current archive over the study period and run the window.
void ShowNumbersSituationLotto();
void ShowNumbersSituationEnalotto();
void ShowNumberPairsSituationLotto();
void ShowNumberPairsSituationEnalotto();
void ShowNumberTriplesSituationLotto();
void ShowNumberTriplesSituationEnalotto();
void ShowNumbersBoardLotto();
// The dialog of the group search, its search and its window, again and again until cancelled.
void SearchNumberGroupsLotto();

inline constexpr const char* InvalidSearchParametersMessage =
    "Parametri di ricerca non validi: modificarli e ritentare.";
inline constexpr const char* SearchStoppedMessage = "Ricerca interrotta dall'utente.";
