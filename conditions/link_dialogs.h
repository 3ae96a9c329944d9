// The dialogs of the Links and recovery levels of the current game: the ranges of the levels and of
// their crossed groups, the Link editor that pages through the Links in use, the crossed-Link editor
// that pages through its nodes, and the two small dialogs that ask where to go.
#pragma once

#include <cstdint>
#include <string_view>

#include "conditions/link_commands.h"
#include "conditions/link_records.h"
#include "ui/base_dialogs.h"

// Command codes of the Link dialogs' buttons.
enum : uint16_t {
    cmNextLink = 7001,
    cmPreviousLink = 230,
    cmGoToLink = 11001,
    cmDeleteCrossLink = 813,
};

// Stream form (1202): the change-tracking dialog's, then FiltersCountText, LinkNumberText, OfText and
// a fourth view of the dialog, as references to its subviews.
class TLinkDialog : public TChangeTrackingDialog {
public:
    using TChangeTrackingDialog::TChangeTrackingDialog;
    TLinkDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;

    TView* FiltersCountText = nullptr;
    TView* LinkNumberText = nullptr;
    TView* OfText = nullptr;
    TView* FourthView = nullptr;

    // While the dialog runs: the game's Link table and the Link shown (1..LinkUpperBound - 1).
    TLinkTable* Table = nullptr;
    TGame Game = TGame::None;
    int CurrentLink = 1;

private:
    void TakeBack();
};

// Stream form (1204): the change-tracking dialog's, then CountText, NumberText and EditPanel.
class TCrossLinkDialog : public TChangeTrackingDialog {
public:
    using TChangeTrackingDialog::TChangeTrackingDialog;
    TCrossLinkDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;

    TView* NumberText = nullptr;
    TView* CountText = nullptr;
    TGroup* EditPanel = nullptr;

    // While the dialog runs: the list and the position of the node shown (1..Count).
    TCrossLinkList* List = nullptr;
    int CurrentCrossLink = 1;

private:
    void TakeBack();
    // The last node, when it is empty and not the first, is dropped as the user leaves it.
    void DropEmptyLast(int leaving);
    void ShowCurrent();
};

// The four editors (the game is CurrentGame).
void ExecRecoveryLevelsDialog(TRecoveryLevelTable& table);
void ExecCrossedRecoveryLevelsDialog(TCrossedRecoveryLevelTable& table);
void ExecLinkDialog(TLinkTable& table);
void ExecCrossLinkDialog(TCrossLinkList& list);
// The number typed, 0 when cancelled or unreadable.
uint16_t ExecGoToLinkDialog();
// The same for any go-to dialog of a text of 4 characters, preset to "0", loaded by key.
uint16_t ExecGoToDialog(std::string_view key);
uint16_t ExecGoToCrossLinkDialog();

void UpdateLinkHeader(TLinkDialog& dialog);
void UpdateCrossLinkHeader(TCrossLinkDialog& dialog);
void ShowRecoveryLevelCounts(TGroup& dialog);

extern const char* const CrossLinksOffMessage;
extern const char* const CrossLinkMemoryMessage;
