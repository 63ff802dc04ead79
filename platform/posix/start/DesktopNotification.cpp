/*
 * Builds a gdbus call of the notification server's Notify method and starts it detached; gdbus
 * parses the parameters as GVariant text, so the free text is quoted first.
 */
#include "platform/posix/start/DesktopNotification.h"

#include "platform/posix/process/SearchPath.h"
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/process/Spawn.h"

namespace discmenu {

namespace {

// A string in the text form of a GVariant: single quotes, with backslash
// and quote escaped.
std::string variantString(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // The backslash is escaped too, or one at the end of the text would swallow the closing
        // quote; it's becomes 'it\'s'.
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace

Invocation desktopNotification(const std::string& gdbus, const std::string& summary, const std::string& body) {
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    Invocation invocation;
    invocation.executable = gdbus;
    // After the method come its parameters in Notify's order: 0 replaces no earlier notification,
    // and -1 leaves the expiry to the server.
    invocation.arguments = {gdbus, "call", "--session", "--dest", "org.freedesktop.Notifications",
                      "--object-path", "/org/freedesktop/Notifications", "--method",
                      "org.freedesktop.Notifications.Notify", "discmenu", "0", "dialog-warning",
                      variantString(summary), variantString(body), "[]", "{}", "-1"};
    invocation.quiet = true;
    return invocation;
}

Invocation missingPartNotification(const std::string& gdbus, const std::string& body) {
    return desktopNotification(gdbus, "discmenu: a program of the disc cannot run", body);
}

bool notifyDesktop(const std::string& searchPath, const std::vector<std::string>& environment,
                   const std::string& summary, const std::string& body) {
    const auto gdbus = SearchPath(searchPath).find("gdbus");
    if (!gdbus) return false;
    // True means only that gdbus was executed: its exit status is not seen, so a call that then
    // fails still returns true.
    return startDetached(desktopNotification(*gdbus, summary, body), environmentForProgram(environment)).error == 0;
}

}  // namespace discmenu
