// The small dialogs and the files of the filter-list windows.
#include "conditions/filter_list_dialogs.h"

#include <algorithm>
#include <memory>

#include "conditions/condition_store.h"
#include "conditions/filter_columns_totogol.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/byte_sink.h"
#include "core/byte_source.h"
#include "core/table_memory.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "ui/resources.h"

// Runs the resource dialogs of the filter-list windows on plain byte records, and reads and writes
// list files as whole byte vectors. The edit menu and the block questions all go through
// RunFilterRecordDialog, which fills the dialog from the record and copies the fields back unless
// the user cancels. A missing desktop or resource gives the same false as a cancel, with the
// record untouched. The block questions return the numbers as typed; checking them against the
// list is left to the commands.
bool RunFilterRecordDialog(std::string_view key, std::span<uint8_t> record)
{
    if (!TProgram::Desktop)
        return false;
    std::unique_ptr<TDialog> d = LoadResource<TDialog>(key);
    if (!d)
        return false;
    // The buffer covers the larger of the record and the dialog's data, since SetData and GetData
    // work on the dialog's full size.
    std::vector<uint8_t> fields(std::max<size_t>(record.size(), d->DataSize()), 0);
    std::copy(record.begin(), record.end(), fields.begin());
    d->SetData(fields.data());
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel)
        return false;
    d->GetData(fields.data());
    std::copy_n(fields.begin(), record.size(), record.begin());
    return true;
}

uint16_t ExecFilterEditMenu(std::string_view key)
{
    uint8_t item[2] = {0, 0};
    if (!RunFilterRecordDialog(key, item))
        return FilterEditMenuCancelled;
    // The item is a 16-bit word with its low byte first.
    return uint16_t(item[0] | (item[1] << 8));
}

void TBlockDialogFields::Set(size_t at, long n)
{
    SetShortTextAt(Bytes, at, 4, std::to_string(n));
}

long TBlockDialogFields::Get(size_t at) const
{
    const long n = ReadRangeNumber(ShortTextAt(Bytes, at, 4));
    // A negative answer from ReadRangeNumber becomes 0, which the copy and move checks take as the
    // first element and the delete check refuses.
    return n < 0 ? 0 : n;
}

bool WriteFilterListFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<TFileSink> sink = TFileSink::Create(path);
    if (!sink)
        return false;
    if (!sink->Write(bytes.data(), bytes.size())) {
        sink->Finish(false);
        return false;
    }
    // Finish can fail as well, so its answer decides whether the file counts as written.
    return sink->Finish(true);
}

bool ReadFilterListFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::unique_ptr<TFileSource> source = TFileSource::Open(path);
    if (!source)
        return false;
    bytes.assign(size_t(source->Size()), 0);
    // An empty file is a successful read of no bytes, without a call to ReadAt.
    return bytes.empty() || source->ReadAt(0, bytes.data(), bytes.size());
}

std::string FilterListFileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TableMemory& FilterListMemory()
{
    TConditionStore& store = ConditionStore();
    return store.Memory ? *store.Memory : DefaultTableMemory();
}

void ShowFilterBlockMessages(const TFilterBlockResult& result)
{
    for (const EngineMessage& m : result.Messages)
        ShowConditionMessage(m.Text, m.Options);
}

bool AskCopyOrMoveBlock(bool move, int count, int& first, int& last, int& target)
{
    if (move && count == 1) {
        ShowConditionMessage("Non puoi spostare un'unico filtro !", MessageErrorOk);
        return false;
    }
    // Three texts of 4 characters with their length bytes, at 0, 5 and 10. With 5 elements the
    // dialog opens on 1, 5 and 6: the whole list, copied or moved to its end.
    TBlockDialogFields f(15);
    f.Set(0, 1);
    f.Set(5, count);
    f.Set(10, count + 1);
    if (!RunFilterRecordDialog(move ? "DgSpostaFil" : "DgCopiaFil", f.Bytes))
        return false;
    first = int(f.Get(0));
    last = int(f.Get(5));
    target = int(f.Get(10));
    return true;
}

bool AskDeleteBlock(int count, int position, int& first, int& last)
{
    if (count == 1) {
        ShowConditionMessage("Non puoi cancellare un'unico filtro !", MessageErrorOk);
        return false;
    }
    TBlockDialogFields f(10);
    // The dialog opens on the current element alone, so accepting it unchanged deletes just that
    // one.
    f.Set(0, position);
    f.Set(5, position);
    if (!RunFilterRecordDialog("DgEliminaFil", f.Bytes))
        return false;
    first = int(f.Get(0));
    last = int(f.Get(5));
    return true;
}
