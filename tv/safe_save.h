// Saving a file without ever losing the one it replaces.
#pragma once

#include <functional>
#include <string>

#include "tv/stream.h"

// Writes the file through a buffered stream opened with stCreateSafe (a temporary file in the same
// directory), then flushes, syncs and renames it over path. True when the new file is in place. When
// the stream ends in error, or write throws, the temporary file is removed and the old file stays as it
// was. A stream of another class (the configuration file's scrambling stream) is opened with
// stCreateSafe and finished with TDosStream::Commit in the same way.
bool SafeSave(const std::string& path, const std::function<void(TStream&)>& write, size_t bufSize = 1024);
