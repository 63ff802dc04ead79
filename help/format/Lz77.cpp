/*
 * Decodes a flag byte and then up to eight items it describes, into a vector that is also the
 * window for back references. The end of the input and the output limit are tested before each
 * item, so either can stop the work in the middle of a group.
 */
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
    std::vector<std::uint8_t> out;
    out.reserve(std::min(outLimit, lz77MaxOutput(input.size())));
    std::size_t in = 0;
    while (in < input.size() && out.size() < outLimit) {
        const std::uint8_t flags = input[in++];
        for (int bit = 0; bit < 8 && in < input.size() && out.size() < outLimit; ++bit) {
            if ((flags & (1u << bit)) == 0) {
                out.push_back(input[in++]);
                continue;
            }
            // The one byte left over is then taken as a flag byte with no items, which ends the
            // outer loop.
            if (in + 2 > input.size()) break;  // a reference cut by the end: the compressor's padding
            const std::uint16_t word = readU16(input, in);
            in += 2;
            // The word 0x3004 means distance 5 and length 6, so the sixth byte copied is the first
            // one this reference wrote.
            const std::size_t distance = (word & 0x0FFFu) + 1;
            std::size_t length = (word >> 12) + 3u;
            if (distance > out.size()) {
                throw FormatError(std::string(what) + ": LZ77 reference " + std::to_string(distance) +
                                  " bytes back at output byte " + std::to_string(out.size()) +
                                  ", before the start of the output");
            }
            length = std::min(length, outLimit - out.size());
            // Byte by byte: a reference may overlap the bytes it produces.
            for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
    }
    return out;
}

}  // namespace help
