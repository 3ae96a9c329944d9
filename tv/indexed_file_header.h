// The header that the program's indexed files (the resource file, the help file) begin with: a
// 4-character signature, a 16-bit version and the 32-bit position of the index at the end.
#pragma once

#include <cstdint>

class TStream;

struct TIndexedFileHeader {
    char Signature[4];
    uint16_t Version;

    static constexpr uint32_t Size = 10;

    // Reads the header of a non-empty stream: the index position, or false when the stream does not
    // hold this kind of file (another signature or version, an index outside the data) or a read
    // failed.
    bool Read(TStream& s, uint32_t& indexPos) const;
    // Writes the header at the start of the stream.
    void Write(TStream& s, uint32_t indexPos) const;
};
