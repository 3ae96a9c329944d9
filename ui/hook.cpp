// The registry of the hooks and the box of an unfilled one.
#include "ui/hook.h"

#include <algorithm>
#include <mutex>

#include "tv/codepage.h"
#include "ui/message_box.h"

namespace {

// A table may first be asked for on the engine's thread.
std::mutex& RegistryMutex()
{
    // As a function-local static, the mutex is built on first use, so a hook defined at namespace
    // scope in another file can register before main runs.
    static std::mutex mutex;
    return mutex;
}

std::vector<const THookBase*>& Registry()
{
    static std::vector<const THookBase*> hooks;
    return hooks;
}

}  // namespace

THookBase::THookBase(std::string_view name, THookUnfilled unfilled) : name_(name), unfilled_(unfilled)
{
    std::lock_guard lock(RegistryMutex());
    Registry().push_back(this);
}

THookBase::~THookBase()
{
    std::lock_guard lock(RegistryMutex());
    std::vector<const THookBase*>& hooks = Registry();
    // Removal keeps the order in which the remaining hooks were made.
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

void THookBase::SayNotActive() const
{
    if (unfilled_ == THookUnfilled::SaysNotActive)
        ShowFunctionNotActive();
}

std::vector<const THookBase*> AllHooks()
{
    // The copy is made under the lock and the lock released on return, so callers walk their own
    // list. The pointers in it don't own the hooks and dangle once a hook is destroyed.
    std::lock_guard lock(RegistryMutex());
    return Registry();
}

std::vector<std::string> UnfilledHookNames()
{
    std::vector<std::string> names;
    for (const THookBase* hook : AllHooks())
        if (!hook->Filled())
            names.push_back(hook->Name());
    return names;
}

void ClearAllHooks()
{
    // The lock is held through every Clear and isn't recursive: a routine whose captured objects
    // make or destroy a hook as they go would deadlock here.
    std::lock_guard lock(RegistryMutex());
    for (const THookBase* hook : Registry())
        const_cast<THookBase*>(hook)->Clear();
}

void ShowFunctionNotActive()
{
    AppMessageBox("Funzione non attiva in questa versione"_cp, mfWarning | mfOKButton);
}
