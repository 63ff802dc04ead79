/*
 * Expands LZ77 data in one pass, with the output itself serving as the window that back references
 * copy from. Limits are tested before each write, so the output never exceeds its limit.
 */
#include "help/picture/Lz77.h"

#include <string>

#include "help/picture/Picture.h"

namespace help::picture {

std::vector<std::uint8_t> expandLz77(std::span<const std::uint8_t> packed, std::size_t outputLimit) {
    std::vector<std::uint8_t> out;
    // Bounded by what the input can make as well, so a large limit with little data reserves
    // little.
    out.reserve(std::min<std::uint64_t>(outputLimit, lz77MaximumExpansion(packed.size())));
    const auto overrun = [&] {
        return BadPicture("LZ77 data runs past its output of " + std::to_string(outputLimit) +
                          " bytes (at packed offset " + std::to_string(packed.size()) + ")");
    };
    std::size_t in = 0;
    while (in < packed.size()) {
        const std::uint8_t flags = packed[in++];
        // Input may end partway through a group; the flag bits left over are ignored.
        for (int bit = 0; bit < 8 && in < packed.size(); ++bit) {
            if ((flags >> bit & 1) == 0) {
                if (out.size() == outputLimit) throw overrun();
                out.push_back(packed[in++]);
                continue;
            }
            if (packed.size() - in < 2)
                throw BadPicture("LZ77 data ends inside a back reference");
            const unsigned pair = packed[in] | packed[in + 1] << 8;
            in += 2;
            // Bytes 02 30 (hex) form 0x3002: distance 3, length 6.
            const std::size_t distance = (pair & 0x0FFF) + 1;
            const std::size_t length = (pair >> 12) + 3;
            if (distance > out.size())
                throw BadPicture("LZ77 data refers " + std::to_string(distance) +
                                 " bytes back, before its start (" + std::to_string(out.size()) +
                                 " bytes made)");
            if (length > outputLimit - out.size()) throw overrun();
            // Copied byte by byte because source and output may overlap: distance 1 with length 5
            // repeats the last byte five times.
            for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
    }
    return out;
}

}  // namespace help::picture
