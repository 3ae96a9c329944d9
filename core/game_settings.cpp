// The games' settings records.
#include "core/game_settings.h"

#include <array>

#include "core/game_tables.h"
#include "core/system_state.h"

namespace {

// Entry 0 stands for no game, as in every per-game table.
std::array<TGameSettingsRecord, GameCount + 1>& AllSettings()
{
    // Built on the first call and kept for the whole run, so references handed out by GameSettings
    // stay valid.
    static std::array<TGameSettingsRecord, GameCount + 1> settings{};
    return settings;
}

}  // namespace

void TGameSettingsRecord::Read(TStream& s)
{
    // The head must be read before the tail, in the order Write puts them out.
    ReadHead(s);
    ReadTail(s);
}

void TGameSettingsRecord::Write(TStream& s) const
{
    WriteHead(s);
    WriteTail(s);
}

void TGameSettingsRecord::ReadHead(TStream& s)
{
    // The fields follow one another in the order of WriteHead; a change here needs the same change
    // there, or later fields are read from the wrong place.
    ShopNumber.Read(s);
    CostPerColumnText.Read(s);
    PriceText.Read(s);
    SystemsDir.Read(s);
    ColumnsDir.Read(s);
    ReadySystemsDir.Read(s);
}

void TGameSettingsRecord::WriteHead(TStream& s) const
{
    ShopNumber.Write(s);
    CostPerColumnText.Write(s);
    PriceText.Write(s);
    SystemsDir.Write(s);
    ColumnsDir.Write(s);
    ReadySystemsDir.Write(s);
}

void TGameSettingsRecord::ReadTail(TStream& s)
{
    MatricesDir.Read(s);
}

void TGameSettingsRecord::WriteTail(TStream& s) const
{
    MatricesDir.Write(s);
}

TGameSettingsRecord& GameSettings(TGame game)
{
    // Anything that is not a game shares entry 0, so a write through it changes no real game's
    // settings.
    return AllSettings()[IsGame(game) ? size_t(game) : 0];
}

void ClearGameSettings()
{
    AllSettings().fill(TGameSettingsRecord{});
}

void SetDefaultGameSettings()
{
    for (TGame g : AllGames) {
        // Only the directories and the Totogol cost below are set; the other fields keep what they
        // held. Totocalcio's systems, for example, go to "TOTOCALC/SISTEMI".
        TGameSettingsRecord& r = GameSettings(g);
        std::string dir(GameFacts(g).DirName);
        r.SystemsDir.Assign(dir + "/SISTEMI");
        r.ColumnsDir.Assign(dir + "/COLONNE");
        r.ReadySystemsDir.Assign(dir + "/RICEVIT");
        r.MatricesDir.Assign(dir + "/MATRICI");
    }
    // a Totogol column costs 800 lire: the multiple columns of 9 to 13 boxes are priced from it
    GameSettings(TGame::Totogol).CostPerColumnText.Assign("800");
}

TShortText<7>& CostPerColumnText(TGame game)
{
    return GameSettings(game).CostPerColumnText;
}

TShortText<7>& PriceText(TGame game)
{
    return GameSettings(game).PriceText;
}

void DeriveGamePrices(TGame game)
{
    TSystemState& s = SystemState();
    // The system state holds numbers derived from the texts, so changing a text has no effect on
    // them until this runs again.
    std::string price = PriceText(game).Text();
    std::string cost = CostPerColumnText(game).Text();
    // The game indexes the state directly here, without the fallback to entry 0 that GameSettings
    // has, so it must be a real game.
    s.ScaledColumnPrice[size_t(game)] = ScaledPriceFromText(price);
    s.CostPerColumn[size_t(game)] = CostFromText(cost);
    // the texts keep the cut the conversion made
    PriceText(game).Assign(price);
    CostPerColumnText(game).Assign(cost);
}

void DeriveGamePrices()
{
    for (TGame g : AllGames) DeriveGamePrices(g);
}
