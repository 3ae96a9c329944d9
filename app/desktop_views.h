// The views of the desktop that the game switch builds and the idle call shows and hides: the main
// system window, the tool bar and the calculator window. All are owned by the desktop; null while
// absent.
#pragma once

#include <cstdint>

#include "ui/shell_state.h"

class TView;
class TMainSystemWindow;
class TToolBarDialog;

struct TDesktopViews {
    TMainSystemWindow* MainSystemWindow = nullptr;
    TToolBarDialog* ToolBar = nullptr;
    TView* CalculatorWindow = nullptr;
};

TDesktopViews& DesktopViews();

TView* MainSystemWindow();
TView* ToolBar();
