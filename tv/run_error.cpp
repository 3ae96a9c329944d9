// Run-time errors: the installed reaction, by default the platform's report and exit.
#include "tv/run_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Holds the one replaceable reaction to run-time errors, ExitRunError until another is installed.
// RunError hands it the code; the handler may leave by throwing, as ThrowRunError does, and one
// that returns is followed by ExitRunError, so RunError never returns to its caller.
TRunErrorHandler& Handler()
{
    static TRunErrorHandler handler = ExitRunError;
    return handler;
}

}  // namespace

TRunError::TRunError(int code) : std::runtime_error("Runtime error " + std::to_string(code)), Code(code) {}

TRunErrorHandler SetRunErrorHandler(TRunErrorHandler handler)
{
    TRunErrorHandler old = std::move(Handler());
    // An empty handler brings the default back, so RunError never calls an empty function.
    Handler() = handler ? std::move(handler) : TRunErrorHandler(ExitRunError);
    return old;
}

void ThrowRunError(int code)
{
    throw TRunError(code);
}

void ExitRunError(int code)
{
    std::fflush(stdout);
    std::fprintf(stderr, "Runtime error %d\n", code);
    std::exit(code);
}

void RunError(int code)
{
    // Runs a copy, so a handler that installs another one does not replace the function being
    // executed.
    TRunErrorHandler handler = Handler();
    handler(code);
    ExitRunError(code);
}
