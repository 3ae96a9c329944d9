// The main system window.
#include "app/main_system_window.h"

#include "app/helpers/game_tables.h"

TMainSystemWindow::TMainSystemWindow(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber)
{
    Flags = 0;
    Options &= uint16_t(~(ofSelectable | ofTopSelect));
    State &= uint16_t(~sfVisible);
}

void TMainSystemWindow::Draw()
{
    TWindow::Draw();
}

std::string SystemWindowTitle(int game)
{
    return "Sistema " + std::string(IsGame(game) ? GameNames[size_t(game)] : GameNames[1]);
}
