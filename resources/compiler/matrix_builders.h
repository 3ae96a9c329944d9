// The builder of the matrix grid editor:
//
// TMatrixEditorDialog   as TDialog; its input strip is its group (the 13 input lines of a row)
#pragma once

void RegisterMatrixRezBuilders();
