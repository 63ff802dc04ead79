/*
 * Makes up a benchmark document of any size from a fixed word list and one pseudo-random sequence.
 * fixtureDocument draws titles, keywords, sentences, fonts and link targets from a single
 * Sequence, so the order of the draws is part of the result: one draw added or moved changes
 * everything after it. Links go only to contexts of topics that exist, which the 3.0 builder
 * insists on.
 */
#include "tests/help/builder/FixtureDocument.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hlpbuild {
namespace {

constexpr std::array<std::string_view, 48> kWords = {
    "the", "menu", "disc", "joke", "laugh", "window", "button", "picture", "sound", "program", "start", "help",
    "topic", "keyword", "jump", "popup", "page", "chapter", "reader", "story", "funny", "short", "long", "again",
    "because", "without", "between", "through", "another", "nothing", "everything", "sometimes", "cartoon", "caption",
    "punchline", "audience", "stage", "curtain", "applause", "silence", "question", "answer", "morning", "evening",
    "kitchen", "garden", "village", "elephant"};

// A small linear congruential sequence: the same numbers everywhere.
class Sequence {
public:
    std::uint32_t next(std::uint32_t below) {
        // Unsigned arithmetic wraps at 32 bits, which is the modulus of the sequence. The low bits
        // of such a sequence repeat after a few steps, so they are shifted out before the
        // remainder is taken. below must not be 0.
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % below;
    }

private:
    std::uint32_t m_state = 20261214u;
};

std::string sentence(Sequence& random) {
    std::string text;
    // Gives 6 to 17 words, so text[0] below exists.
    const std::uint32_t words = 6 + random.next(12);
    for (std::uint32_t i = 0; i < words; ++i) {
        if (!text.empty()) text += ' ';
        text += kWords[random.next(kWords.size())];
    }
    // Works because the words in the list all begin with a lowercase ASCII letter.
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ". ";
}

std::string contextOf(std::size_t topic) { return "topic_" + std::to_string(topic); }

}  // namespace

DocumentOutline fixtureDocument(std::size_t textBytes) {
    DocumentOutline document;
    document.title = "Benchmark fixture";
    document.copyright = "Made by help_make_fixture";
    document.contentsTopic = 0;
    document.browseSequence = true;
    // Runs name fonts by position: 0 is body text, 1 the heading, 2 the occasional sentence in
    // Courier New.
    document.fonts = {{"Arial", 20}, {"Arial", 28, true}, {"Courier New", 20, false, false, false, false, false, false, 0, 0, 128, FontChoice::Family::Modern}};
    Sequence random;
    const std::size_t topicText = 1200;
    // The + 1 gives at least one topic: 0 bytes make 1 topic, 3600 bytes make 4.
    const std::size_t topics = textBytes / topicText + 1;
    for (std::size_t t = 0; t < topics; ++t) {
        TopicOutline topic;
        topic.title = "Topic " + std::to_string(t) + ": " + std::string(kWords[random.next(kWords.size())]);
        topic.contexts = {contextOf(t)};
        // Elements in braces are evaluated left to right, so the two draws have a fixed order.
        topic.keywords = {std::string(kWords[random.next(kWords.size())]), std::string(kWords[random.next(kWords.size())]) + " " + std::to_string(t % 50)};
        Para heading;
        heading.pieces.push_back(Run{topic.title, 1, {}});
        topic.nonScrolling.push_back(std::move(heading));
        std::size_t written = 0;
        while (written < topicText) {
            Para para;
            para.format.spaceBelow = 60;
            for (std::uint32_t s = 1 + random.next(4); s > 0; --s) {
                std::string text = sentence(random);
                written += text.size();
                para.pieces.push_back(Run{text, static_cast<std::uint16_t>(random.next(5) == 0 ? 2 : 0), {}});
            }
            LinkOutline link{random.next(3) == 0 ? LinkOutline::Kind::Popup : LinkOutline::Kind::Jump, contextOf(random.next(static_cast<std::uint32_t>(topics))), "", "", ""};
            para.pieces.push_back(Run{"see also " + link.target, 0, link});
            // The 9 is the length of "see also ".
            written += link.target.size() + 9;
            topic.body.push_back(std::move(para));
        }
        document.topics.push_back(std::move(topic));
    }
    return document;
}

}  // namespace hlpbuild
