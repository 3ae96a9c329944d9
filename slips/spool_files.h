// The spool files: the printer's bytes of a print that the spooler sends later, each in a file of
// its own with a name never used before, created exclusively (mode 0600, never through a link) in the
// program's private spool directory of the data directory. The program removes only the spool files
// this run made, at its end.
#pragma once

#include <memory>
#include <string>

#include "core/byte_sink.h"
#include "core/game.h"

inline constexpr std::string_view SpoolDirectoryName = "SPOOL";

// <data directory>/SPOOL/, made (mode 0700) when missing; empty with the reason in error when it
// cannot be made or is not a directory of the program's own (a link, another user's).
std::string SpoolDirectory(std::string& error);

// The six digits of the time of day, HHMMSS.
std::string MakeSpoolFileName();

// A spool file being written. Finish(true) keeps it for its job; Finish(false) removes it.
class TSpoolFileSink : public TByteSink {
public:
    ~TSpoolFileSink() override;
    bool Write(const uint8_t* data, size_t count) override;
    using TByteSink::Write;
    uint64_t BytesWritten() const override { return written_; }
    bool Finish(bool keep) override;
    std::string Failure() const override { return failure_; }
    const std::string& Path() const { return path_; }

private:
    friend std::unique_ptr<TSpoolFileSink> CreateSpoolFile(TGame game, std::string& error);
    TSpoolFileSink() = default;
    int fd_ = -1;
    std::string path_;
    uint64_t written_ = 0;
    std::string failure_;
    bool finished_ = false;
};

// A new spool file of the game: the time's six digits, two more of a serial, ".@@" and the game digit
// ("10351200.@@1"). Null with the reason in error when none can be made.
std::unique_ptr<TSpoolFileSink> CreateSpoolFile(TGame game, std::string& error);

// Whether the file is one of this run's spool files.
bool IsOwnSpoolFile(const std::string& path);
// Removes this run's spool files (the end of the program); gives how many went.
int RemoveOwnSpoolFiles();
