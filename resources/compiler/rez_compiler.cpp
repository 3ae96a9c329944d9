// The resource compiler: parse, build, store, read back, check the required keys, write the file.
#include "resources/compiler/rez_compiler.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <typeindex>

#include "resources/compiler/rez_builder.h"
#include "resources/compiler/rez_help_contexts.h"
#include "tv/memory_stream.h"
#include "tv/safe_save.h"

namespace {

// Turns resource sources into one resource file held in memory and saves it only at the end.
// CompileResources reads each source, parses it, and passes its resources one at a time to
// PutBuilt, which builds the object and stores it under its key. It then reads the objects back,
// collecting their help contexts, checks the required keys and writes the output. The steps share
// one error count: faults are reported and work goes on where it can, but a count above zero stops
// the save. CompileRezText is the short path, without those checks, and lets the first TRezError
// out.
void PutBuilt(const TRezResource& r, TResourceFile& rez)
{
    std::unique_ptr<TStreamable> obj = BuildRezObject(r.object);
    // The type looked up is that of the object made, not the name in the source: a TStringList
    // source, for one, yields a TStrListMaker.
    if (!FindStreamType(std::type_index(typeid(*obj)))) {
        throw TRezError(r.object.pos, "the type " + r.object.text + " is not registered for streams");
    }
    rez.Put(obj.get(), r.key);
    if (rez.Status() != stOk) {
        throw TRezError(r.object.pos, "the object of \"" + r.key + "\" cannot be written (stream status " +
                                          std::to_string(rez.Status()) + ")");
    }
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    // An empty file gives an empty text and still counts as read; on failure text keeps its old
    // value.
    std::ostringstream ss;
    ss << f.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

void CompileRezText(const std::string& text, const std::string& fileName, TResourceFile& rez)
{
    // The whole text is parsed before the first object is stored, so a syntax error leaves rez
    // untouched, while a build fault leaves the earlier resources in it.
    for (const TRezResource& r : ParseRez(text, fileName)) PutBuilt(r, rez);
}

bool CompileResources(const TRezCompileJob& job, std::ostream& diagnostics)
{
    int errors = 0;
    auto report = [&](const std::string& message) {
        diagnostics << message << "\n";
        ++errors;
    };

    auto stream = std::make_unique<TMemoryStream>();
    // rez takes over the stream, so this plain pointer is the way back to the bytes at the end.
    TMemoryStream* bytes = stream.get();
    TResourceFile rez(std::move(stream));
    std::map<std::string, TRezPos> defined;

    for (const std::string& source : job.sources) {
        if (rez.Status() != stOk) break;
        std::string text;
        if (!ReadFile(source, text)) {
            report(source + ": error: cannot read the file");
            continue;
        }
        std::vector<TRezResource> resources;
        try {
            resources = ParseRez(text, source);
        } catch (const TRezError& e) {
            report(e.what());
            continue;
        }
        for (const TRezResource& r : resources) {
            // emplace keeps the first position, even if that object then fails to build. With
            // Hints at a.rez:3 and b.rez:7, the error stands at b.rez:7 and names a.rez:3.
            auto [it, added] = defined.emplace(r.key, r.pos);
            if (!added) {
                report(TRezError(r.pos, "the key \"" + r.key + "\" is already defined at " + it->second.file + ":" +
                                            std::to_string(it->second.line)).what());
                continue;
            }
            try {
                PutBuilt(r, rez);
            } catch (const TRezError& e) {
                report(e.what());
                // A failed Put leaves the resource file unusable: nothing further can be checked.
                if (rez.Status() != stOk) break;
            }
        }
    }

    // Every object is read back with the program's own Load where the compiler knows it.
    rez.Flush();
    std::map<uint16_t, std::string> contexts;
    for (int i = 0; i < rez.Count() && errors == 0; ++i) {
        const std::string& key = rez.KeyAt(i);
        TStream& s = rez.Stream();
        std::unique_ptr<TStreamable> obj = rez.Get(key);
        // Nothing came back because the type number left in ErrorInfo is not registered here, so
        // there is no Load to try and this is no error.
        if (!obj && s.Status == stGetError && FindStreamType(uint16_t(s.ErrorInfo)) == nullptr) continue;
        if (s.Status != stOk) {
            const TRezPos& pos = defined[key];
            report(TRezError(pos, "the object of \"" + key + "\" does not read back as it was written (stream status " +
                                      std::to_string(s.Status) + ")").what());
        }
        if (obj) CollectHelpContexts(*obj, key, contexts);
    }

    for (const std::string& required : job.requiredKeys) {
        if (rez.Status() != stOk) break;
        std::string text;
        if (!ReadFile(required, text)) {
            report(required + ": error: cannot read the file");
            continue;
        }
        std::istringstream lines(text);
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            size_t a = line.find_first_not_of(" \t\r");
            size_t b = line.find_last_not_of(" \t\r");
            if (a == std::string::npos || line[a] == '#') continue;
            // Blanks around the key go, blanks inside stay: in "  Hints" a is 2 and b is 6, giving
            // 5 characters.
            std::string key = line.substr(a, b - a + 1);
            if (!rez.Contains(key)) {
                report(TRezError(TRezPos{required, n}, "the key \"" + key + "\" is not defined by any resource source").what());
            }
        }
    }

    if (errors > 0) {
        diagnostics << errors << (errors == 1 ? " error" : " errors") << ", " << job.output << " not written\n";
        return false;
    }
    if (rez.Status() != stOk) {
        diagnostics << job.output << ": error: the resource file could not be made\n";
        return false;
    }
    const std::vector<uint8_t>& data = bytes->Data();
    if (!SafeSave(job.output, [&](TStream& s) { s.Write(data.data(), data.size()); }, 4096)) {
        diagnostics << job.output << ": error: cannot write the file\n";
        return false;
    }
    if (!job.helpContexts.empty()) {
        const std::string list = HelpContextList(contexts);
        if (!SafeSave(job.helpContexts, [&](TStream& s) { s.Write(list.data(), list.size()); }, 4096)) {
            diagnostics << job.helpContexts << ": error: cannot write the file\n";
            return false;
        }
    }
    return true;
}
