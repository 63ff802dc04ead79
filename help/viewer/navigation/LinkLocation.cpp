/*
 * Builds the text for a link in steps: file name, "#", topic, then the window if there is one. A
 * macro link skips all this and gives its macro.
 */
#include "help/viewer/navigation/LinkLocation.h"

#include <algorithm>
#include <cstdio>

#include "help/viewer/macros/Macro.h"
#include "help/viewer/navigation/TopicLookup.h"

namespace help::viewer {

std::string linkLocation(const HelpFile& file, const std::string& fileName, const Link& link) {
    if (link.kind == Link::Kind::Macro) return link.macro;
    std::string location;
    // A link that names a file is not looked up, since the topics at hand belong to this file.
    auto target = link.file.empty() ? linkTarget(file, link) : std::nullopt;
    if (target) {
        const auto& title = file.topics[*target].title;
        // The count includes the target itself, so 1 means that no other topic shares the title.
        // With two topics titled "Cats" the number is used.
        bool unique = !title.empty() && std::count_if(file.topics.begin(), file.topics.end(),
                                                      [&](const Topic& topic) { return topic.title == title; }) == 1;
        location = fileName + '#' + (unique ? title : std::to_string(*target));
    } else {
        // The file argument may carry ">window"; that part is cut so it cannot land before the
        // "#".
        location = (link.file.empty() ? fileName : splitFileArgument(link.file).file) + '#';
        if (link.topicNumber) {
            location += std::to_string(*link.topicNumber);
        } else {
            // Room for "0x", eight digits and the terminating null.
            char hex[11];
            std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(link.hash));
            location += hex;
        }
    }
    if (!link.window.empty()) location += '>' + link.window;
    return location;
}

}  // namespace help::viewer
