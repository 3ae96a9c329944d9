// The I/O error that a command left unchecked: file code notes it, and the command table rings the
// bell once for it at the next command.
#pragma once

void NoteUncheckedIoError();
// Whether one was noted since the last call; reading it clears it.
bool TakeUncheckedIoError();
