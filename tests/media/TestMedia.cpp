/*
 * Makes the test media on first use and looks up a file's expected counts by name. A lookup parses
 * the manifest once, and parsing it asks for the folder, so the media are made before the manifest
 * is read. Folder and manifest are function-local statics: a failed run of the script is reported
 * once, and later calls go on with whatever the folder then holds.
 */
#include "tests/media/TestMedia.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "tests/support/ChildProcess.h"

namespace discmenu::testing {

namespace {

std::map<std::string, MediaReference> readManifest(const std::filesystem::path& file) {
    std::map<std::string, MediaReference> references;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string name;
        MediaReference reference;
        // A line counts only when all five fields parse; a short one is skipped, and a repeated
        // name keeps its last line.
        if (fields >> name >> reference.samples >> reference.channels >> reference.rate >>
            reference.pictures)
            references[name] = reference;
    }
    return references;
}

const std::map<std::string, MediaReference>& manifest() {
    static const auto references = readManifest(testMediaFolder() / "media.txt");
    return references;
}

}  // namespace

const std::filesystem::path& testMediaFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = DISCMENU_TEST_MEDIA_DIR;
        // The marker decides, not the folder: a folder without it goes to the script again.
        if (!std::filesystem::exists(path / ".complete")) {
            const Outcome made = run({.argv = {DISCMENU_TEST_MEDIA_SCRIPT, path.string()},
                                      .timeLimit = std::chrono::minutes(10)});
            if (made.exitStatus != 0)
                ADD_FAILURE() << "could not make the test media in " << path << ": "
                              << made.err;
        }
        return path;
    }();
    return folder;
}

MediaReference referenceOf(const std::string& name) {
    const auto& references = manifest();
    const auto it = references.find(name);
    if (it == references.end()) {
        ADD_FAILURE() << "no reference counts for " << name << " in "
                      << (testMediaFolder() / "media.txt");
        return {};
    }
    return it->second;
}

}  // namespace discmenu::testing
