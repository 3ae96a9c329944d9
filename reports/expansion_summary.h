// The expansion summary: the block of lines that says what the last expansion of a system did (its
// forecast, the type of system, the columns the conditions let through and their cost, the reduction
// and the condensation, the shares), written after every expansion into the summary files and copied
// from them into every report, with the Lotto stakes after it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"

class TReportText;

// What the summary prints, as the last expansion left it.
struct TSummaryFacts {
    TGame Game = TGame::None;
    uint16_t Options = 0;  // the game's option word
    uint32_t ColumnsTried = 0;
    std::string FilteredFile;  // the column file filtered instead of expanding
    // Totocalcio and Totip: the signs of each forecast row (1, 2 or 3), rows 1..Positions.
    std::array<uint8_t, 13> SignCounts{};
    int Positions = 0;
    int TotogolMatches = 0;
    int NumberCount = 0;
    int ColumnSize = 0;
    uint16_t Wheels = 0;  // bits 0..9 the Lotto wheels, bit 10 all of them
    uint16_t ReductionType = 0;
    std::string ScartoText;
    uint8_t StartNeed = 1;
    uint8_t Tolerance = 0;
    uint32_t Accepted = 0;
    uint32_t AcceptedCost = 0;
    uint32_t Reduced = 0;
    uint32_t ReducedCost = 0;
    uint32_t Merged = 0;
    uint16_t Shares = 1;
};

// The facts of the game's last expansion from the program's state.
TSummaryFacts SummaryFactsOf(TGame game);
// The lines of the summary; toPrinter adds the double width of the share line, colourCodes its
// colour code.
std::string SummaryText(const TSummaryFacts& facts, bool toPrinter, bool colourCodes);

// WriteSystemSummary: the summary of the game's last expansion, as the summary files keep it. It
// also notes what the system was like, so that a report can tell a summary the system has since
// outgrown.
std::string WriteSystemSummary(TGame game, bool toPrinter, bool colourCodes);
// The game's system was changed since its summary was written (known only for a summary written in
// this run of the program, under the system's present name).
bool SummaryOutdated(TGame game);
// Nothing is known any more of what the summaries written so far described.
void ForgetSummaryStamps();

// PrintSummaryAndStakes: the summary file of the report's version (.ST for the printer, .SV for the
// screen) line by line, after a warning line when the system was changed since; then for Lotto the
// stakes of the system's .IMP file. A missing file leaves its lines out.
void PrintSummaryAndStakes(TReportText& out, TGame game);

// The texts of the Lotto stakes lines, from the lines of a stakes file.
std::string StakesLines(const std::string& stakesFile);
