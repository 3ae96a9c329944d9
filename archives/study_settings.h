// The study interval (command 6024) of Totocalcio, Totip, Enalotto, Totogol and Tris and the study
// period (command 6513) of Lotto and Enalotto: the stored records of the configuration, their checks
// before every study, and their dialogs.
#pragma once

#include <optional>

#include "archives/archive_file.h"
#include "archives/study_ranges.h"
#include "core/game.h"

// What a range or a period never set stands for: the whole archive (its first and last seasons,
// contests or draws; the game's limits when there is no archive), and for a period every week, month
// and wheel.
TSeasonRangeRecord WholeArchiveRange(TGame game);
TDrawPeriodRecord WholeArchivePeriod(TGame game);

// The game's stored interval (RunRecords().StudyInterval).
TSeasonRangeRecord StudyIntervalOf(TGame game);
void SetStudyInterval(TGame game, const TSeasonRangeRecord& range);
// Whether the current game's interval is valid.
bool CheckStudyInterval();
// StudyFirstSeason and StudyLastSeason of ArchiveState from the current game's interval; false (and
// nothing set) when it is not valid.
bool ParseStudyInterval();
// "L'intervallo indicato non è valido" in the program's error box.
void ReportInvalidInterval();
// Command 6024: edits the current game's interval until it is valid or the user cancels; Tris also
// chooses its race types for the Tris study (all three each time the dialog opens).
void ExecStudyIntervalDialog();

// The stored period of Enalotto or Lotto (RunRecords().StudyPeriod).
TDrawPeriodRecord StudyPeriodOf(TGame game);
void SetStudyPeriod(TGame game, const TDrawPeriodRecord& period);
// Checks the current game's period, shows every fault it finds, and leaves its bounds in
// ArchiveState().ActiveDrawPeriod (also when it is not valid).
bool CheckStudyPeriod();
// The period's end follows the archive: after a draw is stored or removed, an end date that was
// empty, not a date, or the archive's last date before the change becomes its last date now; an end
// the user chose stays.
void FollowStudyPeriodEnd(TGame game, const std::optional<TDrawDate>& lastBefore, const TArchive& archive);
// Command 6513: edits the current game's period until it is valid or the user cancels.
void ExecStudyPeriodLottoEnalottoDialog();
