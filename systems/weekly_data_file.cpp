// The blocks of VELMAR.SET.
#include "systems/weekly_data_file.h"

#include <algorithm>
#include <array>
#include <vector>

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
    // the first bytes of the Totogol record as they lie in it, over what the record held
    TMemoryStream totogol;
    data.Totogol.Write(totogol);
    std::vector<uint8_t> record = totogol.Data();
    s.Read(record.data(), TWeeklyDataTotogolRecord::OldSize);

    data.Lindoret = TLindoretRecord{};
    data.Tris = TWeeklyDataTrisRecord{};
    data.Lotto = TWeeklyDataLottoRecord{};
    data.Enalotto = TWeeklyDataEnalottoRecord{};
    bool trisRead = false, whole = false;
    if (DataRemain(s)) {
        data.Lindoret.ReadOldForm(s);
        if (DataRemain(s)) {
            data.Tris.Read(s);
            trisRead = true;
            if (DataRemain(s)) data.Lotto.ReadDraw(s);
            if (DataRemain(s)) data.Lotto.ReadPercentages(s);
            if (DataRemain(s)) data.Enalotto.Read(s);
            whole = DataRemain(s);
        }
    }
    if (whole) {
        data.Totogol.Read(s);
        data.Lindoret.Read(s);
        return;
    }
    if (trisRead) {
        // the block's matches 31 and 32 and its percentages are not to be trusted without the
        // whole record after it
        for (size_t at : {680u, 691u, 702u, 713u}) record[at] = 0;
        std::fill(record.begin() + 728, record.end(), 0);
    }
    TMemoryStream bytes(std::move(record));
    data.Totogol.Read(bytes);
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
