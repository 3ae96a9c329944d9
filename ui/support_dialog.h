// The technical-support box ("DgAssistenzaTecnica"), reached from the first menu and from the
// game-choice dialog.
#pragma once

void ExecSupportDialog();
