// The mark spacing of the run and the answers of each game's spacing question.
#include "slips/mark_spacing.h"

#include <array>

namespace {

// Keeps one spacing for the whole run and, beside it, one remembered answer per game. Answering a
// game's question writes both, while setting the spacing directly leaves the answers as they were.
struct TMarkSpacingState {
    uint8_t Spacing = 0;
    std::array<uint8_t, GameCount + 1> Answers{};
};

TMarkSpacingState& State()
{
    static TMarkSpacingState state;
    return state;
}

size_t Slot(TGame game)
{
    // A game number past the array falls to slot 0, so the index stays in range.
    const size_t n = size_t(GameNumber(game));
    return n < State().Answers.size() ? n : 0;
}

}  // namespace

uint8_t& MarkSpacing()
{
    return State().Spacing;
}

void SetMarkSpacing(uint8_t value)
{
    State().Spacing = value;
}

uint8_t MarkSpacingOffered(TGame game)
{
    return State().Answers[Slot(game)];
}

void MarkSpacingAnswered(TGame game, uint8_t value)
{
    State().Spacing = value;
    State().Answers[Slot(game)] = value;
}

void ResetMarkSpacing()
{
    State() = TMarkSpacingState();
}
