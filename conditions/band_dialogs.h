// The paged band editors' dialogs ("DgAccoppiate", "DgGrupCondFut", "DgGrupCondSec"): one band a
// page, a page indicator of the band shown and the band count, and the keys and buttons that page
// forward ("+", "+>"), back ("-", "<-") and clear the page ("C~a~ncella"). What a page holds and how
// it is stored is the editor's: the dialog only hands it the requests.
#pragma once

#include <functional>

#include "ui/base_dialogs.h"

constexpr uint16_t cmNextBandPage = 7001;
constexpr uint16_t cmPreviousBandPage = 230;
constexpr uint16_t cmClearBandPage = 813;

// Stream form: the change-tracking dialog's, then the page indicator.
class TBandPageDialog : public TChangeTrackingDialog {
public:
    using TChangeTrackingDialog::TChangeTrackingDialog;
    TBandPageDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    void HandleEvent(TEvent& event) override;

    // The indicator "n/count" in place of the one shown.
    void UpdateBandPageIndicator(int current, int count, const TRect& bounds);

    TView* PageIndicator = nullptr;
    // While the editor runs: the band shown (paging back is asked only above band 1) and the
    // editor's handling of each request.
    int CurrentBand = 1;
    std::function<void()> NextPage;
    std::function<void()> PreviousPage;
    std::function<void()> ClearPage;
};

// The data record: TMatchPairBandRecord (16 bytes).
class TMatchPairBandDialog : public TBandPageDialog {
public:
    using TBandPageDialog::TBandPageDialog;
    uint16_t DataSize() override { return 16; }
};

// The data record: TBandRecord (12 bytes).
class TFuturoBandDialog : public TBandPageDialog {
public:
    using TBandPageDialog::TBandPageDialog;
    uint16_t DataSize() override { return 12; }
};

class TSectionBandDialog : public TBandPageDialog {
public:
    using TBandPageDialog::TBandPageDialog;
    uint16_t DataSize() override { return 12; }
};

// The indicator's text: the band number, "/" and the band count.
std::string BandPageText(int current, int count);

// 143, 144, 147.
void RegisterBandDialogTypes();
