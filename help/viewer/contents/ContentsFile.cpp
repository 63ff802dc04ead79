/*
 * Turns the text of a .cnt file into a ContentsFile and finds the .cnt that belongs to a help
 * file. parseContentsFile cuts the text into trimmed lines, handles the colon commands itself and
 * gives the rest to parseEntry, which splits title from target with titleEnd and parseTarget.
 * Lines that fit no form are dropped without a message.
 */
#include "help/viewer/contents/ContentsFile.h"

#include <cctype>
#include <system_error>

namespace help::viewer {
namespace {

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The command must be given in lower case, since only the line is lowered. A space or the line's
// end must follow it, so ":linked" does not pass for ":link".
bool startsWithCommand(std::string_view line, std::string_view command) {
    if (line.size() < command.size()) return false;
    for (std::size_t i = 0; i < command.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != command[i]) return false;
    return line.size() == command.size() || std::isspace(static_cast<unsigned char>(line[command.size()]));
}

// The title ends at the first "=" not escaped by a backslash; "\=" stands
// for "=" in a title.
std::size_t titleEnd(std::string_view text, std::string& title) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For A\=B=ctx the title becomes A=B and the result is 4, the place of the second "=". A
        // backslash at the very end is kept.
        if (text[i] == '\\' && i + 1 < text.size()) {
            title += text[++i];
        } else if (text[i] == '=') {
            return i;
        } else {
            title += text[i];
        }
    }
    return std::string_view::npos;
}

void parseTarget(std::string_view target, ContentsEntry& entry) {
    if (auto window = target.find('>'); window != std::string_view::npos) {
        entry.window = trimmed(target.substr(window + 1));
        target = target.substr(0, window);
    }
    if (auto file = target.find('@'); file != std::string_view::npos) {
        entry.file = trimmed(target.substr(file + 1));
        target = target.substr(0, file);
    }
    entry.context = trimmed(target);
}

std::optional<ContentsEntry> parseEntry(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // At most two digits are read and a space must follow, so a line starting with 123 is rejected
    // and stoi below cannot overflow.
    if (digits == 0 || digits == line.size() || !std::isspace(static_cast<unsigned char>(line[digits])))
        return std::nullopt;
    ContentsEntry entry;
    entry.level = std::stoi(std::string(line.substr(0, digits)));
    if (entry.level < 1) return std::nullopt;
    std::string_view rest = trimmed(line.substr(digits));
    std::string title;
    auto end = titleEnd(rest, title);
    entry.title = trimmed(title);
    if (end != std::string_view::npos) {
        parseTarget(rest.substr(end + 1), entry);
        // Without a context the entry would count as a heading, so a line with "=" and nothing to
        // lead to is dropped.
        if (entry.context.empty()) return std::nullopt;
    }
    return entry;
}

}  // namespace

ContentsFile parseContentsFile(std::string_view text) {
    ContentsFile contents;
    while (!text.empty()) {
        auto newline = text.find('\n');
        // Trimming also removes the carriage return of a CRLF line end.
        std::string_view line = trimmed(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line.empty()) continue;
        if (line.front() == ':') {
            if (startsWithCommand(line, ":base")) contents.base = trimmed(line.substr(5));
            else if (startsWithCommand(line, ":title")) contents.title = trimmed(line.substr(6));
            else if (startsWithCommand(line, ":include")) contents.includes.push_back({contents.entries.size(), std::string(trimmed(line.substr(8)))});
            else if (startsWithCommand(line, ":link")) contents.links.emplace_back(trimmed(line.substr(5)));
            continue;
        }
        if (auto entry = parseEntry(line)) contents.entries.push_back(std::move(*entry));
    }
    return contents;
}

std::optional<std::filesystem::path> findContentsFile(const std::filesystem::path& helpFile) {
    auto exact = std::filesystem::path(helpFile).replace_extension(".cnt");
    std::error_code error;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    auto folder = helpFile.has_parent_path() ? helpFile.parent_path() : std::filesystem::path(".");
    auto stem = helpFile.stem().string();
    // If the folder cannot be read, the error code keeps this from throwing and the loop has
    // nothing to visit, so no file is found.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        auto name = item.path().filename().string();
        // The 4 is the length of ".cnt". The stem must match exactly; only the extension is
        // compared without regard to case.
        if (name.size() != stem.size() + 4 || name.compare(0, stem.size(), stem) != 0) continue;
        std::string extension = name.substr(stem.size());
        for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".cnt" && item.is_regular_file(error)) return item.path();
    }
    return std::nullopt;
}

}  // namespace help::viewer
