// The desk commands: the colours of the screen and the change of directory, and the gadget dialogs
// the desk opens.
#include "app/desk_application.h"

#include "gadgets/gadget_commands.h"
#include "systems/column_ch_dir_dialog.h"
#include "tv/codepage.h"
#include "tv/color_dialog.h"
#include "tv/desktop.h"
#include "tv/driver.h"

namespace {

// The help context of the colour dialog.
constexpr uint16_t hcColors = 206;

std::vector<TColorGroup> ColorGroups()
{
    auto group = [](const char* name, std::initializer_list<std::pair<const char*, uint8_t>> items) {
        TColorGroup g{Utf8ToCp437(name), {}};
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

// The mouse, video-mode, reminder and saver dialogs belong to the gadgets.
void TDeskApplication::EditMouseOptions()
{
    GadgetCommands().EditMouseOptions();
}

void TDeskApplication::EditVideoMode()
{
    GadgetCommands().EditVideoMode();
}

void TDeskApplication::AddReminder()
{
    GadgetCommands().AddReminder();
}

void TDeskApplication::EditScreenSaver()
{
    GadgetCommands().EditScreenSaver();
}
