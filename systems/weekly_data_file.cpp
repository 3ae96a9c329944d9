// The blocks of VELMAR.SET.
#include "systems/weekly_data_file.h"

#include <array>

#include "tv/memory_stream.h"

namespace {

bool DataRemain(TStream& s)
{
    return s.Status == stOk && s.GetPos() < s.GetSize();
}

}  // namespace

void ReadWeeklyDataFile(TStream& s, TWeeklyData& data)
{
    data.Totocalcio.Read(s);
    data.Totip.Read(s);
    data.Totip.Read(s);
    std::vector<uint8_t> olderTotogol(TWeeklyDataTotogolRecord::OldSize);
    s.Read(olderTotogol.data(), olderTotogol.size());

    data.Lindoret = TLindoretRecord{};
    data.Tris = TWeeklyDataTrisRecord{};
    data.Lotto = TWeeklyDataLottoRecord{};
    data.Enalotto = TWeeklyDataEnalottoRecord{};
    bool whole = false;
    if (DataRemain(s)) {
        data.Lindoret.ReadOldForm(s);
        if (DataRemain(s)) {
            data.Tris.Read(s);
            if (DataRemain(s)) data.Lotto.ReadDraw(s);
            if (DataRemain(s)) data.Lotto.ReadPercentages(s);
            if (DataRemain(s)) data.Enalotto.Read(s);
            whole = DataRemain(s);
        }
    }
    if (whole) {
        data.Totogol.Read(s);
        data.Lindoret.Read(s);
    } else {
        TMemoryStream older(std::move(olderTotogol));
        data.Totogol.ReadOldForm(older);
    }
}

void WriteWeeklyDataFile(TStream& s, const TWeeklyData& data)
{
    data.Totocalcio.Write(s);
    data.Totip.Write(s);
    data.Totip.Write(s);
    data.Totogol.WriteFirstBytes(s);
    data.Lindoret.WriteOldForm(s);
    data.Tris.Write(s);
    data.Lotto.Write(s);
    data.Enalotto.Write(s);
    data.Totogol.Write(s);
    data.Lindoret.Write(s);
}
