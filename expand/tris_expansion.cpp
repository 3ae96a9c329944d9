// The Tris driver, its loop over the placing lists and the single-tris test.
#include "expand/tris_expansion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

}  // namespace

// Placed horses enter by their count and not by a working state, and come first. The others follow
// by ascending number, an order that has to stay because the tests share the Link counters. The
// range ends at 15, so multiple wins never refuse a tris here; they only set its copies.
TrisTestPlan MakeTrisTestPlan(const TrisExpansionJob& job)
{
    TrisTestPlan plan;
    if (job.Conditions.PlacedHorseCount > 0)
        plan.Tests.push_back(TestPlacedHorsesTris);
    for (int number = ConditionEvenOddTris; number <= ConditionPercentageSumTris; ++number)
        if (job.Active(number))
            plan.Tests.push_back(TrisTestOfNumber(number));
    return plan;
}

namespace {

bool TestOne(const TrisExpansionJob& job, const TrisTestPlan& plan, TrisTestContext& t)
{
    // The context is reused from tris to tris, so without this reset the misses of the previous
    // one would weigh on the next.
    t.Links.ResetColumnCounters();
    for (TrisTest test : plan.Tests)
        if (!test(job.Conditions, t))
            return false;
    // Links and recovery levels can be judged only now, when every test has added to the counters;
    // a tris refused earlier never gets here.
    return t.Links.ColumnChecksHold();
}

}  // namespace

// The entries follow the order of arrival. PrepareRecords also passes 0 for all three, to get a
// ticket without horses.
TTrisTicketRecord SingleTrisTicket(int first, int second, int third)
{
    THorseList list;
    list.Entries[0] = uint8_t(first);
    list.Entries[1] = uint8_t(second);
    list.Entries[2] = uint8_t(third);
    return HorseTripleToBits(list);
}

int TrisCopies(const TrisExpansionJob& job, int first, int second, int third)
{
    if (!job.Active(ConditionMultipleWinsTris))
        return 1;
    return MultipleWinsOf(job.Conditions, first, second, third) ? job.Conditions.MultipleWinsCount : 1;
}

// The job, state and outputs are kept by reference and must outlive the loop. The switches are
// read once here, so changing them later does not alter what this loop hands on; only the progress
// switch is read again, in CountTried.
TrisLoop::TrisLoop(const TrisExpansionJob& job, ExpansionRunState& state, const TrisOutputs& outputs)
    : job_(job), state_(state), outputs_(outputs), plan_(MakeTrisTestPlan(job))
{
    const ExpansionSwitches& sw = state.Switches;
    // The last cell is 29 x 900 + 29 x 30 + 29 = 26,999, so counting needs at least 27,000 cells.
    // A shorter span turns it off, which lets the later code index without a check.
    count_ = sw.ColumnBufferingOn && outputs.CoverCounts.size() >= TrisCell(30, 30, 30) + 1;
    write_ = sw.WriteEachAcceptedColumn && outputs.File;
    analyse_ = sw.AnalysisAllColumns && outputs.Hooks;
    view_ = sw.ColumnViewOn && outputs.Hooks;
    multipleWins_ = job.Active(ConditionMultipleWinsTris);
    t_.Links.Copies = job.Links;
}

// Each copy goes through all the outputs before the next one starts. The counters come last, so a
// copy during which the write fails or a stop is seen is not counted as accepted.
bool TrisLoop::HandOn(uint8_t f, uint8_t s, uint8_t th)
{
    ExpansionCounters& counters = state_.Counters;
    const int copies = TrisCopies(job_, f, s, th);
    const TTrisTicketRecord ticket = SingleTrisTicket(f, s, th);
    for (int c = 0; c < copies; ++c) {
        if (count_) {
            uint8_t& cell = outputs_.CoverCounts[TrisCell(f, s, th)];
            cell = uint8_t(cell + 1);
            if (state_.StopRequested())
                return false;
        }
        if (write_ && (!outputs_.File->WriteColumnTris(ticket) || state_.StopRequested()))
            return false;
        if (analyse_)
            outputs_.Hooks->CollectAnalysisTris(f, s, th);
        if (view_) {
            outputs_.Hooks->AddTicketToView(ticket);
            if (state_.StopRequested())
                return false;
        }
        ++counters.AcceptedColumnCount;
        counters.AcceptedColumnsCost = AddCost(counters.AcceptedColumnsCost, job_.CostPerColumn);
    }
    return true;
}

// Without the progress display nothing is polled and the result is always true. With it, a large
// count is cut at the poll points, so one call may poll several times. TriedBeforePoll must give
// more than 0 here, or count would never shrink.
bool TrisLoop::CountTried(uint32_t count)
{
    ExpansionCounters& counters = state_.Counters;
    if (!state_.Switches.ProgressDisplayOn) {
        counters.ColumnsTried += count;
        return true;
    }
    while (count > 0) {
        const uint32_t take = std::min(count, state_.TriedBeforePoll());
        counters.ColumnsTried += take;
        state_.PollCounter += take;
        count -= take;
        if (state_.PollCounter >= state_.ProgressStep) {
            // Reset before the poll, so the next stretch starts from zero even when the run stops
            // here.
            state_.PollCounter = 0;
            state_.PollExpansionProgress();
            if (state_.StopRequested())
                return false;
        }
    }
    return true;
}

bool TrisLoop::Try(uint8_t f, uint8_t s, uint8_t th)
{
    t_.First = f;
    t_.Second = s;
    t_.Third = th;
    // The tris counts as tried after its copies are handed on, whether accepted or refused, so a
    // poll sees them already counted. If handing on stops the run, the tris is not added to those
    // tried.
    if (TestOne(job_, plan_, t_) && !HandOn(f, s, th))
        return false;
    return CountTried(1);
}

template <class TrisAt>
bool TrisLoop::HandOnWritten(size_t count, TrisAt trisAt)
{
    ExpansionCounters& counters = state_.Counters;
    // MultipleWinsOf, here where the loop takes it in
    const std::array<uint8_t, TrisHorses>& wins = job_.Conditions.MultipleWinsPlaces;
    // Room for the worst case, every tris with all its copies: 40 tris with a count of 3 need 40 x
    // 3 x 16 = 1,920 bytes. The buffer must grow before r is taken, as a resize may move it; it is
    // never shrunk, so later calls reuse it.
    const size_t most = multipleWins_ ? std::max<size_t>(1, job_.Conditions.MultipleWinsCount) : 1;
    if (records_.size() < count * most * TrisTicketRecordSize)
        records_.resize(count * most * TrisTicketRecordSize);
    uint8_t* r = records_.data();
    for (size_t a = 0; a < count; ++a) {
        const auto [f, s, th] = trisAt(a);
        const bool several = multipleWins_ && ((wins[f - 1] & 1) | (wins[s - 1] & 2) | (wins[th - 1] & 4));
        const int copies = several ? job_.Conditions.MultipleWinsCount : 1;
        if (count_) {
            uint8_t& cell = outputs_.CoverCounts[TrisCell(int(f), int(s), int(th))];
            cell = uint8_t(cell + copies);
        }
        // A record is just the prepared bits of its three horses and the common ticket bits joined
        // by OR; this needs PrepareRecords to have run.
        const uint64_t low = firstBits_[f] | secondBits_[s], high = thirdBits_[th] | ticketBits_;
        for (int c = 0; c < copies; ++c, r += TrisTicketRecordSize) {
            std::memcpy(r, &low, sizeof low);
            std::memcpy(r + sizeof low, &high, sizeof high);
        }
    }
    // r moved on once per copy, so its distance from the start gives the records made. They are
    // counted and costed even when nothing is written to a file.
    const size_t records = size_t(r - records_.data()) / TrisTicketRecordSize;
    if (write_ && records > 0 && !outputs_.File->WriteRecords(records_.data(), records))
        return false;
    counters.AcceptedColumnCount += uint32_t(records);
    counters.AcceptedColumnsCost = AddCost(counters.AcceptedColumnsCost, uint64_t(records) * job_.CostPerColumn);
    // The stop is looked at after the counting, so records already written are included in the
    // totals.
    return !state_.StopRequested();
}

void TrisLoop::PrepareRecords()
{
    // The words are read back from a ticket that WriteTrisTicketRecord has stored, so the bit
    // layout is not repeated here. Copying with memcpy both here and in HandOnWritten keeps the
    // bytes in place whatever the machine's byte order.
    auto word = [](const TTrisTicketRecord& ticket, size_t at) {
        uint8_t bytes[TrisTicketRecordSize];
        WriteTrisTicketRecord(ticket, bytes);
        uint64_t w;
        std::memcpy(&w, bytes + at, sizeof w);
        return w;
    };
    for (int h = 1; h <= TrisHorses; ++h) {
        std::array<TTrisTicketRecord, 3> alone{};
        for (size_t p = 0; p < 3; ++p)
            AddHorseToPlacing(alone[p].Placings[p], h);
        // The split relies on the first two placings lying in bytes 0..7 and the third in bytes
        // 8..15; a change of the record layout must be followed here. Entry 0 stays zero, as
        // horses count from 1.
        firstBits_[size_t(h)] = word(alone[0], 0);
        secondBits_[size_t(h)] = word(alone[1], 0);
        thirdBits_[size_t(h)] = word(alone[2], 8);
    }
    // a ticket of no horse: the bet type and multiplier of every single tris
    ticketBits_ = word(SingleTrisTicket(0, 0, 0), 8);
    recordsReady_ = true;
}

bool TrisLoop::TryBlock(const TrisStepPlan& steps, const TrisBlock& block, const TrisCandidate* pairs,
                        size_t pairCount)
{
    if (kept_.size() < pairCount)
        kept_.resize(pairCount);
    if (!recordsReady_)
        PrepareRecords();
    // Taken after the resize above, which may have moved the buffer.
    const TrisCandidate* accepted = kept_.data();
    uint32_t count = 0;
    // left is how many tris were accepted, while count receives how many the block tried, refused
    // ones included. PlaceOf gives an accepted tris its place among those tried.
    const size_t left = steps.Accept(block, pairs, pairCount, kept_.data(), count, t_);
    if (analyse_ || view_) {
        // one by one, as Try hands them on
        uint32_t position = 0;
        // The refused tris before each accepted one are counted first, so polls fall where Try
        // would make them. With 10 tried and places 4 and 7 accepted, the steps are 4, 1, 2, 1 and
        // the final 2.
        for (size_t a = 0; a < left; ++a) {
            const uint32_t at = PlaceOf(accepted[a]);
            if (!CountTried(at - position) ||
                !HandOn(block.First, uint8_t(SecondOf(accepted[a])), uint8_t(ThirdOf(accepted[a]))) || !CountTried(1))
                return false;
            position = at + 1;
        }
        return CountTried(count - position);
    }
    // only written and counted: what was accepted up to each poll goes on before it
    return state_.HandOnBetweenPolls(
        count, left, [&](size_t k) { return PlaceOf(accepted[k]); },
        [&](size_t a, size_t n) {
            // a and n pick a stretch of the accepted tris, not of all those tried.
            const TrisCandidate* stretch = accepted + a;
            return HandOnWritten(n, [&](size_t i) {
                return std::array<unsigned, 3>{block.First, SecondOf(stretch[i]), ThirdOf(stretch[i])};
            });
        },
        [this](uint64_t n) { return CountTried(uint32_t(n)); });
}

bool TrisLoop::TryList(const TrisStepPlan& steps, const uint32_t* list, const uint32_t* places, size_t count,
                       size_t blockRecords)
{
    if (!recordsReady_)
        PrepareRecords();
    // the tris of each first horse together, in list order, as the steps judge a block of them
    std::array<uint32_t, TrisHorses + 2> begin{};
    // A counting sort by first horse. Each count goes one entry too high, so that after the
    // running sums begin[f] is the start of group f and begin[f + 1] its end; horse 30 therefore
    // needs entry 31. First horses 7, 2, 7 give group 2 at 0..0 and group 7 at 1..2.
    for (size_t k = 0; k < count; ++k)
        ++begin[(list[k] & 0xFF) + 1];
    for (size_t f = 1; f < begin.size(); ++f)
        begin[f] += begin[f - 1];
    grouped_.resize(count);
    candidates_.resize(count);
    marks_.resize(count);
    kept_.resize(count);
    accepted_.assign(count, 0);
    // A separate copy moves forward while filling, because begin is still needed for the group
    // bounds below.
    std::array<uint32_t, TrisHorses + 2> next = begin;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t at = next[list[k] & 0xFF]++;
        // Remembers which list entry landed at this position. Firsts 7, 2, 7 leave 1, 0, 2 in
        // grouped_, and equal firsts keep their list order.
        grouped_[at] = uint32_t(k);
        candidates_[at] = MakeTrisCandidate((list[k] >> 8) & 0xFF, list[k] >> 16, 0);
    }
    for (size_t f = 1; f <= size_t(TrisHorses); ++f) {
        const uint32_t from = begin[f], n = begin[f + 1] - begin[f];
        if (n == 0)
            continue;
        uint32_t tried = 0;
        // No list of pairs to leave out is given, since the three horses of every entry are
        // already different.
        const size_t left =
            steps.Accept(TrisBlock{uint8_t(f), marks_.data()}, candidates_.data() + from, n, kept_.data(), tried, t_);
        for (size_t j = 0; j < left; ++j)
            accepted_[grouped_[from + PlaceOf(kept_[j])]] = 1;
    }
    const auto horses = [list](uint32_t k) {
        return std::array<unsigned, 3>{list[k] & 0xFF, (list[k] >> 8) & 0xFF, list[k] >> 16};
    };
    // every record tried in its place, as a filter of one ticket at a time counts it
    const auto tried = [this](size_t n) { return CountTried(uint32_t(n)) && !state_.StopRequested(); };
    // position is the first record not yet counted. The gaps cover refused tris and also records
    // that have no entry in the list: in a block of 8 with places 2 and 5 accepted, the steps are
    // 2, 1, 2, 1 and 2.
    size_t position = 0;
    if (analyse_ || view_) {
        for (size_t k = 0; k < count; ++k) {
            if (!accepted_[k])
                continue;
            const auto [f, s, th] = horses(uint32_t(k));
            if (!tried(places[k] - position) || !HandOn(uint8_t(f), uint8_t(s), uint8_t(th)) || !tried(1))
                return false;
            position = places[k] + 1;
        }
        return tried(blockRecords - position);
    }
    // only written and counted: what was accepted up to each poll goes on before it
    size_t kept = 0;
    // The grouping is finished with, so grouped_ is reused for the accepted entries in list order.
    // Each k is written, but kept moves on only for an accepted one: marks 1, 0, 1 leave 0, 2 and
    // kept = 2. As kept never passes k, the writes stay in range.
    for (size_t k = 0; k < count; ++k) {
        grouped_[kept] = uint32_t(k);
        kept += accepted_[k];
    }
    return state_.HandOnBetweenPolls(
        blockRecords, kept, [&](size_t k) { return places[grouped_[k]]; },
        [&](size_t a, size_t n) {
            const uint32_t* stretch = grouped_.data() + a;
            return HandOnWritten(n, [&](size_t i) { return horses(stretch[i]); });
        },
        tried);
}

void ExpandTris(const TrisExpansionJob& job, ExpansionRunState& state, const TrisOutputs& outputs)
{
    state.ProgressStep = 1000;
    ExpansionCounters& counters = state.Counters;
    TrisLoop loop(job, state, outputs);
    const std::vector<uint8_t> firsts = job.Forecast.Ascending(0);
    const std::vector<uint8_t> seconds = job.Forecast.Ascending(1);
    const std::vector<uint8_t> thirds = job.Forecast.Ascending(2);
    // The buffers' allocation may have failed and stopped the run before the loop.
    if (state.StopRequested())
        return;
    // Used for a complete run and for one stopped inside a block, where the full count is then
    // only what was tried so far. The early return above does not publish.
    auto finish = [&] {
        counters.FullColumnCount = counters.ColumnsTried;
        state.Publish();
    };
    TrisStepPlan steps(job.Conditions, loop.Plan().Tests, job.Links);
    // the second and third horses of every block, in the loop's order; each block leaves out its own
    // first horse
    std::vector<TrisCandidate> pairs;
    // Pairs with the same horse twice are dropped here. At most 30 x 29 = 870 remain, so their
    // indexes fit the 16 bits used in holding.
    for (uint8_t s : seconds)
        for (uint8_t th : thirds)
            if (th != s)
                pairs.push_back(MakeTrisCandidate(s, th, 0));
    std::vector<uint16_t> marks(pairs.size());
    // per horse the pairs that hold it, in their order, which its block leaves out
    std::array<std::vector<uint16_t>, TrisHorses + 1> holding;
    // Each pair is entered under both its horses, which differ, so no list holds an index twice.
    // With the pairs (1,3) and (2,3), holding[1] is {0} and holding[2] is {1}: first horse 1 is
    // left with (2,3).
    for (size_t k = 0; k < pairs.size(); ++k) {
        holding[SecondOf(pairs[k])].push_back(uint16_t(k));
        holding[ThirdOf(pairs[k])].push_back(uint16_t(k));
    }
    // the screens ordered by how they judge the first block
    if (!firsts.empty())
        steps.OrderScreens(TrisBlock{firsts.front(), marks.data()}, pairs.data(), pairs.size());
    for (uint8_t f : firsts) {
        // The block points into marks and holding instead of copying them, so neither may be
        // resized during the loop. The marks buffer is shared by all the blocks.
        const TrisBlock block{f, marks.data(), holding[f].data(), holding[f].size()};
        if (!loop.TryBlock(steps, block, pairs.data(), pairs.size()))
            return finish();
    }
    finish();
}

// Unlike TestOne, this runs the remaining tests after a failure, so their misses are still booked.
// The counters may therefore differ from those of an expansion, which stops at the first refusal.
void TestColumnTris(const TrisExpansionJob& job, int first, int second, int third, ConditionResultsTris& results)
{
    TrisTestPlan plan = MakeTrisTestPlan(job);
    TrisTestContext t;
    t.Links.Copies = job.Links;
    t.First = uint8_t(first);
    t.Second = uint8_t(second);
    t.Third = uint8_t(third);
    t.Links.ResetColumnCounters();
    if (job.Conditions.PlacedHorseCount > 0)
        results[ConditionPlacedHorsesTris] = TestPlacedHorsesTris(job.Conditions, t) ? 1 : 0;
    for (int number = ConditionEvenOddTris; number <= ConditionPercentageSumTris; ++number)
        if (job.Active(number))
            results[size_t(number)] = TrisTestOfNumber(number)(job.Conditions, t) ? 1 : 0;
    // Must follow all the tests above, whose bookkeeping fills the counters this reads.
    t.Links.RecordColumnChecks(results, ConditionLinksTris, ConditionCrossLinksTris, ConditionRecoveryLevelsTris,
                               job.Links.LinksInUse());
    // Reports whether the tris would be played several times; it says nothing about acceptance and
    // touches no counter.
    if (job.Active(ConditionMultipleWinsTris))
        results[ConditionMultipleWinsTris] = TestMultipleWinsTris(job.Conditions, t) ? 1 : 0;
}
