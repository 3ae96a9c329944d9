// The dialogs of the Lotto tools whose own buttons end them with their command: the stake
// progression's "Mostra" and "Stampa", the dream book's "Cerca".
#pragma once

#include <cstdint>

#include "tv/dialog.h"

enum : uint16_t {
    cmShowStakeProgression = 11100,
    cmPrintStakeProgression = 11101,
    cmSearchDreamBook = 11102,
};

// Stream form (9109): the dialog's.
class TStakeProgressionDialog : public TDialog {
public:
    using TDialog::TDialog;
    TStakeProgressionDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// Stream form (9110): the dialog's.
class TDreamBookDialog : public TDialog {
public:
    using TDialog::TDialog;
    TDreamBookDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};
