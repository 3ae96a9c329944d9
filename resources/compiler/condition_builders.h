// The builders of the Link dialogs (as TDialog, and the positions in views, from 1, of the subviews
// that the dialog keeps):
//
// TLinkDialog       filtersCountText, linkNumberText, ofText, fourthView
// TCrossLinkDialog  countText, numberText, editPanel (a group)
#pragma once

void RegisterConditionRezBuilders();
