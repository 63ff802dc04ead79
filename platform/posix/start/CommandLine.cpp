/*
 * Cuts a command line in two through views of the caller's text, copying only the resulting
 * pieces, and words the same text for error messages.
 */
#include "platform/posix/start/CommandLine.h"

#include "base/Text.h"

namespace discmenu {

namespace {

constexpr std::u16string_view kBlanks = u" \t";

std::u16string_view skipBlanks(std::u16string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    return start == std::u16string_view::npos ? std::u16string_view() : text.substr(start);
}

}  // namespace

CommandLine splitCommandLine(std::u16string_view text) {
    text = skipBlanks(text.substr(0, text.find(u'\0')));
    // Without a blank after the program the search gives npos, on which substr(end) below would
    // throw; the size leaves an empty rest instead.
    const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
    CommandLine line{.program = std::u16string(text.substr(0, end)), .argument = std::nullopt};
    const std::u16string_view rest = skipBlanks(text.substr(end));
    if (!rest.empty()) line.argument = std::u16string(rest);
    return line;
}

std::string startOperation(std::u16string_view text) {
    return "start " + toUtf8(text.substr(0, text.find(u'\0')));
}

}  // namespace discmenu
