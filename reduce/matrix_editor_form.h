// The stream form of the matrix grid editor (type 1301) after its dialog's: the 15 marks of the screen
// columns shown, then the count label, the current row's label, the input strip, the 15 column labels
// and the 15 x 13 cell texts. Whole in this header, so that the resource compiler writes the form
// without linking the reductions.
#pragma once

#include <array>
#include <cstdint>

#include "reduce/matrix_file.h"
#include "tv/group.h"
#include "tv/stream.h"

constexpr int MatrixVisibleRows = 15;
constexpr uint16_t MatrixEditorStreamType = 1301;

struct TMatrixEditorViews {
    std::array<uint8_t, MatrixVisibleRows> ColumnShown{};
    TView* CountLabel = nullptr;
    TView* CurrentLabel = nullptr;
    TGroup* InputStrip = nullptr;
    std::array<TView*, MatrixVisibleRows> ColumnLabels{};
    std::array<std::array<TView*, MatrixMaxPlaces>, MatrixVisibleRows> CellTexts{};

    void LoadViews(TStream& s)
    {
        for (uint8_t& shown : ColumnShown) shown = s.ReadU8();
        s.GetSubViewPtr(CountLabel);
        s.GetSubViewPtr(CurrentLabel);
        s.GetSubViewPtr(InputStrip);
        for (TView*& label : ColumnLabels) s.GetSubViewPtr(label);
        for (auto& column : CellTexts)
            for (TView*& cell : column) s.GetSubViewPtr(cell);
    }

    void StoreViews(TStream& s) const
    {
        for (uint8_t shown : ColumnShown) s.WriteU8(shown);
        s.PutSubViewPtr(CountLabel);
        s.PutSubViewPtr(CurrentLabel);
        s.PutSubViewPtr(InputStrip);
        for (TView* label : ColumnLabels) s.PutSubViewPtr(label);
        for (const auto& column : CellTexts)
            for (TView* cell : column) s.PutSubViewPtr(cell);
    }
};
