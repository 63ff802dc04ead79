#pragma once
// What this machine can run of the Windows and DOS programs of the disc:
// wine's loaders, whether the kernel runs 32-bit programs, and DOSBox. It is
// found once per run, among the machine's facts (MachineFacts.h, which holds
// it as a value), and answers, for each kind of program, either the loader
// to start it with or what is missing and how to get it.
//
// Distributions put wine's loaders in different places. Debian and Ubuntu
// give a shell script as `wine`, which picks <prefix>/lib/wine/wine (the
// 32-bit loader, from wine32:i386) when it is installed and else
// <prefix>/lib/wine/wine64; other distributions put the loaders themselves on
// PATH as wine and wine64. The script's choice is wrong on a kernel that
// refuses 32-bit programs: there every program, 64-bit ones too, would be
// handed to a loader that cannot run. So the menu starts the loader itself.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/posix/start/MachineFacts.h"
#include "platform/posix/wine/WindowsProgramKind.h"

namespace discmenu {

// Whether the kernel executes 32-bit x86 programs, found out by starting a
// tiny one of our own (an exit with a known status, from a memory file).
Kernel32Bit probeKernel32Bit();

// That program: 96 bytes of a 32-bit x86 Linux program that exits with
// status 42 (no library, no interpreter).
std::span<const unsigned char> tiny32BitProgram();

struct WineLoader {
    std::string executable;  // the loader to execve, with the program's path after it
};

// A program of this kind cannot run here.
struct CannotRun {
    // What is missing and how to get it, as one clause: "wine's 32-bit part
    // is not installed (on Debian and Ubuntu: ...)".
    std::string missing;
};

using WineVerdict = std::variant<WineLoader, CannotRun>;

// The loaders that go with `wine`, the wine found on PATH (empty for
// none): `wine` itself when it is a loader (an ELF program), `wine64`
// (wine64 on PATH, may be empty), and the loaders of Debian's layout
// beside the folder that holds the real file of `wine`. Where none of
// them is a loader, `wine` is taken as both. Probes the kernel when there
// is a wine. Takes a few milliseconds.
WineInstallation findWineInstallation(const std::string& wine, const std::string& wine64, const std::string& dosbox);

// 64-bit programs need the 64-bit loader; 32- and 16-bit ones the 32-bit
// loader and a kernel that runs 32-bit programs; DOS programs, which wine
// hands to DOSBox through its 16-bit support, both and DOSBox. Where the
// kernel's answer is unknown, the program is let try.
WineVerdict verdictFor(const WineInstallation& installation, WindowsProgramKind kind);

// The programs of wine's that the menu looks up on the search path.
inline constexpr std::array<std::string_view, 4> kWinePrograms{"wine", "wine64", "wineserver", "dosbox"};

// The machine's facts (MachineFacts.h) with wine's among them: its
// programs on `searchPath`, its loaders with their servers and the
// kernel's answer. Read once for the run; a few milliseconds.
MachineFacts readMachineFactsWithWine(std::string_view searchPath);

}  // namespace discmenu
