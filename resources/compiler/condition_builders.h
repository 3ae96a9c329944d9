// The builders of the Link dialogs (as TDialog, and the positions in views, from 1, of the subviews
// that the dialog keeps):
//
// TLinkDialog       filtersCountText, linkNumberText, ofText, fourthView
// TFilterColumnsLottoEnalottoDialog positionText, inputView
// TCrossLinkDialog  countText, numberText, editPanel (a group)
// TMatchPairBandDialog, TFuturoBandDialog, TSectionBandDialog   as TDialog (the program adds the
//                   page indicator and every control)
#pragma once

void RegisterConditionRezBuilders();
