// The scrutiny windows of a saved column file, one per game family, built in code around the open
// file: the winning data typed in, "~C~ontrolla" running the game's scan, the single columns counted
// by score, the winning lines, and for Totocalcio and Totip the zoom on the best columns and the
// expected payouts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "check/column_scrutiny_scans.h"
#include "check/scrutiny_readers.h"
#include "tv/dialog.h"
#include "tv/list_viewer.h"

class TInputLine;
class TCheckBoxes;

enum : uint16_t {
    cmScrutinyZoom = 7003,
    cmScrutinyPayouts = 7004,
};

// The winning lines of a scan, shown without a copy however many they are.
class TScrutinyListBox : public TListViewer {
public:
    TScrutinyListBox(const TRect& bounds, TScrollBar* bar, const std::vector<std::string>& lines);
    std::string GetText(int item, int maxLen) override;
    // The lines changed: the range follows them and the first line is focused.
    void Refresh();

private:
    const std::vector<std::string>& lines_;
};

// What every scrutiny window shares: the open file, the outcome of the last scan shown, the list.
class TScrutinyDialog : public TDialog {
public:
    TScrutinyDialog(const TRect& bounds, const std::string& title, TColumnFileReader& file);
    void HandleEvent(TEvent& event) override;

    // Runs the game's scan on the data typed in the window and shows it (command 10).
    void Scan();
    const TScrutinyOutcome& Outcome() const { return outcome_; }

    TScrutinyListBox* List = nullptr;

protected:
    // The game's scan over the window's data.
    virtual TScrutinyOutcome RunScan(TScrutinyReader& reader, const TScanPoll& poll) = 0;
    // The list, its bar and its label.
    void InsertList(int listLeft, int listRight, int labelLeft, int labelRight, uint16_t helpCtx);
    void InsertButtons(int left, bool zoomAndPayouts, uint16_t controllaHelp);
    // A count written from column x on line y.
    void WriteCount(int x, int y, uint64_t count);

    TColumnFileReader& file_;
    ColumnWorkArea work_;
    TScrutinyOutcome outcome_;
};

// The window of the game on the file at path, open in file (its trailer checked), titled with the
// file's name.
TScrutinyDialog* NewScrutinyWindow(TGame game, const std::string& path, TColumnFileReader& file);
// Builds it, runs it modally on the desktop and disposes of it.
void ShowScrutinyWindow(TGame game, const std::string& path, TColumnFileReader& file);

// The zoom on the best columns of the window's last scan.
TDialog* NewBestScoreWindow(TGame game, const TScrutinyOutcome& outcome);

// The stakes of the Lotto scan (estratto .. cinquina, lire), asked for before it: the wheels and the
// first column of the file read, "DgImportoGiocata" run and its stakes stored; false (cancelled or
// refused) leaves the window as it was. Tests put their own.
using TLottoStakesRequest = std::function<bool(TColumnFileReader& file, std::array<double, 5>& stakes)>;
TLottoStakesRequest& LottoStakesRequest();
