// Whole-file reads and safe writes of VELMAR.CFG and VELMAR.SET.
#include "systems/settings_file_io.h"

#include <cerrno>
#include <algorithm>
#include <memory>
#include <vector>

#include "systems/scrambled_stream.h"
#include "systems/weekly_data_file.h"
#include "tv/buf_stream.h"

namespace {

template <class Stream, class Record, class ReadFn>
TLoadResult ReadWhole(const std::string& path, Record& into, ReadFn read)
{
    Stream s(path, stOpenRead, 1024);
    if (s.Status != stOk) return s.ErrorInfo == ENOENT ? TLoadResult::Missing : TLoadResult::OpenFailed;
    auto scratch = std::make_unique<Record>(into);
    read(s, *scratch);
    if (s.Status != stOk) return TLoadResult::ReadFailed;
    into = *scratch;
    return TLoadResult::Loaded;
}

template <class Stream, class WriteFn>
TSaveResult WriteWhole(const std::string& path, WriteFn write)
{
    Stream s(path, stCreateSafe, 1024);
    if (s.Status != stOk) return TSaveResult::CreateFailed;
    write(s);
    return s.Commit() ? TSaveResult::Saved : TSaveResult::WriteFailed;
}

}  // namespace

TLoadResult ReadConfigFile(const std::string& path, TConfigSettings& settings)
{
    return ReadWhole<TScrambledStream>(path, settings, [](TStream& s, TConfigSettings& c) { c.Read(s); });
}

TSaveResult WriteConfigFile(const std::string& path, const TConfigSettings& settings)
{
    return WriteWhole<TScrambledStream>(path, [&](TStream& s) { settings.Write(s); });
}

TLoadResult ReadWeeklyDataFileAt(const std::string& path, TWeeklyData& data)
{
    return ReadWhole<TBufStream>(path, data, [](TStream& s, TWeeklyData& d) { ReadWeeklyDataFile(s, d); });
}

TSaveResult WriteWeeklyDataFileAt(const std::string& path, const TWeeklyData& data)
{
    return WriteWhole<TBufStream>(path, [&](TStream& s) { WriteWeeklyDataFile(s, data); });
}

bool ReadConfigBytesAt(const std::string& path, int32_t offset, void* bytes, size_t count)
{
    TScrambledStream s(path, stOpenRead, 1024);
    if (s.Status != stOk) return false;
    std::vector<uint8_t> plain(count);
    s.Seek(offset);
    s.Read(plain.data(), count);
    if (s.Status != stOk) return false;
    std::copy(plain.begin(), plain.end(), static_cast<uint8_t*>(bytes));
    return true;
}

std::string CannotOpenMessage(const std::string& dir, const std::string& name)
{
    return "Non posso aprire il file " + dir + name + " .";
}

std::string ReadErrorMessage(const std::string& dir, const std::string& name)
{
    return "Errore leggendo il file " + dir + name + " .";
}

std::string CannotCreateMessage(const std::string& dir, const std::string& name)
{
    return "Non posso creare " + dir + name + " .";
}
