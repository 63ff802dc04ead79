#include "SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace discmenu {

namespace {

std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string_view(value);
}

bool isSocket(const std::string& path) {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 && S_ISSOCK(facts.st_mode);
}

}  // namespace

std::optional<std::string> sessionBusSetting(std::optional<std::string_view> address,
                                             std::optional<std::string_view> runtimeDirectory) {
    if (address) return std::nullopt;
    if (runtimeDirectory && !runtimeDirectory->empty() &&
        isSocket(std::string(*runtimeDirectory) + "/bus"))
        return std::nullopt;
    return "disabled:";
}

void avoidStartingASessionBus() {
    if (const auto setting = sessionBusSetting(environment("DBUS_SESSION_BUS_ADDRESS"),
                                               environment("XDG_RUNTIME_DIR")))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", setting->c_str(), 1);
}

}  // namespace discmenu
