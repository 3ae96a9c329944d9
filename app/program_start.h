// The program from its start to its end: the banner, the one command-line option, the application's
// run and the exit status.
#pragma once

#include <cstdint>
#include <string>

// The size in bytes that "/F" followed by kilobytes (1..10240) asks for, 0 for any other parameter.
uint32_t SwapFileSizeFromParameter(const std::string& parameter);
// Runs the program on the terminal; gives the process's exit status.
int RunProgram(int argc, char** argv);
