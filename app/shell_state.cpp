// The shell's state.
#include "app/shell_state.h"

TShellState& Shell()
{
    static TShellState state;
    return state;
}
