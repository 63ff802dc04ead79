/*
 * Cuts a text into lines and returns copies, in their order, of those that begin with the prefix
 * or contain one of the marks.
 */
#include "tests/support/FaultLines.h"

#include <algorithm>

namespace discmenu::proc {

std::vector<std::string> faultLines(std::string_view output, std::span<const std::string_view> marks,
                                    std::string_view prefix) {
    std::vector<std::string> found;
    while (!output.empty()) {
        const std::size_t end = std::min(output.find('\n'), output.size());
        const std::string_view line = output.substr(0, end);
        // Every line starts with an empty prefix, so that case is ruled out first.
        bool fault = !prefix.empty() && line.starts_with(prefix);
        for (std::string_view mark : marks) fault = fault || line.find(mark) != std::string_view::npos;
        if (fault) found.emplace_back(line);
        // A last line without a newline has no extra character to remove, hence the limit.
        output.remove_prefix(std::min(end + 1, output.size()));
    }
    return found;
}

}  // namespace discmenu::proc
