// A HelpFile's topics, decoded when asked for.
#include "help/format/HelpDocument.h"

#include <string>

namespace help {

DecodedTopic HelpFile::decodeTopic(std::uint32_t topic) const {
    if (topic >= topics.size()) return {{}, {}, "no topic " + std::to_string(topic)};
    if (!source) return topics[topic].handMade;
    return source->decode(topic);
}

}  // namespace help
