// The studies of the Lotto and Enalotto draw archives.
#include "archives/draw_studies.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "archives/archive_messages.h"
#include "archives/archive_state.h"
#include "archives/draw_archive.h"
#include "archives/number_situation.h"
#include "archives/number_situation_windows.h"
#include "archives/study_settings.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "ui/resources.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

// Tallies one characteristic of the Lotto or Enalotto draws value by value and shows the result in
// a list window. StudyArchiveLottoEnalotto checks the request and loads the archive;
// StudyDrawArchive turns the counted wheels or draws into values through the routines of the Kinds
// table and feeds them to a TDrawStudyTally. The tally needs Start first, then the events in
// archive order, then Close, because delays and streaks depend on that order. DrawStudyLines
// formats the counters and RunDrawStudyWindow lists them; the Tris studies share the tally and the
// window.
void TDrawStudyTally::Start(int low, int high)
{
    *this = TDrawStudyTally{};
    // Both limits are cut to the arrays' range after the reset, so the loops over Low..High can
    // index without a check.
    Low = std::max(0, low);
    High = std::min(Values - 1, high);
}

// Frequency counts a value anywhere in 0..525, but delays and streaks are kept just for Low..High.
// One call is one event however many values it brings.
void TDrawStudyTally::Tally(const int* x, int count)
{
    ++EventCount;
    for (int k = 0; k < count; ++k)
        if (x[k] >= 0 && x[k] < Values) ++Frequency[size_t(x[k])];
    for (int u = Low; u <= High; ++u) {
        const size_t i = size_t(u);
        if (std::find(x, x + count, u) != x + count) {
            if (Delay[i] > MaxDelay[i]) MaxDelay[i] = Delay[i];
            // A miss leaves Run at 1 for the streak to come, so a return after an absence must not
            // add to it; a repeat in the very next event does. Hit, hit, miss, hit: Run goes 1, 2,
            // then back to 1 with MaxRun 2, and stays 1.
            if (Delay[i] == 0) ++Run[i];
            Delay[i] = 0;
        } else {
            ++Delay[i];
            if (Run[i] > MaxRun[i]) MaxRun[i] = Run[i];
            Run[i] = 1;
        }
    }
}

// Call it once, after the last event: it clears the 1 that a miss puts in Run, so a streak tallied
// later would come out one short.
void TDrawStudyTally::Close()
{
    for (int u = Low; u <= High; ++u) {
        const size_t i = size_t(u);
        // Two misses in a row set MaxRun to 1 even for a value that never occurred, hence the
        // reset of both.
        if (Frequency[i] == 0) Run[i] = MaxRun[i] = 0;
        if (Delay[i] > 0) Run[i] = 0;
        if (Delay[i] > MaxDelay[i]) MaxDelay[i] = Delay[i];
        if (Run[i] > MaxRun[i]) MaxRun[i] = Run[i];
    }
}

// With 100 events and a frequency of 20 the mean gap is 5, so a delay of 10 gives 2.0. A value
// that never occurred, or a tally without events, gives 0 instead of a division by zero.
double TDrawStudyTally::CycleRatio(int u) const
{
    const uint32_t f = Frequency[size_t(u)];
    const uint32_t events = GapEvents ? GapEvents : EventCount;
    if (f == 0 || events == 0) return 0;
    return double(Delay[size_t(u)]) / (double(events) / double(f));
}

namespace {

int TallyEvenOdd(int kind, const uint8_t* x, int k)
{
    int n = 0;
    for (int i = 0; i < k; ++i) n += x[i] % 2 == (kind == 1 ? 0 : 1);
    return n;
}

// The longest run of neighbours of the wanted parity: 2 4 7 8 10 gives 2 for kind 3. A run is
// closed at the pair where it ends, so pairs that start with the other parity change nothing.
int TallyParityRuns(int kind, const uint8_t* x, int k)
{
    const int p = kind == 3 ? 0 : 1;
    int run = 1, best = 0;
    for (int i = 0; i + 1 < k; ++i) {
        if (x[i] % 2 == x[i + 1] % 2 && x[i] % 2 == p) {
            ++run;
        } else if (x[i] % 2 == p) {
            best = std::max(best, run);
            run = 1;
        }
    }
    return std::max(best, run);
}

int TallyParityChanges(int, const uint8_t* x, int k)
{
    int n = 0;
    for (int i = 0; i + 1 < k; ++i) n += x[i] % 2 != x[i + 1] % 2;
    return n;
}

int TallyParityChangeRuns(int, const uint8_t* x, int k)
{
    // Run starts at 1, standing for a first change, so an event without changes has to leave here
    // with 0.
    if (TallyParityChanges(0, x, k) == 0) return 0;
    int run = 1, best = 0;
    for (int i = 0; i + 2 < k; ++i) {
        if (x[i] % 2 != x[i + 1] % 2 && x[i + 1] % 2 != x[i + 2] % 2) {
            ++run;
        } else {
            best = std::max(best, run);
            run = 1;
        }
    }
    return std::max(best, run);
}

int TallyWhiteBlack(int kind, const uint8_t* x, int k)
{
    int n = 0;
    // Kind 7 counts the numbers inside 1..45, kind 8 those outside it.
    for (int i = 0; i < k; ++i) n += (x[i] >= 1 && x[i] <= 45) == (kind == 7);
    return n;
}

int Sum(const uint8_t* x, int k)
{
    int s = 0;
    for (int i = 0; i < k; ++i) s += x[i];
    return s;
}

int TallySum(int, const uint8_t* x, int k) { return Sum(x, k); }

int TallySumRemainders(int kind, const uint8_t* x, int k)
{
    return Sum(x, k) % (kind == 10 ? 3 : kind == 11 ? 4 : 10);
}

// Every number of the event sorted, the sixth of an Enalotto draw too, so that no difference is
// negative.
void SortWheelNumbers(uint8_t* x, int k) { std::sort(x, x + k); }

// Sorts a copy, as the caller's numbers are read-only; the copy has room for six, so k must be 1
// to 6. For 5 12 40 41 90 the gaps are 7, 28, 1 and 49: kind 13 gives 1, kind 14 gives 49, and
// kind 15 gives 90 - 5 = 85.
int TallyDistances(int kind, const uint8_t* in, int k)
{
    std::array<uint8_t, 6> x{};
    std::copy(in, in + k, x.begin());
    SortWheelNumbers(x.data(), k);
    if (kind == 15) return x[size_t(k - 1)] - x[0];
    int smallest = 100, largest = 0;
    for (int i = 0; i + 1 < k; ++i) {
        const int d = x[size_t(i + 1)] - x[size_t(i)];
        smallest = std::min(smallest, d);
        largest = std::max(largest, d);
    }
    return kind == 13 ? smallest : largest;
}

// Compares neighbours in stored order without sorting: 5 6 7 20 21 gives 3, and an event with no
// consecutive numbers gives 1.
int TallyConsecutives(int, const uint8_t* x, int k)
{
    int run = 1, best = 1;
    for (int i = 0; i + 1 < k; ++i) {
        if (x[i + 1] - x[i] == 1) {
            ++run;
        } else {
            best = std::max(best, run);
            run = 1;
        }
    }
    return std::max(best, run);
}

int TallyInterruptions(int, const uint8_t* x, int k)
{
    int n = 0;
    for (int i = 0; i + 1 < k; ++i) n += x[i + 1] - x[i] > 1;
    return n;
}

int TallySymmetries(int, const uint8_t* x, int k)
{
    int n = 0;
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j) n += x[i] + x[j] == 91;
    return n;
}

int TallyParallels(int, const uint8_t* x, int k)
{
    int n = 0;
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j) n += x[j] - x[i] == 46;
    return n;
}

// Kinds 20..25 map to positions 1..6. A position beyond k gives -1, which Tally counts as an event
// without a value.
int TallyPositions(int kind, const uint8_t* x, int k)
{
    const int position = kind - 19;
    return position <= k ? x[position - 1] : -1;
}

// Entry kind - 1 belongs to the kind, and the routines test the same kind numbers, so the order
// must not change. The sum limits come from the extreme draws: 1+2+3+4+5 = 15 and 86+87+88+89+90 =
// 440 for Lotto. Enalotto's highest, 525, is also the last index of the tally.
const TDrawStudyKind Kinds[25] = {
    {"Pari", 0, 5, 0, 6, 833, TallyEvenOdd},
    {"Dispari", 0, 5, 0, 6, 834, TallyEvenOdd},
    {"Consecutivit\x85 Pari", 0, 5, 0, 6, 0, TallyParityRuns},
    {"Consecutivit\x85 Dispari", 0, 5, 0, 6, 0, TallyParityRuns},
    {"Interr. Pari-Dispari", 0, 4, 0, 5, 0, TallyParityChanges},
    {"Interr. Cons. Pari-Dispari", 0, 4, 0, 5, 835, TallyParityChangeRuns},
    {"Bianchi (1..45)", 0, 5, 0, 6, 836, TallyWhiteBlack},
    {"Neri (46..90)", 0, 5, 0, 6, 2660, TallyWhiteBlack},
    {"Somma numeri", 15, 440, 21, 525, 2661, TallySum},
    {"Resto a 3 Somma numeri", 0, 2, 0, 2, 2662, TallySumRemainders},
    {"Resto a 4 Somma numeri", 0, 3, 0, 3, 838, TallySumRemainders},
    {"Resto a 10 Somma numeri", 0, 9, 0, 9, 2664, TallySumRemainders},
    {"Distanza Minima", 1, 89, 1, 89, 2665, TallyDistances},
    {"Distanza Massima", 1, 89, 1, 89, 837, TallyDistances},
    {"Distanza Globale", 4, 89, 5, 89, 0, TallyDistances},
    {"Consecutivi", 1, 5, 1, 6, 0, TallyConsecutives},
    {"Interruzioni", 0, 4, 0, 5, 0, TallyInterruptions},
    {"Simmetrie", 0, 2, 0, 3, 0, TallySymmetries},
    {"Paralleli", 0, 2, 0, 3, 0, TallyParallels},
    {"1a Posizione", 1, 90, 1, 90, 0, TallyPositions},
    {"2a Posizione", 1, 90, 1, 90, 0, TallyPositions},
    {"3a Posizione", 1, 90, 1, 90, 0, TallyPositions},
    {"4a Posizione", 1, 90, 1, 90, 0, TallyPositions},
    {"5a Posizione", 1, 90, 1, 90, 0, TallyPositions},
    {"6a Posizione", 1, 90, 1, 90, 0, TallyPositions},
};

}  // namespace

std::string SixthPositionLottoMessage()
{
    return "La 6a posizione c'è solo nell'Enalotto: il Lotto estrae cinque numeri per ruota."_cp;
}

const TDrawStudyKind& DrawStudyKind(int kind) { return Kinds[std::clamp(kind, 1, 25) - 1]; }

// The lookup clamps the kind but the routine receives it as given, so pass 1..25.
int DrawStudyValue(int kind, const uint8_t* x, int k) { return DrawStudyKind(kind).Value(kind, x, k); }

TDrawStudyTally StudyDrawArchive(const TArchive& archive, const TDrawPeriodBounds& period, int kind)
{
    const TDrawStudyKind& kd = DrawStudyKind(kind);
    const bool lotto = archive.Game() == TGame::Lotto;
    TDrawStudyTally tally;
    tally.Start(lotto ? kd.LowLotto : kd.LowEnalotto, lotto ? kd.HighLotto : kd.HighEnalotto);
    for (size_t i = SeekArchiveToDate(archive, period.Start); i < archive.Count(); ++i) {
        const TDrawArchiveRecord d = archive.Draw(i);
        if (DrawConsidered(period, d)) {
            if (lotto) {
                for (int w = 0; w < 10; ++w) {
                    const uint8_t* wheel = d.Numbers.data() + w * 5;
                    // A first number of 0 marks a wheel without a draw. One Lotto draw can thus
                    // add up to ten events, and delays count wheels, not dates.
                    if (period.WheelIncluded[size_t(w)] && wheel[0] != 0) tally.Tally(kd.Value(kind, wheel, 5));
                }
            } else {
                tally.Tally(kd.Value(kind, d.Numbers.data(), 6));
            }
        }
        // Tested after the tally, so the first draw that reaches the end date still counts; tested
        // outside the filter, so the pass also ends on a draw that was left out.
        if (!DateBefore(DateOfDraw(d), period.End)) break;
    }
    tally.Close();
    return tally;
}

std::vector<std::string> DrawStudyLines(const TDrawStudyTally& t)
{
    std::vector<std::string> lines;
    for (int u = t.Low; u <= t.High; ++u) {
        const size_t i = size_t(u);
        if (t.Frequency[i] == 0) continue;
        char b[96];
        std::snprintf(b, sizeof b, "%s%3d:%5u %5u %4.1f (%5u)  %2u (%2u) ", t.CycleRatio(u) > 1.0 ? ">>" : "  ", u,
                      unsigned(t.Frequency[i]), unsigned(t.Delay[i]), t.CycleRatio(u), unsigned(t.MaxDelay[i]),
                      unsigned(t.Run[i]), unsigned(t.MaxRun[i]));
        lines.push_back(b);
    }
    return lines;
}

// The cheap checks come before the archive is loaded. The desktop is tested here because
// RunDrawStudyWindow uses it unchecked.
void StudyArchiveLottoEnalotto(uint8_t kind)
{
    const TGame game = Shell().CurrentGame;
    if (kind < 1 || kind > 25 || (game != TGame::Lotto && game != TGame::Enalotto)) return;
    if (kind == 25 && game == TGame::Lotto) {
        ArchiveMessages().Inform(SixthPositionLottoMessage());
        return;
    }
    if (!CheckStudyPeriod()) {
        ArchiveMessages().Error(InvalidSearchParametersMessage);
        return;
    }
    TArchive archive;
    if (LoadArchive(ArchivePath(game), game, archive) != TArchiveLoad::Loaded) {
        ArchiveMessages().Error(CannotLoadArchiveMessage);
        return;
    }
    if (!TProgram::Desktop) return;
    const TDrawStudyTally tally = StudyDrawArchive(archive, ArchiveState().ActiveDrawPeriod, kind);
    const TDrawStudyKind& k = DrawStudyKind(kind);
    RunDrawStudyWindow("DgStudiaEnaLotto", k.Title, DrawStudyLines(tally), "    N\xA7:  Fre   Rit NCic (  Max) Con(Max)",
                       k.HelpCtx);
}

void RunDrawStudyWindow(std::string_view key, std::string_view title, const std::vector<std::string>& studyLines,
                        std::string_view heading, uint16_t helpCtx)
{
    // the lines outlive the dialog whose list box shows them
    auto lines = std::make_unique<TUnsortedStringCollection>(20, 1);
    for (const std::string& line : studyLines)
        if (!lines->InsertStr(line)) break;
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>(key);
    if (!dialog) return;
    dialog->Title = std::string(title);
    auto* bar = new TScrollBar(TRect(46, 3, 47, 12));
    dialog->Insert(bar);
    auto* box = new TListBox(TRect(6, 3, 46, 12), 1, bar);
    if (helpCtx) box->HelpCtx = helpCtx;
    box->NewList(lines.get());
    dialog->Insert(box);
    dialog->Insert(new TLabel(TRect(4, 2, 46, 3), " " + std::string(heading), box));
    box->Select();
    TProgram::Desktop->ExecView(dialog.get());
}
