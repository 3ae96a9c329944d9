// The byte forms of the sign games' compiled filter-list records, field by field, little-endian.
#include "expand/filter_list_records_1x2.h"

#include <algorithm>

namespace {

// Turns the four kinds of compiled filter records into fixed-size byte blocks and back. Writer and
// Reader each carry a cursor, At, that moves on by the bytes just handled, so the position of a
// field is given purely by the order of the calls. Each Write and its Read must therefore name the
// same fields in the same order. Neither cursor checks its bounds; the spans of exactly Size bytes
// are what keeps them inside the block.
struct Writer {
    std::span<uint8_t> Out;
    size_t At = 0;
    void Byte(uint8_t b) { Out[At++] = b; }
    void Word(uint16_t w)
    {
        // Low byte first on every machine: 0x1234 is stored as 0x34, 0x12.
        Byte(uint8_t(w & 0xFF));
        Byte(uint8_t(w >> 8));
    }
    template <size_t N>
    void Bytes(const std::array<uint8_t, N>& a)
    {
        std::copy(a.begin(), a.end(), Out.begin() + ptrdiff_t(At));
        At += N;
    }
    void Masks(const std::array<uint16_t, 3>& m)
    {
        for (uint16_t w : m)
            Word(w);
    }
};

struct Reader {
    std::span<const uint8_t> In;
    size_t At = 0;
    uint8_t Byte() { return In[At++]; }
    uint16_t Word()
    {
        // The low byte is read in a statement of its own because the order of two Byte() calls
        // within one expression is not fixed.
        const uint16_t lo = Byte();
        return uint16_t(lo | (uint16_t(Byte()) << 8));
    }
    template <size_t N>
    void Bytes(std::array<uint8_t, N>& a)
    {
        std::copy_n(In.begin() + ptrdiff_t(At), N, a.begin());
        At += N;
    }
    void Masks(std::array<uint16_t, 3>& m)
    {
        for (uint16_t& w : m)
            w = Word();
    }
};

}  // namespace

// The fields fill Size exactly: 6 mask bytes, 14 verdicts, 4 single bytes, 28 run bounds and 3
// single bytes make 55. A field added here changes Size and Read too.
void FilterColumnRecord1X2::Write(std::span<uint8_t, Size> out) const
{
    Writer w{out};
    w.Masks(Mask);
    w.Bytes(PresenceVerdicts);
    w.Byte(Highest);
    w.Byte(FirstPartMinimum);
    w.Byte(SecondPartMinimum);
    w.Byte(RunInUse);
    w.Bytes(RunMin);
    w.Bytes(RunMax);
    w.Byte(Kind);
    w.Byte(Weight);
    w.Byte(Link);
}

FilterColumnRecord1X2 FilterColumnRecord1X2::Read(std::span<const uint8_t, Size> in)
{
    FilterColumnRecord1X2 r;
    Reader d{in};
    d.Masks(r.Mask);
    d.Bytes(r.PresenceVerdicts);
    r.Highest = d.Byte();
    r.FirstPartMinimum = d.Byte();
    r.SecondPartMinimum = d.Byte();
    r.RunInUse = d.Byte();
    d.Bytes(r.RunMin);
    d.Bytes(r.RunMax);
    r.Kind = d.Byte();
    r.Weight = d.Byte();
    r.Link = d.Byte();
    return r;
}

// 6 mask bytes, 6 single bytes, 14 verdicts, 2 single bytes, 28 run bounds and 2 single bytes make
// the 58 of Size.
void SequenceFilterRecord1X2::Write(std::span<uint8_t, Size> out) const
{
    Writer w{out};
    w.Masks(Mask);
    w.Byte(Kind);
    w.Byte(Start);
    w.Byte(End);
    w.Byte(Step);
    w.Byte(Length);
    w.Byte(Size_);
    w.Bytes(CountVerdicts);
    w.Byte(Highest);
    w.Byte(RunInUse);
    w.Bytes(RunMin);
    w.Bytes(RunMax);
    w.Byte(Weight);
    w.Byte(Link);
}

SequenceFilterRecord1X2 SequenceFilterRecord1X2::Read(std::span<const uint8_t, Size> in)
{
    SequenceFilterRecord1X2 r;
    Reader d{in};
    d.Masks(r.Mask);
    r.Kind = d.Byte();
    r.Start = d.Byte();
    r.End = d.Byte();
    r.Step = d.Byte();
    r.Length = d.Byte();
    r.Size_ = d.Byte();
    d.Bytes(r.CountVerdicts);
    r.Highest = d.Byte();
    r.RunInUse = d.Byte();
    d.Bytes(r.RunMin);
    d.Bytes(r.RunMax);
    r.Weight = d.Byte();
    r.Link = d.Byte();
    return r;
}

void PointsColumnRecord1X2::Write(std::span<uint8_t, Size> out) const
{
    Writer w{out};
    w.Masks(Mask);
    w.Bytes(PointVerdicts);
    w.Byte(Highest);
    w.Byte(FirstPartMinimum);
    w.Byte(SecondPartMinimum);
    w.Byte(AdjustFlag);
    w.Byte(Weight);
    w.Byte(Link);
}

PointsColumnRecord1X2 PointsColumnRecord1X2::Read(std::span<const uint8_t, Size> in)
{
    PointsColumnRecord1X2 r;
    Reader d{in};
    d.Masks(r.Mask);
    d.Bytes(r.PointVerdicts);
    r.Highest = d.Byte();
    r.FirstPartMinimum = d.Byte();
    r.SecondPartMinimum = d.Byte();
    r.AdjustFlag = d.Byte();
    r.Weight = d.Byte();
    r.Link = d.Byte();
    return r;
}

void WeightColumnRecord1X2::Write(std::span<uint8_t, Size> out) const
{
    Writer w{out};
    // Match by match, the three sign weights together: 39 bytes, then two words and three bytes
    // make 46.
    for (const auto& match : Weights)
        w.Bytes(match);
    w.Word(Min);
    w.Word(Max);
    w.Byte(Level);
    w.Byte(Weight);
    w.Byte(Link);
}

WeightColumnRecord1X2 WeightColumnRecord1X2::Read(std::span<const uint8_t, Size> in)
{
    WeightColumnRecord1X2 r;
    Reader d{in};
    for (auto& match : r.Weights)
        d.Bytes(match);
    r.Min = d.Word();
    r.Max = d.Word();
    r.Level = d.Byte();
    r.Weight = d.Byte();
    r.Link = d.Byte();
    return r;
}

// One set of lists for the whole program, handed out for writing as well. Whoever refills it must
// change Generation, since the column tests keep an index of the records under that number.
TCompiledFilterLists1X2& CompiledFilterLists1X2()
{
    static TCompiledFilterLists1X2 compiled;
    return compiled;
}
