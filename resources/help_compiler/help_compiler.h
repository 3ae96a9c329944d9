// The help compiler: every help source into one help file, checked against the help contexts the
// program needs.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "resources/help_compiler/help_source.h"
#include "tv/help_topic.h"

struct THelpBuiltTopic {
    std::vector<uint16_t> contexts;
    THelpTopic topic;
};

// Checks the topics of all the sources together and builds them, in the order given: a help context
// given to two topics, a name given to two topics, a cross reference to a context without a topic or to
// a name no topic has are errors, each reported where it is written.
std::vector<THelpBuiltTopic> BuildHelpTopics(const std::vector<THelpSourceTopic>& topics,
                                             std::vector<THelpDiagnostic>& errors);

// The list of required help contexts: one context a line, '#' starting a comment. A line that holds no
// help context, and a context that no topic has, are errors.
void CheckRequiredHelp(const std::string& text, const std::string& fileName, const std::vector<THelpBuiltTopic>& topics,
                       std::vector<THelpDiagnostic>& errors);

struct THelpCompileJob {
    std::vector<std::string> sources;  // the help sources, in the order their topics are written
    std::string output;                // VELMAR.HLP
    std::vector<std::string> requiredContexts;  // the lists of required help contexts; may be none
};

// Compiles the sources into the output, written only when everything succeeded (through a temporary
// file, so that a failed build leaves the previous file as it was). Every fault is reported on
// diagnostics as "file:line: error: ...". Every topic is read back from the file made, before it is
// written, to be the one built. True on success.
bool CompileHelp(const THelpCompileJob& job, std::ostream& diagnostics);
