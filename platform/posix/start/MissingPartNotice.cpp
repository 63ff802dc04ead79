#include "platform/posix/start/MissingPartNotice.h"

namespace discmenu {

namespace {

// A string in the text form of a GVariant: single quotes, with backslash
// and quote escaped.
std::string variantString(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace

Invocation missingPartNotification(const std::string& gdbus, const std::string& body) {
    return desktopNotification(gdbus, "discmenu: a program of the disc cannot run", body);
}

Invocation desktopNotification(const std::string& gdbus, const std::string& title, const std::string& body) {
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    Invocation invocation;
    invocation.executable = gdbus;
    invocation.arguments = {gdbus, "call", "--session", "--dest", "org.freedesktop.Notifications",
                      "--object-path", "/org/freedesktop/Notifications", "--method",
                      "org.freedesktop.Notifications.Notify", "discmenu", "0", "dialog-warning",
                      variantString(title), variantString(body),
                      "[]", "{}", "-1"};
    invocation.quiet = true;
    return invocation;
}

}  // namespace discmenu
