// What the application calls of the Link dialogs: their stream types, registered at start, and the
// commands 145, 146, 224 and 225 of the command table.
#pragma once

// 1202 TLinkDialog, 1204 TCrossLinkDialog; once however often it is asked.
void RegisterLinkDialogTypes();

// Each opens its editor on the current game's data, making the crossed tables for the dialog when
// they are not set and dropping them again when they are still not set afterwards.
void RunRecoveryLevelsCommand();         // 145
void RunCrossedRecoveryLevelsCommand();  // 146
void RunLinksCommand();                  // 224
void RunCrossLinksCommand();             // 225
