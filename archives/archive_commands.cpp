// The hook table of the archives' commands.
#include "archives/archive_commands.h"

TArchiveCommands& ArchiveCommands()
{
    static TArchiveCommands commands;
    return commands;
}
