#pragma once
// Reads a WinHelp file (3.0, 3.1 or 4.0) into a HelpFile. The whole file is
// read into memory once and decoded at once, apart from its pictures, which
// stay as bytes until they are drawn.
//
// A file that is not a WinHelp file, or is damaged, throws BadHelpFile with
// one message that names the file and what is wrong ("jokes.hlp: not a
// WinHelp file (it starts with 4C 4E 02 00, a WinHelp file with 3F 5F 03
// 00)"). Decoding never reads past the data it was given, never loops on a
// cycle in the file, and never allocates more than the file's contents can
// fill.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "help/format/HelpDocument.h"

namespace help {

class BadHelpFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `name` is what messages call the file (its path as the user gave it).
HelpFile readHelpFile(const std::filesystem::path& path);
HelpFile parseHelpFile(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace help
