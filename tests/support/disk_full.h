// A disk that fills up, for the tests of saves: writes beyond a size are refused while it lasts.
#pragma once

#include <signal.h>
#include <sys/resource.h>

// Writes beyond a size are refused, as on a full disk.
class TDiskFull {
public:
    explicit TDiskFull(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TDiskFull()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    TDiskFull(const TDiskFull&) = delete;
    TDiskFull& operator=(const TDiskFull&) = delete;

private:
    rlimit old_;
    sighandler_t oldHandler_;
};
