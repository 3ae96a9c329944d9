// The shell's state.
#include "ui/shell_state.h"

TShellState& Shell()
{
    static TShellState state;
    return state;
}
