// The builders of the shell's own views.
//
// THintStatusLine   as TStatusLine (defs = [...]), and redrawPending = true
#pragma once

void RegisterShellRezBuilders();
