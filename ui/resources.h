// The program's resource file VELMAR.REZ: the menu bars, the status line, the hint lists and the
// dialogs, read by key.
#pragma once

#include <memory>
#include <string>

#include "tv/resource_file.h"

class TDialog;

// Opens the file; false, with the reason in error (UTF-8, for standard output), when it is missing,
// unreadable or not a resource file.
bool OpenResourceFile(const std::string& path, std::string& error);
void CloseResourceFile();
// The open resource file; null before it is opened.
TResourceFile* ResourceFile();

// The object under key as a T, or null when the key is missing or holds another type.
template <class T>
std::unique_ptr<T> LoadResource(std::string_view key)
{
    TResourceFile* rez = ResourceFile();
    return rez ? rez->GetAs<T>(key) : nullptr;
}

// Runs a dialog of the resource file modally on a record of size bytes, as the framework's data
// transfer has it: any end but Cancel leaves the edited record in data. A missing dialog, or one
// whose data are not the record's size (the resource file of another version), runs nothing and
// touches nothing: the answer is Cancel.
uint16_t ExecResourceDialog(std::unique_ptr<TDialog> dialog, void* data, size_t size);
uint16_t ExecResourceDialog(std::string_view key, void* data, size_t size);
