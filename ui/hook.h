// A hook: a routine that a floor of the program calls and a floor above it supplies, filled by the
// application at start. It is how a lower floor reaches up (the menu marks, the file-name indicator,
// the screen saver, the expansion's calls into the reduction, the analysis and the reports) and how
// every routine of a subsystem not built yet is reached: until it is filled, a hook the user asked for
// shows "Funzione non attiva in questa versione", and every hook can be listed by name, so that a
// placeholder's end is visible.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// What an unfilled hook does besides giving its fallback: shows the program's "Funzione non attiva"
// box (a command or a choice the user made), or nothing (a refresh or a feed that runs unasked,
// perhaps off the main thread, where a box would be noise).
enum class THookUnfilled : uint8_t { SaysNotActive, Quiet };

class THookBase {
public:
    THookBase(std::string_view name, THookUnfilled unfilled);
    virtual ~THookBase();
    THookBase(const THookBase&) = delete;
    THookBase& operator=(const THookBase&) = delete;

    // "Table.Routine".
    const std::string& Name() const { return name_; }
    virtual bool Filled() const = 0;
    virtual void Clear() = 0;

protected:
    // The box of a routine that is not there, for a hook that says so.
    void SayNotActive() const;

private:
    std::string name_;
    THookUnfilled unfilled_;
};

// Every hook whose table exists, in the order they were made.
std::vector<const THookBase*> AllHooks();
// The names of those not filled.
std::vector<std::string> UnfilledHookNames();
// Every hook back to unfilled, as the application leaves (and a test that filled them).
void ClearAllHooks();

// The box an unfilled hook shows.
void ShowFunctionNotActive();

template <class Signature>
class THook;

template <class R, class... Args>
class THook<R(Args...)> : public THookBase {
public:
    using Routine = std::function<R(Args...)>;

    // fallback gives the result (and sets the out arguments) of an unfilled hook; without one an
    // unfilled hook gives a value-initialised R.
    explicit THook(std::string_view name, THookUnfilled unfilled = THookUnfilled::SaysNotActive, Routine fallback = {})
        : THookBase(name, unfilled), fallback_(std::move(fallback))
    {
    }

    THook& operator=(Routine routine)
    {
        routine_ = std::move(routine);
        return *this;
    }

    R operator()(Args... args) const
    {
        if (routine_)
            return routine_(std::forward<Args>(args)...);
        SayNotActive();
        if (fallback_)
            return fallback_(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }

    bool Filled() const override { return bool(routine_); }
    void Clear() override { routine_ = nullptr; }
    const Routine& Filling() const { return routine_; }

private:
    Routine routine_;
    Routine fallback_;
};
