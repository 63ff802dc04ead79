#pragma once
// The desktop outputs of the test desktop (tools/with-desktop): its X
// display and sound server, as this process's environment names them.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/media/output/DesktopOutputs.h"

namespace discmenu::testing {

// The test desktop's sound server, as PULSE_SERVER names it; empty when
// there is none.
inline std::string testPulseServer() {
    const char* server = std::getenv("PULSE_SERVER");
    return server != nullptr ? server : "";
}

inline DesktopSettings testDesktop(int scale) {
    const auto value = [](const char* name) -> std::string {
        const char* found = std::getenv(name);
        return found != nullptr ? found : "";
    };
    DesktopSettings settings;
    settings.display = value("DISPLAY");
    settings.pulseServer = value("PULSE_SERVER");
    settings.runtimeDirectory = value("XDG_RUNTIME_DIR");
    settings.scale = std::max(1, scale);
    return settings;
}

}  // namespace discmenu::testing
