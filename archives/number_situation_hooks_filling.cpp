// The number searches and the studies of the draw archives into their hooks.
#include "archives/number_situation_hooks_filling.h"

#include "archives/archive_commands.h"
#include "archives/draw_studies.h"
#include "archives/number_situation_windows.h"

// Points ten entries of the shared command table at the number searches and draw archive studies,
// so that code holding only that table can start them; it only assigns, so running it again sets
// the same functions.
void FillNumberSituationHooks()
{
    // Held by reference: a copy would take the assignments and leave the table ArchiveCommands()
    // returns unchanged.
    TArchiveCommands& c = ArchiveCommands();
    c.ShowNumbersBoardLotto = ShowNumbersBoardLotto;
    c.ShowNumbersSituationLotto = ShowNumbersSituationLotto;
    c.ShowNumbersSituationEnalotto = ShowNumbersSituationEnalotto;
    c.ShowNumberPairsSituationLotto = ShowNumberPairsSituationLotto;
    c.ShowNumberPairsSituationEnalotto = ShowNumberPairsSituationEnalotto;
    c.ShowNumberTriplesSituationLotto = ShowNumberTriplesSituationLotto;
    c.ShowNumberTriplesSituationEnalotto = ShowNumberTriplesSituationEnalotto;
    c.SearchNumberGroupsLotto = SearchNumberGroupsLotto;
    c.StudyArchiveLottoEnalotto = StudyArchiveLottoEnalotto;
    c.StudyArchiveTris = StudyArchiveTris;
}
