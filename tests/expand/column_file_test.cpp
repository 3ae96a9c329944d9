// The column file's records, trailer and flags, and the writer's behaviour when a write fails.
#include "core/column_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "expand/expansion_state.h"

namespace {

std::vector<uint8_t> TrailerBytes(uint32_t count, uint16_t flags)
{
    std::vector<uint8_t> b(6);
    EncodeTrailer({count, flags}, b.data());
    return b;
}

TEST(ColumnFileRecords, SignColumnIsThreeLittleEndianWords)
{
    uint8_t r[6];
    EncodeColumn1X2({0x1234, 0x0A0B, 0x1FFF}, r);
    EXPECT_EQ(std::vector<uint8_t>(r, r + 6), (std::vector<uint8_t>{0x34, 0x12, 0x0B, 0x0A, 0xFF, 0x1F}));
}

TEST(ColumnFileRecords, TotogolRepacksSixteenAndSixteenIntoFifteenFifteenTwo)
{
    // Boxes 15, 16, 30, 31, 32.
    const uint16_t low = (1u << 14) | (1u << 15);
    const uint16_t high = (1u << 13) | (1u << 14) | (1u << 15);
    EXPECT_EQ(RepackTotogolColumn(low, high), (SignMasks{0x4000, 0x4001, 0x0003}));
    // Boxes 1 and 17: box 17 is bit 1 of the second word (box b at bit b-16).
    EXPECT_EQ(RepackTotogolColumn(1, 1), (SignMasks{0x0001, 0x0002, 0x0000}));
}

TEST(ColumnFileRecords, TrailerLayout)
{
    EXPECT_EQ(TrailerBytes(0x01020304, 0x007D), (std::vector<uint8_t>{4, 3, 2, 1, 0x7D, 0}));
    const std::vector<uint8_t> b = TrailerBytes(1594323, 13);
    const TColumnFileTrailerRecord t = DecodeTrailer(std::span<const uint8_t, 6>(b.data(), 6));
    EXPECT_EQ(t.ColumnCount, 1594323u);
    EXPECT_EQ(t.Flags, 13);
}

TEST(ColumnFileRecords, FlagsWord)
{
    struct Case {
        TGame game;
        uint16_t options;
        uint16_t method;
        bool enalottoMultiple;
        uint16_t wheels;
        uint16_t flags;
    };
    const Case cases[] = {
        {TGame::Totocalcio, 0, 0, false, 0, 13},
        {TGame::Totip, OptionWriteColumnFile, 0, false, 0, 12},
        {TGame::Totocalcio, OptionCondense | OptionReduce, 2, false, 0, 0x007D},
        {TGame::Totocalcio, OptionReduce, 1, false, 0, 13 | 0x20},
        {TGame::Totogol, OptionReduce, 2, false, 0, 15 | 0x20 | 0x40},
        {TGame::Tris, OptionCondense, 0, false, 0, 3 | 0x10},
        {TGame::Enalotto, 0, 0, true, 0, 6 | 0x10},           // columns of 8 numbers: condensed without the bit
        {TGame::Enalotto, OptionReduce, 1, false, 0, 6},      // Enalotto writes no reduced marks
        {TGame::Lotto, OptionCondense, 0, false, 0x0410, 0x0410},  // Lotto: the wheel set only (Milano, all)
        {TGame::Lotto, 0, 0, false, 0xF801, 0x0001},       // bits above the eleven wheels never leak in
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnFileFlags(c.game, c.options, c.method, c.enalottoMultiple, c.wheels), c.flags)
            << "game " << c.game << " options " << c.options;
}

TEST(ColumnFileRecords, RecordSizes)
{
    EXPECT_EQ(ColumnRecordSize(TGame::Totocalcio), 6u);
    EXPECT_EQ(ColumnRecordSize(TGame::Totip), 6u);
    EXPECT_EQ(ColumnRecordSize(TGame::Enalotto), 12u);
    EXPECT_EQ(ColumnRecordSize(TGame::Totogol), 6u);
    EXPECT_EQ(ColumnRecordSize(TGame::Tris), 16u);
    EXPECT_EQ(ColumnRecordSize(TGame::Lotto), 12u);
}

// A memory sink that would replace an older file.
class ReplacingSink : public TMemorySink {
public:
    using TMemorySink::TMemorySink;
    bool ReplacesExisting() const override { return true; }
};

struct WriterFixture : ::testing::Test {
    ExpansionRunState state;
};

TEST_F(WriterFixture, WritesEveryLayoutAndTheTrailer)
{
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state), 64);
    for (uint16_t i = 0; i < 30; ++i)
        ASSERT_TRUE(w.WriteColumn1X2(i, uint16_t(i << 1), uint16_t(i << 2)));
    ASSERT_TRUE(w.WriteColumnTotogol(0xC000, 0xE000, 0x5555));
    EXPECT_EQ(w.RecordsWritten(), 31u);
    ASSERT_TRUE(w.WriteColumnFileTrailer(31, 13));
    ASSERT_TRUE(bytes->Kept());
    const auto& b = bytes->Bytes();
    ASSERT_EQ(b.size(), 31u * 6 + 6);
    EXPECT_EQ(b[6 * 7 + 0], 7);
    EXPECT_EQ(b[6 * 7 + 2], 14);
    EXPECT_EQ(b[6 * 7 + 4], 28);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 180, b.begin() + 186), (std::vector<uint8_t>{0x00, 0x40, 0x01, 0x40, 0x03, 0x00}));
    EXPECT_EQ(std::vector<uint8_t>(b.end() - 6, b.end()), TrailerBytes(31, 13));
    EXPECT_FALSE(state.HasMessages());

    auto tris = std::make_unique<TMemorySink>();
    TMemorySink* trisBytes = tris.get();
    ColumnFileWriter t(std::move(tris), 16, StopRunOnWriteFailure(state));
    TTrisTicketRecord ticket;
    AddHorseToPlacing(ticket.Placings[0], 3);
    AddHorseToPlacing(ticket.Placings[1], 16);
    AddHorseToPlacing(ticket.Placings[2], 30);
    ticket.BetType = 1;
    ticket.Multiplier = 1;
    ASSERT_TRUE(t.WriteColumnTris(ticket));
    ASSERT_TRUE(t.WriteColumnFileTrailer(1, 3));
    EXPECT_EQ(trisBytes->Bytes(), (std::vector<uint8_t>{0x04, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x40, 1, 0, 1, 0,
                                                        1, 0, 0, 0, 3, 0}));

    auto lotto = std::make_unique<TMemorySink>();
    TMemorySink* lottoBytes = lotto.get();
    ColumnFileWriter l(std::move(lotto), 12, StopRunOnWriteFailure(state));
    NumberSetWords words{};
    AddNumberToSet(words, 1);
    AddNumberToSet(words, 16);
    AddNumberToSet(words, 90);
    ASSERT_TRUE(l.WriteColumnLottoEnalotto(words));
    ASSERT_TRUE(l.WriteColumnFileTrailer(1, 6));
    EXPECT_EQ(std::vector<uint8_t>(lottoBytes->Bytes().begin(), lottoBytes->Bytes().begin() + 12),
              (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}));
}

// A stopped run counts the single columns its written records hold: a condensed sign record or a
// Totogol record of more than 8 boxes holds several.
TEST_F(WriterFixture, AStoppedFileCountsTheColumnsItsRecordsHold)
{
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state), 64);
    ASSERT_TRUE(w.WriteColumn1X2(0x1FFF, 0x0001, 0x0003));  // 1X2 on match 1, 12 on match 2
    ASSERT_TRUE(w.WriteColumn1X2(0x1FFF, 0, 0));
    ASSERT_TRUE(w.WriteColumnTotogol(0x03FF, 0, 0));  // 10 boxes: 45 columns of 8
    const uint8_t plain[12] = {};
    ASSERT_TRUE(w.WriteRecords(plain, 2));
    EXPECT_EQ(w.RecordsWritten(), 5u);
    EXPECT_EQ(w.ColumnsWritten(), 6u + 1 + 45 + 2);
    ASSERT_TRUE(w.CloseStoppedColumnFile(13 | ColumnFileCondensed));
    const auto& b = bytes->Bytes();
    ASSERT_EQ(b.size(), 5u * 6 + 6);
    EXPECT_EQ(DecodeTrailer(std::span<const uint8_t, 6>(b.data() + 30, 6)).ColumnCount, 54u);
}

// A Totogol record of nine boxes keeps all nine, across the words of the record too, and holds nine
// columns of eight.
TEST_F(WriterFixture, ANineBoxTotogolColumnIsWrittenWhole)
{
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state), 64);
    ASSERT_TRUE(w.WriteColumnTotogol(0x01FF, 0, 0));       // boxes 1..9
    ASSERT_TRUE(w.WriteColumnTotogol(0xFF00, 0x0001, 0));  // boxes 9..17
    EXPECT_EQ(w.ColumnsWritten(), 9u + 9u);
    ASSERT_TRUE(w.WriteColumnFileTrailer(18, 15 | ColumnFileCondensed));
    const auto& b = bytes->Bytes();
    ASSERT_EQ(b.size(), 2u * 6 + 6);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 6), (std::vector<uint8_t>{0xFF, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 6, b.begin() + 12), (std::vector<uint8_t>{0x00, 0x7F, 0x03, 0, 0, 0}));
}

// A disk that fills up in the middle of a record: the message comes once, the run stops, the cut
// record goes, and the trailer counts the records the file holds.
TEST_F(WriterFixture, FailedWriteLeavesWholeRecordsAndAMatchingTrailer)
{
    for (uint64_t failAt : {0ull, 5ull, 600ull, 603ull, 6000ull}) {
        ExpansionRunState s;
        auto sink = std::make_unique<TMemorySink>(failAt);
        TMemorySink* bytes = sink.get();
        ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(s), 96);
        int accepted = 0;
        for (uint16_t i = 0; i < 2000; ++i) {
            if (!w.WriteColumn1X2(i, 0, 0))
                break;
            ++accepted;
        }
        EXPECT_TRUE(w.Failed());
        EXPECT_TRUE(s.StopRequested());
        const auto messages = s.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], (EngineMessage{MessageErrorOk, "Errore registrando le colonne."}));
        const uint32_t whole = uint32_t(failAt / 6);
        EXPECT_EQ(w.RecordsWritten(), whole);
        EXPECT_LE(whole, uint32_t(accepted));
        // The disk has room again for the trailer once the cut record is gone only when the
        // failure left room; here the sink stays full, so the file cannot be completed.
        EXPECT_FALSE(w.WriteColumnFileTrailer(uint32_t(accepted), 13));
        EXPECT_FALSE(bytes->Kept());
    }
}

// A sink that fails once: after the failure the trailer still fits, so the file is completed.
class FailOnceSink : public TMemorySink {
public:
    explicit FailOnceSink(uint64_t at) : at_(at) {}
    bool Write(const uint8_t* data, size_t count) override
    {
        if (!failed_ && BytesWritten() + count > at_) {
            failed_ = true;
            const size_t room = size_t(at_ - BytesWritten());
            TMemorySink::Write(data, room);
            return false;
        }
        return TMemorySink::Write(data, count);
    }

private:
    uint64_t at_;
    bool failed_ = false;
};

TEST_F(WriterFixture, TrailerAfterAFailureCountsTheRecordsInTheFile)
{
    auto sink = std::make_unique<FailOnceSink>(100);
    FailOnceSink* bytes = sink.get();
    ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state), 60);
    for (uint16_t i = 0; i < 50; ++i)
        w.WriteColumn1X2(uint16_t(i + 1), 0, 0);
    EXPECT_TRUE(state.StopRequested());
    // The run asks for its own count (50 accepted); the file says what it holds.
    EXPECT_FALSE(w.WriteColumnFileTrailer(50, 13));
    ASSERT_TRUE(bytes->Kept());
    const auto& b = bytes->Bytes();
    ASSERT_EQ(b.size(), 16u * 6 + 6);
    EXPECT_EQ(std::vector<uint8_t>(b.end() - 6, b.end()), TrailerBytes(16, 13));
    for (int r = 0; r < 16; ++r)
        EXPECT_EQ(b[size_t(r) * 6], r + 1);
}

// A file made whole or not at all: after a failed write, however late it shows (here at the last
// flush, when the trailer is asked for), no file is kept.
TEST_F(WriterFixture, AWholeFileIsKeptOnlyWhenEveryRecordReachedIt)
{
    for (uint64_t room : {0ull, 100ull, 299ull}) {
        auto sink = std::make_unique<FailOnceSink>(room);
        FailOnceSink* bytes = sink.get();
        ColumnFileWriter w(std::move(sink), 6, {}, 1 << 12);
        for (uint16_t i = 0; i < 50; ++i)
            EXPECT_TRUE(w.WriteColumn1X2(uint16_t(i + 1), 0, 0));  // all buffered
        EXPECT_FALSE(w.FinishWholeColumnFile(50, 13)) << room;
        EXPECT_TRUE(bytes->Finished());
        EXPECT_FALSE(bytes->Kept()) << room;
    }
    auto sink = std::make_unique<FailOnceSink>(50 * 6 + 6);
    FailOnceSink* bytes = sink.get();
    ColumnFileWriter w(std::move(sink), 6, {}, 1 << 12);
    for (uint16_t i = 0; i < 50; ++i)
        w.WriteColumn1X2(uint16_t(i + 1), 0, 0);
    EXPECT_TRUE(w.FinishWholeColumnFile(50, 13));
    EXPECT_TRUE(bytes->Kept());
    EXPECT_EQ(bytes->Bytes().size(), 50u * 6 + 6);
}

TEST_F(WriterFixture, AFailedFileDoesNotReplaceAnOlderOne)
{
    auto sink = std::make_unique<ReplacingSink>(30);
    ReplacingSink* bytes = sink.get();
    ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state), 6);
    for (uint16_t i = 0; i < 10; ++i)
        w.WriteColumn1X2(i, 0, 0);
    EXPECT_FALSE(w.WriteColumnFileTrailer(10, 13));
    EXPECT_TRUE(bytes->Finished());
    EXPECT_FALSE(bytes->Kept());
}

TEST_F(WriterFixture, StoppedRunCountsWhatWasWritten)
{
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state));
    for (uint16_t i = 0; i < 7; ++i)
        w.WriteColumn1X2(i, 0, 0);
    ASSERT_TRUE(w.CloseStoppedColumnFile(12));
    EXPECT_EQ(std::vector<uint8_t>(bytes->Bytes().end() - 6, bytes->Bytes().end()), TrailerBytes(7, 12));
    EXPECT_FALSE(w.WriteColumn1X2(1, 0, 0));
}

struct FileSinkFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("velmar-colfile-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::vector<uint8_t> Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    size_t FilesInDir()
    {
        return size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
};

TEST_F(FileSinkFixture, WritesBesideTheTargetAndRenamesAtTheEnd)
{
    const std::string path = (dir / "PROVA.SCH").string();
    ExpansionRunState state;
    auto sink = TFileSink::Create(path);
    ASSERT_TRUE(sink);
    EXPECT_FALSE(sink->ReplacesExisting());
    const std::string temp = sink->TemporaryPath();
    ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state));
    w.WriteColumn1X2(1, 2, 4);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(temp));
    ASSERT_TRUE(w.WriteColumnFileTrailer(1, 13));
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(Read(path), (std::vector<uint8_t>{1, 0, 2, 0, 4, 0, 1, 0, 0, 0, 13, 0}));
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FileSinkFixture, AnAbandonedFileLeavesTheOlderOneAlone)
{
    const std::string path = (dir / "PROVA.SCH").string();
    {
        std::ofstream(path, std::ios::binary) << "old";
    }
    ExpansionRunState state;
    {
        auto sink = TFileSink::Create(path);
        ASSERT_TRUE(sink);
        EXPECT_TRUE(sink->ReplacesExisting());
        ColumnFileWriter w(std::move(sink), 6, StopRunOnWriteFailure(state));
        w.WriteColumn1X2(1, 2, 4);
    }  // destroyed without a trailer
    EXPECT_EQ(Read(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FilesInDir(), 1u);
}

// Records placed on disk by several threads, each block at its place in any order (alone or in
// pieces), after one written in order: the file holds the blocks taken (a stopped run takes fewer),
// then the trailer.
TEST_F(FileSinkFixture, RecordsPlacedByThreadsAreCutBackToTheOnesTaken)
{
    constexpr int blocks = 40, perBlock = 25;
    for (int taken : {blocks, 17, 0}) {
        const std::string path = (dir / "PROVA.SCH").string();
        ExpansionRunState state;
        ColumnFileWriter w(TFileSink::Create(path), 6, StopRunOnWriteFailure(state));
        ASSERT_TRUE(w.WriteColumn1X2(0xAAAA, 0, 0));
        ASSERT_TRUE(w.BeginPlacedRecords());
        std::atomic<int> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int b; (b = next.fetch_add(1)) < blocks;) {
                    const int block = (b * 7) % blocks;  // out of order
                    std::vector<uint8_t> records(perBlock * 6);
                    for (int r = 0; r < perBlock; ++r)
                        EncodeColumn1X2({uint16_t(block * perBlock + r), 0, 0}, records.data() + r * 6);
                    if (block % 2 == 0) {
                        EXPECT_TRUE(w.PlaceRecords(uint64_t(block) * perBlock, records.data(), perBlock));
                        continue;
                    }
                    // Or as one write of many pieces, some empty: more than a call of the system takes.
                    std::vector<std::span<const uint8_t>> pieces;
                    for (int r = 0; r < perBlock; ++r) {
                        pieces.emplace_back(records.data() + r * 6, 6);
                        pieces.insert(pieces.end(), 3, std::span<const uint8_t>());
                    }
                    EXPECT_TRUE(w.PlaceRecordBlocks(uint64_t(block) * perBlock, pieces));
                }
            });
        for (std::thread& t : threads)
            t.join();
        for (int b = 0; b < taken; ++b)
            ASSERT_TRUE(w.TakePlacedRecords(perBlock));
        ASSERT_TRUE(w.WriteColumnFileTrailer(w.ColumnsWritten(), 13));
        std::vector<uint8_t> expected(6);
        EncodeColumn1X2({0xAAAA, 0, 0}, expected.data());
        for (int c = 0; c < taken * perBlock; ++c) {
            uint8_t record[6];
            EncodeColumn1X2({uint16_t(c), 0, 0}, record);
            expected.insert(expected.end(), record, record + 6);
        }
        const std::vector<uint8_t> trailer = TrailerBytes(uint32_t(1 + taken * perBlock), 13);
        expected.insert(expected.end(), trailer.begin(), trailer.end());
        EXPECT_EQ(Read(path), expected) << taken;
        EXPECT_EQ(FilesInDir(), 1u);
        EXPECT_TRUE(state.TakeMessages().empty());
    }
}

TEST_F(FileSinkFixture, CannotCreateInAMissingDirectory)
{
    EXPECT_EQ(TFileSink::Create((dir / "NONE" / "X.SCH").string()), nullptr);
    EXPECT_EQ(ColumnFileCreateErrorMessage("X.SCH"), "Non posso creare il file X.SCH");
}

}  // namespace

namespace {

TEST(RunSwitches, FromTheOptionWord)
{
    const ExpansionSwitches plain = RunSwitchesForOptions(TGame::Totocalcio,
                                                          OptionWriteColumnFile | OptionProgress | OptionView, 0, false);
    EXPECT_TRUE(plain.WriteEachAcceptedColumn);
    EXPECT_TRUE(plain.ProgressDisplayOn);
    EXPECT_TRUE(plain.ColumnViewOn);
    EXPECT_FALSE(plain.ColumnBufferingOn);

    // A reduction writes its own result: the loop only buffers.
    const ExpansionSwitches reduced = RunSwitchesForOptions(TGame::Totocalcio,
                                                            OptionWriteColumnFile | OptionReduce | OptionView, 1, false);
    EXPECT_TRUE(reduced.ColumnBufferingOn);
    EXPECT_FALSE(reduced.WriteEachAcceptedColumn);
    EXPECT_FALSE(reduced.ColumnViewOn);
    EXPECT_EQ(reduced.ReductionMethod, 1);

    // A reduction that could not be validated leaves the loop writing.
    EXPECT_TRUE(
        RunSwitchesForOptions(TGame::Totip, OptionWriteColumnFile | OptionReduce, 0, false).WriteEachAcceptedColumn);
    EXPECT_FALSE(RunSwitchesForOptions(TGame::Totogol, OptionWriteColumnFile | OptionCondense, 0,
                                       true).WriteEachAcceptedColumn);
    EXPECT_TRUE(RunSwitchesForOptions(TGame::Lotto, OptionReduce | OptionView, 1, false).ColumnViewOn);
    EXPECT_TRUE(RunSwitchesForOptions(TGame::Totocalcio, OptionAnalysis, 0, false).AnalysisAllColumns);
}

}  // namespace
