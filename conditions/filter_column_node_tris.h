// The node of the Tris filter-column list (176 bytes, also the record of its file): per horse
// 1..30 its signs, the presences and runs with their recovery levels, the Link and the value, then
// the two chain words; and the tests of a node that the list's editors share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace FilterNodeTris {
constexpr size_t Bytes = 176;
constexpr size_t PresencesAt = 120;
constexpr size_t PresenceLevelsAt = 130;
constexpr size_t RunsAt = 140;
constexpr size_t RunLevelsAt = 150;
constexpr size_t LinkAt = 160;
constexpr size_t ValueAt = 164;
constexpr size_t ChainAt = 168;  // the data part the dialog and the files exchange ends here
}  // namespace FilterNodeTris

// At least one horse field is filled.
bool IsFilterColumnUsedTris(std::span<const uint8_t> node);
// No horse field is filled and the presences and their levels are empty (the other texts are not
// looked at).
bool IsFilterColumnEmptyTris(std::span<const uint8_t> node);
