#include "help/picture/Packing.h"

#include <string>

#include "help/format/Lz77.h"
#include "help/picture/Picture.h"
#include "help/picture/PictureBytes.h"
#include "help/picture/RunLength.h"

namespace help::picture {

Packing packingFromByte(std::uint8_t value) {
    if (value > 3) throw BadPicture("unknown packing method " + std::to_string(value));
    return static_cast<Packing>(value);
}

std::uint64_t maximumUnpackedSize(Packing packing, std::uint64_t packedSize) {
    switch (packing) {
    case Packing::Raw: return packedSize;
    case Packing::RunLength: return runLengthMaximumExpansion(packedSize);
    case Packing::Lz77: return help::lz77MaxOutput(static_cast<std::size_t>(packedSize));
    case Packing::Lz77RunLength: return runLengthMaximumExpansion(help::lz77MaxOutput(static_cast<std::size_t>(packedSize)));
    }
    return 0;
}

namespace {

// LZ77 to at most `limit` bytes: the help format's expansion stops there,
// so it is asked for one more to see whether the data runs past.
std::vector<std::uint8_t> expandLz77(std::span<const std::uint8_t> packed, std::size_t limit) {
    auto out = readingPicture([&] { return help::lz77Decompress(packed, limit + 1, "LZ77 data"); });
    if (out.size() > limit)
        throw BadPicture("LZ77 data runs past its output of " + std::to_string(limit) + " bytes");
    return out;
}

std::vector<std::uint8_t> expand(Packing packing, std::span<const std::uint8_t> packed, std::size_t size) {
    switch (packing) {
    case Packing::Raw: return {packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(std::min(size, packed.size()))};
    case Packing::RunLength: return expandRunLength(packed, size);
    case Packing::Lz77: return expandLz77(packed, size);
    case Packing::Lz77RunLength: {
        // The run-length stream between the two is at most about twice its
        // output: the costliest way to pack a byte is a run of one, 2 bytes.
        const auto runs = expandLz77(packed, size * 2 + 16);
        return expandRunLength(runs, size);
    }
    }
    return {};
}

}  // namespace

std::vector<std::uint8_t> unpack(Packing packing, std::span<const std::uint8_t> packed, std::size_t size,
                                 std::string_view what) {
    std::vector<std::uint8_t> out;
    try {
        out = expand(packing, packed, size);
    } catch (const BadPicture& error) {
        throw BadPicture(std::string(what) + ": " + error.what());
    }
    if (out.size() != size)
        throw BadPicture(std::string(what) + ": its data unpacks to " + std::to_string(out.size()) +
                         " bytes where " + std::to_string(size) + " are needed");
    return out;
}

}  // namespace help::picture
