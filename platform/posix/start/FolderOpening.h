#pragma once
// Carries out a FolderInstead plan (StartPlan.h): the folder's opener is
// started detached, and the notice goes to stderr and, through gdbus, to
// the desktop's notifications, once per run for each reason. One object
// serves the menu's thread and the watchers of starts that fail
// (StartWatch.h), so what has been said is kept under a lock.

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/posix/start/StartPlan.h"

namespace discmenu {

class FolderOpening {
public:
    // gdbus: its path, nothing where it is not installed. environment: what
    // the opener and gdbus get (ProgramEnvironment.h).
    FolderOpening(std::optional<std::string> gdbus, std::vector<std::string> environment)
        : m_gdbus(std::move(gdbus)), m_environment(std::move(environment)) {}

    // Starts plan.opener (where there is one) with `environment`, then says
    // the notice. Returns the opener's errno where it cannot be started (0
    // when it started), and then says nothing.
    int open(const FolderInstead& plan, const std::vector<std::string>& environment);
    // The same with the environment given at construction.
    int open(const FolderInstead& plan) { return open(plan, m_environment); }

private:
    void say(const FolderInstead& plan);

    std::optional<std::string> m_gdbus;
    std::vector<std::string> m_environment;
    std::mutex m_lock;
    std::set<std::string> m_saidReasons;
};

}  // namespace discmenu
