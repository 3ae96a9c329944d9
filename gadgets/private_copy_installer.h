// The installer of private copies: the package of the folder PRIVATI of the data directory (prepared
// outside the program) copied file by file to a directory the user names, a removable medium
// mounted there for instance, with a prompt before each of its two disks. Every copy is checked (its
// size against the original's) and every failure is collected and told at the end.
#pragma once

#include <string>
#include <vector>

// One file of the package: its name, and the disk (1 or 2) it belongs to.
struct TPackageFile {
    std::string Name;
    int Disk = 1;
};

// The files to copy from the package directory: the two-disk package when PROGRAMM.LZH is there,
// otherwise the older one-disk one.
std::vector<TPackageFile> PrivateCopyPackage(const std::string& packageDir);

// Copies packageDir + name (found regardless of case) to targetDir + name through a temporary file
// renamed into place, so that a failed copy leaves no half file and no earlier file lost. Empty when
// the copy is whole; otherwise the reason.
std::string CopyFileToInstallDisk(const std::string& packageDir, const std::string& name, const std::string& targetDir);

// Command 223.
void WritePrivateCopyInstallDisks();
