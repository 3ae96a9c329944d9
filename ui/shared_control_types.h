// The stream types of the program's shared controls and base dialogs, registered under their fixed
// numbers (the numbers are part of the resource file's format).
#pragma once

// 204 TMessageStatusLine, 201 TScrollColorText, 203 TFrameColorText, 202 TButtonColorText,
// 205 TArrowInputLine, 206 TClickButton, 207 TArrowRadioButtons, 208 TArrowCheckBoxes,
// 210 TSpaceStepCheckBoxes, 211 TArrowMultiCheckBoxes, 209 TPanel, 214 TClearableDialog,
// 221 TChangeTrackingDialog, 231 TPrintListDialog, 1122 TGameChoiceDialog, 1121 TStudiesDialog,
// 1123 TForecastToolsDialog, 1302 TNumberPickerDialog, 215 TFieldInputLine, 216 TFieldInputLineAlt,
// 217 TAdvancingDigitInputLine, 218 TAdvancingDigitInputLineAlt, 219 TSignInputLine,
// 220 TSignInputLineAlt, 222 TDescendingStringCollection, 223 TNoDataListBox, 226 TSignLetterInputLine,
// 227 TDigitOrNInputLine, 229 TAdviceLetterInputLine, 230 TAdviceLetterInputLineAlt,
// 232 TOptionCheckBoxes (a type of the program's own beside the print-list dialog),
// 107 THorseSignInputLine, 9120 TCompactCheckBoxes, then the special input lines (104, 198, 197, 103,
// 196, 105, 106, 115); in this order, once however often it is asked. (213, the reminder window,
// belongs to the desk gadgets.)
void RegisterSharedControlTypes();
