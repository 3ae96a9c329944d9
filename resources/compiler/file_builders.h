// The builders of the drop-down list of input lines (the fields of view_builders.h, and):
//
// TComboItems    items = ["...", ...], limit, delta, duplicates (as TStringCollection)
// TComboButton   link = "name" (an input line), items = TComboItems {...}
//
// The drop-down window and its list are made by the program when the list opens.
#pragma once

void RegisterFileRezBuilders();
