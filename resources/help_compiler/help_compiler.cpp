// The help compiler: parse, check contexts, names and references, build, read back, write the file.
#include "resources/help_compiler/help_compiler.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "tv/help_file.h"
#include "tv/memory_stream.h"
#include "tv/safe_save.h"

namespace {

// Compiles help sources into one help file held in memory, and saves it only when no error was
// collected. CompileHelp drives the steps: it parses each source, resolves the topics together,
// checks the lists of required contexts, makes the file and reads it back. The steps share one
// list of errors, which grows instead of stopping the run, so one run reports as many faults as it
// can. Built topics keep the order and number of the source topics, and the read-back relies on
// that.
std::string Where(const THelpPos& pos)
{
    return pos.file + ":" + std::to_string(pos.line);
}

// Strips the carriage return too, since files are read in binary and getline leaves it at the end
// of a line. Text of blanks alone gives an empty string.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A fault of a whole file, which has no line.
void FileError(std::vector<THelpDiagnostic>& errors, const std::string& file, const std::string& message)
{
    THelpDiagnostic d;
    d.pos.file = file;
    d.message = message;
    errors.push_back(std::move(d));
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    // An empty file inserts nothing, which marks only ss as failed; text becomes empty and the
    // read still counts as a success.
    ss << f.rdbuf();
    text = ss.str();
    return true;
}

// The file made from the topics, whole, in memory; empty when it could not be made.
std::vector<uint8_t> MakeHelpFile(const std::vector<THelpBuiltTopic>& topics, std::vector<THelpDiagnostic>& errors,
                                  const std::string& output)
{
    auto stream = std::make_unique<TMemoryStream>();
    // The file takes over the stream, so this plain pointer is kept to reach the bytes later; it
    // is good only while file lives.
    TMemoryStream* bytes = stream.get();
    THelpFile file(std::move(stream));
    for (const THelpBuiltTopic& t : topics) {
        // The contexts are recorded before the topic is put, so they all lead to the place where
        // it is about to be written: contexts 10 and 11 share one stored topic.
        for (uint16_t context : t.contexts) file.RecordPositionInIndex(context);
        file.PutTopic(t.topic);
    }
    file.Flush();
    if (file.Status() != stOk) {
        FileError(errors, output, "the help file could not be made (stream status " + std::to_string(file.Status()) + ")");
        return {};
    }
    return bytes->Data();
}

// Reads every topic back from the file made, as the program will.
void CheckReadBack(const std::vector<uint8_t>& data, const std::vector<THelpBuiltTopic>& topics,
                   const std::vector<THelpSourceTopic>& sources, std::vector<THelpDiagnostic>& errors)
{
    THelpFile file(std::make_unique<TMemoryStream>(data));
    // topics[i] was built from sources[i], which gives the error its position. A topic without
    // contexts has nothing to be looked up by and is not compared.
    for (size_t i = 0; i < topics.size(); ++i) {
        for (uint16_t context : topics[i].contexts) {
            std::unique_ptr<THelpTopic> back = file.GetTopic(context);
            if (file.Status() != stOk || !file.HasTopic(context) || !(*back == topics[i].topic)) {
                errors.push_back({sources[i].pos, "the topic of the help context " + std::to_string(context) +
                                                      " does not read back as it was written"});
            }
        }
    }
}

}  // namespace

std::vector<THelpBuiltTopic> BuildHelpTopics(const std::vector<THelpSourceTopic>& topics,
                                             std::vector<THelpDiagnostic>& errors)
{
    // Both maps are filled from all the topics before any reference is resolved, so a reference
    // may lead forward or into another source. They point into topics, which must not change
    // meanwhile.
    std::map<uint16_t, const THelpSourceTopic*> byContext;
    std::map<std::string, const THelpSourceTopic*> byName;
    for (const THelpSourceTopic& t : topics) {
        for (uint16_t context : t.contexts) {
            // emplace keeps the first entry, so each later duplicate is reported against the first
            // topic that took the context.
            auto [it, added] = byContext.emplace(context, &t);
            if (!added) {
                errors.push_back({t.pos, "the help context " + std::to_string(context) + " already has a topic at " +
                                             Where(it->second->pos)});
            }
        }
        // Unnamed topics stay out of the map, or they would clash with one another.
        if (!t.name.empty()) {
            auto [it, added] = byName.emplace(t.name, &t);
            if (!added) {
                errors.push_back({t.pos, "the name '" + t.name + "' is already given to the topic at " + Where(it->second->pos)});
            }
        }
    }

    std::vector<THelpBuiltTopic> built;
    for (const THelpSourceTopic& t : topics) {
        THelpBuiltTopic b;
        b.contexts = t.contexts;
        for (const THelpSourceParagraph& p : t.paragraphs) {
            std::vector<TCrossRef> refs;
            for (const THelpSourceRef& r : p.refs) {
                TCrossRef ref;
                ref.Offset = r.offset;
                ref.Length = r.length;
                // A target is tried as a number first, so a topic whose name reads as a context
                // cannot be reached by that name.
                if (ParseHelpContext(r.target, ref.Ref)) {
                    if (!byContext.count(ref.Ref)) {
                        errors.push_back({r.pos, "the cross reference leads to the help context " + r.target +
                                                     ", which has no topic"});
                    }
                } else {
                    auto it = byName.find(r.target);
                    if (it == byName.end()) {
                        errors.push_back({r.pos, "the cross reference leads to '" + r.target + "', but no topic has that name"});
                    } else if (!it->second->contexts.empty()) {
                        // The first context stands for the topic: with contexts 20 and 21, the
                        // reference stores 20.
                        ref.Ref = it->second->contexts.front();
                    }
                }
                refs.push_back(ref);
            }
            // Comes after the references, so those of an overlong paragraph are still checked. A
            // text of 65535 bytes is kept, one of 65536 is left out.
            if (p.text.size() > 0xFFFF) continue;  // already reported by the parser
            b.topic.AddParagraph(p.text, p.wrap, refs);
        }
        // One topic is added for each source topic even after errors, which keeps the two lists in
        // step.
        built.push_back(std::move(b));
    }
    return built;
}

void CheckRequiredHelp(const std::string& text, const std::string& fileName, const std::vector<THelpBuiltTopic>& topics,
                       std::vector<THelpDiagnostic>& errors)
{
    std::set<uint16_t> defined;
    for (const THelpBuiltTopic& t : topics) defined.insert(t.contexts.begin(), t.contexts.end());
    std::istringstream lines(text);
    std::string line;
    // n is counted in the loop header, so lines skipped by continue still count and the reported
    // numbers match the file.
    for (int n = 1; std::getline(lines, line); ++n) {
        // Without a '#', find gives npos and the whole line is kept; "100 # intro" becomes "100 ".
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word, extra;
        // The second word is read only to detect it: "100 200" leaves "200" in extra and is
        // refused.
        words >> word >> extra;
        if (word.empty()) continue;
        uint16_t context;
        if (!ParseHelpContext(word, context) || !extra.empty()) {
            errors.push_back({{fileName, n}, "expected one help context (0..65535) on the line, found '" + Trim(line) + "'"});
            continue;
        }
        if (!defined.count(context)) {
            errors.push_back({{fileName, n}, "the help context " + word + " has no topic in the help sources"});
        }
    }
}

bool CompileHelp(const THelpCompileJob& job, std::ostream& diagnostics)
{
    std::vector<THelpDiagnostic> errors;
    std::vector<THelpSourceTopic> sources;
    for (const std::string& source : job.sources) {
        std::string text;
        if (!ReadFile(source, text)) {
            FileError(errors, source, "cannot read the file");
            // Goes on with the other sources. References into the unreadable one may then be
            // reported as well, as its topics are absent.
            continue;
        }
        std::vector<THelpSourceTopic> topics = ParseHelpSource(text, source, errors);
        for (THelpSourceTopic& t : topics) sources.push_back(std::move(t));
    }
    std::vector<THelpBuiltTopic> topics = BuildHelpTopics(sources, errors);
    for (const std::string& list : job.requiredContexts) {
        std::string text;
        if (!ReadFile(list, text))
            FileError(errors, list, "cannot read the file");
        else
            CheckRequiredHelp(text, list, topics, errors);
    }
    std::vector<uint8_t> data;
    if (errors.empty()) data = MakeHelpFile(topics, errors, job.output);
    // Tested again because MakeHelpFile may itself have added an error, and then data is empty.
    if (errors.empty()) CheckReadBack(data, topics, sources, errors);

    for (const THelpDiagnostic& e : errors) diagnostics << e.Text() << "\n";
    if (!errors.empty()) {
        diagnostics << errors.size() << (errors.size() == 1 ? " error" : " errors") << ", " << job.output << " not written\n";
        return false;
    }
    // Reached only with an empty error list; a failed save is reported directly, without the
    // count.
    if (!SafeSave(job.output, [&](TStream& s) { s.Write(data.data(), data.size()); }, 4096)) {
        diagnostics << job.output << ": error: cannot write the file\n";
        return false;
    }
    return true;
}
