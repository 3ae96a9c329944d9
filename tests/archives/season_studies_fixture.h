// What the tests of the season archives' studies share: results written as the user reads them
// ("1X2-..." a sign a match, the Totogol boxes), archives of them, and sign tables of the test's own.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "archives/archive_file.h"
#include "archives/season_studies_frame.h"
#include "core/sign_tables.h"

// A Totocalcio or Totip result: "1", "X" or "2" a position, "-" for one without sign.
inline TSeasonArchiveRecord SignResult(int year, int contest, std::string_view signs)
{
    TSeasonArchiveRecord r;
    r.Season = uint8_t(year % 100);
    r.Contest = uint8_t(contest);
    for (size_t p = 0; p < signs.size(); ++p) {
        const int s = signs[p] == '1' ? 0 : signs[p] == 'X' ? 1 : signs[p] == '2' ? 2 : -1;
        if (s >= 0) r.Words[size_t(s)] |= uint16_t(1u << p);
    }
    return r;
}

inline TSeasonArchiveRecord TotogolResult(int year, int contest, std::initializer_list<int> boxes)
{
    TSeasonArchiveRecord r;
    r.Season = uint8_t(year % 100);
    r.Contest = uint8_t(contest);
    for (int b : boxes) {
        if (b <= 15)
            r.Words[0] |= uint16_t(1u << (b - 1));
        else if (b <= 30)
            r.Words[1] |= uint16_t(1u << (b - 16));
        else
            r.Words[2] |= uint16_t(1u << (b - 31));
    }
    return r;
}

inline TArchive ArchiveOf(TGame game, std::initializer_list<TSeasonArchiveRecord> records)
{
    TArchive a(game);
    for (const TSeasonArchiveRecord& r : records) a.PutSeason(a.Count(), r);
    return a;
}

// Sign tables of the test's own, built for the positions; the program's are left alone.
inline std::unique_ptr<SignPatternTables> TablesFor(int positions)
{
    auto t = std::make_unique<SignPatternTables>();
    FillFixedSignTables(*t);
    if (positions == 13)
        FillPatternTables13(*t);
    else
        FillPatternTables12(*t);
    return t;
}

// The text of the piece at (x, y) of a result; empty when there is none.
inline std::string PieceAt(const TStudyResult& r, int x, int y)
{
    for (const TStudyPiece& p : r.Pieces)
        if (p.Bounds.a.x == x && p.Bounds.a.y == y) return p.Text;
    return {};
}

inline bool HighlightedAt(const TStudyResult& r, int x, int y)
{
    for (const TStudyPiece& p : r.Pieces)
        if (p.Bounds.a.x == x && p.Bounds.a.y == y) return p.Highlighted;
    return false;
}
