// Check boxes drawn as bare marks, four columns each, for dialogs that hold many boxes (the excluded
// sums of Totogol): the items' texts count the boxes but are not drawn; the dialog labels the rows
// and columns with texts of its own.
#pragma once

#include "ui/arrow_clusters.h"

// Stream form (9120): the framework's check boxes. Left and Right move from box to box and leave the
// cluster past its ends; Up and Down as in every cluster.
class TCompactCheckBoxes : public TArrowCheckBoxes {
public:
    static constexpr int CellWidth = 4;

    using TArrowCheckBoxes::TArrowCheckBoxes;

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // The box under a point of the cluster, -1 for none.
    int BoxAt(TPoint p) const;
};

void RegisterCompactCheckBoxesType();
