// The indexed files' header.
#include "tv/indexed_file_header.h"

#include <cstring>

#include "tv/stream.h"

// Reads and writes the fixed start of an indexed file, both from position 0 and in the same field
// order, whatever the stream's position was.
bool TIndexedFileHeader::Read(TStream& s, uint32_t& indexPos) const
{
    int32_t size = s.GetSize();
    char signature[4];
    s.Seek(0);
    s.Read(signature, sizeof signature);
    uint16_t version = s.ReadU16();
    indexPos = s.ReadU32();
    // The index needs at least 2 bytes: in a 12-byte file only position 10 passes. The sum is made
    // in 64 bits so that a huge position cannot wrap round.
    return s.Status == stOk && std::memcmp(signature, Signature, sizeof signature) == 0 && version == Version &&
           indexPos >= Size && int64_t(indexPos) + 2 <= size;
}

void TIndexedFileHeader::Write(TStream& s, uint32_t indexPos) const
{
    s.Seek(0);
    s.Write(Signature, sizeof Signature);
    s.WriteU16(Version);
    s.WriteU32(indexPos);
}
