#pragma once
// Reads a WinHelp file (3.0, 3.1 or 4.0) into a HelpFile. The whole file is
// read into memory once and kept there, shared by the HelpFile's topic
// source. What is read at once is the topics' list (titles, macros, browse
// sequences), the maps that lead to them, the keywords, fonts and windows;
// a topic's paragraphs are decoded when asked for (HelpFile::content), and
// pictures stay as bytes until they are drawn.
//
// A file that is not a WinHelp file, or is damaged, throws BadHelpFile with
// one message that names the file and what is wrong ("jokes.hlp: not a
// WinHelp file (it starts with 4C 4E 02 00, a WinHelp file with 3F 5F 03
// 00)"). Decoding never reads past the data it was given, never loops on a
// cycle in the file, and never allocates more than the file's contents can
// fill.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "help/format/HelpDocument.h"

namespace help {

class BadHelpFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `name` is what messages call the file (its path as the user gave it).
HelpFile readHelpFile(const std::filesystem::path& path);
HelpFile parseHelpFile(std::span<const std::uint8_t> bytes, std::string_view name);  // copies the bytes
HelpFile parseHelpFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string_view name);

}  // namespace help
