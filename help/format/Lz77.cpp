#include "help/format/Lz77.h"

#include <algorithm>
#include <string>

namespace help {

std::size_t lz77MaxOutput(std::size_t inputSize) {
    // The remainder is rounded up to 9 per byte: 20 bytes give 144 + 27 = 171, though the last 3
    // can yield at most 18.
    return inputSize / 17 * 144 + (inputSize % 17) * 9;
}

std::vector<std::uint8_t> lz77Decompress(Bytes input, std::size_t outLimit, std::string_view what) {
    // Written into a buffer sized for the most the input can make, then cut
    // to what it made: each byte is one store, with no growth checks.
    std::vector<std::uint8_t> out(std::min(outLimit, lz77MaxOutput(input.size())));
    std::uint8_t* const start = out.data();
    std::uint8_t* at = start;
    std::uint8_t* const end = start + out.size();
    std::size_t in = 0;
    while (in < input.size() && at < end) {
        const std::uint8_t flags = input[in++];
        for (int bit = 0; bit < 8 && in < input.size() && at < end; ++bit) {
            if ((flags & (1u << bit)) == 0) {
                *at++ = input[in++];
                continue;
            }
            if (in + 2 > input.size()) break;  // a reference cut by the end: the compressor's padding
            const std::uint16_t word = readU16(input, in);
            in += 2;
            const std::size_t distance = (word & 0x0FFFu) + 1;
            const std::size_t made = static_cast<std::size_t>(at - start);
            if (distance > made) {
                throw FormatError(std::string(what) + ": LZ77 reference " + std::to_string(distance) +
                                  " bytes back at output byte " + std::to_string(made) +
                                  ", before the start of the output");
            }
            const std::size_t length = std::min<std::size_t>((word >> 12) + 3u, static_cast<std::size_t>(end - at));
            // Byte by byte: a reference may overlap the bytes it produces.
            const std::uint8_t* from = at - distance;
            for (std::size_t i = 0; i < length; ++i) *at++ = *from++;
        }
    }
    out.resize(static_cast<std::size_t>(at - start));
    return out;
}

}  // namespace help
