// The buffered file stream: the stream of the program's own files, with a buffer size chosen per use.
#pragma once

#include <vector>

#include "tv/dos_stream.h"

// Reads and writes go through one buffer of the size given (1,024 bytes for the program's files,
// 4,096 for the resource file, ...). The data reaches the file on Flush, on Commit, when the position
// leaves the buffer and when the stream is destroyed; whoever must know that a write succeeded calls
// Flush or Commit and tests Status.
class TBufStream : public TDosStream {
public:
    TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize);
    ~TBufStream() override;

    size_t BufSize() const { return buf_.size(); }

protected:
    bool DoRead(void* buf, size_t count) override;
    bool DoWrite(const void* buf, size_t count) override;
    bool DoTruncate() override;
    bool DoFlush() override;

private:
    bool WriteBack();
    bool Fill(int64_t pos);

    // The buffer holds the bytes of the file from bufStart_ on, bufLen_ of them, changed when dirty_.
    std::vector<char> buf_;
    int64_t bufStart_ = 0;
    size_t bufLen_ = 0;
    bool dirty_ = false;
};
