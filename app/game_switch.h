// The game switch: the main menu and each of the six games has its own menu bar, background,
// top-line views, tool bar and system window; switching rebuilds the face and recomputes the game's
// state. Also the menu defaults that make the next opening of a menu land where the user is expected.
#pragma once

#include <string_view>

#include "core/game.h"
#include "tv/geometry.h"

struct TMenuItem;
class TMenuView;

class TableMemory;

// Commands 3001..3006 (game 1..6) and 2108. Totogol's tables are built before its face: when they
// cannot be had the user is told and the face stays as it was.
void SelectGame(TGame game);
void ReturnToMainMenu();
// Where the switch takes the memory of Totogol's tables (null: the program's own); tests give one
// that runs out.
void SetGameSwitchTableMemory(TableMemory* memory);

// The steps of the switch, also used at start and when the desktop options change. The tool bar
// and the system window live in the desktop; the indicators in the application's group.
void CreateToolBar();
void RemoveToolBar();
void RebuildSystemWindow();
// The clock and the free-memory view of the main menu's top line.
void CreateDesktopIndicators();
void CreateFileNameIndicator();
// Takes the menu bar, the clock, the free-memory view and the file-name indicator out and disposes
// of them.
void RemoveGameViews();
// The desktop's background becomes the tile of the face (0 the main menu, 1..6 the games).
void ReplaceBackground(TGame face);
// A new calculator window (help context 2299, no close icon, at column 55, row 7) in place of the
// old one.
void CreateCalculatorWindow(bool visible);
// What the desktop options ask for now: the agenda and the calculator in the main menu, the tool bar
// in a game.
void ApplyDesktopOptions();
// After a change of the screen: the file-name indicator goes back to the top right corner.
void MoveFileNameIndicator();

// "MenuBarPrinc" for the main menu, "MenuBarToto" .. "MenuBarLotto" for games 1..6.
std::string_view MenuBarKey(TGame game);
// The menu bar of a face, loaded from the resource file on the top line of the application.
TMenuView* LoadMenuBar(TGame game, const TRect& appExtent);
// The places on the application's extent: the clock on the last 9 columns of the top line, the
// free-memory view on the 20 columns before the last 10, the file-name indicator on the last 11
// columns of the second line.
TRect ClockViewBounds(const TRect& appExtent);
TRect HeapViewBounds(const TRect& appExtent);
TRect FileNameIndicatorBounds(const TRect& appExtent);
// The bounds of the main system window in the desktop for a game.
TRect SystemWindowBounds(TGame game);

// Each item's Disabled flag follows the enabled state of its command; submenus are walked.
void SyncMenuItems(TMenuItem* items);

// The menus of the menu bar with hot key F, G and P open next on their first item (P also on its
// second); the bar itself opens on that menu.
void SetFileMenuDefault();
void SetGameMenuDefault();
void SetForecastMenuDefaultFirst();
void SetForecastMenuDefaultSecond();
