// The help contexts a resource file names: those of its views (through every group) and of its menu
// items (through every submenu), listed so that the help compiler can check that each has a topic.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tv/streamable.h"

// Adds every help context of obj but hcNoContext, each with the key it was first found under.
void CollectHelpContexts(const TStreamable& obj, const std::string& key, std::map<uint16_t, std::string>& contexts);

// The list in the help compiler's form of required contexts: one context a line, its key as a comment.
std::string HelpContextList(const std::map<uint16_t, std::string>& contexts);
