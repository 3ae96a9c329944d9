// Saving through a temporary file renamed over the old one.
#include "tv/safe_save.h"

#include "tv/buf_stream.h"

bool SafeSave(const std::string& path, const std::function<void(TStream&)>& write, size_t bufSize)
{
    TBufStream s(path, stCreateSafe, bufSize);
    if (s.Status != stOk) return false;
    write(s);
    return s.Commit();
}
