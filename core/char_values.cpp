// Recovery-level membership of the level-byte lists of the condition rows.
#include "core/char_values.h"

#include <algorithm>

namespace {

// Cuts the list down to entries 0..last and leaves the comparison to IsRecoveryLevelInList.
bool InFirst(std::span<const uint8_t> list, int last, uint8_t level)
{
    // Without this test a last of -2 would become a huge size_t and the whole list would be
    // searched.
    if (last < 0)
        return false;
    // last is an index, so 3 means four entries. The minimum keeps first() inside the list: 40 on
    // a list of 27 gives 27.
    const size_t count = std::min(list.size(), size_t(last) + 1);
    return IsRecoveryLevelInList(list.first(count), level);
}

}  // namespace

bool IsRecoveryLevelInList(std::span<const uint8_t> entries, uint8_t level)
{
    // Level 4 is named by entry 5 and also by 133, as bit 7 is masked off. An entry 0 reads as
    // 127, and an entry 1 matches level 0.
    for (uint8_t e : entries)
        if (LevelByteNames(e, level))
            return true;
    return false;
}

bool IsRecoveryLevelInList27(std::span<const uint8_t, 27> list, int last, uint8_t level)
{
    return InFirst(list, last, level);
}

bool IsRecoveryLevelInList14(std::span<const uint8_t, 14> list, int last, uint8_t level)
{
    return InFirst(list, last, level);
}

bool IsRecoveryLevelInList13(std::span<const uint8_t, 13> list, int last, uint8_t level)
{
    return InFirst(list, last, level);
}

// There is no last here, so all eleven entries count, whether the row uses them or not.
bool IsRecoveryLevelInList11(std::span<const uint8_t, 11> list, uint8_t level)
{
    return IsRecoveryLevelInList(list, level);
}

bool IsRecoveryLevelInList10(std::span<const uint8_t, 10> list, uint8_t level)
{
    return IsRecoveryLevelInList(list, level);
}

bool IsRecoveryLevelInList9(std::span<const uint8_t, 9> list, uint8_t level)
{
    return IsRecoveryLevelInList(list, level);
}

bool IsRecoveryLevelInList7(std::span<const uint8_t, 7> list, uint8_t level)
{
    return IsRecoveryLevelInList(list, level);
}

bool IsRecoveryLevelInList6(std::span<const uint8_t, 6> list, uint8_t level)
{
    return IsRecoveryLevelInList(list, level);
}

bool IsRecoveryLevelInList5(std::span<const uint8_t, 5> list, uint8_t level)
{
    return IsRecoveryLevelInList(list, level);
}

bool IsRecoveryLevelInList4(std::span<const uint8_t, 4> list, uint8_t level)
{
    return IsRecoveryLevelInList(list, level);
}
