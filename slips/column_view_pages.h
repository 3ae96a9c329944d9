// The pages of the on-screen column viewer of Totocalcio, Totip and Totogol files, read from an open
// column file: a page of 16 columns (Totogol 24) as rows of signs or boxes in the run records'
// ViewPageBuffer, paged forward, back and to a slip. A read error is said here, where the viewer pages.
#pragma once

#include <cstdint>

#include "core/column_file_reader.h"
#include "core/game.h"

// Columns of a viewer page (16, Totogol 24) and slips a page counts for (4, Totip 2).
int ViewerPageColumns(TGame game);
int ViewerPageSlips(TGame game);

class TColumnViewPages {
public:
    // The reader's file, its trailer checked; the first page is not read yet.
    explicit TColumnViewPages(TColumnFileReader& reader) : reader_(reader) {}

    TColumnFileReader& Reader() const { return reader_; }
    TGame Game() const { return reader_.Game(); }

    // The viewer's paging. A scrambled file is descrambled from the place of every record, so a page
    // read again shows the same columns however it was reached. A read error sets PrintStopState to
    // psReadError and is said with the file routines' error box.
    void ReadNextColumnPage();
    void ReadPreviousColumnPage();
    // Asks for a slip number ("Colonne su Video") and pages to it.
    void GotoColumnViewerSlip();
    // Pages forward or back until the page shown holds slip n.
    void PageToColumnViewerSlip(int32_t n);

    // Rows of the page held in the run records' ViewPageBuffer.
    uint16_t ViewPageColumnCount = 0;
    // The number of the last slip of the page shown.
    uint32_t SlipsReadCount = 0;
    uint8_t PrintStopState = psReading;

private:
    bool ReadPageRows();
    void ReportReadError();

    TColumnFileReader& reader_;
};
