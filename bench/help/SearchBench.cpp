// Times full-text search over every topic of a help file, as the viewer's
// Search tab runs it: reading the file, building the index, then each query.
//
// Usage: discmenu-help-search-bench FILE RUNS QUERY...
// Prints "read", "index" (RUNS builds) and one row per query (RUNS finds
// each), with the topics found and min/median/max in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "help/format/HelpReader.h"
#include "help/viewer/search/SearchIndex.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Spread {
    double min;
    double median;
    double max;
};

Spread spreadOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

// Runs `work` `runs` times; milliseconds of each run.
template <typename Work>
Spread timed(int runs, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return spreadOf(std::move(ms));
}

void printRow(const std::string& what, std::size_t found, Spread s) {
    std::printf("%-28s %8zu %10.3f %10.3f %10.3f\n", what.c_str(), found, s.min, s.median, s.max);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: discmenu-help-search-bench FILE RUNS QUERY...\n");
        return 1;
    }
    const std::string path = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    try {
        help::HelpFile file;
        const Spread read = timed(1, [&] { file = help::readHelpFile(path); });
        std::printf("%-28s %8s %10s %10s %10s\n", "what", "topics", "min ms", "median ms", "max ms");
        printRow("read the file", file.topics.size(), read);
        std::size_t words = 0;
        const Spread built = timed(runs, [&] { words = help::viewer::SearchIndex(file).wordCount(); });
        printRow("build the index (" + std::to_string(words) + " words)", file.topics.size(), built);
        const help::viewer::SearchIndex index(file);
        for (int i = 3; i < argc; ++i) {
            std::size_t found = 0;
            const Spread query = timed(runs, [&] { found = index.find(argv[i]).size(); });
            printRow('"' + std::string(argv[i]) + '"', found, query);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "discmenu-help-search-bench: %s\n", error.what());
        return 2;
    }
    return 0;
}
