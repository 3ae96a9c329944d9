// The resource compiler: every source into one resource file, checked against the keys the program needs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "resources/compiler/rez_syntax.h"
#include "tv/resource_file.h"

// Builds every resource of one source text and puts it into rez. Throws TRezError for the first fault:
// a syntax error, a type without builder, a field that does not fit, an object its type cannot write.
void CompileRezText(const std::string& text, const std::string& fileName, TResourceFile& rez);

struct TRezCompileJob {
    std::vector<std::string> sources;  // the *.rez files, in any order
    std::string output;                // VELMAR.REZ
    std::vector<std::string> requiredKeys;  // files of keys, one a line ('#' starts a comment)
    std::string helpContexts;          // where to list the help contexts the resources name; may be empty
};

// Compiles the sources into the output, written only when everything succeeded (through a temporary
// file, so a failed build leaves nothing half written). Every fault is reported on diagnostics as
// "file:line: error: ...", one source's faults not hiding another's. Also checked: a key defined twice
// (in any sources), a key of the required list that no source defines, and every object whose type
// the compiler can read back must read back exactly what its Store wrote. The help contexts of the
// objects read back are listed in helpContexts, for the help compiler. True on success.
bool CompileResources(const TRezCompileJob& job, std::ostream& diagnostics);
