// The file stream without a buffer: every read and write goes to the system at once.
#pragma once

#include <cstdint>
#include <string>

#include "tv/stream.h"

// A file opened by name with one of the open modes of tv/stream.h. A name that does not exist as given
// is looked up without regard to case (FindCaseInsensitive), also when creating, so that creating
// "velmar.cfg" replaces an existing "VELMAR.CFG" as DOS would. A file that cannot be opened leaves
// Status at stInitError with the system's error number in ErrorInfo.
class TDosStream : public TStream {
public:
    TDosStream(const std::string& fileName, uint16_t mode);
    ~TDosStream() override;

    // For a stream opened with stCreateSafe: flushes, syncs the data to the disk and renames the
    // temporary file over the named one. True when the new file is in place; false when the stream was
    // already in error or a step failed (stWriteError): the old file then stays untouched. A
    // safe stream destroyed without a successful Commit removes its temporary file. For other modes
    // Commit flushes, syncs and reports the status.
    bool Commit();

    bool IsOpen() const { return handle_ >= 0; }
    // The name of the file (after the case-insensitive look-up).
    const std::string& FileName() const { return fileName_; }

protected:
    // The file streams keep 32-bit positions, as the platform's.
    static constexpr int64_t MaxSize = 0x7FFFFFFF;

    bool DoRead(void* buf, size_t count) override;
    bool DoWrite(const void* buf, size_t count) override;
    bool DoSeek(int32_t pos) override;
    int32_t DoGetPos() override;
    int32_t DoGetSize() override;
    bool DoTruncate() override;

    // Exact transfers at a position of the file, repeated over short counts.
    bool ReadAt(int64_t pos, void* buf, size_t count);
    bool WriteAt(int64_t pos, const void* buf, size_t count);
    bool TruncateAt(int64_t pos);

    int handle_ = -1;
    int64_t pos_ = 0;
    int64_t size_ = 0;

private:
    std::string fileName_;
    std::string tempName_;  // while a safe stream is not committed
};
