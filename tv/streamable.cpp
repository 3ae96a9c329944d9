// The table of registered stream types.
#include "tv/streamable.h"

#include <unordered_map>

#include "tv/run_error.h"
#include "tv/stream.h"

namespace {

// Keeps the registered types in one table, found by number when reading and by C++ type when
// writing. A type without a Load goes to writers, so its number may also serve a loader, and
// reading does not find it.
struct TTypeTable {
    std::unordered_map<uint16_t, TStreamRec> loaders;
    std::unordered_map<uint16_t, TStreamRec> writers;  // the types that are only written
    std::unordered_map<std::type_index, TStreamRec> byType;
};

TTypeTable& Table()
{
    // Built on first use, so types can register while other statics are still being constructed.
    static TTypeTable table;
    return table;
}

}  // namespace

void TStreamable::Store(TStream& s) const
{
    s.Error(stPutError, 0);
}

void RegisterType(const TStreamRec& rec)
{
    TTypeTable& table = Table();
    auto& sameKind = rec.Load ? table.loaders : table.writers;
    if (rec.ObjType == 0 || table.byType.count(rec.Type) != 0 || sameKind.count(rec.ObjType) != 0) {
        RunError(reStreamRegistration);
    }
    table.byType.emplace(rec.Type, rec);
    sameKind.emplace(rec.ObjType, rec);
}

const TStreamRec* FindStreamType(uint16_t objType)
{
    const TTypeTable& table = Table();
    auto it = table.loaders.find(objType);
    // Map entries stay put when the table grows, so later registrations leave this pointer valid.
    return it == table.loaders.end() ? nullptr : &it->second;
}

const TStreamRec* FindStreamType(std::type_index type)
{
    const TTypeTable& table = Table();
    auto it = table.byType.find(type);
    return it == table.byType.end() ? nullptr : &it->second;
}
