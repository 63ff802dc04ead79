/*
 * Turns typed words, links, macro targets and keywords into topic numbers. A number read from a
 * context, link, keyword or contents entry passes holds() first, since a file can name topics
 * beyond its table. resolveTarget passes hashes and numbers to linkTarget and a wholly empty
 * target to firstTopic; a target that is given but not found yields nothing, not the first topic.
 */
#include "help/viewer/navigation/TopicLookup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace help::viewer {
namespace {

// The four-iterator std::equal compares lengths too, so "Print" does not match "Printing". The
// lambda takes unsigned char because tolower is undefined for negative values.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool holds(const HelpFile& file, std::uint32_t number) { return number < file.topics.size(); }

}  // namespace

std::optional<std::uint32_t> findTopic(const HelpFile& file, std::string_view what) {
    if (what.empty()) return std::nullopt;
    if (auto topic = file.topicForContext(what); topic && holds(file, *topic)) return topic;
    for (const auto& topic : file.topics)
        if (sameIgnoringCase(topic.title, what)) return topic.number;
    // The whole text must be a number: "12" gives 12, "12a" stops before the end, and "-1" or a
    // value beyond 32 bits is an error.
    std::uint32_t number = 0;
    auto [end, error] = std::from_chars(what.data(), what.data() + what.size(), number);
    if (error == std::errc{} && end == what.data() + what.size() && holds(file, number)) return number;
    return std::nullopt;
}

std::optional<std::uint32_t> linkTarget(const HelpFile& file, const Link& link) {
    if (link.kind == Link::Kind::Macro || !link.file.empty()) return std::nullopt;
    if (link.topicNumber) {
        // An out-of-range number ends the search; the hash is not tried in its place.
        if (holds(file, *link.topicNumber)) return link.topicNumber;
        return std::nullopt;
    }
    auto found = file.contexts.find(link.hash);
    if (found == file.contexts.end() || !holds(file, found->second)) return std::nullopt;
    return found->second;
}

std::optional<std::uint32_t> resolveTarget(const HelpFile& file, const TopicTarget& target) {
    if (target.context) {
        auto topic = file.topicForContext(*target.context);
        return topic && holds(file, *topic) ? topic : std::nullopt;
    }
    if (target.hash || target.topicNumber) {
        Link link;
        // The 0 is never looked up: with no hash there is a topic number, which linkTarget takes
        // first.
        link.hash = target.hash.value_or(0);
        link.topicNumber = target.topicNumber;
        return linkTarget(file, link);
    }
    return firstTopic(file);
}

std::vector<std::uint32_t> keywordTopics(const HelpFile& file, const std::vector<std::string>& keywords, bool aKeywords) {
    const auto& table = aKeywords ? file.aKeywords : file.keywords;
    std::vector<std::uint32_t> topics;
    for (const auto& keyword : keywords) {
        auto found = table.find(keyword);
        if (found == table.end()) continue;
        // Appending only unseen topics keeps the first-seen order: lists {5, 2} and {2, 9} give
        // {5, 2, 9}.
        for (auto topic : found->second)
            if (holds(file, topic) && std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.push_back(topic);
    }
    return topics;
}

std::optional<std::uint32_t> firstTopic(const HelpFile& file) {
    if (file.contentsTopic && holds(file, *file.contentsTopic)) return file.contentsTopic;
    if (file.topics.empty()) return std::nullopt;
    return 0;
}

}  // namespace help::viewer
