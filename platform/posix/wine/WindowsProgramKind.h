#pragma once
// The kind of a Windows or DOS program, judged from its header alone,
// before anything is started: which part of wine (or DOSBox) it needs.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace discmenu {

enum class WindowsProgramKind {
    Pe32Plus,  // 64-bit Windows ("PE" header, optional header magic 0x20b)
    Pe32,      // 32-bit Windows ("PE" header, magic 0x10b)
    Ne,        // 16-bit Windows ("NE" header)
    LeLx,      // a DOS program with a 32-bit extender, or a driver ("LE" or "LX")
    Dos,       // "MZ" and no new header that wine knows
};

// "a 32-bit Windows program" and so on, for messages.
std::string_view describe(WindowsProgramKind kind);

// How many bytes of a file the judgement may look at, at most: the DOS
// header gives the offset of the new header within them.
inline constexpr std::size_t kProgramHeaderLimit = 4096;

// Judges the first bytes of a file (up to kProgramHeaderLimit of them, or
// fewer for a shorter file). Nothing when they do not begin with "MZ".
// A new header whose offset lies outside the bytes given, or whose
// signature is none of "PE\0\0", "NE", "LE", "LX", makes a DOS program, as
// it does for Windows' own loader.
std::optional<WindowsProgramKind> windowsProgramKind(std::span<const unsigned char> header);

// Reads the start of `file` and judges it. Nothing for a file that is not a
// Windows or DOS program, and for one that may not be read (a program may
// be executable without being readable: the start finds out). Throws
// RuntimeError naming `operation` when the file is absent or cannot be read.
std::optional<WindowsProgramKind> windowsProgramKindOf(const std::string& file,
                                                       const std::string& operation);

}  // namespace discmenu
