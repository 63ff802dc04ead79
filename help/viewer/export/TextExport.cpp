/*
 * Writes the topics of a help file one after another to a stream. Each topic is decoded, its two
 * regions are joined into one string, and a first line that repeats the title is cut off before
 * the text goes out. Damage is reported on the error stream, so the exported text stays free of
 * messages.
 */
#include "help/viewer/export/TextExport.h"

#include <iostream>
#include <string_view>

#include "help/viewer/document/HelpText.h"

namespace help::viewer {
namespace {

// Carriage return counts as a blank, so a line ending in CR LF still compares equal to its title.
std::string_view withoutBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// `text` without its first line where that line (after empty ones) is
// the title.
std::string_view withoutTitle(std::string_view text, std::string_view title) {
    if (withoutBlanks(title).empty()) return text;
    std::string_view rest = text;
    while (!rest.empty()) {
        auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        std::string_view after = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (withoutBlanks(line).empty()) {
            rest = after;
            continue;
        }
        // The first line that isn't blank decides. Title "Cats" and text "\n Cats \nThey purr"
        // give "They purr"; on a mismatch the whole text is kept, leading empty lines included.
        return withoutBlanks(line) == withoutBlanks(title) ? after : text;
    }
    return text;
}

}  // namespace

void writeText(const HelpFile& file, std::ostream& out) {
    for (const auto& topic : file.topics) {
        const DecodedTopic decoded = file.decodeTopic(topic.number);
        if (!decoded.damage.empty()) std::cerr << "discmenu-help: " << decoded.damage << " (the rest of the topic is left out)\n";
        // Needs a name of its own: withoutTitle returns a view into this string.
        const std::string text = blocksText(decoded.nonScrolling) + blocksText(decoded.body);
        out << topic.title << '\n' << withoutTitle(text, topic.title) << '\n';
    }
}

}  // namespace help::viewer
