#include "platform/posix/start/TryInTurn.h"

namespace discmenu {

std::vector<std::string> TryInTurnCommand::arguments(const std::string& helper) const {
    std::vector<std::string> argv{helper, hint, file};
    for (const Program& program : programs) {
        argv.push_back(program.executable);
        argv.push_back(program.leadingArgument);
    }
    return argv;
}

std::optional<TryInTurnCommand> TryInTurnCommand::parse(const std::vector<std::string>& argv) {
    if (argv.size() < 5 || (argv.size() - 3) % 2 != 0) return std::nullopt;
    TryInTurnCommand command{.hint = argv[1], .file = argv[2]};
    for (std::size_t i = 3; i + 1 < argv.size(); i += 2) {
        if (argv[i].empty()) return std::nullopt;
        command.programs.push_back({argv[i], argv[i + 1]});
    }
    return command;
}

std::vector<std::string> TryInTurnCommand::argvOf(const Program& program) const {
    std::vector<std::string> argv{program.executable};
    if (!program.leadingArgument.empty()) argv.push_back(program.leadingArgument);
    if (!file.empty()) argv.push_back(file);
    return argv;
}

}  // namespace discmenu
