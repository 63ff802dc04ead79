#include "platform/posix/wine/WineInstallation.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/posix/process/HelperProcess.h"
#include "platform/posix/wine/WineServer.h"

namespace discmenu {

namespace {

namespace fs = std::filesystem;

enum class ElfClass { None, Bits32, Bits64 };

// The class byte of an ELF file; None for anything else (a script).
ElfClass elfClassOf(const std::string& file) {
    if (file.empty() || ::access(file.c_str(), X_OK) != 0) return ElfClass::None;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ElfClass::None;
    unsigned char ident[5] = {};
    const ssize_t count = ::read(fd, ident, sizeof ident);
    ::close(fd);
    if (count != sizeof ident || ident[0] != 0x7f || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F')
        return ElfClass::None;
    return ident[4] == 1 ? ElfClass::Bits32 : ident[4] == 2 ? ElfClass::Bits64 : ElfClass::None;
}

// A 32-bit x86 Linux program of 96 bytes: one loadable segment at
// 0x08048000 holding the ELF header, its program header and the code
// `mov eax, 1; mov ebx, 42; int 0x80`, which is exit(42).
constexpr int kProbeStatus = 42;
constexpr std::array<unsigned char, 96> kExit42Program{
    // ELF header: 32-bit, little-endian, version 1, System V
    0x7f, 'E', 'L', 'F', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x02, 0x00,              // executable
    0x03, 0x00,              // Intel 80386
    0x01, 0x00, 0x00, 0x00,  // version
    0x54, 0x80, 0x04, 0x08,  // entry 0x08048054, right after the headers
    0x34, 0x00, 0x00, 0x00,  // program headers at 52
    0x00, 0x00, 0x00, 0x00,  // no section headers
    0x00, 0x00, 0x00, 0x00,  // flags
    0x34, 0x00,              // ELF header size
    0x20, 0x00, 0x01, 0x00,  // one program header of 32 bytes
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // program header: loadable, the whole file, read and execute
    0x01, 0x00, 0x00, 0x00,  // PT_LOAD
    0x00, 0x00, 0x00, 0x00,  // from offset 0
    0x00, 0x80, 0x04, 0x08,  // virtual address
    0x00, 0x80, 0x04, 0x08,  // physical address
    0x60, 0x00, 0x00, 0x00,  // 96 bytes in the file
    0x60, 0x00, 0x00, 0x00,  // 96 bytes in memory
    0x05, 0x00, 0x00, 0x00,  // read and execute
    0x00, 0x10, 0x00, 0x00,  // page alignment
    // code
    0xb8, 0x01, 0x00, 0x00, 0x00,  // mov eax, 1 (exit)
    0xbb, 0x2a, 0x00, 0x00, 0x00,  // mov ebx, 42
    0xcd, 0x80,                    // int 0x80
};

std::string debianLoader(const std::string& wine, const char* name) {
    std::error_code error;
    const fs::path real = fs::canonical(wine, error);
    if (error) return {};
    return (real.parent_path().parent_path() / "lib" / "wine" / name).string();
}

const std::string kHowToGetWine32 =
    "wine's 32-bit part is not installed (on Debian and Ubuntu: sudo dpkg --add-architecture i386 "
    "&& sudo apt update && sudo apt install wine32:i386)";
const std::string kKernelRefuses =
    "this machine's kernel refuses 32-bit programs (its 32-bit emulation is off: a kernel started "
    "with ia32_emulation=on runs them)";
const std::string kHowToGetWine64 =
    "wine's 64-bit part is not installed (on Debian and Ubuntu: sudo apt install wine64)";
const std::string kHowToGetDosbox =
    "DOSBox, which wine hands DOS programs to, is not installed (on Debian and Ubuntu: sudo apt "
    "install dosbox)";

}  // namespace

std::span<const unsigned char> tiny32BitProgram() { return kExit42Program; }

Kernel32Bit probeKernel32Bit() {
    const int fd = ::memfd_create("discmenu-32-bit-probe", MFD_CLOEXEC);
    if (fd < 0) return Kernel32Bit::Unknown;
    const bool written = ::write(fd, kExit42Program.data(), kExit42Program.size()) ==
                         static_cast<ssize_t>(kExit42Program.size());
    Kernel32Bit answer = Kernel32Bit::Unknown;
    if (written) {
        // The kernel says ENOEXEC at the start where it has no 32-bit
        // emulation; the program itself needs nothing, and ends at once.
        const HelperOutcome outcome = runHelper({.program = "/proc/self/fd/" + std::to_string(fd),
                                                 .arguments = {},
                                                 .environment = {},
                                                 .limit = std::chrono::seconds(5)});
        if (outcome.startError == ENOEXEC) answer = Kernel32Bit::Refuses;
        if (outcome.exitStatus == kProbeStatus) answer = Kernel32Bit::Runs;
    }
    ::close(fd);
    return answer;
}

WineInstallation findWineInstallation(const std::string& wine, const std::string& wine64,
                                      const std::string& dosbox) {
    WineInstallation found;
    found.dosbox = dosbox;
    if (wine.empty()) return found;
    for (const std::string& candidate :
         {wine, wine64, debianLoader(wine, "wine64"), debianLoader(wine, "wine")}) {
        switch (elfClassOf(candidate)) {
        case ElfClass::Bits64:
            if (found.loader64.empty()) found.loader64 = candidate;
            break;
        case ElfClass::Bits32:
            if (found.loader32.empty()) found.loader32 = candidate;
            break;
        case ElfClass::None: break;
        }
    }
    // A wine whose loaders cannot be seen (a script of another layout) is
    // trusted to pick one itself, as before there was any judging.
    if (found.loader64.empty() && found.loader32.empty()) found.loader64 = found.loader32 = wine;
    found.kernel32Bit = probeKernel32Bit();
    return found;
}

WineVerdict verdictFor(const WineInstallation& installation, WindowsProgramKind kind) {
    if (kind == WindowsProgramKind::Pe32Plus) {
        if (!installation.loader64.empty()) return WineLoader{installation.loader64};
        return CannotRun{kHowToGetWine64};
    }
    std::string missing;
    const auto add = [&missing](const std::string& clause) {
        missing += missing.empty() ? clause : "; and " + clause;
    };
    if (installation.loader32.empty()) add(kHowToGetWine32);
    if (installation.kernel32Bit == Kernel32Bit::Refuses) add(kKernelRefuses);
    const bool dos = kind == WindowsProgramKind::Dos || kind == WindowsProgramKind::LeLx;
    if (dos && installation.dosbox.empty()) add(kHowToGetDosbox);
    if (!missing.empty()) return CannotRun{missing};
    return WineLoader{installation.loader32};
}

MachineFacts readMachineFactsWithWine(std::string_view searchPath) {
    MachineFacts facts = readMachineFacts(searchPath, kWinePrograms);
    facts.wine = findWineInstallation(facts.program("wine").value_or(""), facts.program("wine64").value_or(""),
                                      facts.program("dosbox").value_or(""));
    if (!facts.wine.loader64.empty()) facts.wine.server64 = wineserverBeside(facts.wine.loader64, facts);
    if (!facts.wine.loader32.empty()) facts.wine.server32 = wineserverBeside(facts.wine.loader32, facts);
    return facts;
}

}  // namespace discmenu
