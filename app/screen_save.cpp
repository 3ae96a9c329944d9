// The F9 screen image, sized from the screen it saves.
#include "app/screen_save.h"

#include <algorithm>

#include "app/desktop_views.h"
#include "core/run_records.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/program.h"

namespace {

// The help context of the saved-screen view.
constexpr uint16_t hcSavedScreen = 2334;

}  // namespace

void SaveScreenImage()
{
    ScreenArea& area = RunRecords().ScreenSaveArea;
    TScreen& screen = Screen();
    area.Width = screen.Width();
    area.Height = screen.Height();
    area.Cells = screen.Cells();
}

void RestoreScreenImage()
{
    ScreenArea& area = RunRecords().ScreenSaveArea;
    TScreen& screen = Screen();
    // after a change of the screen's size, what fits comes back
    int w = std::min(area.Width, screen.Width()), h = std::min(area.Height, screen.Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) screen.At(x, y) = area.Cells[size_t(y) * area.Width + x];
}

void ShowSavedScreen()
{
    TProgram* app = TProgram::Application;
    if (!app) return;
    RestoreScreenImage();
    if (TProgram::Desktop) TProgram::Desktop->HelpCtx = hcSavedScreen;
    TEvent e;
    do {
        app->GetEvent(e);
    } while (e.What != evKeyDown);
    if (TProgram::Desktop) TProgram::Desktop->HelpCtx = hcDesktop;
    app->ClearEvent(e);
    if (TDriver* d = CurrentDriver()) d->Invalidate();
    app->Redraw();
}
