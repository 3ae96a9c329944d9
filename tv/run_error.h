// Run-time errors with the platform's numbers, and the replaceable reaction to them.
#pragma once

#include <functional>
#include <stdexcept>

enum : int {
    reStreamRegistration = 212,  // a stream type number 0 or registered twice
    reCollectionIndex = 213,     // a collection index out of range
    reCollectionOverflow = 214,  // a collection that cannot grow
};

// What a handler that unwinds throws: the program's command loop catches it and shows the number.
struct TRunError : std::runtime_error {
    explicit TRunError(int code);
    int Code;
};

using TRunErrorHandler = std::function<void(int code)>;

// The default reaction writes "Runtime error N" to the standard error and ends the program with exit
// code N, as the platform does before the program can recover. The program installs ThrowRunError once
// its command loop runs; tests install it to catch the error. Gives the handler that was installed.
TRunErrorHandler SetRunErrorHandler(TRunErrorHandler handler);
void ThrowRunError(int code);
[[noreturn]] void ExitRunError(int code);

// Calls the installed handler; a handler that returns is followed by the default reaction.
[[noreturn]] void RunError(int code);
