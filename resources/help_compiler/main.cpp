// velmar_helpc: compiles the help sources into VELMAR.HLP at build time.
//     velmar_helpc -o VELMAR.HLP [-r required_help.txt]... source.hlp.txt...
#include <cstring>
#include <iostream>

#include "resources/help_compiler/help_compiler.h"

namespace {

int Usage()
{
    std::cerr << "usage: velmar_helpc -o OUTPUT [-r REQUIRED_CONTEXTS]... SOURCE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    THelpCompileJob job;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            job.output = argv[++i];
        } else if (std::strcmp(argv[i], "-r") == 0 && i + 1 < argc) {
            job.requiredContexts.push_back(argv[++i]);
        } else if (argv[i][0] == '-') {
            return Usage();
        } else {
            job.sources.push_back(argv[i]);
        }
    }
    if (job.output.empty()) return Usage();
    return CompileHelp(job, std::cerr) ? 0 : 1;
}
