// Taking the settings from the program and putting them back.
#include "systems/config_apply.h"

#include <algorithm>

#include "core/game_tables.h"
#include "core/number_text.h"
#include "core/run_records.h"
#include "slips/spooler.h"
#include "systems/system_hooks.h"
#include "tv/memory_stream.h"
#include "tv/palettes.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "ui/shell_state.h"

namespace {

// Copies the settings between the running program and one configuration record, in both
// directions. CaptureConfigSettings gathers them from the application, the shell, the run records
// and the per-game tables; ApplyConfigSettings puts them back, and ApplyConfigScreen does the same
// for palette, mode and font. Run-record settings pass through PairRunRecordSettings both ways, so
// a new one is added there once. This bit shares the mode word with the screen mode; it lies
// outside the mask 0x0F0F, which is how the two are separated again.
constexpr uint16_t ScreenFontBit = 0x0010;

// Without an application the standard colour palette stands in, so a capture has colours to store
// even then.
const TPalette& CurrentPalette()
{
    return TProgram::Application ? TProgram::Application->GetPalette() : AppPaletteColor();
}

TSpoolerSettingsRecord DecodeSpooler(const OpaqueRecord<6>& bytes)
{
    TMemoryStream s(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TSpoolerSettingsRecord r;
    // Mode first, then the interval: the order must match EncodeSpooler, since the six bytes carry
    // no field marks.
    r.Mode = s.ReadU16();
    r.PollInterval.Read(s);
    return r;
}

OpaqueRecord<6> EncodeSpooler(const TSpoolerSettingsRecord& r)
{
    TMemoryStream s;
    s.WriteU16(r.Mode);
    r.PollInterval.Write(s);
    OpaqueRecord<6> bytes{};
    // Copies exactly six bytes, so the stream must hold at least that many: two for the mode and
    // four for the interval, a length byte and three characters.
    std::copy_n(s.Data().begin(), bytes.size(), bytes.begin());
    return bytes;
}

// The settings the run records keep, each beside its place in the configuration record; the capture
// and the apply go through this one list, so the two directions cannot drift apart. The spooler's
// record changes form on the way and is not among them.
template <class Run, class Config, class Copy>
void PairRunRecordSettings(Run& r, Config& c, Copy copy)
{
    copy(r.UserData, c.UserData);
    copy(r.FormatSettings, c.FormatSettings);
    copy(r.FormatSettingsTotogol, c.FormatSettingsTotogol);
    copy(r.SlipDriverOptionBytes, c.SlipDriverOptionBytes);
    copy(r.CompanionLaunchSettings, c.CompanionLaunchSettings);
    copy(r.UserOptions, c.UserOptions);
    copy(r.ForecastAdviceSetting, c.ForecastAdviceSetting);
    copy(r.CondensationOptionsTotogol, c.CondensationOptionsTotogol);
    copy(r.CondensationOptionsTris, c.CondensationOptionsTris);
    // the run records index by game, the configuration record from 0
    for (TGame g : AllGames) {
        // The two sides need different indexes: size_t(g) for the run records, GameNumber(g) - 1
        // for the configuration. Mixing them would give a game its neighbour's settings.
        const size_t i = size_t(GameNumber(g) - 1);
        copy(r.ExpansionSettingsTable[size_t(g)], c.ExpansionSettings[i]);
        copy(r.ReductionSettingsTable[size_t(g)], c.ReductionSettings[i]);
        copy(r.AnalysisSelection[size_t(g)], c.AnalysisSelection[i]);
        copy(r.GamePrinters[size_t(g)], c.GamePrinters[i]);
        copy(r.HistoricalCheckRange[size_t(g)], c.HistoricalCheckRange[i]);
        copy(r.StudyInterval[size_t(g)], c.StudyInterval[i]);
        copy(r.PrinterDialogData[size_t(g)], c.PrinterDialogData[i]);
    }
    copy(r.SlipPrintSettings, c.SlipPrintSettings);
    copy(r.ShopSystemSettings1, c.ShopSystemSettings1);
    copy(r.ShopSystemSettings2, c.ShopSystemSettings2);
    copy(r.ShopSystemSettings3, c.ShopSystemSettings3);
    copy(r.ShopSystemSettings4, c.ShopSystemSettings4);
    copy(r.BbsSettings, c.BbsSettings);
    copy(r.HistoricalCheckPeriod, c.HistoricalCheckPeriod);
    copy(r.StudyPeriod, c.StudyPeriod);
}

}  // namespace

int PaletteKindOfMode(uint16_t mode)
{
    // Only the low byte counts, so a mode with bit 0x0100 set belongs to the same kind as the one
    // without it.
    switch (mode & 0xFF) {
    case smMono: return apMonochrome;
    case smBW80: return apBlackWhite;
    default: return apColor;
    }
}

TConfigSettings CaptureConfigSettings()
{
    TConfigSettings c;
    const TPalette& palette = CurrentPalette();
    // The palette is stored behind a length byte, which limits it to 255 entries;
    // ApplyConfigScreen reads the count back from place 0.
    size_t entries = std::min<size_t>(palette.size(), 255);
    c.Palette[0] = uint8_t(entries);
    std::copy_n(palette.begin(), entries, c.Palette.begin() + 1);
    c.DoubleDelay = TProgram::DoubleDelay;
    c.MouseReverse = TProgram::MouseReverse ? 1 : 0;
    const TShellState& shell = Shell();
    c.ScreenModeWord = uint16_t(Screen().ScreenMode | (shell.ScreenFontLoaded ? ScreenFontBit : 0));
    c.MenuStaysOpen = shell.MenuStaysOpen ? 1 : 0;
    c.DesktopOptions = shell.DesktopOptions;
    SystemHooks().CaptureDeskSettings(c);
    // Before the run records are built, their settings keep the values of a new TConfigSettings.
    if (RunRecordsBuilt()) {
        const RunRecordSet& r = RunRecords();
        PairRunRecordSettings(r, c, [](const auto& run, auto& config) { config = run; });
        c.SpoolerSettings = DecodeSpooler(r.SpoolerSettings);
    }
    for (TGame g : AllGames) {
        c.GameSettings[size_t(GameNumber(g) - 1)] = GameSettings(g);
        c.ConversionFormats[size_t(GameNumber(g) - 1)] = ConversionFormats(g);
    }
    // The reserved bytes are carried along so that what a load brought in goes out again with the
    // next save.
    c.Reserved = ConfigReserved();
    return c;
}

void ApplyConfigSettings(const TConfigSettings& c)
{
    // The record holds a word and the program a byte: 300 becomes 255, where a bare cast would
    // make it 44.
    TProgram::DoubleDelay = uint8_t(std::min<uint16_t>(c.DoubleDelay, 255));
    TProgram::MouseReverse = c.MouseReverse != 0;
    TShellState& shell = Shell();
    shell.MenuStaysOpen = c.MenuStaysOpen != 0;
    shell.DesktopOptions = c.DesktopOptions;
    SystemHooks().ApplyDeskSettings(c);
    // Without run records this group is passed over, but the spooler state further down is set all
    // the same.
    if (RunRecordsBuilt()) {
        RunRecordSet& r = RunRecords();
        PairRunRecordSettings(r, c, [](auto& run, const auto& config) { run = config; });
        r.SpoolerSettings = EncodeSpooler(c.SpoolerSettings);
    }
    for (TGame g : AllGames) {
        GameSettings(g) = c.GameSettings[size_t(GameNumber(g) - 1)];
        ConversionFormats(g) = c.ConversionFormats[size_t(GameNumber(g) - 1)];
    }
    ConfigReserved() = c.Reserved;
    TSpoolerState& spooler = SpoolerState();
    // The interval is kept as text. A negative number is raised to 0 first, since -5 cast to
    // unsigned would be a wait of 4294967291.
    spooler.PollInterval = uint32_t(std::max(0, NumberTextOrZero(c.SpoolerSettings.PollInterval.Text())));
    // Mode 1 pauses the spooler; any other value lets it run.
    spooler.Paused = c.SpoolerSettings.Mode == 1;
}

void ApplyConfigScreen(const TConfigSettings& c)
{
    TShellState& shell = Shell();
    uint16_t mode = c.ScreenModeWord;
    // the palette belongs to the screen kind it was saved in; a palette shorter than the program's
    // would leave views without colours and is not taken
    size_t entries = c.Palette[0];
    if (entries >= AppPaletteColor().size()) {
        // Uses the saved mode, before "/M" can change it, so the palette is filed under its own
        // screen kind even when the program starts in monochrome.
        TProgram::SetUserPalette(PaletteKindOfMode(mode & 0x0F0F),
                                 TPalette(c.Palette.begin() + 1, c.Palette.begin() + 1 + long(entries)));
    }
    // Replaces the whole word, so the font bit goes too and "/M" also leaves the decorative font
    // out.
    if (shell.Parameters[0] == "/M" || shell.Parameters[1] == "/M") mode = smMono;
    // Must be read before the mask below removes the bit.
    shell.ScreenFontLoaded = (mode & ScreenFontBit) != 0;
    mode &= 0x0F0F;
    TProgram* app = TProgram::Application;
    // The mode is set only when it differs; the heap view is placed again after the change.
    // Without an application the mode is just recorded.
    if (app && mode != Screen().ScreenMode) {
        app->SetScreenMode(mode);
        SystemHooks().PlaceHeapView();
    } else if (!app) {
        Screen().ScreenMode = mode;
    }
    if (shell.ScreenFontLoaded) SystemHooks().LoadScreenFont("AMB.V16");
    // Comes last and runs even when the mode stayed the same, because the palette may have changed
    // alone.
    if (app) app->Redraw();
}
