/*
 * Decides from the two settings and one stat() call whether libdbus would find a bus, without
 * connecting to it.
 */
#include "platform/qt/SessionBus.h"

#include <sys/stat.h>

namespace discmenu {

namespace {

bool isSocket(const std::string& path) {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 && S_ISSOCK(facts.st_mode);
}

}  // namespace

std::optional<std::string> sessionBusSetting(std::optional<std::string_view> address,
                                             std::optional<std::string_view> runtimeDirectory) {
    // An address that is set but empty counts as set too.
    if (address) return std::nullopt;
    if (runtimeDirectory && !runtimeDirectory->empty() &&
        isSocket(std::string(*runtimeDirectory) + "/bus"))
        return std::nullopt;
    return "disabled:";
}

}  // namespace discmenu
