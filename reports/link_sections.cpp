// The recovery-level and Link sections of the reports.
#include "reports/link_sections.h"

#include <string>

#include "conditions/compiled_links.h"
#include "conditions/condition_store.h"
#include "conditions/link_counts.h"
#include "core/run_records.h"
#include "reports/report_text.h"

namespace {

// Prints how a game's conditions are tied together. PrintLinkSections tests the counts of the game
// and calls the printers of the sections in use, which open with the same title block and then
// write their rows. The number of uses comes from LinkCounts(), the limits from
// GameConditions(game), CompiledLinks() and RunRecords(). Some of these tables have no index by
// game, so they have to describe the game being printed before a section is called.
std::string Pad(long n, size_t width)
{
    return PadRight(std::to_string(n), width);
}

void OpenSection(TReportText& out, const char* title, const char* heading)
{
    // Bold and the title ink end before the single rule, so only the title is set off and the
    // heading prints in plain black.
    out.DoubleRule();
    out.Ink(InkTitle).Bold().Line(title);
    out.BoldOff().Ink(InkBlack).SingleRule();
    out.Line(heading);
}

// The character of a recovery level: "A".."Z" for 1..26, "0".."9" for 27..36.
char LevelCharacter(int level)
{
    // The offsets lead into ASCII: level 26 gives 90, "Z"; level 27 gives 48, "0"; level 36 gives
    // 57, "9".
    return char(level <= 26 ? level + 64 : level + 21);
}

// The most points a filter of the game scores.
int TopScore(TGame game)
{
    // The result bounds the score loop of PrintLinksSection, which starts at 0: Tris gives the
    // four scores 0 to 3.
    switch (game) {
    case TGame::Totogol: return 8;
    case TGame::Tris: return 3;
    case TGame::Enalotto:
    case TGame::Lotto: return 10;
    default: return GameFacts(game).Positions;
    }
}

}  // namespace

void PrintRecoveriesSection(TReportText& out, TGame game)
{
    const TLinkCounts& counts = LinkCounts();
    const TRecoveryLevelTable* table = GameConditions(game).RecoveryLevels.get();
    OpenSection(out, "RECUPERI", "     Ins     Min..Max");
    const int highest = counts.HighestRecoveryLevel[size_t(game)];
    // The use counts are indexed by the level itself, the table's levels from 0, hence v - 1
    // below. A game without a table still gets its rows, with a blank range.
    for (int v = 1; v <= highest && v <= 36; ++v) {
        out.Add(LevelCharacter(v)).Add(")   ").Add(Pad(counts.RecoveryLevelUseCounts[size_t(v)], 3)).Add("     ");
        out.Line(PadRight(table ? table->Levels[size_t(v - 1)].Range.Get() : std::string(), 10));
    }
    out.Add("TOT: ").Add(Pad(counts.RecoveryLevelTotal(), 3)).Add("     ");
    // Index 36, just after the 36 levels, holds the range for the total of them all.
    out.Line(PadRight(table ? table->Levels[36].Range.Get() : std::string(), 10));
}

void PrintCrossRecoveriesSection(TReportText& out, TGame game)
{
    const TCrossedRecoveryLevelTable* table = GameConditions(game).CrossedRecoveryLevels.get();
    OpenSection(out, "RECUPERI INCROCIATI", "       Livelli Incrociati   Min..Max");
    const int rows = CompiledLinks().CrossedRecoveryLevelGroupCount;
    // Without a table the loop ends at once and the section is its heading alone.
    for (int r = 1; r <= rows && r <= CrossedRecoveryLevelRows && table; ++r) {
        const TCrossedRecoveryLevelRow& row = table->Rows[size_t(r - 1)];
        out.Add(RightAligned(r, 3)).Add(")   ").Padded(row.Levels.Get(), 18).Add("   ").Line(PadRight(row.Range.Get(), 10));
    }
}

void PrintLinksSection(TReportText& out, TGame game)
{
    const TLinkCounts& counts = LinkCounts();
    const TCompiledLinkTables& compiled = CompiledLinks();
    OpenSection(out, "LINK", " Link               Validi");
    for (int k = 1; k <= LinkNumberMax; ++k) {
        // A Link that no filter uses gets no lines.
        if (counts.LinkUseCounts[size_t(k)] == 0) continue;
        const TLinkLimitRecord& limits = compiled.LinkLimits[size_t(k)];
        out.Add(" ").Add(Pad(k, 2)).Add("    ").Add(Pad(counts.LinkUseCounts[size_t(k)], 3)).Add(" Filtri   ");
        out.Add("Da ").Add(Pad(limits.MinFilters, 3)).Add(" A ").Add(Pad(limits.MaxFilters, 3));
        // The point sum is printed only when it limits something: a minimum above 0 or a maximum
        // below SinglePointLimit.
        if (limits.MinPointSum > 0 || limits.MaxPointSum < SinglePointLimit)
            out.Add(" Somma Presenze ").Add("Da ").Add(Pad(limits.MinPointSum, 4)).Add(" A ").Line(
                Pad(limits.MaxPointSum, 4));
        // With a point sum this starts a new line; without one it ends the line of the filter
        // limits.
        out.Line("Singoli Punteggi:");
        const LinkSinglePointRecord& points = RunRecords().LinkSinglePointLimits[size_t(k)];
        for (int j = 0; j <= TopScore(game) && j < SinglePointScores; ++j) {
            // A score from 0 to SinglePointLimit is unrestricted and is left out.
            if (points.Min[size_t(j)] == 0 && points.Max[size_t(j)] == SinglePointLimit) continue;
            out.Add(RightAligned(j, 2)).Add(" : Da ").Add(std::to_string(points.Min[size_t(j)])).Add(" a ");
            out.Line(std::to_string(points.Max[size_t(j)]));
        }
        out.Line();
    }
}

void PrintCrossLinksSection(TReportText& out, TGame game)
{
    const TCrossLinkList* list = GameConditions(game).CrossLinks.get();
    OpenSection(out, "LINK INCROCIATI", "  Link                                       Presenze");
    // A missing list is tested in the loop condition, which also keeps Count() from being called
    // on null.
    for (int i = 1; list && i <= list->Count(); ++i) {
        const TCrossLinkNode& node = list->Node(i);
        out.Add("  ");
        for (const TShortString<3>& link : node.Links) out.Padded(link.Get(), 3).Add("/");
        out.Add("   ").Padded(node.Presences.Get(), 14).Line("   ");
    }
}

void PrintLinkSections(TReportText& out, TGame game)
{
    const TLinkCounts& counts = LinkCounts();
    // The Links need a bound above 1, where the other three sections need only a value above 0.
    if (counts.HighestRecoveryLevel[size_t(game)] > 0) PrintRecoveriesSection(out, game);
    if (counts.CrossedRecoveryLevelState[size_t(game)] > 0) PrintCrossRecoveriesSection(out, game);
    if (counts.LinkUpperBound[size_t(game)] > 1) PrintLinksSection(out, game);
    if (counts.CrossLinkState[size_t(game)] > 0) PrintCrossLinksSection(out, game);
}
