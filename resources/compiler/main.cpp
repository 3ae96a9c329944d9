// velmar_rezc: compiles the resource sources into VELMAR.REZ at build time.
//     velmar_rezc -o VELMAR.REZ [-r required_keys.txt]... [-c help_contexts.txt] source.rez...
#include <cstring>
#include <iostream>

#include "resources/compiler/app_control_builders.h"
#include "resources/compiler/condition_builders.h"
#include "resources/compiler/file_builders.h"
#include "resources/compiler/matrix_builders.h"
#include "resources/compiler/rez_compiler.h"
#include "resources/compiler/standard_builders.h"
#include "resources/compiler/view_builders.h"
#include "resources/compiler/shell_builders.h"
#include "resources/compiler/weekly_data_builders.h"
#include "tv/collections.h"
#include "tv/string_list.h"

namespace {

// The stream types and the builders the resources use; a library that adds types to the resources adds
// its registration calls here.
void RegisterEverything()
{
    RegisterObjects();
    RegisterStringList();
    RegisterStrListMaker();
    RegisterStandardRezBuilders();
    RegisterViewRezBuilders();
    RegisterAppControlRezBuilders();
    RegisterConditionRezBuilders();
    RegisterShellRezBuilders();
    RegisterFileRezBuilders();
    RegisterWeeklyDataRezBuilders();
    RegisterMatrixRezBuilders();
}

int Usage()
{
    std::cerr << "usage: velmar_rezc -o OUTPUT [-r REQUIRED_KEYS]... [-c HELP_CONTEXTS] SOURCE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    TRezCompileJob job;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            job.output = argv[++i];
        } else if (std::strcmp(argv[i], "-r") == 0 && i + 1 < argc) {
            job.requiredKeys.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "-c") == 0 && i + 1 < argc) {
            job.helpContexts = argv[++i];
        } else if (argv[i][0] == '-') {
            return Usage();
        } else {
            job.sources.push_back(argv[i]);
        }
    }
    if (job.output.empty()) return Usage();
    RegisterEverything();
    return CompileResources(job, std::cerr) ? 0 : 1;
}
