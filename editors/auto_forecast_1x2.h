// The automatic forecast of Totocalcio and Totip: the signs of every match ranked by the technical
// percentages (mode 0), by the convenience of the technical over the played percentage (mode 1) or by
// the archive's statistics (mode 2); a forecast written from the ranking with the triples and doubles
// asked for ("DgSistAut"), or widened or narrowed by one sign; and the forecast dialogs' tools that
// ask for the ranking to go by ("DgTipoGeneraPron").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"

class TDialog;

enum TGenerationMode : uint8_t { GenerateTechnical = 0, GenerateConvenience = 1, GenerateStatistics = 2 };

// The row texts of a forecast (13 for Totocalcio, 12 for Totip), as its dialog holds them.
using TForecastRowTexts = std::array<std::string, 13>;

// The value of each sign 1, X, 2 of each match in the ranking of a mode.
struct TSignRanking1X2 {
    int Positions = 13;
    uint8_t Mode = GenerateTechnical;
    std::array<std::array<double, 3>, 13> Values{};
};

// The ranking of the game's week (mode 2 from the archive's statistics as last computed).
TSignRanking1X2 SignRankingOf(TGame game, uint8_t mode);

// The forecast of the best sign of every match, then the triples and the doubles where the ranking is
// closest; fewer of them when no match is close enough.
TForecastRowTexts GenerateAutoForecast(const TSignRanking1X2& ranking, int triples, int doubles);
// The sign of highest value missing from its match added; the sign of lowest value removed from a
// match that holds more than one. Both always give true.
bool AddForecastSign(const TSignRanking1X2& ranking, TForecastRowTexts& rows);
bool RemoveForecastSign(const TSignRanking1X2& ranking, TForecastRowTexts& rows);

// "DgSistAut": the numbers of triples and doubles; false when cancelled, or with the bell when they
// are not numbers or add up to more than the matches.
bool ExecAutoForecastDialog(TGame game, uint8_t mode, TForecastRowTexts& rows);

// The forecast dialogs' tools (commands 102, 104 and 103) in the mode chosen for them, on the
// dialog's record (the rows' string[3] four bytes apart): true when the rows changed. The statistics
// mode tells in Italian when the archive has nothing to give.
bool ExecAutoForecastTool1X2(uint16_t mode, std::vector<uint8_t>& record);
bool AddForecastSignTool1X2(uint16_t mode, std::vector<uint8_t>& record);
bool RemoveForecastSignTool1X2(uint16_t mode, std::vector<uint8_t>& record);
