// libFuzzer target for the WinHelp reader. Whatever bytes a help file
// holds, reading it must end in a HelpFile or one BadHelpFile, and decoding
// each of its topics in a DecodedTopic (damage named in it): no crash, no
// read outside the bytes, no hang on a loop in the file, and no allocation
// out of proportion to the input (libFuzzer's -rss_limit_mb and
// -malloc_limit_mb catch those).
#include <cstddef>
#include <cstdint>
#include <span>

#include "help/format/HelpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const help::HelpFile file = help::parseHelpFile(std::span<const std::uint8_t>(data, size), "fuzz.hlp");
        (void)file.topicForContext("contents");
        for (const help::Topic& topic : file.topics) (void)file.decodeTopic(topic.number);
    } catch (const help::BadHelpFile&) {
    }
    return 0;
}
