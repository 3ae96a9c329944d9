// The builders of the program's shared controls and base dialogs (the fields of view_builders.h, and):
//
// TClickButton       title, command, flags, hotKey
// TArrowRadioButtons / TArrowCheckBoxes / TSpaceStepCheckBoxes   items, enableMask
// TArrowMultiCheckBoxes  items, selRange, flags, states
// TPanel             passDownToOwner (default false), views, focus
// TClearableDialog / TChangeTrackingDialog   as TDialog
// TArrowInputLine, TFieldInputLine(Alt), TSignLetterInputLine, TDigitOrNInputLine, TLinkInputLine,
// TAdviceLetterInputLine(Alt), TMaskedInputLine, TForecastInputLine(Alt), TAdviceSignInputLine   maxLen, validator
// TUniqueCharInputLine(Alt), TAdviceInputLine(Alt)   maxLen, noRepeat (default false), validator
// TAdvancingDigitInputLine(Alt)  maxLen, role (default 0), validator
// TSignInputLine(Alt) maxLen, fillTriple, noRepeat (default false), validator
// TNoDataListBox     numCols, scrollBar = "name"
// TDescendingStringCollection   items, limit, delta, duplicates (as TStringCollection)
// TMessageStatusLine defs (as TStatusLine), redrawPending (default false)
// TFrameColorText / TScrollColorText / TButtonColorText   text
#pragma once

void RegisterAppControlRezBuilders();
