// The program's settings and information dialogs.
#pragma once

#include "ui/support_dialog.h"

void ExecAboutDialog();
void ExecUserDialog();
// Switches the option that keeps menus open and its menu item ("Si"/"No").
void ToggleMenuStaysOpen();
