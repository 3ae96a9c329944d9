// What the studies of the season archives (Totocalcio, Totip, Totogol) share: the records of the
// study interval, the result as texts placed in the study's dialog or as a list, and the run of a
// study command from the interval to the dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive_file.h"
#include "archives/study_ranges.h"
#include "core/game.h"
#include "core/sign_tables.h"
#include "tv/geometry.h"

class TDialog;

// What a study reads: the archive, its game, the interval (four-digit years) and, for the sign
// games, the pattern tables built for the game's positions.
struct TSeasonStudyInput {
    const TArchive& Archive;
    TGame Game = TGame::None;
    TSeasonBounds Interval;
    const SignPatternTables* Tables = nullptr;
};

// The records a study passes over: from the first one of the interval's first season (or of the
// first season after it that the archive holds) to the end of the archive; only those of a season
// within the interval are studied, those of later seasons are passed over.
struct TStudyPass {
    size_t First = 0;
    size_t End = 0;
    // The year of the archive's last record: its contests fill the season columns.
    int LastSeasonYear = 0;
    bool Studied(const TSeasonArchiveRecord& r, const TSeasonBounds& interval) const
    {
        return interval.Holds(SeasonYear(r));
    }
    bool InLastSeason(const TSeasonArchiveRecord& r) const { return SeasonYear(r) == LastSeasonYear; }
};
TStudyPass StudyPassOf(const TArchive& archive, const TSeasonBounds& interval);

// One text of a result table, at its place in the dialog; highlighted texts take the frame's colour.
struct TStudyPiece {
    TRect Bounds;
    std::string Text;
    bool Highlighted = false;
};

// A result shown as a list with its scroll bar and its heading.
struct TStudyList {
    std::vector<std::string> Lines;
    TRect Bar, Box, Label;
    std::string Heading;
    uint16_t HelpCtx = 0;
};

struct TStudyResult {
    // Nothing of the interval could be studied: the user is told so and no table is shown.
    bool NothingStudied = false;
    std::string Title;  // in place of the dialog's own when given
    std::vector<TStudyPiece> Pieces;
    std::optional<TStudyList> List;
};

// "Nell'intervallo di studio non c'è nessun concorso da studiare." (code page 437).
std::string NothingToStudyMessage();

// The pieces and the list of a result into the dialog.
void InsertStudyResult(TDialog& dialog, const TStudyResult& result);

using TSeasonStudy = std::function<TStudyResult(const TSeasonStudyInput&)>;
// A study command of the current game, when it is one of games: the interval checked, the dialog
// of key loaded (a missing one ends the command), the archive read whole ("Non posso caricare il
// file dati." when it cannot be), the study run, and its result shown modally.
void RunSeasonStudy(std::string_view key, std::initializer_list<TGame> games, const TSeasonStudy& study);
