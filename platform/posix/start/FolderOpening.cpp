/*
 * Starts a folder's opener first and gives the notice only after that worked, so a failed opener
 * hands its errno to the caller with nothing said.
 */
#include "platform/posix/start/FolderOpening.h"

#include <cstdio>

#include "platform/posix/start/DesktopNotification.h"
#include "platform/posix/process/Spawn.h"

namespace discmenu {

int FolderOpening::open(const FolderInstead& plan, const std::vector<std::string>& environment) {
    if (plan.opener) {
        const SpawnResult result = startDetached(*plan.opener, environment);
        if (result.error != 0) return result.error;
    }
    say(plan);
    return 0;
}

void FolderOpening::say(const FolderInstead& plan) {
    if (plan.notice.empty()) return;
    {
        const std::lock_guard lock(m_lock);
        // insert reports false for a reason that was said before. A notice with an empty reason
        // passes each time, but goes to stderr only.
        if (!plan.reason.empty() && !m_saidReasons.insert(plan.reason).second) return;
    }
    std::fprintf(stderr, "%s\n", plan.notice.c_str());
    if (!plan.reason.empty() && m_gdbus)
        startDetached(missingPartNotification(*m_gdbus, plan.notice), m_environment);
}

}  // namespace discmenu
