// The buffered file stream of the configuration file: every byte that goes through is combined with
// one fixed byte. The file is kept unreadable at a glance, nothing more: it protects nothing, and
// nothing that must stay private is ever written through it.
#pragma once

#include <cstdint>
#include <string>

#include "tv/buf_stream.h"

// The one byte of every position of every configuration file; changing it makes every file
// written before unreadable.
constexpr uint8_t ConfigScrambleKey = 0xA7;

class TScrambledStream : public TBufStream {
public:
    // key: the byte of the file, the program's own unless a file of another installation is read.
    TScrambledStream(const std::string& fileName, uint16_t mode, size_t bufSize = 1024,
                     uint8_t key = ConfigScrambleKey)
        : TBufStream(fileName, mode, bufSize), key_(key) {}

    // A read that fails gives zeros, as on every stream: the key is applied only to bytes read.
    void Read(void* buf, size_t count) override;
    // The caller's bytes stay as they are.
    void Write(const void* buf, size_t count) override;

private:
    uint8_t key_;
};

// Applies the key to count bytes in place (the same call scrambles and unscrambles).
void ScrambleBytes(uint8_t* bytes, size_t count, uint8_t key = ConfigScrambleKey);
