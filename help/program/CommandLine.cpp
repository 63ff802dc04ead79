/*
 * Sorts the arguments in one pass into options, which set the mode, and operands, which become the
 * file and topic once the pass is over. Problems are put into error rather than thrown, and the
 * caller must look at mode before error: help and version return early, perhaps with an error
 * already noted. The file is set only when no error is found.
 */
#include "help/program/CommandLine.h"

namespace help::program {

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> operands;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        // A lone "-" and an empty argument count as operands, as does everything behind "--".
        if (optionsEnd || argument.empty() || argument[0] != '-' || argument == "-") {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "--help" || argument == "-h") {
            line.mode = CommandLine::Mode::Help;
            return line;
        } else if (argument == "--version") {
            line.mode = CommandLine::Mode::Version;
            return line;
        } else if (argument == "--text") {
            line.mode = CommandLine::Mode::Text;
        } else if (argument == "--html" || argument.rfind("--html=", 0) == 0) {
            line.mode = CommandLine::Mode::Html;
            // 7 is the length of "--html=": "--html=out" yields "out", while "--html" and a bare
            // "--html=" take the next argument instead.
            if (argument.size() > 7) {
                line.htmlFolder = argument.substr(7);
            } else if (i + 1 < arguments.size()) {
                line.htmlFolder = arguments[++i];
            }
            // Still empty when no argument was left or the folder given was an empty string.
            if (line.htmlFolder.empty()) line.error = "--html needs a folder to write the pages to";
        } else {
            // The pass goes on, so a later "--help" still wins and a later bad option replaces
            // this message.
            line.error = "unknown option " + argument;
        }
    }
    // A bad option is reported in preference to a wrong number of operands.
    if (!line.error.empty()) return line;
    if (operands.empty()) {
        line.error = "no help file given";
    } else if (operands.size() > 2) {
        line.error = "too many arguments: " + operands[2];
    } else {
        line.file = operands[0];
        if (operands.size() == 2) line.topic = operands[1];
    }
    return line;
}

// main prints this to standard output for --help and to standard error after a bad command line;
// the statuses named must agree with its badCommandLine and badFile.
std::string usage() {
    return "Usage: discmenu-help [OPTION] FILE [TOPIC]\n"
           "Shows a WinHelp file (.hlp) in a window, opened at TOPIC (a context\n"
           "string, a topic's title or its number from 0) or at its contents.\n"
           "\n"
           "  --text       write every topic as UTF-8 text to standard output\n"
           "  --html DIR   write the file as linked HTML pages into DIR\n"
           "  --help       show this and end\n"
           "  --version    show the version and end\n"
           "\n"
           "The viewer never starts programs or loads libraries that a help file\n"
           "asks for. Exit status: 0 when all went well, 1 for a wrong command line,\n"
           "2 when the file cannot be read or is not a WinHelp file.\n";
}

}  // namespace help::program
