// The main of every benchmark: "--smoke" asks for the suite's smoke run, in which each benchmark runs
// once (on small inputs where it has them); the benchmarks registered at run time come before the run,
// and a report of the whole run, if any, after it.
#pragma once

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

inline bool& SmokeRun()
{
    static bool smoke = false;
    return smoke;
}

inline int RunBenchmarks(int argc, char** argv, void (*registerBenchmarks)() = nullptr, void (*report)() = nullptr)
{
    static char once[] = "--benchmark_min_time=0";
    std::vector<char*> args;
    for (int a = 0; a < argc; ++a) {
        if (std::string_view(argv[a]) == "--smoke") {
            SmokeRun() = true;
            args.push_back(once);
        } else {
            args.push_back(argv[a]);
        }
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    if (report)
        report();
    benchmark::Shutdown();
    return 0;
}
