/*
 * Uses the same blocksText as the search index, so exported text and searched text agree.
 */
#include "help/viewer/TextExport.h"

#include "help/viewer/HelpText.h"

namespace help::viewer {

void writeText(const HelpFile& file, std::ostream& out) {
    for (const auto& topic : file.topics) {
        out << topic.title << '\n' << blocksText(topic.nonScrolling) << blocksText(topic.body) << '\n';
    }
}

}  // namespace help::viewer
