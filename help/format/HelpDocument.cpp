// A HelpFile's topics, decoded when asked for.
#include "help/format/HelpDocument.h"

#include <string>

namespace help {

DecodedTopic& Topic::handMade() {
    if (!m_handMade) m_handMade = std::make_unique<DecodedTopic>();
    return *m_handMade;
}

// The unique_ptr rules out a default copy, so the content is cloned. A field added to Topic must
// be added here too, or copies lose it.
Topic::Topic(const Topic& other)
    : number(other.number), offset(other.offset), title(other.title), entryMacros(other.entryMacros),
      browsePrevious(other.browsePrevious), browseNext(other.browseNext),
      m_handMade(other.m_handMade ? std::make_unique<DecodedTopic>(*other.m_handMade) : nullptr) {}

// Copies first, then move-assigns, so a copy that throws leaves this topic unchanged.
Topic& Topic::operator=(const Topic& other) {
    if (this != &other) *this = Topic(other);
    return *this;
}

Topic::~Topic() = default;

// A bad topic number is reported through `damage`, not thrown.
DecodedTopic HelpFile::decodeTopic(std::uint32_t topic) const {
    if (topic >= topics.size()) return {{}, {}, "no topic " + std::to_string(topic)};
    if (!source) {
        const DecodedTopic* content = topics[topic].handMadeContent();
        return content ? *content : DecodedTopic{};
    }
    return source->decode(topic);
}

}  // namespace help
