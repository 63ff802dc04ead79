// discmenu-bench: the measurements behind bench/run-benchmarks.sh, run in
// the current desktop (DISPLAY and PULSE_SERVER).
//
//   discmenu-bench click   --program MENU --dir DISC --stamps FILE --runs N [--env ...]
//   discmenu-bench memory  --program FILE --dir DIR [--categories] [--env ...]
//   discmenu-bench opening --program FILE --dir DIR --size WxH --clip-ms MS [--menu]
//                          [--arg ARG]... [--env ...]
//   discmenu-bench click-sound --program MENU --dir DISC --runs CLICKS [--env ...]
//   discmenu-bench start-sound --program PLAYER --dir DIR [--arg ARG]... [--env ...]
//   discmenu-bench monitor-lag --runs N
//
// Figures go to standard output as "name value" lines; a failure goes to
// standard error with exit status 1, a wrong command line with status 2.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/probe/Probes.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using discmenu::bench::Program;

struct Options {
    std::string command;
    Program program;
    fs::path stamps;
    int runs = 1;
    bool categories = false;
    discmenu::bench::Opening opening;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "discmenu-bench: %s\n"
                 "usage: discmenu-bench click|memory|opening|click-sound|start-sound --program FILE --dir DIR [--runs N]\n"
                 "       [--stamps FILE] [--categories] [--size WxH --clip-ms MS [--menu] [--arg ARG]...]\n"
                 "       [--env NAME=VALUE]...\n"
                 "       discmenu-bench monitor-lag [--runs N]\n",
                 problem.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    if (argc < 2) usage("no command");
    Options options;
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--categories" || option == "--menu") {
            (option == "--menu" ? options.opening.menu : options.categories) = true;
            continue;
        }
        if (i + 1 >= argc) usage(std::string(option) + " needs a value");
        const std::string value = argv[++i];
        if (option == "--program") options.program.file = value;
        else if (option == "--dir") options.program.directory = value;
        else if (option == "--stamps") options.stamps = value;
        else if (option == "--env") options.program.environment.push_back(value);
        else if (option == "--runs") options.runs = std::atoi(value.c_str());
        else if (option == "--arg") options.program.arguments.push_back(value);
        else if (option == "--clip-ms") options.opening.clipMs = std::atof(value.c_str());
        else if (option == "--size") std::sscanf(value.c_str(), "%dx%d", &options.opening.width, &options.opening.height);
        else usage("unknown option " + std::string(option));
    }
    if (options.command != "monitor-lag" && (options.program.file.empty() || options.program.directory.empty()))
        usage("--program and --dir are needed");
    if (options.runs < 1) usage("--runs must be at least 1");
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace discmenu::bench;
    Options options = parse(argc, argv);
    try {
        const discmenu::testing::ScratchFolder scratch("discmenu-bench");  // the runs' output folders
        options.program.scratch = scratch.path();
        if (options.command == "click") {
            if (options.stamps.empty()) usage("click needs --stamps");
            options.program.environment.push_back("BENCH_STAMP_FILE=" + options.stamps.string());
            probeClickToStart(options.program, options.stamps, options.runs);
        } else if (options.command == "opening") {
            if (options.opening.width <= 0 || options.opening.height <= 0) usage("opening needs --size WxH");
            probeOpening(options.program, options.opening);
        } else if (options.command == "click-sound") {
            probeClickToSound(options.program, options.runs);
        } else if (options.command == "start-sound") {
            probeStartToSound(options.program);
        } else if (options.command == "monitor-lag") {
            probeMonitorLag(options.runs);
        } else if (options.command == "memory") {
            probePeakMemory(options.program, options.categories);
        } else {
            usage("unknown command " + options.command);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "discmenu-bench %s: %s\n", options.command.c_str(), failure.what());
        return 1;
    }
    return 0;
}
