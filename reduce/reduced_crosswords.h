// The reduced crosswords: the grids of the integral crosswords, every grid column and grid line played
// through a stored Enalotto matrix of its direction and written as a column file of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reduce/crosswords.h"
#include "reduce/immediate_reduced.h"

// The matrix chosen for one direction of a shape.
struct TCrosswordMatrix {
    TMatrixData Matrix;
    std::string Description;  // the first 18 characters of its list line
    std::string Line;         // the whole list line, for the receipts
};

struct TReducedCrosswordRun {
    std::vector<TCrosswordShape> Shapes;
    TCrosswordNumbers Numbers;
    std::string MatricesDir, ReadyDir, Prefix;  // the directories with their "/"
    int64_t CostPerColumn = 0;
    // The list of a system size and the entry chosen; nullopt skips the shape.
    std::function<std::optional<size_t>(const TFittingMatrixList& list)> Choose;
    std::function<void(const std::string& text)> Progress;
    std::function<bool()> StopRequested;
    std::function<void(const std::string& text)> Error;
    // Told of every file written with the list line of its matrix.
    std::function<void(const std::string& file, const std::string& line)> Written;
    // Told of every crossword whose systems were all written, with its listing's parts.
    std::function<void(const TCrosswordGrid& grid, const std::string& vertical, const std::string& horizontal,
                       const std::string& cost)>
        Listed;
};

struct TReducedCrosswordResult {
    std::vector<std::string> Files;
    bool Stopped = false;
};

// The files never replace those already there: each takes the number after the highest of the prefix.
TReducedCrosswordResult GenerateReducedCrosswordSystems(const TReducedCrosswordRun& run, TRandom& random);

// Command 201.
void RunReducedCrosswordSystems();
