// The bytes of a configuration file as the program means them, the scrambling taken off.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "systems/scrambled_stream.h"

inline std::vector<uint8_t> PlainConfig(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ScrambleBytes(bytes.data(), bytes.size());
    return bytes;
}
