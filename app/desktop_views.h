// The views of the desktop that the idle call shows and hides: the main system window and the tool
// bar (null until the game switch builds them).
#pragma once

class TView;

TView* MainSystemWindow();
TView* ToolBar();
