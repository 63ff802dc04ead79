// libFuzzer target for the command-line and path translation. Whatever
// text a command line holds, splitting, translating and looking up its
// program must not crash, and every path translated onto the drive must
// lie within the drive's root.
//
// Input: the first byte chooses the encoding of the rest, UTF-8 when even,
// UTF-16 little-endian when odd (so that lone surrogates and NULs occur).
// "{R}" in the text stands for the root's real path, so that full paths on
// the drive are reachable.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/RuntimeError.h"
#include "base/Text.h"
#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/drive/PathTranslation.h"
#include "platform/posix/start/CommandLine.h"
#include "platform/posix/start/ProgramLookup.h"

namespace {

namespace fs = std::filesystem;
using namespace discmenu;

// A small disc in a temporary folder, in the letter cases an ISO shows.
class Disc {
public:
    Disc() {
        std::string pattern = (fs::temp_directory_path() / "discmenu-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_base = pattern;
        const fs::path root = m_base / "HUMOUR DISC";
        for (const char* file : {"autorun.inf", "MARLQUIST/2.wav", "marlquist/2.WAV", "jokes/JOKES.HLP",
                                 "picture/ADS/show.exe", "CAT/SP/xmas.qt", "mpeg/SETUP.EXE"}) {
            fs::create_directories((root / file).parent_path());
            std::ofstream(root / file) << (std::string(file).ends_with("EXE") ? "MZ" : "x");
        }
        m_drive.emplace(root);
        m_lookup.emplace(*m_drive);
        m_facts = readMachineFacts((m_base / "bin").string());
    }
    ~Disc() {
        std::error_code error;
        fs::remove_all(m_base, error);
    }

    const DiscDrive& drive() const { return *m_drive; }
    const ProgramLookup& lookup() const { return *m_lookup; }
    const MachineFacts& facts() const { return m_facts; }

private:
    fs::path m_base;
    std::optional<DiscDrive> m_drive;
    std::optional<ProgramLookup> m_lookup;
    MachineFacts m_facts;
};

std::u16string decode(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    if (data[0] % 2 == 0) return fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    std::u16string text;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return text;
}

void requireWithinRoot(const DiscDrive& drive, const fs::path& path) {
    const std::string root = drive.root().string();
    const std::string text = path.string();
    bool within = text.compare(0, root.size(), root) == 0 &&
                  (text.size() == root.size() || text[root.size()] == '/');
    for (const auto& component : path.lexically_relative(drive.root()))
        if (component == ".." || component.string().find('\0') != std::string::npos) within = false;
    if (!within) {
        std::fprintf(stderr, "path outside the root %s: %s\n", root.c_str(), text.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Disc disc;
    std::u16string text = decode(data, size);
    for (auto at = text.find(u"{R}"); at != std::u16string::npos; at = text.find(u"{R}", at + 1))
        text.replace(at, 3, fromUtf8(disc.drive().root().string()));

    requireWithinRoot(disc.drive(), disc.drive().resolve(text));
    const CommandLine line = splitCommandLine(text);
    const std::u16string& argument = line.argument ? *line.argument : line.program;
    for (std::u16string_view word : {std::u16string_view(line.program), std::u16string_view(argument),
                                     std::u16string_view(text)}) {
        if (const auto path = pathOnDrive(disc.drive(), word)) requireWithinRoot(disc.drive(), *path);
    }
    // Lookup opens the program file to read its first bytes; it is given only
    // programs on the drive and bare names, never a path that could lead to
    // a device of this machine.
    const bool safeToOpen = line.program.starts_with(u'\\') ||
                            line.program.find_first_of(u"/") == std::u16string::npos;
    if (!safeToOpen) return 0;
    try {
        const StartPlan plan = disc.lookup().planFor(text, {}, disc.facts());
        const auto* instead = std::get_if<FolderInstead>(&plan);
        const auto* start = std::get_if<StrategyStart>(&plan);
        const Invocation invocation = instead ? instead->opener.value_or(Invocation{.executable = "-", .arguments = {"-"}})
                                      : start ? start->invocation
                                              : std::get<Invocation>(plan);
        if (invocation.arguments.empty() || invocation.arguments.front() != invocation.executable)
            std::abort();
    } catch (const RuntimeError&) {
    }
    return 0;
}
