// The settings of each game: the shop's number, the cost and price of a column as typed, and the
// four directories of the game's files; edited by the game dialog and kept in the configuration file.
#pragma once

#include <cstddef>
#include <string>

#include "core/game.h"
#include "core/short_text.h"

// 297 bytes, the data record of the game dialog. The configuration file keeps bytes 0..228 (the
// head) and bytes 229..296 (MatricesDir) in two different places.
struct TGameSettingsRecord {
    TShortText<8> ShopNumber;         // printed after " - RICEVITORIA N. "
    TShortText<7> CostPerColumnText;  // converted to the cost per column
    TShortText<7> PriceText;          // converted to the scaled price
    TShortText<67> SystemsDir;
    TShortText<67> ColumnsDir;
    TShortText<67> ReadySystemsDir;   // generated column files: ready-made and reduced systems, parts
    TShortText<67> MatricesDir;

    static constexpr size_t HeadSize = 229;
    static constexpr size_t TailSize = 68;

    void Read(TStream& s);
    void Write(TStream& s) const;
    void ReadHead(TStream& s);
    void WriteHead(TStream& s) const;
    void ReadTail(TStream& s);
    void WriteTail(TStream& s) const;

    friend bool operator==(const TGameSettingsRecord&, const TGameSettingsRecord&) = default;
};
static_assert(sizeof(TGameSettingsRecord) == 297);
static_assert(offsetof(TGameSettingsRecord, CostPerColumnText) == 9);
static_assert(offsetof(TGameSettingsRecord, PriceText) == 17);
static_assert(offsetof(TGameSettingsRecord, SystemsDir) == 25);
static_assert(offsetof(TGameSettingsRecord, ColumnsDir) == 93);
static_assert(offsetof(TGameSettingsRecord, ReadySystemsDir) == 161);
static_assert(offsetof(TGameSettingsRecord, MatricesDir) == TGameSettingsRecord::HeadSize);

// The settings of game 1..6, for the whole run (they start empty until the configuration is read);
// any other number reaches an empty record of no game.
TGameSettingsRecord& GameSettings(TGame game);
// All six back to empty.
void ClearGameSettings();
// The built-in settings of a first start (no configuration file yet): each game's four directories
// inside its working directory of the data directory (TOTOCALC/SISTEMI, TOTOCALC/COLONNE,
// TOTOCALC/RICEVIT, TOTOCALC/MATRICI, ...) and the cost of a Totogol column, 800 lire.
void SetDefaultGameSettings();

// The game's cost per column and price texts (cut in place before a blank when they are converted).
TShortText<7>& CostPerColumnText(TGame game);
TShortText<7>& PriceText(TGame game);

// The cost per column and the scaled price of every game (or of one) in the system state, from its
// settings texts.
void DeriveGamePrices();
void DeriveGamePrices(TGame game);
