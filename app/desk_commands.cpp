// The desk commands: the colours of the screen, the mouse, the video mode and its screen font, the
// change of directory, a new reminder and the screen-saver settings.
#include "app/desk_application.h"

#include <ctime>

#include "app/game_switch.h"
#include "core/number_text.h"
#include "core/screen_font.h"
#include "gadgets/mouse_dialog.h"
#include "gadgets/reminder.h"
#include "gadgets/screen_saver_dialog.h"
#include "gadgets/video_mode_dialog.h"
#include "systems/column_ch_dir_dialog.h"
#include "systems/system_hooks.h"
#include "tv/codepage.h"
#include "tv/color_dialog.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/screen.h"
#include "ui/shell_state.h"

namespace {

// The help context of the colour dialog.
constexpr uint16_t hcColors = 206;

// The number beside each label is the palette index that the item edits. The ranges do not
// overlap: 1 is the background, 2 to 7 the menus, 16 to 22 the calendar and 33 to 61 the windows,
// so changing one item leaves the others alone.
std::vector<TColorGroup> ColorGroups()
{
    auto group = [](const char* name, std::initializer_list<std::pair<const char*, uint8_t>> items) {
        TColorGroup g{Utf8ToCp437(name), {}};
        // The labels are UTF-8 in the source and the views use code page 437, so an accent such as
        // the one in Menù has to be converted before the dialog gets it.
        for (const auto& [itemName, index] : items) g.Items.push_back({Utf8ToCp437(itemName), index});
        return g;
    };
    return {
        group("Sfondo", {{"Colore", 1}}),
        group("Menù", {{"Normale", 2}, {"Disabilitato", 3}, {"Scorciatoia", 4}, {"Selezionato", 5},
                       {"Selezionato disab. ", 6}, {"Scorciatoia selez. ", 7}}),
        group("Finestre",
              {{"Cornice/sfondo     ", 33}, {"Icone della cornice", 34}, {"Barra di scorr.    ", 35},
               {"Icone barra di sco.", 36}, {"Testo scritto", 37}, {"Etichetta normale", 38},
               {"Etichetta selezion.", 39}, {"Etichetta scorciat.", 40}, {"Pulsante normale", 41},
               {"Pulsante di default", 42}, {"Pulsante selezion. ", 43}, {"Pulsante disabil.  ", 44},
               {"Pulsante scorciat. ", 45}, {"Pulsante ombra", 46}, {"Gruppo normale", 47},
               {"Gruppo selezionato", 48}, {"Gruppo scorciatoia", 49}, {"Input normale", 50},
               {"Input selezionato", 51}, {"Input freccia", 52}, {"Pulsante Storia", 53}, {"Sfondo Storia", 54},
               {"Barra Storia", 55}, {"Icone barra Storia", 56}, {"Lista normale", 57},
               {"Lista focalizzata", 58}, {"Lista selezionata", 59}, {"Divisore lista", 60},
               {"Spazio informazioni", 61}}),
        group("Calendario", {{"Cornice passiva", 16}, {"Cornice attiva", 17}, {"Icone cornice", 18},
                             {"Barra di scorrim.  ", 19}, {"Icone barra di sc. ", 20}, {"Testo normale", 21},
                             {"Giorno corrente", 22}}),
    };
}

}  // namespace

void TDeskApplication::EditColors()
{
    // A copy: the dialog writes its result into this local palette, and a Cancel returns before
    // the application's palette is touched.
    TPalette palette = GetPalette();
    auto* d = new TColorDialog(palette, ColorGroups());
    d->HelpCtx = hcColors;
    if (ExecuteDialog(d, palette.data()) == cmCancel) return;
    SetUserPalette(AppPalette, palette);
    if (TDriver* driver = CurrentDriver()) driver->Invalidate();
    Redraw();
}

void TDeskApplication::ChangeDirectory()
{
    ExecChangeDirectoryDialog();
}

void TDeskApplication::EditMouseOptions()
{
    // The dialog exchanges a 16-bit word whose bit 0 carries MouseReverse; the other bits are
    // ignored when it comes back.
    uint16_t swap = MouseReverse ? 1 : 0;
    // the interval is the one the bar left (the dialog puts the old one back on Cancel)
    if (ExecuteDialog(new TMouseDialog, &swap) != cmCancel) MouseReverse = (swap & 1) != 0;
}

uint16_t VideoModeChoice(uint16_t screenMode, bool fontLoaded)
{
    // The font flag is tested before the mode number, because the low byte looks the same with and
    // without it: smCO80 | smFont8x8 gives vmManyLines even when the decorative font is loaded.
    if (screenMode & smFont8x8) return vmManyLines;
    switch (screenMode & 0xFF) {
    case smBW80: return vmBlackWhite;
    case smMono: return vmMonochrome;
    default: return fontLoaded ? vmDecorative : vmColour;
    }
}

// The way back from VideoModeChoice: a mode, and whether the decorative font goes with it. Without
// colours vmManyLines keeps the present mode and vmDecorative falls back to plain smCO80 with no
// font.
TVideoMode VideoModeOfChoice(uint16_t choice, uint16_t screenMode, bool colourTerminal)
{
    switch (choice) {
    case vmBlackWhite: return {smBW80, false};
    case vmMonochrome: return {smMono, false};
    // a terminal shows all its lines: the 43/50-line modes are the 8x8 font's flag on the colours
    case vmManyLines: return {colourTerminal ? uint16_t(smCO80 | smFont8x8) : screenMode, false};
    case vmDecorative: return {smCO80, colourTerminal};
    default: return {smCO80, false};
    }
}

void TDeskApplication::EditVideoMode()
{
    TShellState& shell = Shell();
    // Read before the dialog and kept, since the flag is overwritten below and the last line needs
    // the old value to see whether the font changes.
    const bool fontBefore = shell.ScreenFontLoaded;
    uint16_t choice = VideoModeChoice(Screen().ScreenMode, fontBefore);
    if (ExecuteDialog(new TVideoModeDialog, &choice) == cmCancel) return;
    TDriver* driver = CurrentDriver();
    const TVideoMode mode = VideoModeOfChoice(choice, Screen().ScreenMode, driver && driver->HasColors());
    shell.ScreenFontLoaded = mode.DecorativeFont;
    SetScreenMode(mode.ScreenMode);
    // After the mode is set, because the places are worked out from the new width.
    PlaceTopLineViews();
    // Choosing the mode already in use leaves the font alone; going from vmDecorative to vmColour
    // loads STANDARD.V16.
    if (mode.DecorativeFont != fontBefore) LoadScreenFont(mode.DecorativeFont ? "AMB.V16" : "STANDARD.V16");
}

void TDeskApplication::PlaceTopLineViews()
{
    if (ClockView) ClockView->SetBounds(ClockViewBounds(GetExtent()));
    SystemHooks().PlaceHeapView();
}

void TDeskApplication::LoadScreenFont(const std::string& fileName)
{
    // a terminal cannot take the font: the file is read and checked as the program would load it
    LoadFontFile(Shell().ShippedDir + fileName.substr(0, 79));
    ScreenResized();
    // Set before the redraw so that the shadows are drawn with it: a 43- or 50-line screen gets a
    // width of 1, a 25-line one keeps the width it has.
    if (Screen().Height() > 30) ShadowSize.x = 1;
    if (TDriver* d = CurrentDriver()) d->Invalidate();
    Redraw();
}

void TDeskApplication::AddReminder()
{
    TReminderRecord record;
    if (ExecuteDialog(new TReminderDialog, &record) == cmCancel) return;
    time_t t = time(nullptr);
    std::tm local;
    localtime_r(&t, &local);
    // Seconds since local midnight: 14:30:05 gives (14 * 60 + 30) * 60 + 5 = 52205.
    const uint32_t seconds = uint32_t((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec);
    if (Desktop) Desktop->Insert(new TReminderWindow(record.Text.Text(), ReminderAlarm(seconds, record.Interval)));
}

TScreenSaverRecord ScreenSaverRecordOf(uint32_t delay, const std::array<std::string, 9>& lines, uint16_t kind)
{
    TScreenSaverRecord r;
    for (size_t i = 0; i < lines.size(); ++i) r.Lines[i].Assign(lines[i]);
    // The delay counts 6000 to the minute and is shown in whole minutes: 18000 gives "3", 9000
    // gives "1". SaverNever is tested first and shown as "0", which SaverDelayOfMinutes turns back
    // into SaverNever.
    r.Minutes.Assign(delay == SaverNever ? "0" : std::to_string(delay / 6000));
    r.Kind = kind;
    return r;
}

uint32_t SaverDelayOfMinutes(const std::string& minutes)
{
    const int n = NumberTextOrZero(minutes);
    // Zero and text without a number both end as SaverNever; "5" gives 30000.
    return n > 0 ? uint32_t(n) * 6000 : SaverNever;
}

void TDeskApplication::EditScreenSaver()
{
    TScreenSaverRecord record = ScreenSaverRecordOf(SaverDelay, SaverLines, SaverKind);
    ExecuteDialog(new TScreenSaverDialog, &record);
    // whatever ended the dialog; a Cancel gives the record back unchanged
    SaverDelay = SaverDelayOfMinutes(record.Minutes.Text());
    for (size_t i = 0; i < SaverLines.size(); ++i) SaverLines[i] = record.Lines[i].Text();
    SaverKind = record.Kind;
}
