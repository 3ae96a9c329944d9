// Whole-file reads and safe writes of VELMAR.CFG and VELMAR.SET.
#include "systems/settings_file_io.h"

#include <cerrno>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "systems/config_scramble_key.h"
#include "systems/scrambled_stream.h"
#include "systems/weekly_data_file.h"
#include "tv/buf_stream.h"

namespace {

// Reads and writes the two files whole through a pair of templates: one fills a scratch record and
// copies it out after a good read, the other writes to a stream opened for safe creation and
// commits it at the end. Configuration reads open the file twice, first plainly to tell the key
// from the raw bytes, then through the descrambling stream with that key. Failures come back as
// result codes or false, and showing the messages built here is left to the callers.
TLoadResult OpenResult(const TStream& s)
{
    return s.ErrorInfo == ENOENT ? TLoadResult::Missing : TLoadResult::OpenFailed;
}

// The key arguments are none for the plain stream and one byte for the scrambled one, so one body
// fits both constructors.
template <class Stream, class Record, class ReadFn, class... KeyArg>
TLoadResult ReadWhole(const std::string& path, Record& into, ReadFn read, KeyArg... key)
{
    Stream s(path, stOpenRead, 1024, key...);
    if (s.Status != stOk) return OpenResult(s);
    // The scratch starts as a copy of the caller's record, so that fields the read does not fill
    // still hold their present values when it is copied back.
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
    // The result rests on Commit alone, so Commit must also answer for errors met while writing.
    return s.Commit() ? TSaveResult::Saved : TSaveResult::WriteFailed;
}

}  // namespace

TLoadResult ConfigFileKey(const std::string& path, uint8_t& key)
{
    TBufStream s(path, stOpenRead, 1024);
    if (s.Status != stOk) return OpenResult(s);
    // A negative size counts as 0 and a larger file is cut to ConfigFileSize, which bounds the
    // buffer.
    std::vector<uint8_t> bytes(size_t(std::clamp<int32_t>(s.GetSize(), 0, ConfigFileSize)));
    s.Read(bytes.data(), bytes.size());
    if (s.Status != stOk) return TLoadResult::ReadFailed;
    const std::optional<uint8_t> found = RecogniseConfigScrambleKey(bytes);
    if (!found) return TLoadResult::ReadFailed;
    key = *found;
    return TLoadResult::Loaded;
}

TLoadResult ReadConfigFile(const std::string& path, TConfigSettings& settings)
{
    uint8_t key = 0;
    const TLoadResult recognised = ConfigFileKey(path, key);
    if (recognised != TLoadResult::Loaded) return recognised;
    return ReadWhole<TScrambledStream>(path, settings, [](TStream& s, TConfigSettings& c) { c.Read(s); }, key);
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
    uint8_t key = 0;
    if (ConfigFileKey(path, key) != TLoadResult::Loaded) return false;
    TScrambledStream s(path, stOpenRead, 1024, key);
    if (s.Status != stOk) return false;
    std::vector<uint8_t> plain(count);
    // The key is the same at every position, so descrambling can begin at any offset.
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
