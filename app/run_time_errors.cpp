// The recovery from run-time errors.
#include "app/run_time_errors.h"

#include <new>
#include <string>

#include "tv/codepage.h"
#include "tv/memory_driver.h"
#include "tv/run_error.h"
#include "ui/message_box.h"

namespace {

// Changed together with the run-error handler: true goes with ThrowRunError, false with
// ExitRunError.
bool recoveryPoint = false;
int lastCaught = 0;

}  // namespace

void SetRecoveryPoint()
{
    recoveryPoint = true;
    SetRunErrorHandler(ThrowRunError);
}

void ClearRecoveryPoint()
{
    recoveryPoint = false;
    SetRunErrorHandler(ExitRunError);
}

bool RecoveryPointReached()
{
    return recoveryPoint;
}

// Rethrows the stored exception so that the catch clauses can sort it by type; e must hold one,
// since rethrowing a null pointer is undefined.
int RunErrorNumberOf(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const TRunError& error) {
        return error.Code;
    } catch (const std::bad_alloc&) {
        return 203;
    } catch (...) {
        return 255;
    }
}

std::string RunErrorMessage(int number)
{
    return "Errore "_cp + std::to_string(number) + " : salvare il sistema e rivolgersi all'assistenza tecnica."_cp;
}

bool RunWithRecovery(const std::function<void()>& command)
{
    // Without a recovery point nothing is caught here: an exception passes on to the caller and no
    // number is recorded.
    if (!recoveryPoint) {
        command();
        return true;
    }
    int number = 0;
    try {
        command();
        return true;
    } catch (const TInputExhausted&) {
        // a test that queued too little: not an error of the command
        throw;
    } catch (...) {
        number = RunErrorNumberOf(std::current_exception());
    }
    // Kept before the box opens, so the number stays even if the box fails; a later command that
    // succeeds does not reset it.
    lastCaught = number;
    AppMessageBox(RunErrorMessage(number), mfError | mfOKButton);
    return false;
}

int LastCaughtRunError()
{
    return lastCaught;
}
