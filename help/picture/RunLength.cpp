/*
 * Expands run-length data in one loop over count bytes, mending damage instead of throwing: the
 * output keeps what could be used and `clipped` tells what went wrong.
 */
#include "help/picture/RunLength.h"

#include <algorithm>

namespace help::picture {

RunLengthOutput expandRunLength(std::span<const std::uint8_t> packed, std::size_t outputLimit) {
    RunLengthOutput result;
    auto& out = result.bytes;
    out.reserve(std::min<std::uint64_t>(outputLimit, runLengthMaximumExpansion(packed.size())));
    std::size_t in = 0;
    while (in < packed.size()) {
        const std::size_t at = in;
        const std::uint8_t count = packed[in++];
        std::size_t length = count & 0x7F;
        const bool copy = (count & 0x80) != 0;
        // A cut copy keeps the bytes that are left: 0x85 with 2 bytes behind it yields 2. A cut
        // repeat lacks the byte to repeat, so nothing is added.
        if (in + (copy ? length : 1) > packed.size()) {
            result.clipped = "run-length data ends inside a run at packed offset " + std::to_string(at);
            if (!copy) break;
            length = packed.size() - in;
        }
        if (length > outputLimit - out.size()) {
            result.clipped = "run-length data runs past its output of " + std::to_string(outputLimit) +
                             " bytes at packed offset " + std::to_string(at);
            length = outputLimit - out.size();
        }
        if (copy) {
            out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(in),
                       packed.begin() + static_cast<std::ptrdiff_t>(in + length));
        } else {
            out.insert(out.end(), length, packed[in]);
        }
        // A full output alone does not stop the loop: a further run of nonzero length must still
        // be seen, to be reported as running past.
        if (out.size() == outputLimit && !result.clipped.empty()) break;
        in += copy ? length : 1;
    }
    return result;
}

}  // namespace help::picture
