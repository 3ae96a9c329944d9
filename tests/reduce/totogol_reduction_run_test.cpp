// The whole program on the memory driver, as a user reduces and condenses a Totogol system of twelve
// boxes: the reduced column file against the guarantee checked column by column and against the
// reduction run on the same columns, and the condensed files, with and without a reduction before,
// holding every column exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "core/column_file.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "reduce/buffered_sign_records.h"
#include "reduce/reduction_parameters.h"
#include "reduce/totogol_reduction.h"
#include "tests/expand/program_run_fixture.h"

namespace {

struct TotogolFile {
    std::vector<uint32_t> Records;  // box b at bit b-1
    TColumnFileTrailerRecord Trailer;
};

TotogolFile ReadTotogolFile(const std::string& path)
{
    const std::vector<uint8_t> bytes = FileBytes(path);
    TotogolFile f;
    if (bytes.size() < 6 || (bytes.size() - 6) % 6 != 0)
        return f;
    for (size_t at = 0; at + 6 < bytes.size(); at += 6) {
        const auto word = [&](size_t w) { return uint32_t(bytes[at + 2 * w] | bytes[at + 2 * w + 1] << 8); };
        f.Records.push_back((word(0) & 0x7FFF) | (word(1) & 0x7FFF) << 15 | (word(2) & 0x3) << 30);
    }
    f.Trailer = DecodeTrailer(std::span<const uint8_t, 6>(bytes.data() + bytes.size() - 6, 6));
    return f;
}

// The columns of eight of a set of boxes, in ascending order of their boxes.
std::vector<uint32_t> ColumnsOf(uint32_t boxes)
{
    std::vector<uint32_t> out;
    std::vector<uint32_t> bits;
    for (int b = 0; b < 32; ++b)
        if (boxes & (uint32_t(1) << b))
            bits.push_back(uint32_t(1) << b);
    const size_t n = bits.size();
    // every subset of the boxes with eight of them, as a mask over the positions, highest first
    for (uint32_t pick = (uint32_t(1) << n) - 1; pick != 0; --pick) {
        if (std::popcount(pick) != 8)
            continue;
        uint32_t set = 0;
        for (size_t k = 0; k < n; ++k)
            if (pick & (uint32_t(1) << (n - 1 - k)))
                set |= bits[k];
        out.push_back(set);
    }
    return out;
}

class TotogolReductionRunTest : public SignGameRunTest {
protected:
    void Reduction(uint16_t errors, bool refine, const char* need, const char* tries, const char* tolerance = "")
    {
        TReductionSettingsRecord r;
        r.AllowedErrors = errors;
        r.NeighbourRefinement = refine ? 1 : 0;
        r.StartNeed.Set(need);
        r.Tries.Set(tries);
        r.Coverage.Set("100");
        r.SecondTolerance.Set(tolerance);
        StoreReductionSettings(TGame::Totogol, r);
        settings = r;
    }
    // The boxes 1..12 ticked, then the run to its file and its window closed.
    void ExpandTwelveBoxes()
    {
        Run({
            Then([this] {
                Command(3004);
                SystemState().CostPerColumn[size_t(TGame::Totogol)] = 800;
            }),
            Then([this] { Command(3208); }),
            When([this] { return Shows("Pronostico Totogol"); },
                 [this] {
                     for (int i = 0; i < 12; ++i)
                         Keys({kbSpace, kbDown});
                     Keys({kbEnter});
                 }),
            Then([this] { Command(156); }),
            When(RunFinished, [this] { Keys({kbAltK}); }),
            // with the analysis a reduced set's guaranteed wins follow
            When([this] { return !ProgressWindow() || Shows("Vincite Garantite Ridotto"); },
                 [this] {
                     if (Shows("Vincite Garantite Ridotto"))
                         Keys({kbEnter});
                 }),
            When([] { return !ProgressWindow(); }, [] {}),
        });
    }
    TReductionSettingsRecord settings;
};

const std::vector<uint32_t> Accepted = ColumnsOf(0xFFF);

TEST_F(TotogolReductionRunTest, ReducedColumnFileKeepsTheGuarantee)
{
    ASSERT_EQ(Accepted.size(), 495u);
    Options(TGame::Totogol, OptionProgress | OptionReduce);
    Reduction(1, true, "99", "5");
    ExpandTwelveBoxes();
    const TotogolFile file = ReadTotogolFile(ColumnFilePathOf(TGame::Totogol));
    ASSERT_FALSE(file.Records.empty());
    EXPECT_LT(file.Records.size(), 100u);
    EXPECT_EQ(file.Trailer.ColumnCount, file.Records.size());
    EXPECT_EQ(file.Trailer.Flags, 15 | ColumnFileReduced);
    for (uint32_t a : Accepted) {
        int nearest = 8;
        for (uint32_t k : file.Records)
            nearest = std::min(nearest, 8 - std::popcount(a & k));
        ASSERT_LE(nearest, 1);
    }
    EXPECT_EQ(ExpansionState().Counters.ReducedColumnsCost, file.Records.size() * 800);

    // The run handed the reduction its columns as the expansion made them.
    ExpansionRunState state;
    ColumnBuffers buffers(state);
    buffers.InitColumnBuffers(TGame::Totogol);
    for (uint32_t c : Accepted)
        buffers.StoreColumnTotogol(uint16_t(c & 0xFFFF), uint16_t(c >> 16), false);
    TotogolReduction reduction(ReductionParametersFor(TGame::Totogol, settings), 800, false);
    reduction.Reduce(buffers, state);
    std::vector<uint32_t> kept;
    for (const SignRecord& r : WorkAreaRecords(buffers))
        kept.push_back(TotogolSetOf(r.Masks));
    EXPECT_EQ(file.Records, kept);
}

struct CondenseCase {
    const char* Name;
    uint16_t Options;
    uint16_t Errors;
    const char* Tolerance;
    bool TenBoxes;
};

class TotogolCondensationRunTest : public TotogolReductionRunTest,
                                   public ::testing::WithParamInterface<CondenseCase> {};

// The columns of 10 boxes are formed over the expanded columns and over what a first-fit pass kept,
// never over what a coverage pass kept. Both reductions here keep every column: the first fit covers
// only a column itself, and the coverage pass's need is more than the near columns can lower.
TEST_P(TotogolCondensationRunTest, CondensedFileHoldsEveryColumnOnce)
{
    const CondenseCase& c = GetParam();
    Options(TGame::Totogol, c.Options);
    Reduction(c.Errors, false, "99", "1", c.Tolerance);
    RunRecords().CondensationOptionsTotogol = 3;
    ExpandTwelveBoxes();
    const TotogolFile file = ReadTotogolFile(ColumnFilePathOf(TGame::Totogol));
    std::multiset<uint32_t> held;
    uint32_t tens = 0, nines = 0;
    bool singleSeen = false, multipleAfterSingle = false;
    for (uint32_t r : file.Records) {
        const int boxes = std::popcount(r);
        tens += boxes == 10;
        nines += boxes == 9;
        multipleAfterSingle = multipleAfterSingle || (boxes > 8 && singleSeen);
        singleSeen = singleSeen || boxes == 8;
        for (uint32_t column : ColumnsOf(r))
            held.insert(column);
    }
    EXPECT_EQ(held, std::multiset<uint32_t>(Accepted.begin(), Accepted.end()));
    EXPECT_EQ(tens > 0, c.TenBoxes);
    EXPECT_GT(nines, 0u);
    EXPECT_FALSE(multipleAfterSingle);
    // the first set of 10 boxes in ascending order comes first
    if (c.TenBoxes) {
        EXPECT_EQ(file.Records.front(), 0x3FFu);
    }
    // the count of the columns the records hold
    EXPECT_EQ(file.Trailer.ColumnCount, Accepted.size());
    EXPECT_NE(file.Trailer.Flags & ColumnFileCondensed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TotogolCondensationRunTest,
    ::testing::Values(CondenseCase{"Expanded", OptionProgress | OptionCondense, 0, "", true},
                      CondenseCase{"AfterFirstFit", OptionProgress | OptionCondense | OptionReduce, 3, "1", true},
                      CondenseCase{"AfterCoverage", OptionProgress | OptionCondense | OptionReduce, 0, "", false}),
    [](const ::testing::TestParamInfo<CondenseCase>& info) { return info.param.Name; });

}  // namespace
