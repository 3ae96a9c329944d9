// The condition sections of the Totocalcio and Totip report: the sign conditions, the filter lists,
// the percentage sums and payouts, and the method groups (Futuro, Section, the Totip pairs). Each
// writes its section for the game's condition of its kind, which the body prints only while active.
#pragma once

#include <string_view>

#include "conditions/condition_kinds.h"
#include "core/game.h"

class TReportText;

// The opening of every section: a double rule, the title in bold (and colour), a single rule.
void OpenSection1X2(TReportText& out, std::string_view title);

// The section of a sign condition kind (presences to quadruple sequences, the B,V,S kinds).
void PrintSignConditionSection1X2(TReportText& out, TGame game, TConditionKind kind);

void PrintFilterColumnsSection1X2(TReportText& out, TGame game);
void PrintSequenceFiltersSection1X2(TReportText& out, TGame game);
void PrintPointsColumnsSection1X2(TReportText& out, TGame game);
void PrintWeightColumnsSection1X2(TReportText& out, TGame game);

void PrintPercentageSumSection1X2(TReportText& out, TGame game);
void PrintLogarithmSumSection1X2(TReportText& out, TGame game);
void PrintFirstCategoryPayoutSection1X2(TReportText& out, TGame game);
void PrintSecondCategoryPayoutSection1X2(TReportText& out, TGame game);

void PrintFuturoGroupsSection(TReportText& out, TGame game);
void PrintSectionGroupsSection(TReportText& out, TGame game);
void PrintMatchPairsTotipSection(TReportText& out, TGame game);

// The title of a sign-game condition kind's section.
std::string_view SectionTitle1X2(TConditionKind kind);
