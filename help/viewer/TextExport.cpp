/*
 * Decodes one topic at a time and writes its title and text to the stream, reporting damage on
 * stderr and going on with what was decoded.
 */
#include "help/viewer/TextExport.h"

#include <iostream>

#include "help/viewer/HelpText.h"

namespace help::viewer {

void writeText(const HelpFile& file, std::ostream& out) {
    for (const auto& topic : file.topics) {
        const DecodedTopic decoded = file.decodeTopic(topic.number);
        if (!decoded.damage.empty()) std::cerr << "discmenu-help: " << decoded.damage << " (the rest of the topic is left out)\n";
        out << topic.title << '\n' << blocksText(decoded.nonScrolling) << blocksText(decoded.body) << '\n';
    }
}

}  // namespace help::viewer
