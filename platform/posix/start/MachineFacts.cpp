/*
 * Looks programs up once and keeps them as maps from name to path, which the accessors then read
 * without searching again. readMachineFacts fills the maps for the search path, the menu's folder
 * and the helpers, and leaves wine at its defaults. A name that was not found gets no entry, so a
 * missing key is the "not installed" that folderOpener and ProgramLookup act on.
 */
#include "platform/posix/start/MachineFacts.h"

#include "platform/posix/process/SearchPath.h"
#include "platform/posix/start/DesktopStandIns.h"
#include "platform/posix/start/OwnPrograms.h"
#include "platform/posix/start/TryInTurn.h"

namespace discmenu {

std::optional<std::string> MachineFacts::found(const Programs& programs, std::string_view name) {
    const auto at = programs.find(name);
    if (at == programs.end()) return std::nullopt;
    return at->second;
}

// The table's order is the order of preference. An opener found at /usr/bin/x with the leading
// argument "open" gives the argv /usr/bin/x, open, folder.
std::optional<Invocation> MachineFacts::folderOpener(const std::string& folder) const {
    for (const StandInCommand& command : kFileOpenerCommands) {
        const auto opener = program(command.program);
        if (!opener) continue;
        std::vector<std::string> arguments{*opener};
        if (!command.leadingArgument.empty()) arguments.emplace_back(command.leadingArgument);
        arguments.push_back(folder);
        Invocation invocation;
        invocation.executable = *opener;
        invocation.arguments = std::move(arguments);
        return invocation;
    }
    return std::nullopt;
}

MachineFacts readMachineFacts(std::string_view searchPath, std::span<const std::string_view> morePrograms) {
    const SearchPath path(searchPath);
    MachineFacts facts;
    const auto record = [](MachineFacts::Programs& programs, std::string_view name,
                           const std::optional<std::string>& file) {
        if (file) programs.emplace(std::string(name), *file);
    };
    const auto onPath = [&](std::string_view name) {
        if (!facts.onSearchPath.contains(name)) record(facts.onSearchPath, name, path.find(name));
    };
    for (const DesktopStandIn& standIn : kDesktopStandIns) {
        onPath(standIn.windowsName);
        for (const StandInCommand& command : standIn.commands) {
            onPath(command.program);
            // Kept apart from onSearchPath, so that a program present in both places can be taken
            // from the menu's folder first.
            if (command.besideTheMenu) record(facts.besideTheMenu, command.program, besideTheMenu(command.program));
        }
    }
    for (const StandInCommand& command : kFileOpenerCommands) onPath(command.program);
    onPath("gdbus");
    for (const std::string_view name : morePrograms) onPath(name);
    record(facts.helpers, kTryInTurnHelperName, menuHelper(kTryInTurnHelperName));
    return facts;
}

}  // namespace discmenu
