// The framework's stream types, registered in groups under their fixed numbers (each group once).
#pragma once

void RegisterViews();     // 1 TView, 2 TFrame, 3 TScrollBar, 4 TScroller, 5 TListViewer, 6 TGroup, 7 TWindow
void RegisterMenus();     // 40 TMenuBar, 41 TMenuBox, 42 TStatusLine, 43 TMenuPopup
void RegisterDialogs();   // 10 TDialog, 11 TInputLine, 12 TButton, 13 TCluster, 14 TRadioButtons,
                          // 15 TCheckBoxes, 16 TListBox, 17 TStaticText, 18 TLabel, 19 THistory,
                          // 20 TParamText, 27 TMultiCheckBoxes
void RegisterApp();       // 30 TBackground, 31 TDesktop
void RegisterValidate();  // 80 TPXPictureValidator, 81 TFilterValidator, 82 TRangeValidator,
                          // 83 TStringLookupValidator
