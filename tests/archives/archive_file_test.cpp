// The archive file as one unit: read whole (missing, unreadable, torn), changed in memory, and saved
// as a new file renamed over the old one, so that a save that fails or is killed half way leaves the
// old archive whole; and the century window of its two-digit seasons.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "archives/archive_file.h"
#include "core/century_window.h"
#include "tests/archives/archive_fixture.h"

namespace {

// A file sink that refuses every byte after the first limit ones, as a disk that fills up.
class TFailingFileSink : public TByteSink {
public:
    // Takes over the real sink; limit counts the bytes of the whole file, not those of one write.
    TFailingFileSink(std::unique_ptr<TByteSink> file, uint64_t limit) : file_(std::move(file)), limit_(limit) {}
    bool Write(const uint8_t* data, size_t count) override
    {
        // A write that would pass the limit is refused whole, so no part of it reaches the file.
        // With a limit of 58 a first write of 58 bytes still goes through and the next byte fails;
        // with 0 the first byte does.
        if (file_->BytesWritten() + count > limit_) return false;
        return file_->Write(data, count);
    }
    uint64_t BytesWritten() const override { return file_->BytesWritten(); }
    // Passed on unchanged, so that the real sink still closes or drops its file after a refused
    // write.
    bool Finish(bool keep) override { return file_->Finish(keep); }

private:
    std::unique_ptr<TByteSink> file_;
    uint64_t limit_;
};

// Puts the process-wide sink opener back on leaving the test, also when an ASSERT returns early;
// otherwise later tests would save through the failing sink.
class SinkOpenerGuard {
public:
    SinkOpenerGuard() : saved_(ArchiveSinkOpener()) {}
    ~SinkOpenerGuard() { ArchiveSinkOpener() = saved_; }

private:
    TArchiveSinkOpener saved_;
};

// Builds draws in rising date order: 28 days by 12 months make 336 draws a year, so i = 336 falls
// on 1/1/1951. Days stop at 28 to be valid in every month. Draw() narrows the draw number to 16
// bits, so it wraps in archives of more than 65,535 draws.
TArchive LargeLottoArchive(size_t draws)
{
    TArchive a(TGame::Lotto);
    for (size_t i = 0; i < draws; ++i) {
        TDrawArchiveRecord d = Draw(1 + int(i % 28), 1 + int(i / 28 % 12), 1950 + int(i / 336), int(i + 1), int(i % 156 + 1));
        // The step of 13 shares no factor with 90, so the 50 numbers of a draw are all different
        // and lie in 1..90; the 7 makes neighbouring records differ, so a moved record shows in
        // the bytes.
        for (size_t n = 0; n < 50; ++n) d.Numbers[n] = uint8_t(1 + (i * 7 + n * 13) % 90);
        a.PutDraw(a.Count(), d);
    }
    return a;
}

using ArchiveFile = ArchiveTest;

TEST_F(ArchiveFile, ReadWholeWithATornTailNotedAndLeftOut)
{
    TArchive a;
    EXPECT_EQ(LoadArchive(home + "TOTOCALC.CON", TGame::Totocalcio, a), TArchiveLoad::Missing);
    // A directory under the archive's name exists but cannot be read as a file, which tells
    // Unreadable from Missing.
    std::filesystem::create_directory(home + "TOTIP.CON");
    EXPECT_EQ(LoadArchive(home + "TOTIP.CON", TGame::Totip, a), TArchiveLoad::Unreadable);

    const TArchive three = SeasonArchive(TGame::Totocalcio, {Season(1998, 1), Season(1998, 2), Season(1999, 1)});
    std::vector<uint8_t> bytes = three.Bytes();
    bytes.insert(bytes.end(), {7, 7, 7});  // a record cut short
    PutFileBytes(home + "TOTOCALC.CON", bytes);
    ASSERT_EQ(LoadArchive(home + "TOTOCALC.CON", TGame::Totocalcio, a), TArchiveLoad::Loaded);
    EXPECT_TRUE(a.Torn());
    EXPECT_EQ(a.Count(), 3u);
    EXPECT_EQ(a.Season(2), Season(1999, 1));

    // Lotto records are 58 bytes, Enalotto 15: the same bytes are other numbers of records
    TArchive lotto, enalotto;
    // 870 bytes divide evenly by both record sizes, so neither archive has a torn tail.
    PutFileBytes(home + "X.CON", std::vector<uint8_t>(58 * 15, 0));
    ASSERT_EQ(LoadArchive(home + "X.CON", TGame::Lotto, lotto), TArchiveLoad::Loaded);
    ASSERT_EQ(LoadArchive(home + "X.CON", TGame::Enalotto, enalotto), TArchiveLoad::Loaded);
    EXPECT_EQ(lotto.Count(), 15u);
    EXPECT_EQ(enalotto.Count(), 58u);
    EXPECT_FALSE(lotto.Torn() || enalotto.Torn());
}

TEST_F(ArchiveFile, ChangesInMemoryKeepTheRecordsInPlace)
{
    TArchive a = SeasonArchive(TGame::Totogol, {Season(1998, 1), Season(1998, 2), Season(1998, 3)});
    a.PutSeason(1, Season(1998, 2, {1, 2, 3}));
    // Removing the first record moves the changed one from index 1 to 0; the put at Count() that
    // follows appends.
    a.Remove(0);
    a.PutSeason(a.Count(), Season(1998, 4));
    a.PutSeason(9, Season(1998, 9));  // past the end: nothing
    ASSERT_EQ(a.Count(), 3u);
    EXPECT_EQ(a.Season(0), Season(1998, 2, {1, 2, 3}));
    EXPECT_EQ(a.Season(1), Season(1998, 3));
    EXPECT_EQ(a.Season(2), Season(1998, 4));
}

TEST_F(ArchiveFile, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    SinkOpenerGuard guard;
    const std::string path = home + "LOTTO.CON";
    const TArchive old = LargeLottoArchive(2000);
    ASSERT_TRUE(SaveArchive(path, old));
    const std::vector<uint8_t> before = FileBytesOf(path);
    TArchive changed = old;
    changed.Remove(0);
    // The failure comes at the first byte, after the length of one record, in the middle, and one
    // byte short of the end.
    for (uint64_t limit : {uint64_t(0), uint64_t(58), uint64_t(40000), uint64_t(changed.Bytes().size() - 1)}) {
        SCOPED_TRACE(limit);
        ArchiveSinkOpener() = [limit](const std::string& p) -> std::unique_ptr<TByteSink> {
            return std::make_unique<TFailingFileSink>(TFileSink::Create(p), limit);
        };
        EXPECT_FALSE(SaveArchive(path, changed));
        EXPECT_EQ(FileBytesOf(path), before);
    }
    size_t files = 0;
    // Only LOTTO.CON itself may remain in the test's directory.
    for (const auto& e : std::filesystem::directory_iterator(home)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";
}

// A sink that tells the parent once the new file is partly written, then waits to be killed.
class TStalledSink : public TByteSink {
public:
    TStalledSink(std::unique_ptr<TByteSink> file, int tell) : file_(std::move(file)), tell_(tell) {}
    bool Write(const uint8_t* data, size_t count) override
    {
        const bool ok = file_->Write(data, count);
        // The bytes go to the real file first, and the stall comes before Finish, so the kill
        // always meets a new file that is written at least in part but not yet in place.
        if (file_->BytesWritten() >= 3'000'000) {
            const char c = 'w';
            [[maybe_unused]] ssize_t n = ::write(tell_, &c, 1);
            // pause() returns after a handled signal, hence the loop: the save must never get past
            // this point.
            for (;;) ::pause();
        }
        return ok;
    }
    uint64_t BytesWritten() const override { return file_->BytesWritten(); }
    bool Finish(bool keep) override { return file_->Finish(keep); }

private:
    std::unique_ptr<TByteSink> file_;
    int tell_;
};

TEST_F(ArchiveFile, AKillDuringALargeRewriteLeavesTheOldArchiveWhole)
{
    const std::string path = home + "LOTTO.CON";
    const TArchive old = LargeLottoArchive(100'000);  // 5.8 MB
    ASSERT_TRUE(SaveArchive(path, old));
    const std::vector<uint8_t> before = FileBytesOf(path);
    TArchive changed = old;
    changed.Remove(0);  // every later record moves

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // Set after the fork, in the child's own memory: the parent keeps the normal opener for
        // its last save and needs no guard.
        ArchiveSinkOpener() = [fd = pipeFds[1]](const std::string& p) -> std::unique_ptr<TByteSink> {
            return std::make_unique<TStalledSink>(TFileSink::Create(p), fd);
        };
        SaveArchive(path, changed);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char c = 0;
    // Blocks until the child has stalled. The parent has closed its own write end, so a child that
    // ends without writing gives 0 here instead of a hang.
    ASSERT_EQ(::read(pipeFds[0], &c, 1), 1) << "the rewrite never started";
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // The file is compared only once the child is surely gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // the archive is the old one, byte for byte, and reads as before
    EXPECT_EQ(FileBytesOf(path), before);
    TArchive after;
    ASSERT_EQ(LoadArchive(path, TGame::Lotto, after), TArchiveLoad::Loaded);
    EXPECT_FALSE(after.Torn());
    EXPECT_EQ(after.Count(), old.Count());
    // and the next save of the change goes through
    ASSERT_TRUE(SaveArchive(path, changed));
    // Whatever the killed save left in the directory must not hinder this one.
    EXPECT_EQ(FileBytesOf(path), changed.Bytes());
}

TEST(CenturyWindow, TwoDigitYearsFrom1948To2047)
{
    struct Case {
        const char* text;
        std::optional<int> year;
    };
    // Two digits from 48 up belong to the 1900s and those below to the 2000s; four digits are
    // taken only inside the same window. Blanks around the text are ignored, while one digit,
    // three digits, a letter or nothing give no year.
    for (const Case& c : {Case{"48", 1948}, Case{"99", 1999}, Case{"00", 2000}, Case{"47", 2047}, Case{"1998", 1998},
                          Case{"2026", 2026}, Case{" 05 ", 2005}, Case{"1947", std::nullopt}, Case{"2048", std::nullopt},
                          Case{"5", std::nullopt}, Case{"199", std::nullopt}, Case{"9a", std::nullopt}, Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YearOfText(c.text), c.year);
    }
    // Season() stores only year % 100, here 0, so the century has to come back from the window.
    EXPECT_EQ(SeasonYear(Season(2000, 1)), 2000);
    EXPECT_EQ(SeasonYear(Season(1948, 1)), 1948);
    EXPECT_EQ(TwoDigitsOfYear(2026), 26);
    // The second half is the following year, also taken to two digits: 1999 gives 00.
    EXPECT_EQ(SeasonText(1999), "99/00");
    EXPECT_EQ(SeasonText(2003), "03/04");
}

}  // namespace
