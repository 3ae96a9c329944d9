// The program's settings and information dialogs.
#pragma once

void ExecAboutDialog();
void ExecSupportDialog();
void ExecUserDialog();
// Switches the option that keeps menus open and its menu item ("Si"/"No").
void ToggleMenuStaysOpen();
