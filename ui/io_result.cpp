// The unchecked I/O error.
#include "ui/io_result.h"

namespace {

bool pending = false;

}  // namespace

void NoteUncheckedIoError()
{
    pending = true;
}

bool TakeUncheckedIoError()
{
    bool was = pending;
    pending = false;
    return was;
}
