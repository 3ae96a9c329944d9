// The sign games' part of the reduction: their index, their first-fit pass and their kept columns.
#include "reduce/sign_games_reduction.h"

#include "reduce/buffered_sign_records.h"
#include "reduce/sign_column_codes.h"

SignGamesReduction::SignGamesReduction(const TReductionParameters& parameters, uint16_t costPerColumn,
                                       bool progressDisplayOn)
    : TReductionDriver(parameters, costPerColumn, progressDisplayOn)
{
    if (parameters_.Method == 2)
        keptNear_.Clear(parameters_.Matches);
}

bool SignGamesReduction::LoadColumns(const ColumnBuffers& buffers, ExpansionRunState& state)
{
    // The loops buffer single columns only; anything else is no column of this game.
    std::vector<uint32_t> codes;
    if (!ExpandedColumnCodes(buffers, parameters_.Matches, codes)) {
        codes_.clear();
        state.Report(MessageErrorOk, InvalidBufferedColumnMessage());
        state.RequestStop(StopRun);
        return false;
    }
    if (parameters_.Method == 1)
        index_.Load(std::move(codes), parameters_.Matches, parameters_.AllowedErrors, parameters_.RefineNeighbours);
    else
        codes_ = std::move(codes);
    return true;
}

bool SignGamesReduction::StoreKept(uint32_t code, ColumnBuffers& buffers)
{
    return buffers.StoreReducedColumn1X2(SignColumnMasks(code, parameters_.Matches)) == 0;
}

bool SignGamesReduction::FirstFitPass(ColumnBuffers& buffers, ExpansionRunState& state)
{
    PassKeyScope keys(state, progressDisplayOn_ ? KeysStopButEndTry : KeysToWindow);
    DropTryEnd(state);
    const int matches = parameters_.Matches;
    // A kept column covers the records scoring above the tolerance: those within radius differences.
    const int radius = matches - parameters_.Tolerance - 1;
    // The work area is kept from an earlier intermediate pass, and with it what its columns cover.
    const auto keep = [&](uint32_t code) {
        keptNear_.AddWithin(code, radius);
        return Keep(code, buffers, state);
    };
    for (size_t i = 0; i < codes_.size(); ++i) {
        const uint32_t code = codes_[i];
        // The first record is kept whatever the columns kept before it.
        if (i == 0 || !keptNear_.Contains(code)) {
            if (!keep(code))
                return false;
            DropTryEnd(state);
            if (state.StopRequested())
                return false;
        } else if ((i & 0xFFF) == 0 && state.StopRequested()) {
            return false;
        }
    }
    return !state.StopRequested();
}

void SignGamesReduction::PutIndexOrderBack(ColumnBuffers& buffers)
{
    PutExpandedColumnCodes(
        buffers, index_.Order(), parameters_.Matches, [this](uint32_t code) { return index_.NeedOf(code); },
        !index_.Reordered());
}
