/*
 * Unpacks runs one after another until the input is used up, testing each against both the packed
 * bytes left and the output allowed before writing it. For example, 83 41 42 43 02 5A (hex) gives
 * 41 42 43 5A 5A.
 */
#include "help/picture/RunLength.h"

#include <string>

#include "help/picture/Picture.h"

namespace help::picture {

std::vector<std::uint8_t> expandRunLength(std::span<const std::uint8_t> packed, std::size_t outputLimit) {
    std::vector<std::uint8_t> out;
    // The smaller bound is reserved, so a large limit with little input claims little memory: 4
    // packed bytes reserve at most 254.
    out.reserve(std::min<std::uint64_t>(outputLimit, runLengthMaximumExpansion(packed.size())));
    std::size_t in = 0;
    while (in < packed.size()) {
        const std::uint8_t count = packed[in++];
        const std::size_t length = count & 0x7F;
        const bool copy = (count & 0x80) != 0;
        if (in + (copy ? length : 1) > packed.size())
            throw BadPicture("run-length data ends inside a run at packed offset " +
                             std::to_string(in - 1));
        // The output never exceeds the limit, so this subtraction can't wrap.
        if (length > outputLimit - out.size())
            throw BadPicture("run-length data runs past its output of " +
                             std::to_string(outputLimit) + " bytes at packed offset " +
                             std::to_string(in - 1));
        if (copy) {
            out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(in),
                       packed.begin() + static_cast<std::ptrdiff_t>(in + length));
            in += length;
        } else {
            out.insert(out.end(), length, packed[in++]);
        }
    }
    return out;
}

}  // namespace help::picture
