// The registry of the editors' hooks, and the collection of Link and level use for CountLinks.
#include "conditions/condition_hooks.h"

#include <array>

#include "conditions/link_records.h"

// Hands out a modifiable reference, so one call both registers and looks up. The array is built on
// the first call with null pointers, hence a caller must test a hook before calling it.
TConditionKindHooks& ConditionKindHooks(TConditionKind kind)
{
    static std::array<TConditionKindHooks, ConditionKindCount> hooks{};
    return hooks[KindIndex(kind)];
}

TConditionSummaryEditor& ConditionSummaryEditor(TConditionFamily family)
{
    // The 4 matches the values of TConditionFamily and must grow with them, or the index runs past
    // the end.
    static std::array<TConditionSummaryEditor, 4> editors{};
    return editors[size_t(family)];
}

void TLinkUsage::AddLevel(uint8_t level)
{
    if (level >= 1 && level <= RecoveryLevelMax) ++levels_[level];
}

void TLinkUsage::Row(std::span<const uint8_t> codes, uint8_t link)
{
    // Marks levels first, so a level found on two codes of a row adds 1, not 2.
    std::array<bool, 38> seen{};
    for (uint8_t code : codes) {
        // Code 6 and code 134 both give level 5; code 0 wraps to 127 and is dropped by the range
        // test.
        const unsigned level = (unsigned(code) - 1u) & 127u;
        if (level >= 1 && level <= RecoveryLevelMax) seen[level] = true;
    }
    for (uint8_t level = 1; level <= RecoveryLevelMax; ++level)
        if (seen[level]) AddLevel(level);
    if (link != 0) ++links_[link];
}

void TLinkUsage::RowLevels(std::span<const uint8_t> levels, uint8_t link)
{
    std::array<bool, 38> seen{};
    for (uint8_t level : levels)
        if (level >= 1 && level <= RecoveryLevelMax) seen[level] = true;
    for (uint8_t level = 1; level <= RecoveryLevelMax; ++level)
        if (seen[level]) AddLevel(level);
    if (link != 0) ++links_[link];
}

void TLinkUsage::OnceCodes(std::span<const uint8_t> codes)
{
    // Marks stay in pending_ across calls until EndOnce.
    for (uint8_t code : codes) {
        const unsigned level = (unsigned(code) - 1u) & 127u;
        if (level >= 1 && level <= RecoveryLevelMax) pending_[level] = true;
    }
}

void TLinkUsage::OnceFormulaCodes(std::span<const uint8_t> codes)
{
    // No masking here: code 134 gives 133 and is ignored.
    for (uint8_t code : codes)
        if (code > 1 && code - 1 <= RecoveryLevelMax) pending_[code - 1] = true;
}

void TLinkUsage::OnceLevel(uint8_t level)
{
    if (level >= 1 && level <= RecoveryLevelMax) pending_[level] = true;
}

void TLinkUsage::EndOnce()
{
    for (uint8_t level = 1; level <= RecoveryLevelMax; ++level)
        if (pending_[level]) AddLevel(level);
    // Without the clearing, the next collection would count these levels again.
    pending_.fill(false);
}

void TLinkUsage::AddToLink(uint8_t link, uint16_t value)
{
    links_[link] = uint16_t(links_[link] + value);
}
