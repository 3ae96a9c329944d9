// The expansion's thread count from the affinity mask and the user's setting.
#include "expand/expansion_workers.h"

#include <sched.h>

#include <cstdlib>
#include <thread>

namespace {

constexpr int ThreadCountLimit = 256;

}  // namespace

int AllowedCpuCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    // A mask larger than the set above (a machine of more than 1024 CPUs) or no answer at all.
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware == 0 ? 1 : int(hardware);
}

std::optional<int> ThreadCountSetting(const char* text)
{
    if (!text || *text < '0' || *text > '9')
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > ThreadCountLimit)
        return std::nullopt;
    return int(value);
}

int ExpansionThreadCount(int requested)
{
    if (requested > 0)
        return requested;
    if (const std::optional<int> set = ThreadCountSetting(std::getenv("VELMAR_THREADS")))
        return *set;
    return AllowedCpuCount();
}
