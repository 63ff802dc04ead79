#pragma once
// Finding a topic of a help file: by what a user types on the command line
// (a context string, a title or a number), and by where a link leads. No Qt.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/format/HelpDocument.h"

namespace help::viewer {

// A context string first ("t00000003"), then a title (ignoring letter
// case), then a topic number counted from 0.
std::optional<std::uint32_t> findTopic(const HelpFile& file, std::string_view what);

// The topic a jump or popup of this file leads to; none for a macro, a
// link into another file, or a target the file does not hold.
std::optional<std::uint32_t> linkTarget(const HelpFile& file, const Link& link);

// Where a link or macro leads in a file: a context string, a context
// hash, a topic number (3.0 links), or, none of them given, its contents
// topic (else its first).
struct TopicTarget {
    std::optional<std::string> context;
    std::optional<std::uint32_t> hash, topicNumber;
};
// The topic, where the file holds it.
std::optional<std::uint32_t> resolveTarget(const HelpFile& file, const TopicTarget& target);

// The topics of any of `keywords` (A-keywords for ALink), each once, in
// the order the keywords list them.
std::vector<std::uint32_t> keywordTopics(const HelpFile& file, const std::vector<std::string>& keywords, bool aKeywords);

// The topic the file opens on: its contents topic, else its first.
std::optional<std::uint32_t> firstTopic(const HelpFile& file);

}  // namespace help::viewer
