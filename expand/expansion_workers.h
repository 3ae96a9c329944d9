// How many threads an expansion tests with: the CPUs the process may run on, or the number the user
// set in VELMAR_THREADS.
#pragma once

#include <optional>

// The CPUs the calling thread may run on (its affinity mask, which the threads it starts inherit);
// at least 1.
int AllowedCpuCount();

// The value of VELMAR_THREADS: a whole number 1..256, or nothing when the variable is unset or holds
// anything else.
std::optional<int> ThreadCountSetting(const char* text);

// The threads a job uses: the number it asks for when above 0, else the setting, else the allowed
// CPUs.
int ExpansionThreadCount(int requested);
